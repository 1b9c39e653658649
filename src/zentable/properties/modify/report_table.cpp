// The report attributes that change its table, its query mode and its crosstab.
#include "zentable/crosstab/changes.h"
#include "zentable/definition/sql_arguments.h"
#include "zentable/model/object_walk.h"
#include "zentable/properties/modify/report_setters.h"
#include "zentable/rows/db/commands.h"
#include "zentable/rows/disk_storage.h"
#include "zentable/rows/filter.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/query/query_commands.h"
#include "zentable/rows/sort.h"

namespace zentable {
namespace {

using Context = ZtModifyContext;

template <Text StoredTable::*member>
void setText(Context& context) {
    if (Text text = textIfPresent(context)) context.table().*member = std::move(text);
}

template <Text StoredTable::*member>
void setOleClient(Context& context) {
    const std::string text = parseText(context);
    changeBoth(context, [&](ZtInstance& instance) { (*instance.table).*member = text; });
}

void setAsNeeded(Context& context) {
    const bool on = ztModifyParseBool(context);
    // Only a change from on to off makes this call, and it is made while the table still says that
    // it retrieves as needed.
    if (!on && context.table().retrieveAsNeeded) ztRetrieveAsNeeded(context.target, true);
    context.table().retrieveAsNeeded = on;
}

void setStorage(Context& context) {
    static constexpr ZtKeyword<RowStorage> words[] = {{"disk", RowStorage::Disk}, {"memory", RowStorage::Memory}};
    context.refused = !ztSetDataStorage(context.target, parseChoice(context, words));
}

// A negative answer is reported through refused, not by failing as a bad value does. A missing
// text neither filters nor refuses.
void setFilter(Context& context) {
    if (const Text text = textIfPresent(context)) context.refused = ztSetFilter(context.target, text->c_str()) < 0;
}

void setSort(Context& context) {
    if (const Text text = textIfPresent(context)) context.refused = setSortCommand(context.target, text->c_str()) < 0;
}

void setUpdateWhere(Context& context) {
    if (const auto mode = integerIfValid(context, 0, 2)) context.table().updateWhere = static_cast<UpdateWhere>(*mode);
}

// A crosstab retrieves with its own text, and is saved with that of its source design.
template <DataSource source>
void ztModifyTableSource(Context& context) {
    // The new text is collected and matched in a scratch table that has a copy of the arguments.
    // If its names do not match, the statement fails with both real tables still holding their old
    // text.
    ZtTable checked;
    checked.arguments = context.table().arguments;
    require(ztSqlCollectArgNames(checked, parseText(context)) && ztSqlMatchArgNames(checked));
    // Both entries are the same table when nothing is redirected; the values are copied, so the
    // second pass merely repeats the first.
    for (ZtTable* table : {context.target.table.get(), context.report.table.get()}) {
        table->sql = checked.sql;
        table->argumentReferences = checked.argumentReferences;
        table->source = source;
    }
    releaseCrosstabHolder(context.report);
}

void requireQueryable(const ZtInstance& report) {
    require(report.processing != Processing::Crosstab && report.processing != Processing::Graph);
    require(report.rowsPerDetail < 2 && report.table->source == DataSource::Select);
}

// A child that holds nested reports itself gets its criteria while it is being created.
void requireNoNestedReports(const ZtInstance& report) {
    // With nested reports, only a nested child that has no parent yet gets through. A top-level
    // report fails on nestedChild, and a child already joined to its parent fails on
    // nestedParentOf.
    require(!report.hasNestedReports || (report.nestedChild && !nestedParentOf(report)));
}

void clearQuery(Context& context) {
    ZtInstance& report = context.report;
    requireQueryable(report);
    requireNoNestedReports(report);
    // Clearing is an action, not a state: yes performs it, and no fails rather than being ignored.
    require(ztModifyParseBool(context));
    ztQueryClear(report);
    if (!report.nestedChild) resetLayout(report);
}

void setQueryMode(Context& context) {
    ZtInstance& report = context.report;
    requireQueryable(report);
    requireNoNestedReports(report);
    require(report.processing != Processing::Label);
    // The call below flips the mode, so a value already in force must return first; otherwise a
    // second yes would switch query mode off.
    if (ztModifyParseBool(context) == report.queryMode) return;
    require(ztQueryModeToggle(report, true));
    if (!report.nestedChild) resetLayout(report);
}

void setQuerySort(Context& context) {
    enum class Mode { Off, On, ByName };
    static constexpr ZtKeyword<Mode> words[] = {{"name", Mode::ByName}, {"no", Mode::Off}, {"yes", Mode::On}};

    ZtInstance& report = context.report;
    requireQueryable(report);
    require(report.processing != Processing::Label && context.tokens.at(SH_TOKEN_IDENTIFIER));
    const Mode mode = parseChoice(context, words);
    // Off is compared with on here, not the three words with each other. From yes to name,
    // switched is false and only querySortByName changes; from no to name, the sort is toggled as
    // well and the report laid out again.
    const bool switched = (mode != Mode::Off) != report.querySort;
    if (switched) ztQuerySortToggle(report);
    report.querySortByName = mode == Mode::ByName;
    if (switched) resetLayout(report);
}

// The list is changed in the shown crosstab. The rebuild is only flagged here, and only after the
// change has succeeded.
template <ExprRef ZtCrosstabDef::*list>
void setCrosstabList(Context& context) {
    require(ztModifyCrosstabList(context.report, list, parseText(context)));
    context.flags.crosstabRebuild = true;
}

// A one-way switch: no fails, and so does yes for a crosstab that is dynamic already. The value is
// read before that is tested.
void makeCrosstabDynamic(Context& context) {
    const ZtCrosstabDef* crosstab = firstCrosstabDef(context.target);
    require(crosstab && context.target.processing == Processing::Crosstab);
    require(ztModifyParseBool(context) && !crosstab->dynamic && ztModifyCrosstabDynamic(context.report));
    context.flags.crosstabRebuild = true;
}

// The target must have a crosstab object, but each instance is tested again inside the change, as
// the shown report may have none.
void setSourceNames(Context& context) {
    require(ztFindCrosstabObject(context.target));
    const std::string names = parseText(context);
    changeBoth(context, [&](ZtInstance& instance) {
        if (ZtCrosstabDef* crosstab = ztFindCrosstabObject(instance)) crosstab->sourceNames = names;
    });
}

// The value goes into context.stop too, so yes sets it and no clears it. Only a report with a
// crosstabSource accepts the statement.
void setStaticMode(Context& context) {
    require(context.report.crosstabSource);
    context.report.crosstabStatic = context.stop = ztModifyParseBool(context);
    context.mirrored = true;
}

constexpr ZtKeyword<ReportSetter> setters[] = {
    {"crosstab.columns", setCrosstabList<&ZtCrosstabDef::columns>},
    {"crosstab.dynamic", makeCrosstabDynamic},
    {"crosstab.ignorenew", makeCrosstabDynamic},
    {"crosstab.rows", setCrosstabList<&ZtCrosstabDef::rows>},
    {"crosstab.sourcenames", setSourceNames},
    {"crosstab.staticmode", setStaticMode},
    {"crosstab.values", setCrosstabList<&ZtCrosstabDef::values>},
    {"ole.client.class", setOleClient<&StoredTable::oleClientClass>},
    {"ole.client.name", setOleClient<&StoredTable::oleClientName>},
    {"queryclear", clearQuery},
    {"querymode", setQueryMode},
    {"querysort", setQuerySort},
    {"retrieve.asneeded", setAsNeeded},
    {"table.data.storage", setStorage},
    {"table.filter", setFilter},
    {"table.language", setText<&StoredTable::language>},
    {"table.procedure", ztModifyTableSource<DataSource::Procedure>},
    {"table.select", ztModifyTableSource<DataSource::Select>},
    {"table.sort", setSort},
    {"table.updatekeyinplace", [](Context& c) { c.table().updateKeyInPlace = ztModifyParseBool(c); }},
    {"table.updatetable", setText<&StoredTable::updateTable>},
    {"table.updatewhere", setUpdateWhere},
};

}  // namespace

ReportSetter findTableSetter(std::string_view name) { return ztKeywordLookup(name, setters).value_or(nullptr); }

}  // namespace zentable
