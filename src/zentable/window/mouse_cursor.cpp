// The cursor for a point, and with it what a press of the button there would drag.
#include "resources/window_ids.h"
#include "support/os/module.h"
#include "zentable/expression/attributes.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/hit_test.h"
#include "zentable/window/mouse.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/print/preview.h"
#include "zentable/window/scroll/scroll_state.h"
#include "zentable/window/scroll/split_bar.h"

namespace zentable {

namespace {

using enum ZtTrackMode;

HCURSOR ownCursor(int id, const char* substitute) {
    const HCURSOR cursor = LoadCursorA(support::moduleHandle(), MAKEINTRESOURCEA(id));
    return cursor ? cursor : LoadCursorA(nullptr, substitute);
}

// Null when the attribute names none.
HCURSOR pointerOf(ZtInstance& instance, const ExprRef& attribute) {
    const HCURSOR cursor = attribute ? ztEvalAttrPointer(instance, attribute.get()) : nullptr;
    return cursor && attribute->cursor ? cursor : nullptr;
}

HCURSOR cursorOfMode(ZtInstance& instance, ZtTrackMode mode, const ZtObject* object) {
    switch (mode) {
    case Top:
    case Bottom: return LoadCursorA(nullptr, IDC_SIZENS);
    case Left:
    case Right: return LoadCursorA(nullptr, IDC_SIZEWE);
    case TopLeft:
    case BottomRight: return LoadCursorA(nullptr, IDC_SIZENWSE);
    case TopRight:
    case BottomLeft: return LoadCursorA(nullptr, IDC_SIZENESW);
    case MarginLeft:
    case MarginRight: return columnDragCursor();
    case RowHeight:
    case MarginTop:
    case MarginBottom: return rowDragCursor();
    default: return object ? pointerOf(instance, object->pointer) : nullptr;
    }
}

// The corner handles reach along both edges as far as those of a window's frame do.
ZtTrackMode handleAt(const RECT& box, POINT point) {
    if (point.x < box.left || point.x > box.right) {
        const bool left = point.x < box.left;
        if (point.y < box.top + GetSystemMetrics(SM_CYSIZE)) return left ? TopLeft : TopRight;
        if (point.y > box.bottom - GetSystemMetrics(SM_CYSIZE)) return left ? BottomLeft : BottomRight;
        return left ? Left : Right;
    }
    if (point.y >= box.top && point.y <= box.bottom) return None;
    const bool above = point.y < box.top;
    if (point.x < box.left + GetSystemMetrics(SM_CXSIZE)) return above ? TopLeft : BottomLeft;
    if (point.x > box.right - GetSystemMetrics(SM_CXSIZE)) return above ? TopRight : BottomRight;
    return above ? Top : Bottom;
}

HCURSOR cursorOfContents(ZtInstance& instance, MouseState& mouse, POINT point) {
    const ZtHit hit = ztHitTest(instance, point);
    const ForRow scope{instance, hit.row};
    mouse.row = hit.row;
    mouse.object = hit.object;
    if (hit.onRowEdge) {
        if (instance.detail.autoHeight) return nullptr;
        mouse.mode = RowHeight;
    } else if (hit.object) {
        const bool rightPane = isInRightPane(instance, point.x);
        if (hit.object->resizeable) mouse.mode = handleAt(hitObjectRect(instance, hit, rightPane), point);
        if (hit.object->moveable && mouse.mode == None) mouse.mode = Move;
    }
    const HCURSOR cursor = cursorOfMode(instance, mouse.mode, hit.object);
    return cursor || !hit.band ? cursor : pointerOf(instance, hit.band->pointer);
}

HCURSOR cursorAt(ZtInstance& instance, POINT point) {
    MouseState& mouse = instance.mouse.get();
    if (instance.mouseCaptured && mouse.splitDragging) return splitBarCursor();
    if (instance.mouseCaptured && mouse.mode != None) return cursorOfMode(instance, mouse.mode, mouse.object);
    mouse.mode = None;
    mouse.object = nullptr;

    if (const HCURSOR cursor = isGridLike(instance) ? ztGridResizeCursor(instance, point) : nullptr) return cursor;
    if (const HCURSOR cursor = instance.printPreview ? ztPreviewMarginCursor(instance, point) : nullptr) return cursor;
    if (point.x < 0 || point.y < 0 || point.x > instance.view.clientWidth || point.y > instance.view.clientHeight) {
        return ztSplitBoxHit(instance, point) ? splitBarCursor() : nullptr;
    }
    const bool variesWithPoint = instance.cursorPerPoint || instance.rowResize != 0;
    if (const HCURSOR cursor = variesWithPoint ? cursorOfContents(instance, mouse, point) : nullptr) return cursor;
    if (mouse.mode == None) mouse.row = instance.table->currentRow;
    const ForRow scope{instance, instance.table->currentRow};
    return pointerOf(instance, instance.pointer);
}

}  // namespace

void ztSetCursorForPoint(ZtInstance& instance, POINT point) {
    const HCURSOR cursor = cursorAt(instance, point);
    SetCursor(cursor ? cursor : classCursor(instance));
}

HCURSOR columnDragCursor() { return ownCursor(IDC_COLUMN_DRAG, IDC_SIZEWE); }

HCURSOR rowDragCursor() { return ownCursor(IDC_ROW_DRAG, IDC_SIZENS); }

HCURSOR splitBarCursor() { return ownCursor(IDC_SPLIT_BAR, IDC_SIZEWE); }

HCURSOR classCursor(const ZtInstance& instance) {
    return reinterpret_cast<HCURSOR>(GetClassLongPtrA(instance.window, GCLP_HCURSOR));
}

}  // namespace zentable
