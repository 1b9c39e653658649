// The current row and column, the tab order, the row focus indicator and the selected rows.
#pragma once

#include <windows.h>

#include "zentable/model/table.h"

namespace zentable {

// A place for the editor: the first row of a line of rows across, and an index into the tab order.
struct Cell {
    int32_t row = -1;
    int tab = -1;

    bool operator==(const Cell&) const = default;
};

// The tab stop that shows a column of a 0-based row; none when no tab stop does.
std::optional<Cell> cellShowing(const ZtInstance& instance, int32_t dataRow, int column);

// The column object of the current cell; null when no column is current.
ColumnObject* currentColumnObject(const ZtTable& table);

// The 0-based row that the current cell shows: the current row plus the column's place across.
int32_t currentDataRow(const ZtTable& table);

// What the host is told: from 1, and 0 for none.
int32_t ztGetCurrentRow(const ZtInstance& instance);
LRESULT ztGetCurrentColumn(const ZtInstance& instance, bool asName);

// Makes a 0-based row current and tells the host.
void ztChangeCurrentRow(ZtInstance& instance, int32_t newRow, int32_t oldRow);

// Where the current cell goes when the cell asked for cannot be current (protected, hidden, of no width): on to the
// next cell that can be, or nowhere, with ZT_NOT_AVAILABLE, as the host's ztSetCurrentRowCol has it, so that the
// host's next text is not stored into a cell it did not ask for.
enum class Landing { NextEditable, Exact };

// Moves the current cell; row and column count from 1. Answers ZT_OK or an error code.
int16_t moveCurrentCell(ZtInstance& instance, int32_t row, int column, Landing landing);

// Sorts the tab-order array: tab stops first, by their values.
void ztSortTabOrder(ZtInstance& instance);

// Gives a column's object (or the given one) a tab value, 0 for none; answers the old one or an error code.
int32_t ztSetColumnTabOrder(ZtInstance& instance, int column, int32_t value, ColumnObject* object = nullptr);

// Selects or clears a row (from 1; 0 is every row); answers 0 or an error code.
int16_t ztSelectRow(ZtInstance& instance, int32_t row, bool select, bool update);
int32_t ztNextSelectedRow(const ZtInstance& instance, int32_t after);
int32_t ztIsRowSelected(const ZtInstance& instance, int32_t row);

}  // namespace zentable
