// The current cell and its focus frame. ztSetCurrentCell, ztGotoCell and ztInvalidateCellFocus are in rows/hooks.h.
#pragma once

#include "zentable/rows/hooks.h"
#include "zentable/window/hit_test.h"
#include "zentable/window/paint/context.h"

namespace zentable {

Cell currentCell(const ZtTable& table);

// The column has a width on that row, and is neither protected nor invisible there.
bool isCellEditable(ZtInstance& instance, const ColumnObject& column, int32_t row);
bool isOnHiddenRow(const ZtInstance& instance, const ColumnObject& column, int32_t row);

// A cell of an n-up report as the data row and column number that it shows; in other reports the cell itself.
struct DataCell {
    int32_t row;
    int column;
};
DataCell ztNupToRow(const ZtInstance& instance, Cell cell);
// None when no object of the line shows that row and column.
std::optional<Cell> ztNupFromRow(const ZtInstance& instance, DataCell item);

void ztPaintFocusRect(ZtInstance& instance, ZtPaintContext& context);
// Repaints all that shows whether the report has the focus.
void ztRefreshFocusMarks(ZtInstance& instance);

}  // namespace zentable
