// What expressions read of the row: single columns, and the crosstab functions across the generated ones.
#include <algorithm>

#include "zentable/expression/inputs.h"
#include "zentable/expression/references.h"
#include "zentable/model/instance.h"
#include "zentable/model/item_access.h"

namespace zentable {
namespace {

// The least value can start at nullNumber because the numbers that count lie below it, so the
// first one replaces it in min(). In max() it would win for ever, hence the test for the first
// value. Adding -5 and then 3 takes least from null to -5, where it stays, and greatest from null
// to -5 and on to 3.
struct Totals {
    int count = 0;
    double sum = 0;
    double least = nullNumber;
    double greatest = nullNumber;

    void add(double value) {
        sum += value;
        least = std::min(least, value);
        greatest = count++ == 0 ? value : std::max(greatest, value);
    }
};

}  // namespace

double ztItemToDouble(const ZtItem& item) { return item.number().value_or(nullNumber); }

// A row offset that leads to no row gives an empty item, not a fault.
ZtItem columnItem(const ColumnRef& reference, const ZtEvalContext& context) {
    const std::optional<int32_t> row = offsetRow(context, reference.rowOffset);
    if (!row) return {};
    return readItem(*context.table, *row, reference.column,
                    reference.original ? ItemVersion::Original : ItemVersion::Current);
}

ExprString columnDisplayText(const ColumnRef& reference, const ZtEvalContext& context) {
    const std::optional<int32_t> row = offsetRow(context, reference.rowOffset);
    // The column is checked before the address of its entry is taken for guardedText().
    if (!row || !context.table->hasColumn(reference.column)) return std::nullopt;
    // The column's format may be an expression that looks this very column up.
    return guardedText(&context.table->columns[reference.column], context,
                       [&] { return readDisplayText(*context.instance, *row, reference.column); });
}

double crosstabNumber(const ZtExprNode& function, const ZtEvalContext& context) {
    const auto& value = function.as<CrosstabRef>();
    const std::optional<int32_t> row = offsetRow(context, value.rowOffset);
    if (!row) return nullNumber;

    const bool byHeader = function.opcode >= Op::CrosstabSumAt;
    ZtInstance& owner = rowOwnerOf(*context.instance);
    Totals totals;
    for (int column = 1; column <= context.table->columnCount(); ++column) {
        // This holds for the count as well: columns that are not numeric, and null items, are not
        // counted.
        if (!isNumeric(context.table->columns[column].type)) continue;
        if (!isCrosstabValueColumn(owner, column, value, byHeader)) continue;
        const double item = ztItemToDouble(readItem(*context.table, *row, column));
        if (item != nullNumber) totals.add(item);
    }

    // The opcodes from CrosstabSumAt on must stand in the same order as those from CrosstabSum:
    // one that lies two after the former is handled like the one two after the latter. Without any
    // number the sum and the count are 0, while the average, the least and the greatest are null.
    switch (byHeader ? Op::CrosstabSum + (function.opcode - Op::CrosstabSumAt) : function.opcode) {
    case Op::CrosstabSum: return totals.sum;
    case Op::CrosstabCount: return totals.count;
    case Op::CrosstabAvg: return totals.count > 0 ? totals.sum / totals.count : nullNumber;
    case Op::CrosstabMin: return totals.least;
    case Op::CrosstabMax: return totals.greatest;
    default: return nullNumber;
    }
}

}  // namespace zentable
