// The TABLE statement: a new table under the objects of a live report. Columns carry over by name.
#include <unordered_set>

#include "zentable/definition/computed_columns.h"
#include "zentable/definition/statements.h"
#include "zentable/editing/editor_commands.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/upcalls.h"
#include "zentable/properties/modify/context.h"
#include "zentable/properties/modify/destroy_object.h"
#include "zentable/properties/modify/recompile.h"
#include "zentable/properties/subject.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/db/commands.h"
#include "zentable/rows/db/retrieve_state.h"
#include "zentable/rows/disk_storage.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/query/query_commands.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/scopes.h"
#include "zentable/rows/sharing.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/print/label_copies.h"
#include "zentable/window/runtime.h"

namespace zentable {
namespace {

using Context = ZtModifyContext;

// By the number of an old column: that of the new column of its name, or 0.
using NewNumbers = std::vector<uint16_t>;

// The host has called from an event of a retrieve or an update, which goes on with this table afterwards.
bool isInUse(const ZtTable& table) {
    // The retrieve state may not exist, and then only the fetching flag counts.
    const RetrieveState* state = table.retrieve.find();
    return table.fetching || (state && state->activeConnection && !table.retrieveOpen);
}

// The report keeps its own table meanwhile.
std::unique_ptr<ZtTable> parseTable(Context& context) {
    // Compiles the new table and hands it back, with the old one in place again. Nothing of the
    // live report is replaced until the whole statement has been read.
    ZtInstance& target = context.target;
    require(context.tokens.accept(SH_TOKEN_LEFT_PAREN) && !isInUse(context.table()));
    ZtCompileContext compiler{target, context.tokens};
    if (!ztCompileTable(compiler)) {
        ztSetCurrentCell(target, context.table().currentRow, -1, false);
        throw SyntaxError{};
    }
    // The compiler has put the new table into the report and kept the old one aside. This swaps
    // them back and keeps the new one for the caller.
    std::unique_ptr<ZtTable> table = std::exchange(target.table, std::move(compiler.replacedTable));
    // The column scope has to describe the table that is in place, which is the old one again.
    ztColumnScopeBuild(target);
    // If the closing bracket is missing, only the new table is lost, because the report has its
    // own back by now.
    require(context.tokens.accept(SH_TOKEN_RIGHT_PAREN));
    return table;
}

// Matches by name alone, whatever the types are. If the old table has id as 1 and city as 2, and
// the new one has city as 1, the result holds 0 for id and 1 for city.
NewNumbers matchColumns(const ZtTable& old, const ZtTable& fresh) {
    std::unordered_map<std::string_view, uint16_t> numberByName;
    for (const ZtColumnDesc& column : fresh.columns) {
        // Unnamed columns are not entered and so match nothing. Of two columns with one name the
        // first counts.
        if (!column.name.empty()) numberByName.try_emplace(column.name, static_cast<uint16_t>(column.number));
    }
    NewNumbers numbers;
    for (const ZtColumnDesc& column : old.columns) {
        // Extracting takes the name out of the map, so a new column goes to one old column at
        // most.
        const auto match = numberByName.extract(column.name);
        numbers.push_back(match ? match.mapped() : uint16_t{0});
    }
    return numbers;
}

// Ends everything that hangs on the old rows. The current cell is moved to -1 before the rows are
// freed, so that it does not point at a row that is gone.
void releaseRows(ZtInstance& instance) {
    ztRetrieveClose(instance);
    ztUnshareData(instance);
    ztSetCurrentCell(instance, -1, -1, false);
    ztFreeAllRows(instance, false);
    ztLabelFreeClones(instance);
}

// The objects whose columns go, and in a grid their headings and whatever else stands with them.
std::unordered_set<ZtObject*> objectsWithoutColumn(ZtInstance& instance, const ZtTable& fresh,
                                                   const NewNumbers& numbers) {
    // Collected first and destroyed by the caller, since the walk must not lose objects under its
    // feet. A set is needed because the same object can be stacked with several columns.
    std::unordered_set<ZtObject*> lost;
    forEachObject<ColumnObject>(instance, [&](ColumnObject& object) {
        if (numbers.at(object.column) != 0) return;
        lost.insert(&object);
        if (!isGridLike(instance) || !instance.grid) return;
        for (ZtObject* stacked : objectsStackedWith(instance, object)) lost.insert(stacked);
    });
    forEachObject<TableBlobObject>(instance, [&](TableBlobObject& blob) {
        // A blob object needs a stored column of a blob type. Without a match the number is 0, and
        // slot 0 is what gets tested.
        const ZtColumnDesc& column = fresh.columns[numbers.at(blob.column)];
        if (!isBlob(column.type) || column.isComputed()) lost.insert(&blob);
    });
    return lost;
}

// Moves the remaining objects to the new column numbers. The objects without a column must be gone
// by now, or they would end up with column 0.
void ztModifyTableRebind(ZtInstance& instance, const ZtTable& old, const NewNumbers& numbers) {
    std::vector<ZtColumnDesc>& columns = instance.table->columns;
    for (size_t number = 1; number < numbers.size(); ++number) {
        if (numbers[number] != 0) columns[numbers[number]].object = old.columns[number].object;
    }
    forEachObject<TableBlobObject>(instance, [&](TableBlobObject& blob) { blob.column = numbers[blob.column]; });
    forEachObject<ColumnObject>(instance, [&](ColumnObject& object) {
        // The new number has to be set first, because the steps after it work on the column it
        // names.
        object.column = numbers[object.column];
        if (object.editStyle.is(EditKind::CheckBox)) makeCheckBoxValues(instance, object);
        if (columns[object.column].compute) forgetObject(instance, object);
    });
}

// Puts the new table in place and carries over what still fits. Objects are destroyed while the
// old table is still there, since their column numbers refer to it.
void replaceTable(Context& context, std::unique_ptr<ZtTable> fresh) {
    ZtInstance& target = context.target;
    ModifyState::Retired& retired = target.modify->retired;
    const NewNumbers numbers = matchColumns(context.table(), *fresh);
    for (ZtObject* object : objectsWithoutColumn(target, *fresh, numbers)) {
        retired.objects.push_back(ztModifyDestroyObject(target, *object));
    }
    // An editor is made for the type of its column.
    forEachObject<ColumnObject>(target, [&](ColumnObject& object) { releaseEditor(target, object); });
    target.grid.reset();
    // The list holds plain pointers, and some of the column objects behind them have just been
    // removed.
    target.modify->changedColumns.clear();

    // The old table moves to the retired list, which keeps this reference good for the steps below
    // that copy from it.
    ZtTable& old = *retired.tables.emplace_back(std::exchange(target.table, std::move(fresh)));
    ZtTable& table = context.table();
    // The retrieve state belongs to the report's work with the host, so it moves on to the new
    // table.
    table.retrieve.swap(old.retrieve);
    table.oleClientClass = old.oleClientClass;
    table.oleClientName = old.oleClientName;
    ztColumnScopeBuild(target);
    // Columns are rebound before the criteria are carried over and the report is recompiled, so
    // that both find the new numbers.
    ztModifyTableRebind(target, old, numbers);
    carryCriteria(target, old, numbers);

    ZtCompileContext compiler{target, context.tokens};
    ztComputedColumnsToFields(compiler);
    // The fields that the recompilation hands back do not stay in the report.
    for (ComputeObject* field : recompileReport(target))
        retired.objects.push_back(ztModifyDestroyObject(target, *field));
    // Outside an event the retired objects and tables can be freed at once. The reference to the
    // old table ends here.
    if (!context.calledFromEvent()) retired = {};
}

}  // namespace

void ztModifyTable(ZtModifyContext& context) {
    ZtInstance& target = context.target;
    // Parsing comes first: a syntax error leaves the report with its rows and its table.
    std::unique_ptr<ZtTable> fresh = parseTable(context);
    {
        const DataRowsScope outOfQueryMode{target};
        require(!target.queryMode);
        // The rows are freed while the table that describes their columns is still in place.
        releaseRows(target);
        replaceTable(context, std::move(fresh));
        ztDiskStoreOpen(target);
        ztPrepareRuntime(target);
        ztRecalcTableAggregates(target);
    }
    // Stops here if the report has gone during the work above, before it is touched again.
    throwIfGone(target);
    ztDdztShareTrans(target);
    context.flags.gridReset |= bool{target.grid};
    context.flags.labelRelayout |= target.processing == Processing::Label;

    ztPlaceBands(target, target.view.clientWidth, target.view.clientHeight);
    relayout(target);
    sendScrollToTop(target);
    // An empty table has no row 0 to go to.
    if (context.table().rowCount() > 0) ztSetCurrentCell(target, 0, 0, false);
    ztInvalidate(target, nullptr);
}

}  // namespace zentable
