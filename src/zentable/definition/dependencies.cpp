/*
 * Enters objects in the lists of what depends on a column, the page, the clock, the set of rows or
 * the current row, and takes them out again. A walk is made for one object: it asks for the
 * sources of each of its expressions and files the object under each source. Objects have to be
 * registered one after the other, because a repeated entry is recognised only at the end of a
 * list. Some entries follow from the kind of object or its band, whatever its expressions say.
 */
#include "zentable/definition/dependencies.h"

#include "support/os/scope.h"
#include "zentable/model/attributes.h"
#include "zentable/model/instance.h"

namespace zentable {
namespace {

// The column must have an expression. Asking for its sources also registers its aggregates, which
// is all that some callers need.
void markAggregateUse(ZtColumnDesc& column, ExpressionSources& sources) {
    column.usesAggregate |= sources.of(*column.compute).contains(Source{Source::Aggregate});
}

// Enters one object in the lists of what its expressions depend on.
class DependencyWalk {
public:
    DependencyWalk(ZtInstance& instance, ZtObject& object, ExpressionSources& sources)
        : instance_(instance), table_(*instance.table), object_(object), sources_(sources) {}

    // An object's entries are made one after the other, so only the newest can be its own.
    void add(DependencyList& list, bool showsOtherRows = false) {
        // An object that reads columns 3, 5 and 3 again gets a single entry in the list of column
        // 3, as nobody else has added to that list meanwhile.
        if (list.empty() || list.back().object != &object_) list.push_back({&object_});
        // Once one expression shows other rows, the entry keeps the mark, even if a later one does
        // not.
        list.back().showsOtherRows |= showsOtherRows;
        if (computedColumn_ != 0) list.back().column = computedColumn_;
    }

    void addToColumn(int number, bool showsOtherRows) {
        if (!table_.hasColumn(number)) return;
        add(table_.columns[number].dependents, showsOtherRows);
        // A header or footer can show another row's value when the page changes, though no value
        // in the table did. Graphs are left out because their range decides this in
        // ztRegisterDependencies.
        const BandKind band = object_.band->kind;
        if ((band == BandKind::Header || band == BandKind::Footer) && object_.kind != ZtObjectKind::Graph) {
            add(instance_.pageDependents);
        }
    }

    void walk(ZtExpr* expression) {
        if (!expression || (!expression->root && expression->elements.empty())) return;
        for (const Source& source : sources_.of(*expression)) addTo(source);
    }

    void walkComputedColumn(ZtColumnDesc& column) {
        // Entries made during this walk carry the column's number; afterwards the old value
        // returns, so that later expressions of the object leave it out.
        const support::Restore walking{computedColumn_, static_cast<uint16_t>(column.number)};
        walk(column.compute.get());
        markAggregateUse(column, sources_);
    }

private:
    void addTo(const Source& source) {
        switch (source.kind) {
        case Source::Column: return addToColumn(source.column, false);
        case Source::ColumnOfOtherRow: return addToColumn(source.column, true);
        case Source::EveryColumn: return addToEveryColumn();
        case Source::Page: return add(instance_.pageDependents);
        case Source::Clock: return add(instance_.clockDependents);
        case Source::RowSet: return add(table_.rowSetDependents);
        case Source::CurrentRow: return add(instance_.currentRowDependents);
        // This is a flag of the table and not an entry, so unregistering the object does not reset
        // it.
        case Source::Selection: table_.usesSelection = true; return;
        // Aggregates make no entry; markAggregateUse looks for them separately.
        case Source::Aggregate: return;
        }
    }

    void addToEveryColumn() {
        for (int number = 1; number <= table_.columnCount(); ++number) add(table_.columns[number].dependents);
    }

    ZtInstance& instance_;
    ZtTable& table_;
    ZtObject& object_;
    ExpressionSources& sources_;
    uint16_t computedColumn_ = 0;  // while its expression is being walked
};

// The order of the walk fixes the places of the aggregates in their lists.
void walkObject(DependencyWalk& walk, ZtTable& table, ZtObject& object) {
    walk.walk(object.visible.get());
    walk.walk(object.tag.get());
    // Of a crosstab, only these two expressions are walked.
    if (object.kind == ZtObjectKind::Crosstab) return;

    if (const auto* shown = object.as<ColumnObject>()) {
        if (table.hasColumn(shown->column)) {
            ZtColumnDesc& column = table.columns[shown->column];
            walk.addToColumn(shown->column, false);
            // A computed column is walked on behalf of the object that shows it, and
            // ztRegisterComputedColumns sees to those without an object.
            if (column.compute) walk.walkComputedColumn(column);
            walk.walk(column.validation.get());
        }
    } else if (const auto* textual = object.as<TextualObject>()) {
        for (const auto& attribute : fontAttributes()) walk.walk(((*textual->font).*attribute.member).get());
    }
    forEachAttribute(object, [&](const AttributeSlot& slot) {
        // Pointer attributes make no entries, so a change in what they read repaints nothing.
        if (slot.info.kind != ZtExprKind::Pointer) walk.walk(slot.value.get());
    });
    if (const auto* report = object.as<ReportObject>()) {
        for (const ExprRef& argument : report->nestArguments) walk.walk(argument.get());
    }
}

}  // namespace

void ztRegisterDependencies(ZtInstance& instance, ZtObject& object) {
    ExpressionSources sources{instance};
    ztRegisterDependencies(instance, object, sources);
}

void ztRegisterDependencies(ZtInstance& instance, ZtObject& object, ExpressionSources& sources) {
    DependencyWalk walk{instance, object, sources};
    if (const auto* graph = object.as<GraphObject>()) {
        // A graph depends on the set of rows even if none of its expressions does. Adding this
        // before the walk does not lead to a second entry, as the walk finds this one at the end
        // of the list.
        walk.add(instance.table->rowSetDependents);
        if (graph->range != 0) walk.add(instance.pageDependents);
    }
    walkObject(walk, *instance.table, object);
    if (object.band->kind == BandKind::Background) walk.add(instance.pageDependents);
}

void ztRegisterExprDependencies(ZtInstance& instance, ZtObject& object, ZtExpr* expression) {
    ExpressionSources sources{instance};
    // If other objects have registered since this one did, it can get a second entry in a list.
    // Unregistering removes all of them.
    DependencyWalk{instance, object, sources}.walk(expression);
}

void ztRegisterComputedColumns(ZtInstance& instance) {
    ExpressionSources sources{instance};
    for (ZtColumnDesc& column : instance.table->columns) {
        if (column.compute && !column.object) markAggregateUse(column, sources);
    }
}

// Entries hold the object's bare address, so one left behind would point to freed memory. All the
// lists are searched, since nothing records which of them the object is in.
void ztUnregisterDependencies(ZtInstance& instance, const ZtObject& object) {
    const auto leave = [&](DependencyList& list) {
        std::erase_if(list, [&](const ZtDependEntry& entry) { return entry.object == &object; });
    };
    for (ZtColumnDesc& column : instance.table->columns) leave(column.dependents);
    leave(instance.table->rowSetDependents);
    leave(instance.pageDependents);
    leave(instance.clockDependents);
    leave(instance.currentRowDependents);
}

}  // namespace zentable
