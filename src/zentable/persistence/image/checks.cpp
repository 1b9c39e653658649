// What the rest of the engine takes for granted about a compiled report, and so has to be true of a loaded one.
#include "zentable/expression/tree.h"
#include "zentable/model/object_walk.h"
#include "zentable/persistence/image/transfer.h"

namespace zentable::image {
namespace {

// One null entry fails the list; an empty list passes.
bool allSet(const std::vector<ExprRef>& values) { return std::ranges::find(values, nullptr) == values.end(); }

// A scope without a list counts as having no aggregates, so every index into it is refused and
// only an empty slice fits.
size_t aggregateCount(const ZtInstance& instance, int scope) {
    const ZtAggregateList* list = findAggregateList(instance, scope);
    return list ? list->size() : 0;
}

// Without an argument list no index is valid, not even 0.
bool isArgument(const ZtTable& table, int index) {
    return table.arguments && index >= 0 && index < std::ssize(*table.arguments);
}

void checkSettings(const ZtInstance& instance) {
    require(instance.units >= ZtUnits::Chars && instance.units <= ZtUnits::Cm1000);
    require(instance.processing <= Processing::RichText && instance.rowsPerDetail >= 1);
    for (const auto& group : instance.groups) require(allSet(group->by));
}

// Columns are numbered from 1, so the column count is itself a valid number: with three columns, 3
// passes and 4 is refused.
void checkDependents(const ZtTable& table, const DependencyList& list) {
    for (const ZtDependEntry& entry : list) require(entry.object && entry.column <= table.columnCount());
}

void checkTable(const ZtTable& table) {
    constexpr int greatestScale = 18;
    require(table.source >= DataSource::None && table.source <= DataSource::Unbound);
    require(table.storage <= RowStorage::Disk && table.updateWhere <= UpdateWhere::KeyAndModified);
    // The entry at index 0 stands for no column and must have no object. The real columns follow
    // it, each at the index equal to its own number.
    require(table.columnCount() <= maxTableColumns && !table.columns[0].object);
    for (int number = 1; number <= table.columnCount(); ++number) {
        const ZtColumnDesc& column = table.columns[number];
        require(column.number == number && isColumnType(column.type) && column.scale <= greatestScale);
        require(!column.object || column.object->as<ColumnObject>() || column.object->as<TableBlobObject>());
        checkDependents(table, column.dependents);
    }
    checkDependents(table, table.rowSetDependents);
    for (const uint16_t key : table.keyColumns) require(table.hasColumn(key));
    for (const ArgumentReference& reference : table.argumentReferences) require(isArgument(table, reference.index));
    // Each marker in the SQL text needs a reference of its own: two markers with one reference are
    // refused, while spare references pass.
    if (table.sql) require(std::ranges::count(*table.sql, argumentMarker) <= std::ssize(table.argumentReferences));
    // Without a list there is nothing left to check: isArgument has already refused every
    // reference, and so the SQL text can hold no marker either.
    if (!table.arguments) return;
    for (const ZtArgumentDef& argument : *table.arguments) {
        require(argument.type >= ZtColumnType::Char && argument.type <= ZtColumnType::Time);
    }
}

void checkObject(const ZtInstance& instance, const ZtObject& object) {
    const ZtTable& table = *instance.table;
    // A slice is half open and may be empty. With three aggregates in the object scope, 1 to 3
    // passes and 1 to 4 is refused. The first test also keeps the end from being negative.
    const auto checkSlice = [&](AggregateSlice slice) {
        require(slice.first >= 0 && slice.first <= slice.end);
        require(std::cmp_less_equal(slice.end, aggregateCount(instance, scopeObject)));
    };
    const auto* box = object.as<BoxObject>();
    // In a rich text report a field may lack its position and size expressions; any other box
    // needs all four.
    const bool needsNoPlace = instance.processing == Processing::RichText && object.as<FieldObject>();
    if (box && !needsNoPlace) require(box->x && box->y && box->width && box->height);

    if (const auto* line = object.as<LineObject>()) require(line->x1 && line->y1 && line->x2 && line->y2);
    if (const auto* field = object.as<ComputeObject>()) require(field->expression && field->id <= maxComputeId);
    if (const auto* blob = object.as<TableBlobObject>()) require(table.hasColumn(blob->column));
    if (const auto* report = object.as<ReportObject>()) require(allSet(report->nestArguments));
    if (const auto* graph = object.as<GraphObject>()) checkSlice(graph->aggregates);
    if (const auto* ole = object.as<OleObject>()) checkSlice(ole->aggregates);
    if (const auto* crosstab = object.as<ZtCrosstabDef>()) checkSlice(crosstab->aggregates);
    if (const auto* column = object.as<ColumnObject>()) {
        require(table.hasColumn(column->column) && column->rowOffset >= 0 && column->rowOffset <= INT16_MAX);
    }
}

// These tests must pass for every node before AggregateNesting runs, since heightOf uses the list
// of a reference's scope without testing it for null. The upper bound of a scope is exclusive:
// with two groups, scope 2 is refused.
void checkIndexes(const ZtInstance& instance, const ZtExprNode& node) {
    if (const auto* clauses = std::get_if<AggregateClauses>(&node.detail)) {
        require(clauses->scope >= scopeObject && clauses->scope < std::ssize(instance.groups));
    } else if (const auto* aggregate = std::get_if<AggregateRef>(&node.detail)) {
        require(aggregate->index >= 0 && std::cmp_less(aggregate->index, aggregateCount(instance, aggregate->scope)));
    } else if (const auto* argument = std::get_if<ArgumentRef>(&node.detail)) {
        require(isArgument(*instance.table, argument->index));
    }
}

// A reference leads on into its aggregate, so references too must neither form a cycle nor nest without end.
class AggregateNesting {
public:
    explicit AggregateNesting(const ZtInstance& instance) : instance{instance} {}

