/*
 * Finds whether the split box was hit, shows an outline during the drag and turns the final place
 * into the split. The outline's last place is kept in splitDragX between calls, negative when none
 * is drawn. A new split position changes the bars, bands and visible rows, in that order, before
 * the window is repainted.
 */
#include "zentable/window/scroll/split_bar.h"

#include <algorithm>

#include "zentable/model/instance.h"
#include "zentable/model/units.h"
#include "zentable/rows/hooks.h"
#include "zentable/window/mouse.h"
#include "zentable/window/window_state.h"

namespace zentable {

namespace {

void drawBar(const ZtInstance& instance, HDC dc, int32_t x) {
    const support::Selected brush{dc, GetStockObject(GRAY_BRUSH)};
    const support::Selected pen{dc, GetStockObject(NULL_PEN)};
    // With a null pen Rectangle paints one pixel less each way, hence the extra one in the height.
    Rectangle(dc, x, 0, x + splitBarWidth(), instance.view.clientHeight + 1);
}

}  // namespace

bool ztSplitBoxHit(ZtInstance& instance, POINT point) {
    RECT box{};
    const HWND splitBox = instance.windowState->splitBox;
    if (instance.printPreview || !splitBox || !GetWindowRect(splitBox, &box)) return false;
    InflateRect(&box, -1, 0);
    ClientToScreen(instance.window, &point);
    return PtInRect(&box, point);
}

void ztSplitBarTrack(ZtInstance& instance, int32_t x, bool done) {
    const support::WindowDc dc{instance.window};
    // Drawing twice in this mode restores the pixels, so the old outline is removed by drawing it
    // again.
    SetROP2(dc, R2_NOTXORPEN);
    int32_t& drawn = instance.mouse->splitDragX;
    if (drawn >= 0) drawBar(instance, dc, drawn - 1);
    drawn = done ? -1 : x >= instance.view.clientWidth ? 0 : std::max(x, 0);
    if (drawn >= 0) drawBar(instance, dc, drawn - 1);
}

void ztSetSplitPosition(ZtInstance& instance, int32_t x) {
    Viewport& view = instance.view;
    if (x <= 1 || x >= view.clientWidth) {
        x = 1;
        instance.rightPaneActive = false;
        view.scrollX[1] = 0;
    } else if (view.splitPos == 0) {
        // The right pane goes on where the left one ends.
        view.scrollX[1] = splitBarWidth() + x - 1;
    }
    // An x of 1 stores 0, which means unsplit; 201 stores 200.
    view.splitPos = x - 1;
    ztSetScrollBars(instance);
    ztPlaceBands(instance, view.clientWidth, view.clientHeight);
    ztCalcVisibleRows(instance);
    InvalidateRect(instance.window, nullptr, TRUE);
}

void ztPaintSplitBar(const ZtInstance& instance, ZtPaintContext& context) {
    drawBar(instance, context.dc, instance.view.splitPos);
}

}  // namespace zentable
