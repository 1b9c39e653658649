/*
 * Matches the ROWS and VALUES entries of a new definition by text against those of the present
 * one, and records for the old table's columns which new entry they showed. A new work column then
 * asks that record which old column it can take its looks from. The record only points to the old
 * table, which must outlive it.
 */
#include "zentable/crosstab/previous_crosstab.h"

#include "zentable/expression/expr.h"

namespace zentable {

int crosstabEntryIndex(const ExprRef& list, const ZtExpr& entry) {
    if (!list) return -1;
    for (size_t j = 0; j < list->elements.size(); ++j) {
        if (lstrcmpA(list->elements[j]->source.c_str(), entry.source.c_str()) == 0) return static_cast<int>(j);
    }
    return -1;
}

int PreviousCrosstab::lenderOf(int k, int rowColumnCount) const {
    if (!table) return 0;
    const int wanted = k + 1;
    for (size_t c = 1; c < numbers.size(); ++c) {
        const int number = numbers[c];
        if (number == wanted) return static_cast<int>(c);
        // Only the first group's value columns carry numbers, so later groups borrow by position.
        // With 2 row columns and 2 values, k = 6 wants 7; number 3 lies 4 before it, two whole
        // groups, and lends.
        const bool earlierGroup = k >= rowColumnCount && valueCount > 0 && number > rowColumnCount && number < wanted &&
                                  (wanted - number) % valueCount == 0;
        if (earlierGroup && static_cast<int>(c) > oldRows) return static_cast<int>(c);
    }
    return 0;
}

PreviousCrosstab previousCrosstab(const ZtCrosstabDef& definition, const ZtExpr& rows, const ZtExpr& values,
                                  const ZtTable& table) {
    PreviousCrosstab previous;
    previous.table = &table;
    previous.oldRows = definition.rows ? static_cast<int>(definition.rows->elements.size()) : 0;
    previous.valueCount = static_cast<int>(values.elements.size());
    std::vector<int> numbers(table.columns.size(), 0);
    bool matched = false;
    // A column that the table lacks lends nothing.
    const auto number = [&](int column, int value) {
        if (column > 0 && static_cast<size_t>(column) < numbers.size()) numbers[column] = value;
    };
    for (size_t i = 0; i < rows.elements.size(); ++i) {
        const int j = crosstabEntryIndex(definition.rows, *rows.elements[i]);
        if (j < 0) continue;
        matched = true;
        // Old columns count from 1, so index j is column j + 1. A repeated new entry finds the
        // same j, and its last number stays.
        number(j + 1, static_cast<int>(i) + 1);
    }
    for (size_t i = 0; i < values.elements.size(); ++i) {
        const int j = crosstabEntryIndex(definition.values, *values.elements[i]);
        if (j < 0) continue;
        matched = true;
        number(previous.oldRows + j + 1, static_cast<int>(rows.elements.size() + i) + 1);
    }
    if (matched) previous.numbers = std::move(numbers);
    return previous;
}

}  // namespace zentable