    // An aggregate without references has height 1, and one that refers to it has height 2.
    // Heights are remembered, so an aggregate that many references share is walked once.
    int heightOf(const AggregateRef& reference, int depth = 0) {
        // Stops a cycle: no aggregate on it gets a remembered height, so the depth grows until it
        // is refused here.
        require(depth < maxExprNesting);
        const NodeRef aggregate = findAggregateList(instance, reference.scope)->at(reference.index);
        if (const auto known = heights.find(aggregate.get()); known != heights.end()) return known->second;
        int height = 1;
        walkNodes(aggregate.get(), [&](const ZtExprNode& node) {
            const auto* inner = std::get_if<AggregateRef>(&node.detail);
            if (inner) height = std::max(height, 1 + heightOf(*inner, depth + 1));
            return true;
        });
        // The depth alone would miss a long chain that is met from its inner end, because each
        // remembered height ends the descent after one step. The height still grows by one for
        // each link.
        require(height <= maxExprNesting);
        return heights[aggregate.get()] = height;
    }

private:
    const ZtInstance& instance;
    std::unordered_map<const ZtExprNode*, int> heights;
};

}  // namespace

// The keys of a DISTINCT list are walked as roots of their own, through a waiting list instead of
// recursion. Each visit costs one unit of the reading allowance, so shared nodes that unfold into
// a huge walk, or a cycle through such a list, would use it up and be refused.
void Transfer::checkTree(const ZtExprNode* root) {
    require(isSoundTree(root));
    std::vector<const ZtExprNode*> waiting{root};
    while (!waiting.empty()) {
        const ZtExprNode* start = waiting.back();
        waiting.pop_back();
        walkNodes(start, [&](const ZtExprNode& node) {
            blocks.spend(1);
            const auto* clauses = std::get_if<AggregateClauses>(&node.detail);
            if (!clauses || !clauses->distinct) return true;
            for (const DistinctKey& key : *clauses->distinct) waiting.push_back(key.node.get());
            return true;
        });
    }
}

// The order matters: the table is checked before the objects and column references that are looked
// up in it, and the indexes of all nodes before the nesting that follows them.
void Transfer::checkLoadedReport() {
    const ZtTable& table = *instance.table;
    checkSettings(instance);
    checkTable(table);
    for (const auto* list : {&instance.pageDependents, &instance.clockDependents, &instance.currentRowDependents}) {
        checkDependents(table, *list);
    }
    forEachObject(instance, [&](const ZtObject& object) { checkObject(instance, object); });
    // Holds only the references that Transfer::node gathered; those read while sourceColumns was
    // set are not held to this table's columns.
    for (const ColumnRef* reference : tableColumns) require(table.hasColumn(reference->column));
    for (const ZtExprNode* node : nodes) checkIndexes(instance, *node);

    AggregateNesting nesting{instance};
    for (const ZtExprNode* node : nodes) {
        if (const auto* reference = std::get_if<AggregateRef>(&node->detail)) nesting.heightOf(*reference);
    }
}

}  // namespace zentable::image
