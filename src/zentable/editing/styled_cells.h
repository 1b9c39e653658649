// Check boxes, radio buttons, drop-downs and edit masks: what the report window's painter and input ask of them.
#pragma once

#include "zentable/model/objects.h"
#include "zentable/window/paint/context.h"

namespace zentable {

// The font is selected and the border drawn. `row` is the item's own.
void ztPaintCheckboxItem(ZtInstance& instance, ZtPaintContext& context, int32_t row, ColumnObject& column,
                         const RECT& cell);
void ztPaintRadioButtons(ZtInstance& instance, ZtPaintContext& context, int32_t row, ColumnObject& column,
                         const RECT& cell);
void ztPaintDropDownItem(ZtInstance& instance, ZtPaintContext& context, int32_t row, ColumnObject& column,
                         const RECT& cell);
// Draws an edit mask's buttons at the right of the cell, and answers their width.
int paintSpinButtons(ZtInstance& instance, ZtPaintContext& context, const RECT& cell, COLORREF background);

// The item as the column's edit mask shows it; none for a column without a mask.
Text maskedItemText(ZtInstance& instance, int32_t row, ColumnObject& column);
// What the column's drop-down report shows for the item.
std::string ztDdztDisplayText(ZtInstance& instance, int32_t row, ColumnObject& column);

// Around the label of the current value.
std::optional<RECT> ztCheckboxFocusRect(ZtInstance& instance, int32_t row, int tab);
std::optional<RECT> ztRadioFocusRect(ZtInstance& instance, int32_t row, int tab);

// Whether there is a current cell that the user may change.
bool isCurrentCellOperable(const ZtInstance& instance);
// The rectangle of the current item, if the point lies in it.
std::optional<RECT> currentItemAt(ZtInstance& instance, POINT point);

// These act on the current cell.
constexpr POINT byKey{-1, -1};  // for a drop-down: a click elsewhere
constexpr POINT priorButton{-1, -1};
constexpr POINT nextButton{-2, -2};
constexpr POINT buttonNumber(int index) { return {-3, index}; }

void ztCheckboxClick(ZtInstance& instance, POINT point);
void ztRadioButtonStep(ZtInstance& instance, POINT point);
void ztDropDownClick(ZtInstance& instance, POINT point);
// Keeps an open list at its cell after the window has moved.
void ztMoveDropDown(ZtInstance& instance);

}  // namespace zentable
