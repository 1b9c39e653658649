// Turning retrieved source rows into the rows of a crosstab report.
#include <map>

#include "resources/crosstab_ids.h"
#include "resources/definition_ids.h"
#include "support/gdi/owners.h"
#include "support/os/module.h"
#include "support/os/scope.h"
#include "zentable/crosstab/calculate.h"
#include "zentable/crosstab/header_data.h"
#include "zentable/crosstab/holder.h"
#include "zentable/crosstab/regenerate.h"
#include "zentable/definition/source_names.h"
#include "zentable/expression/aggregate_list.h"
#include "zentable/expression/compile.h"
#include "zentable/model/instance.h"
#include "zentable/model/message_box.h"
#include "zentable/model/object_walk.h"
#include "zentable/rows/db/hooks.h"
#include "zentable/rows/progress_text.h"
#include "zentable/rows/row_store.h"

namespace zentable {
namespace {

// Compiles the three lists of the definition against the instance's table, and registers the VALUES aggregates as
// the definition's own; false when a list does not compile or is empty.
bool compileLists(ZtInstance& instance, CrosstabWork& work) {
    const ZtCrosstabDef& definition = *work.definition;
    if (!definition.columns || !definition.rows || !definition.values) return false;
    ZtColumnScope& scope = ztColumnScopeBuild(instance);
    work.columnsList = ztExprCompileList(scope, definition.columns->source);
    work.valuesList = ztExprCompileList(scope, definition.values->source);
    work.rowsList = ztExprCompileList(scope, definition.rows->source);
    if (!hasEntries(work.columnsList) || !hasEntries(work.valuesList) || !hasEntries(work.rowsList)) return false;

    instance.objectAggregates.emplace();
    instance.objectAggregateResults.emplace();
    ztExprRegisterAggregates(instance, work.valuesList.get());
    work.definition->aggregates = {0, static_cast<int32_t>(instance.objectAggregates->size())};
    return true;
}

void storeCell(ZtInstance& instance, int32_t row, int column, const CrosstabWorkColumn& from) {
    const ZtValue& cell = from.cells[row];
    ztStoreValue(instance, row, column, ztCrosstabCellIsNull(from.type, cell) ? ValueView{} : viewOf(cell));
}

// The value columns of a static crosstab exist already: each group takes the cells of the work group under the same
// header values, level by level, and a group without data stays null.
void populateStatic(ZtInstance& instance, const CrosstabWork& work) {
    std::map<std::vector<std::string>, int> groups;
    for (size_t k = work.rowColumnCount; k < work.columns.size(); k += work.valueCount()) {
        std::vector<std::string> texts;
        for (const CrosstabHeaderValue& header : work.columns[k].headers) texts.push_back(header.text);
        groups.try_emplace(std::move(texts), static_cast<int>(k));
    }
    ZtTable& table = *instance.table;
    for (int32_t row = 0; row < work.rowCount; ++row) {
        appendRow(instance);
        for (int c = 1; c <= work.rowColumnCount; ++c) storeCell(instance, row, c, work.columns[c - 1]);
        for (int c = work.rowColumnCount + 1; c <= table.columnCount(); c += work.valueCount()) {
            const auto found = groups.find(table.columns[c].crosstab->headers);
            if (found == groups.end()) continue;
            for (int j = 0; j < work.valueCount() && c + j <= table.columnCount(); ++j) {
                storeCell(instance, row, c + j, work.columns[found->second + j]);
            }
        }
    }
}

// Whether the columns of a static crosstab still fit the data; its value columns then carry their header values.
bool fitsStatic(ZtTable& table, const CrosstabWork& work) {
    const int valueColumns = table.columnCount() - work.rowColumnCount;
    if (valueColumns < 0 || valueColumns % work.valueCount() != 0 || table.crosstabData.empty()) return false;
    for (int c = work.rowColumnCount + 1; c <= table.columnCount(); ++c) {
        const int value = ztCrosstabValueIndex(c, work.rowColumnCount, work.valueCount());
        if (work.columns.size() > static_cast<size_t>(work.rowColumnCount) &&
            table.columns[c].type != work.columns[work.rowColumnCount + value - 1].type) {
            return false;
        }
    }
    if (!ztCrosstabReadData(table, work.rowColumnCount)) return false;
    for (int c = work.rowColumnCount + 1; c <= table.columnCount(); ++c) {
        table.columns[c].crosstab->sourceNumber =
            static_cast<uint16_t>(ztCrosstabValueIndex(c, work.rowColumnCount, work.valueCount()));
    }
    return true;
}

void tell(ZtInstance& instance, UINT message) {
    if (!instance.quiet) showWarning(instance, support::loadString(message), support::loadString(IDS_ERROR_TITLE));
}

}  // namespace

void ztCrosstabRebuild(ZtInstance& instance, std::unique_ptr<ZtTable> crosstabTable) {
    // A report without a whole crosstab definition simply shows its source rows.
    ZtCrosstabDef* definition = ztFindCrosstabObject(instance);
    if (!definition || instance.table->rowCount() == 0 || !definition->columns || !definition->rows ||
        !definition->values) {
        return ztCrosstabStashSource(instance, std::move(crosstabTable));
    }
    const support::WaitCursor waiting;

    // The report's own object aggregates and the lists of the definition are only lent to the build.
    const support::Restore aggregates{instance.objectAggregates};
    const support::Restore results{instance.objectAggregateResults};
    const support::Restore slice{definition->aggregates};
    ztCrosstabApplySourceNames(instance);

    CrosstabWork work;
    work.mode = CrosstabMode::Rebuild;
    work.definition = definition;
    bool built = compileLists(instance, work);
    if (built) {
        addCrosstabRowColumns(work, *instance.table);
        ztCrosstabCalculate(instance, work);
    }
    ztCrosstabStashSource(instance, std::move(crosstabTable));
    ztColumnScopeBuild(instance);
    if (!built) return tell(instance, IDS_CROSSTAB_REFRESH);

    if (definition->dynamic) {
        if (!ztCrosstabRegenerate(instance, work)) return tell(instance, IDS_CROSSTAB_REFRESH);
        if (work.overflow) tell(instance, IDS_CROSSTAB_TOO_MANY_COLUMNS);
        return;
    }
    ZtTable& table = *instance.table;
    if (table.columnCount() < work.rowColumnCount || !fitsStatic(table, work)) {
        return tell(instance, IDS_CROSSTAB_REFRESH);
    }
    ztNotifyMessageText(instance, IDS_CROSSTAB_POPULATING);
    table.contents.primary.rows.clear();
    populateStatic(instance, work);
}

}  // namespace zentable
