/*
 * Rebuilds an instance's table from a design's templates and fills it with calculated crosstab
 * rows. ztCrosstabBuildTable comes first: it empties the row buffers and lays out the columns in
 * the order of the work's columns. ztCrosstabPopulateDynamic then appends the rows and depends on
 * both, since it stores column k of the work in column k + 1 of the table. Both calls need the
 * same work.
 */
#include "zentable/crosstab/generated_table.h"

#include <set>

#include "zentable/crosstab/calculate.h"
#include "zentable/crosstab/header_data.h"
#include "zentable/expression/tree.h"
#include "zentable/rows/row_store.h"

namespace zentable {
namespace {

constexpr size_t longestName = 40;

// The expressions are copied for the receiving instance rather than shared with the design. The
// crosstab part is not copied; ztCrosstabBuildTable fills it for the generated columns.
ZtColumnDesc copyColumn(ZtInstance& instance, const ZtColumnDesc& model) {
    ZtColumnDesc column;
    column.name = model.name;
    column.dbName = model.dbName;
    column.number = model.number;
    column.type = model.type;
    column.scale = model.scale;
    column.size = model.size;
    column.compute = ztExprCopy(model.compute.get(), instance);
    column.initial = model.initial;
    column.values = model.values;
    column.validation = ztExprCopy(model.validation.get(), instance);
    column.validationMessage = ztExprCopy(model.validationMessage.get(), instance);
    column.updatable = model.updatable;
    return column;
}

}  // namespace

void ztCrosstabBuildTable(ZtInstance& instance, const ZtInstance& design, const CrosstabWork& work) {
    const int valueCount = work.valueCount();
    ZtTable& table = *instance.table;
    const ZtTable& templates = *design.table;
    // Nothing of the old columns' rows stays, neither deleted nor filtered ones.
    table.contents.primary.rows.clear();
    table.contents.deleted.rows.clear();
    table.contents.filtered.rows.clear();
    // Slot 0 takes the design's own slot 0, so that the generated columns can be numbered from 1.
    std::vector<ZtColumnDesc> columns(1, copyColumn(instance, templates.columns[0]));
    std::set<std::string> taken;
    for (size_t k = 0; k < work.columns.size(); ++k) {
        const CrosstabWorkColumn& generated = work.columns[k];
        const int number = static_cast<int>(k) + 1;
        const bool isRow = number <= work.rowColumnCount;
        const ZtColumnDesc& model = templates.columns[isRow ? number : generated.sourceNumber];
        ZtColumnDesc& column = columns.emplace_back(copyColumn(instance, model));
        // With 2 row columns and 3 values, columns 3 to 5 are group 0 and 6 to 8 are group 1: (8 -
        // 2 - 1) / 3 = 1. Row columns never reach the division.
        const int group = isRow ? 0 : (number - work.rowColumnCount - 1) / valueCount;
        std::string name = model.name;
        if (group > 0) {
            name = model.name + "_" + std::to_string(group);
            if (name.size() > longestName) name = "col_" + std::to_string(group);
        }
        const auto isTaken = [&](const std::string& candidate) { return taken.contains(candidate); };
        column.name = freeCrosstabName(name, isTaken);
        // An empty name means that none was found from the first one, so the search starts again
        // from the group's.
        if (column.name.empty()) column.name = freeCrosstabName("col_" + std::to_string(group), isTaken);
        taken.insert(column.name);
        column.dbName = column.name;
        column.number = number;
        // The calculated type replaces the one copied from the template.
        column.type = generated.type;
        CrosstabColumn& crosstab = column.crosstab.get();
        crosstab.sourceNumber = static_cast<uint16_t>(ztCrosstabValueIndex(number, work.rowColumnCount, valueCount));
        for (const CrosstabHeaderValue& header : generated.headers) crosstab.headers.push_back(header.text);
    }
    table.columns = std::move(columns);
    // Slot 0 counts too: 5 generated columns give 6.
    table.declaredSlots = static_cast<uint16_t>(table.columns.size());
    table.crosstabData.clear();
    table.sort.clear();
    for (const ZtSortKey& key : templates.sort)
        table.sort.push_back({ztExprCopy(key.expr.get(), instance), key.descending});
}

void ztCrosstabPopulateDynamic(ZtInstance& instance, const CrosstabWork& work) {
    for (int32_t row = 0; row < work.rowCount; ++row) {
        appendRow(instance);
        for (size_t k = 0; k < work.columns.size(); ++k) {
            const CrosstabWorkColumn& column = work.columns[k];
            // Each column needs at least rowCount cells. The row index also serves as the table's,
            // which holds because the buffer was emptied before.
            const ZtValue& cell = column.cells[row];
            const bool isNull = ztCrosstabCellIsNull(column.type, cell);
            ztStoreValue(instance, row, static_cast<int>(k) + 1, isNull ? ValueView{} : viewOf(cell));
        }
    }
}

}  // namespace zentable
