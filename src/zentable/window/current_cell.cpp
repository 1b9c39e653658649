/*
 * Moves the current cell, which the table keeps as a row and a position in the tab order, and
 * works out what to repaint when the cell or the focus changes. ztSetCurrentCell looks for an
 * editable cell, stores it, moves the editor there and only then tells the host. ztGotoCell wraps
 * that move: it first accepts the typed text, and it invalidates the focus frame at the old and
 * the new place. Painting and invalidation both take the frame from focusFrame, so they agree on
 * its pixels.
 */
#include "zentable/window/current_cell.h"

#include <algorithm>

#include "zentable/editing/editor.h"
#include "zentable/editing/styled_cells.h"
#include "zentable/embedded/ole_display.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/units.h"
#include "zentable/rows/events.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_focus.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/cell_styles.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/layout.h"
#include "zentable/window/paint/lines.h"

namespace zentable {

namespace {

// The cast turns a negative tab into a huge number, so one comparison rejects both -1 and a tab
// past the end.
ColumnObject* columnAt(const ZtTable& table, int tab) {
    return static_cast<size_t>(tab) < table.tabOrder.size() ? table.tabOrder[tab] : nullptr;
}

// From the given cell on; no cell when there is none down to the last row.
Cell firstEditableCell(ZtInstance& instance, Cell cell) {
    const ZtTable& table = *instance.table;
    // One step is one line of the report: with three rows per detail the lines start at rows 0, 3
    // and 6. The lower limit of 1 keeps the loop from standing still. The first line is searched
    // from the given tab, later ones from tab 0.
    for (; table.primary().has(cell.row); cell = {cell.row + std::max(instance.rowsPerDetail, 1), 0}) {
        for (; cell.tab < table.tabStops; ++cell.tab) {
            const ColumnObject& column = *table.tabOrder[cell.tab];
            const int32_t row = cell.row + column.rowOffset;
            // The last line of an n-up report may be incomplete. With 7 rows, three to a line, the
            // line at row 6 has data only for offset 0, so the other objects are passed over, but
            // later ones in the tab order may still fit.
            if (!table.primary().has(row)) continue;
            // Leaves only the inner loop: the search goes on with the next line.
            if (isOnHiddenRow(instance, column, row)) break;
            if (isCellEditable(instance, column, row)) return cell;
        }
    }
    return {};
}

void invalidateCell(ZtInstance& instance, Cell cell, int32_t margin) {
    if (instance.redrawOff) return;
    if (const auto box = ztCellRect(instance, cell.row, cell.tab))
        invalidateRect(instance, inflated(*box, margin, margin));
}

// Invalidates four strips instead of the whole box, so the inside is not repainted. Each strip
// takes in one pixel on either side of its edge: a top of 10 gives pixel rows 9 and 10.
void invalidateEdges(ZtInstance& instance, const RECT& box) {
    const RECT outer = inflated(box, 1, 1);
    invalidateRect(instance, {outer.left, outer.top, outer.right, box.top + 1});
    invalidateRect(instance, {outer.left, box.bottom - 1, outer.right, outer.bottom});
    invalidateRect(instance, {outer.left, outer.top, box.left + 1, outer.bottom});
    invalidateRect(instance, {box.right - 1, outer.top, outer.right, outer.bottom});
}

// Around the label of a check box or radio button, else around the cell at no less than the height of its font.
std::optional<RECT> focusFrame(ZtInstance& instance, ZtPaintContext& context, Cell cell) {
    ColumnObject* column = columnAt(*instance.table, cell.tab);
    const ZtEditStyle style = ztEditStyleFlags(instance, column);
    const ForRow keepRow{instance, instance.evalRow};

    std::optional<RECT> box;
    if (style.is(EditKind::CheckBox)) {
        box = ztCheckboxFocusRect(instance, cell.row, cell.tab);
    } else if (style.is(EditKind::RadioButtons)) {
        box = ztRadioFocusRect(instance, cell.row, cell.tab);
    } else if ((box = ztCellRect(instance, cell.row, cell.tab))) {
        box->bottom = std::max<LONG>(box->bottom, box->top + ztSelectFont(instance, *column->font, context).lineHeight);
    }
    return box ? std::optional{inflated(*box, 1, 1)} : std::nullopt;
}

// Drop-downs and grid-like reports get no frame. A column with an edit or edit mask gets one only
// if it asks for it or uses the plain edit; the other styles always do.
bool showsFocusFrame(const ZtInstance& instance, const ColumnObject& column) {
    const ZtEditStyle style = ztEditStyleFlags(instance, &column);
    if (isDropDown(style) || isGridLike(instance)) return false;
    const bool edited = style.is(EditKind::Edit) || style.is(EditKind::EditMask);
    return !edited || column.edit.focusRectangle || ztColumnUsesPlainEdit(instance, column);
}

// The row change is reported before the item change. The item event is left out when the cell is
// the same or has no column, and its row counts from 1, so row 0 goes out as 1.
void announce(ZtInstance& instance, Cell old, Cell cell) {
    if (cell.row != old.row) ztChangeCurrentRow(instance, cell.row, old.row);
    ColumnObject* column = columnAt(*instance.table, cell.tab);
    if (cell == old || !column || !isEventEnabled(instance, ZT_EVENT_ITEM_FOCUS_CHANGED)) return;
    const std::string name = ztOleItemName(instance, column, column->column);
    ztNotifyHost(instance, ZT_EVENT_ITEM_FOCUS_CHANGED, {cell.row + 1, name});
}

}  // namespace

Cell currentCell(const ZtTable& table) { return {table.currentRow, table.currentTab}; }

bool isCellEditable(ZtInstance& instance, const ColumnObject& column, int32_t row) {
    // Width, protection and visibility can differ from row to row, so they are evaluated with this
    // row set.
    const ForRow scope{instance, row};
    return objectRawWidth(instance, column) > 0 && !isProtected(instance, column) && isVisible(instance, column);
}

// Only columns of the detail band can be hidden by a row without height; for a column of another
// band the row does not matter.
bool isOnHiddenRow(const ZtInstance& instance, const ColumnObject& column, int32_t row) {
    return column.band == &instance.detail && instance.table->laidOutHeight(row) < 1;
}

// With three rows per detail, a cell in row 6 whose object has a row offset of 2 shows data row 8.
// A tab that has no object leaves the cell as it is.
DataCell ztNupToRow(const ZtInstance& instance, Cell cell) {
    const ColumnObject* column = instance.rowsPerDetail > 1 ? columnAt(*instance.table, cell.tab) : nullptr;
    return column ? DataCell{cell.row + column->rowOffset, column->column} : DataCell{cell.row, cell.tab};
}

std::optional<Cell> ztNupFromRow(const ZtInstance& instance, DataCell item) {
    if (instance.rowsPerDetail <= 1 || item.column < 0) return Cell{item.row, item.column};
    // The reverse of ztNupToRow: row 8 with three rows per detail gives offset 2, and the cell
    // found lies in the line that starts at row 6.
    const int32_t offset = item.row % instance.rowsPerDetail;
    const auto& order = instance.table->tabOrder;
    const auto found = std::ranges::find_if(order, [&](const ColumnObject* column) {
        return column->rowOffset == offset && column->column == item.column;
    });
    if (found == order.end()) return std::nullopt;
    return Cell{item.row - offset, static_cast<int>(found - order.begin())};
}

void ztSetCurrentCell(ZtInstance& instance, int32_t row, int tab, bool notify) {
    if (instance.nestedChild || !isShownByEngine(instance)) return;
    // When the active OLE object cannot be left, the current cell stays where it is and only the
    // editor is put away.
    if (instance.oleActiveInPlace && !leaveActiveOleObject(instance)) {
        if (const HWND editor = editorWindow(instance)) SendMessageA(editor, EM_SETSEL, 0, 0);
        return putEditorAway(instance);
    }
    ZtTable& table = *instance.table;
    const Cell old = currentCell(table);
    // Without a usable tab or row only the row is set, with -1 as the tab. The row is clamped: in
    // a table of 10 rows 25 becomes 9, and in an empty table the result is -1.
    const bool editable = tab >= 0 && table.tabStops > 0 && table.primary().has(row);
    const Cell cell =
        editable ? firstEditableCell(instance, {row, tab}) : Cell{std::clamp(row, -1, table.rowCount() - 1), -1};
    // Stored before the calls below, which are given only the instance and find the current cell
    // through it.
    table.currentRow = cell.row;
    table.currentTab = cell.tab;

    // A drop-down shows its arrow only while it is current, unless it always does.
    const ColumnObject* left = columnAt(table, old.tab);
    if (left && !showsArrowAlways(left->editStyle)) invalidateCell(instance, old, 1);
    const ZtEditStyle style = currentEditStyle(instance);
    if (isDropDown(style) && !showsArrowAlways(style)) invalidateCell(instance, cell, 1);

    moveEditorToCurrentCell(instance);
    // Moving the editor may end the instance, so this has to come before announce uses it again.
    throwIfGone(instance);
    if (notify) announce(instance, old, cell);
}

// Tests exactly this cell and does not search on as ztSetCurrentCell does. The row is the first of
// the line, so the object's offset is added before each test.
bool ztCanBeCurrent(ZtInstance& instance, int32_t row, int tab) {
    const ZtTable& table = *instance.table;
    const ColumnObject* column = tab >= 0 && tab < table.tabStops ? table.tabOrder[tab] : nullptr;
    if (!column || !table.primary().has(row + column->rowOffset)) return false;
    return !isOnHiddenRow(instance, *column, row + column->rowOffset) &&
           isCellEditable(instance, *column, row + column->rowOffset);
}

void ztGotoCell(ZtInstance& instance, int32_t row, int tab) {
    const ZtTable& table = *instance.table;
    // The old frame has to be invalidated and the text accepted while the old cell is still
    // current.
    ztInvalidateCellFocus(instance, table.currentRow, table.currentTab);
    ztAcceptText(instance);
    ztSetCurrentCell(instance, row, tab, true);

    // Read back from the table, because the move may have ended on a later cell or not have taken
    // place.
    const Cell cell = currentCell(table);
    const std::optional<RECT> box = ztCellRect(instance, cell.row, cell.tab);
    if (!box || !ztRectsOverlap(*box, clientArea(instance))) putEditorAway(instance);
    const ZtEditStyle style = currentEditStyle(instance);
    if (style.is(EditKind::Edit) || isDropDown(style)) invalidateCell(instance, cell, 0);
    ztInvalidateCellFocus(instance, cell.row, cell.tab);
}

void ztInvalidateCellFocus(ZtInstance& instance, int32_t row, int tab) {
    const ZtTable& table = *instance.table;
    // A cell outside the visible rows, or a row without a current tab, has no frame on the screen
    // to repaint.
    if (instance.redrawOff || tab < 0 || row < table.firstVisibleRow || row > table.lastVisibleRow) return;
    // focusFrame may have to select a font to measure the line height, and no paint context is at
    // hand here.
    ScratchContext scratch{instance};
    if (const auto frame = focusFrame(instance, scratch, {row, tab})) invalidateEdges(instance, *frame);
}

void ztPaintFocusRect(ZtInstance& instance, ZtPaintContext& context) {
    const ColumnObject* column = currentColumnObject(*instance.table);
    if (instance.printing || instance.printPreview || !instance.hasFocus) return;
    if (!column || !showsFocusFrame(instance, *column)) return;
    if (const auto frame = focusFrame(instance, context, currentCell(*instance.table))) {
        ztDrawFocusRect(instance, context.dc, *frame);
    }
}

// Does not ask whether the focus was gained or lost: the marks are invalidated either way, and the
// painter decides from the instance's state what to show.
void ztRefreshFocusMarks(ZtInstance& instance) {
    const Cell cell = currentCell(*instance.table);
    ztInvalidateCellFocus(instance, cell.row, cell.tab);
    const RowFocusIndicator* indicator = instance.rowFocus.find();
    if (const auto row = indicator && indicator->frame ? rowRectangle(instance, cell.row) : std::nullopt) {
        invalidateEdges(instance, *row);
    }
    const ZtEditStyle style = currentEditStyle(instance);
    if (isDropDown(style) && !showsArrowAlways(style)) invalidateCell(instance, cell, 1);
    updateWindow(instance);
}

}  // namespace zentable
