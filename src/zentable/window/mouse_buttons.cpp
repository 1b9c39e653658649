// Clicks, and the start, progress and end of every drag.
#include <zentable/messages.h>

#include "zentable/editing/editor.h"
#include "zentable/editing/styled_cells.h"
#include "zentable/embedded/ole_display.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/events.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/cell_styles.h"
#include "zentable/window/current_cell.h"
#include "zentable/window/dragging.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/handlers.h"
#include "zentable/window/mouse.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/print/preview.h"
#include "zentable/window/scroll/scroll_state.h"
#include "zentable/window/scroll/split_bar.h"
#include "zentable/window/window_state.h"

namespace zentable {

namespace {

constexpr UINT autoScrollInterval = 100;

bool hasStyle(const ZtInstance& instance, uint32_t bit) { return (instance.style & bit) != 0; }

void forgetClick(ZtInstance& instance) {
    instance.clickedRow = -1;
    instance.clickedObject = nullptr;
}

// Names the given object, or without one whatever lies at the point.
int32_t reportClick(ZtInstance& instance, ZtEventCode event, POINT point, ZtObject* object) {
    if (!isEventEnabled(instance, event)) return 0;
    if (!object) object = ztHitTest(instance, point).object;
    const ColumnObject* column = object ? object->as<ColumnObject>() : nullptr;
    const std::string name = ztOleItemName(instance, object, column ? column->column : 0);
    return ztNotifyHost(instance, event, {point.x, point.y, instance.clickedRow, name});
}

void capture(ZtInstance& instance) {
    instance.mouseCaptured = true;
    SetCapture(instance.window);
}

void captureWithoutEditor(ZtInstance& instance) {
    capture(instance);
    putEditorAway(instance);
    throwIfGone(instance);
}

void stopAutoScrolling(ZtInstance& instance) {
    if (std::exchange(instance.mouse->autoScrolling, false)) KillTimer(instance.window, autoScrollTimer);
}

bool tracksObject(const MouseState& mouse) {
    return mouse.object && mouse.mode != ZtTrackMode::None && mouse.mode <= ZtTrackMode::Move;
}

void operateCurrentCell(ZtInstance& instance, POINT point) {
    const ZtEditStyle style = currentEditStyle(instance);
    if (style.is(EditKind::CheckBox)) ztCheckboxClick(instance, point);
    if (style.is(EditKind::RadioButtons)) ztRadioButtonStep(instance, point);
    if (isDropDown(style)) ztDropDownClick(instance, point);
}

void closeDropDown(ZtInstance& instance) {
    if (isDropDown(currentEditStyle(instance))) ztDropDownClick(instance, byKey);
}

// In a report without a current column a click chooses the row. A drop-down report also hears of its current row.
bool chooseRow(ZtInstance& instance, int32_t row) {
    const ZtTable& table = *instance.table;
    const bool chooses = (table.currentTab < 0 && row != table.currentRow) || hasStyle(instance, ZT_STYLE_DROP_DOWN);
    if (chooses && table.primary().has(row)) ztChangeCurrentRow(instance, row, table.currentRow);
    return chooses;
}

void enterCell(ZtInstance& instance, Cell cell, bool rightPane) {
    const ZtTable& table = *instance.table;
    const ColumnObject& column = *table.tabOrder[cell.tab];
    const bool changesPane = rightPane != instance.rightPaneActive;
    if (cell == currentCell(table) && !changesPane && !column.editStyle.is(EditKind::EditMask)) return;

    instance.evalRow = cell.row + column.rowOffset;
    if (!isVisible(instance, column) || !ztAcceptText(instance)) return;
    if (const auto left = changesPane ? ztCellRect(instance, table.currentRow, table.currentTab) : std::nullopt) {
        ztInvalidateCellFocus(instance, table.currentRow, table.currentTab);
        invalidateRect(instance, inflated(*left, 1, 1));
    }
    instance.rightPaneActive = rightPane;
    ztGotoCell(instance, cell.row, cell.tab);
}

void clickOnColumn(ZtInstance& instance, POINT point, int32_t row) {
    const std::optional<Cell> cell = ztHitTestCell(instance, point);
    if (!cell) {
        if (!chooseRow(instance, row)) closeDropDown(instance);
        return;
    }
    enterCell(instance, *cell, isInRightPane(instance, point.x));
    SetFocus(editorWindow(instance) ? editorWindow(instance) : instance.window);
    throwIfGone(instance);
    operateCurrentCell(instance, point);
}

void clickElsewhere(ZtInstance& instance, POINT point, int32_t row) {
    closeDropDown(instance);
    if (instance.table->currentTab < 0) chooseRow(instance, row);
    forgetClick(instance);
    ztSetCursorForPoint(instance, point);

    MouseState& mouse = instance.mouse.get();
    if (instance.grid && canStartGridDrag(instance, point)) {
        captureWithoutEditor(instance);
        startGridDrag(instance, point.x);
    } else if (ztSplitBoxHit(instance, point)) {
        mouse.splitDragging = true;
        mouse.splitDragX = -1;
        captureWithoutEditor(instance);
        ztSplitBarTrack(instance, point.x, false);
    } else if (instance.selectedMouse && mouse.mode == ZtTrackMode::None && ztSelectionStart(instance, point)) {
        instance.cellSelecting = true;
        captureWithoutEditor(instance);
    }
}

// False for a click on a grid's row beside all its columns, which does nothing.
bool click(ZtInstance& instance, POINT point, int32_t row) {
    if (instance.grid && row >= 0 && !instance.clickedObject) {
        instance.clickedObject = ztGridColumnAt(instance, row, point);
        if (!instance.clickedObject && instance.mouse->mode != ZtTrackMode::RowHeight) return false;
    }
    const ColumnObject* column = instance.clickedObject ? instance.clickedObject->as<ColumnObject>() : nullptr;
    if (column && column->tabSequence != noTabStop && !instance.printPreview) {
        forgetClick(instance);
        clickOnColumn(instance, point, row);
    } else {
        clickElsewhere(instance, point, row);
    }
    return true;
}

// The drags that the cursor has announced, and that of choosing a row.
void startTracking(ZtInstance& instance, POINT point, int32_t row) {
    MouseState& mouse = instance.mouse.get();
    if (hasStyle(instance, ZT_STYLE_ROW_SELECT)) {
        capture(instance);
        mouse.autoScrolling = SetTimer(instance.window, autoScrollTimer, autoScrollInterval, nullptr) != 0;
    } else if (mouse.mode == ZtTrackMode::RowHeight) {
        captureWithoutEditor(instance);
        ztRowResizeStart(instance, point, row);
    } else if (mouse.mode >= ZtTrackMode::MarginLeft) {
        mouse.marginDragging = true;
        capture(instance);
        ztPreviewMarginStart(instance, point);
    } else if (tracksObject(mouse)) {
        captureWithoutEditor(instance);
        ztObjectTrackStart(instance, point, row);
    }
}

void hoverOverRows(ZtInstance& instance, POINT point) {
    if (point.y < 0 || point.y > instance.view.clientHeight) return;
    ztHitTestRow(instance, point);
    if (instance.clickedRow > 0) ztSendMessage(instance.window, ZTM_SCROLLTOROW, 0, instance.clickedRow);
    throwIfGone(instance);
    instance.clickedRow = 0;
    instance.clickedObject = nullptr;
}

void continueDrag(ZtInstance& instance, POINT point) {
    const MouseState& mouse = instance.mouse.get();
    if (isGridDragging(instance)) return ztGridTrack(instance, point.x, false);
    if (mouse.splitDragging) return ztSplitBarTrack(instance, point.x, false);
    if (instance.cellSelecting) return ztSelectionExtend(instance, point);
    if (!instance.mouseCaptured) return;
    if (hasStyle(instance, ZT_STYLE_ROW_SELECT)) return hoverOverRows(instance, point);
    if (mouse.marginDragging) return ztPreviewMarginTrack(instance, point);
    if (mouse.mode == ZtTrackMode::RowHeight) return ztRowResizeMove(instance, point);
    if (tracksObject(mouse)) ztObjectTrackMove(instance, point);
}

void finishDrag(ZtInstance& instance, POINT point) {
    MouseState& mouse = instance.mouse.get();
    if (isGridDragging(instance)) {
        ztGridTrack(instance, point.x, true);
        ztGridEndTrack(instance);
    } else if (std::exchange(mouse.splitDragging, false)) {
        ztSplitBarTrack(instance, point.x, true);
        ztSetSplitPosition(instance, point.x);
    } else if (std::exchange(instance.cellSelecting, false)) {
        ztSelectionRefresh(instance);
    } else if (std::exchange(mouse.marginDragging, false)) {
        ztPreviewMarginCommit(instance, point);
    } else if (hasStyle(instance, ZT_STYLE_ROW_SELECT)) {
        return;
    } else if (mouse.mode == ZtTrackMode::RowHeight) {
        ztRowResizeEnd(instance, point);
    } else if (tracksObject(mouse)) {
        ztObjectTrackEnd(instance, point);
    }
}

bool isDragging(ZtInstance& instance) {
    const MouseState& mouse = instance.mouse.get();
    return instance.mouseCaptured || instance.cellSelecting || mouse.splitDragging || mouse.marginDragging ||
           mouse.autoScrolling || isGridDragging(instance);
}

// The button has come up unnoticed.
void abandonDrag(ZtInstance& instance) {
    MouseState& mouse = instance.mouse.get();
    if (std::exchange(instance.mouseCaptured, false) && GetCapture() == instance.window) ReleaseCapture();
    instance.cellSelecting = mouse.splitDragging = mouse.marginDragging = false;
    mouse.mode = ZtTrackMode::None;
    stopAutoScrolling(instance);
    if (isGridDragging(instance)) ztGridEndTrack(instance);
    ztInvalidate(instance, nullptr);
}

}  // namespace

LRESULT ztOnLButtonDown(ZtInstance& instance, POINT point, WPARAM) {
    POINT screen = point;
    ClientToScreen(instance.window, &screen);
    instance.mouse->lastPress = ReportPress{GetMessageTime(), screen};
    ztHitTestRow(instance, point);
    const int32_t row = instance.clickedRow - 1;
    const bool refused = reportClick(instance, ZT_EVENT_CLICKED, point, instance.clickedObject) != 0;
    if (!refused && !click(instance, point, instance.table->primary().has(row) ? row : -1)) return 1;

    if (!instance.cellSelecting && !isMovingGridColumn(instance)) ztSelectionClear(instance);
    if (!instance.mouseCaptured) startTracking(instance, point, row);
    return 0;
}

LRESULT ztOnLButtonUp(ZtInstance& instance, POINT point, WPARAM) {
    if (!isGridDragging(instance)) ztSetCursorForPoint(instance, point);
    const int32_t reply = reportClick(instance, ZT_EVENT_LBUTTON_UP, point, nullptr);
    if (!std::exchange(instance.mouseCaptured, false)) {
        if (reply == 0 && instance.oleActiveInPlace && ztOleIsOutsideActive(instance, point))
            leaveActiveOleObject(instance);
        return reply;
    }
    ReleaseCapture();
    stopAutoScrolling(instance);
    if (reply != 0) return reply;

    const bool splitting = instance.mouse->splitDragging;
    finishDrag(instance, point);
    throwIfGone(instance);
    if (hasStyle(instance, ZT_STYLE_ROW_SELECT)) ztNotifyHost(instance, ZT_EVENT_CHILD_ROW_CHOSEN);
    if (!splitting && hasStyle(instance, ZT_STYLE_DROP_DOWN) && !hasStyle(instance, ZT_STYLE_STAY_SHOWN)) {
        ShowWindow(instance.window, SW_HIDE);
    }
    return 0;
}

LRESULT ztOnLButtonDblClk(ZtInstance& instance, POINT point, WPARAM) {
    const support::OnExit forget{[&] { forgetClick(instance); }};
    ztHitTestRow(instance, point);
    const bool onLayer = !instance.clickedObject && !instance.printPreview && instance.hasOleObjects &&
                         ztFindLayerObjectAt(instance, point);
    if (reportClick(instance, ZT_EVENT_DOUBLE_CLICKED, point, instance.clickedObject) != 0 || instance.printPreview) {
        return 0;
    }
    // Looked for again, since the host may have changed the report.
    if (OleObject* ole = onLayer ? ztFindLayerObjectAt(instance, point) : nullptr) {
        constexpr int32_t byDoubleClick = 1;
        if (ole->activation == byDoubleClick) ztOleControlActivate(instance, *ole);
        return 0;
    }
    ztHitTestRow(instance, point);
    ZtObject* object = instance.clickedObject;
    if (auto* blob = object ? object->as<TableBlobObject>() : nullptr) {
        ztOleBlobActivate(instance, *blob, instance.clickedRow - 1);
    } else if (object && object == currentColumnObject(*instance.table)) {
        operateCurrentCell(instance, point);
    }
    return 0;
}

LRESULT ztOnMouseMove(ZtInstance& instance, POINT point, WPARAM keys) {
    if ((keys & MK_LBUTTON) == 0 && isDragging(instance)) abandonDrag(instance);
    const LRESULT reply = ztNotifyMouse(instance, ZT_EVENT_MOUSE_MOVE, point, keys);
    continueDrag(instance, point);
    return reply;
}

LRESULT ztNotifyMouse(ZtInstance& instance, int event, POINT point, WPARAM keys) {
    const int32_t reply = raiseEvent(instance, static_cast<ZtEventCode>(event), {point.x, point.y, keys});
    forgetClick(instance);
    return reply;
}

}  // namespace zentable
