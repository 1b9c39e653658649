// What happens to the window itself: focus, size, position, redrawing, timers and palettes.
#include <zentable/messages.h>

#include "zentable/editing/editor.h"
#include "zentable/editing/styled_cells.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/db/commands.h"
#include "zentable/rows/events.h"
#include "zentable/rows/refresh.h"
#include "zentable/window/cell_styles.h"
#include "zentable/window/current_cell.h"
#include "zentable/window/handlers.h"
#include "zentable/window/mouse.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/object_painters.h"
#include "zentable/window/paint/painter.h"
#include "zentable/window/print/preview.h"
#include "zentable/window/window_state.h"

namespace zentable {

namespace {

// The null test matters: without it, a null window would equal the null handle of an editor that
// does not exist.
bool isOwnWindow(const ZtInstance& instance, HWND window) {
    return window && (window == instance.window || window == editorWindow(instance));
}

// What a larger window uncovers is cleared at once and painted anew: a hidden window given its size as it is shown may
// have been painted, and validated, at the size it had before.
void repaintUncovered(const ZtInstance& instance, SIZE before) {
    const SIZE now{instance.view.clientWidth, instance.view.clientHeight};
    if (instance.redrawOff || (now.cx <= before.cx && now.cy <= before.cy)) return;
    const support::WindowDc dc{instance.window};
    // Growing from 100 by 80 to 150 by 80 gives the strips 99 to 150 across and 79 to 80 down. The
    // second is one pixel thick, which marks a side that did not grow, and is passed over below.
    for (const RECT& strip : {RECT{before.cx - 1, 0, now.cx, now.cy}, RECT{0, before.cy - 1, now.cx, now.cy}}) {
        if (strip.right <= strip.left + 1 || strip.bottom <= strip.top + 1) continue;
        ztEraseBackground(instance, dc, strip);
        InvalidateRect(instance.window, &strip, FALSE);
    }
}

// With groups the screen is a page, so its height decides where the rows lie.
void fitToSize(ZtInstance& instance, int width, int height) {
    Viewport& view = instance.view;
    // Taken before ztPlaceBands, because repaintUncovered compares it with the size that the view
    // holds afterwards.
    const SIZE before{view.clientWidth, view.clientHeight};
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    // The split bars lie inside the client area, so the bands get what is left above them, less
    // one shared pixel: a height of 300 with a bar of 17 becomes 284. A window lower than its bar
    // keeps its height.
    if (instance.windowState->hScrollLeft && height + 1 > barHeight) height += 1 - barHeight;
    ztPlaceBands(instance, width, height);
    repaintUncovered(instance, before);

    const bool dependsOnHeight = !instance.groups.empty() || instance.detail.autoHeight;
    // A change of width alone does not lay the rows out again here. After a new layout the old
    // scroll offset would point at other rows, so it goes back to the top.
    if (dependsOnHeight && height != before.cy && !instance.printPreview) {
        ztLayout(instance);
        view.scrollY = 0;
    } else if (instance.processing == Processing::Graph) {
        ztLayout(instance);
    }
    ztSetScrollBars(instance);
    ztCalcVisibleRows(instance);
    if (instance.table->retrieveOpen) continueOpenRetrieve(instance);
}

// The system's timer ticks at least once a minute; a longer interval passes ticks over.
void refreshClockObjects(ZtInstance& instance) {
    // A tick may come slightly early and still count. With an interval of 60000, 59960 elapsed
    // milliseconds give 60010 and refresh, while 59940 give 59990 and wait for the next tick.
    constexpr DWORD tickJitter = 50;
    DWORD& last = instance.windowState->lastRefresh;
    const DWORD now = GetTickCount();
    // Zero means that nothing was refreshed yet, so the first tick goes through. The unsigned
    // subtraction stays right when the tick count wraps around.
    if (last != 0 && now - last + tickJitter < static_cast<DWORD>(instance.timerInterval)) return;
    last = now;
    ztInvalidateDependents(instance, instance.clockDependents, allVisibleRows);
}

void scrollTowardsMouse(ZtInstance& instance) {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(instance.window, &point);
    // The message numbers rows from one and currentRow counts from zero. With currentRow 4, the
    // fifth row, a mouse above the window asks for row 4 and one below it for row 6.
    const int32_t row = instance.table->currentRow;
    if (point.y < 0 && row > 0) ztSendMessage(instance.window, ZTM_SCROLLTOROW, 0, row);
    if (point.y > instance.view.clientHeight && row < instance.table->rowCount()) {
        ztSendMessage(instance.window, ZTM_SCROLLTOROW, 0, row + 2);
    }
}

}  // namespace

LRESULT ztOnSetFocus(ZtInstance& instance, HWND previous) {
    // Set before the focus goes on to the editor. That move calls ztOnKillFocus, which sees the
    // report's own editor as the next window and leaves the flag alone.
    const bool hadFocus = std::exchange(instance.hasFocus, true);
    if (const HWND editor = editorWindow(instance); editor && !instance.editorHidden && !instance.printPreview) {
        SetFocus(editor);
        // SetFocus runs other handlers before it returns, and the instance may not outlive them.
        throwIfGone(instance);
    }
    if (!isOwnWindow(instance, previous)) ztRefreshFocusMarks(instance);
    // Raised last, and only when the report did not have the focus already, so moving between the
    // report and its editor raises nothing.
    if (!hadFocus) raiseEvent(instance, ZT_EVENT_GET_FOCUS);
    return 0;
}

LRESULT ztOnKillFocus(ZtInstance& instance, HWND next) {
    const bool toList = next && (next == currentListWindow(instance) || next == querySortList(instance));
    // Moving to the report's own windows or lists does not count as losing the focus, except in
    // print preview, where no move is excused. A null next window is a loss.
    if (!instance.printPreview && (toList || isOwnWindow(instance, next))) return 0;
    ztHideDropDownList(instance);
    const bool hadFocus = std::exchange(instance.hasFocus, false);
    ztRefreshFocusMarks(instance);
    if (hadFocus) raiseEvent(instance, ZT_EVENT_LOSE_FOCUS);
    return 0;
}

void ztHideDropDownList(ZtInstance& instance) {
    const ZtEditStyle style = currentEditStyle(instance);
    // A list that its style shows at all times stays open, and so does everything while the editor
    // is hidden or missing.
    if (instance.editorHidden || !editorWindow(instance) || !isDropDown(style) || showsListAlways(style)) return;
    ShowWindow(isOnQuerySortRow(instance) ? querySortList(instance) : currentListWindow(instance), SW_HIDE);
    throwIfGone(instance);
}

void onHide(ZtInstance& instance) {
    ztHideDropDownList(instance);
    ztFreeGdiCaches(instance, false);
    forgetEditorRectangle(instance);
}

LRESULT ztOnSize(ZtInstance& instance, WPARAM sizing, int width, int height) {
    // A print has placed the bands on its page, and places them in the window again when it ends.
    if (!instance.printing) {
        fitToSize(instance, width, height);
        if (instance.printPreview) refitPreview(instance);
    }
    throwIfGone(instance);
    // The event goes out during a print too, although the bands were left alone.
    raiseEvent(instance, ZT_EVENT_RESIZE, {sizing, width, height});
    return 0;
}

LRESULT ztOnMove(ZtInstance& instance) {
    ztHideDropDownList(instance);
    ztMoveDropDown(instance);
    return ztNotifyHost(instance, ZT_EVENT_MOVED);
}

void ztOnEnable(ZtInstance& instance, bool enabled) {
    for (HWND child = GetWindow(instance.window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        EnableWindow(child, enabled);
    }
}

LRESULT ztOnSetRedraw(ZtInstance& instance, bool on) {
    const LRESULT result = DefWindowProcA(instance.window, WM_SETREDRAW, on, 0);
    instance.redrawOff = !on;
    if (!on) return result;

    const WindowState& state = instance.windowState.get();
    // These are windows of their own, so painting the report would not bring them up to date.
    for (const HWND child : {state.hScrollLeft, state.hScrollRight, state.splitBox, state.vScrollBar, state.sizeBox}) {
        if (child) InvalidateRect(child, nullptr, TRUE);
    }
    // Work put off while redrawing was off is done now. Values are recalculated first, so that the
    // layout starts from the new ones.
    if (instance.recalcPending) ztRecalcAll(instance);
    if (instance.layoutPending) relayout(instance);
    return result;
}

LRESULT ztOnTimer(ZtInstance& instance, UINT_PTR timer) {
    if (timer == refreshTimer && !instance.clockDependents.empty()) refreshClockObjects(instance);
    // A tick can still be waiting in the queue after its timer was stopped; the flag makes such a
    // tick do nothing.
    if (timer == autoScrollTimer && instance.mouse->autoScrolling) scrollTowardsMouse(instance);
    return 0;
}

LRESULT ztOnPaletteMessage(ZtInstance& instance, UINT message) {
    if (!realizePicturePalettes(instance, support::WindowDc{instance.window}, message == WM_PALETTECHANGED)) return 0;
    InvalidateRect(instance.window, nullptr, TRUE);
    // For WM_QUERYNEWPALETTE, a nonzero answer tells Windows that the window has realized its
    // palette.
    return 1;
}

}  // namespace zentable
