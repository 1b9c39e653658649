/*
 * Puts a report's window state aside while its layout serves another device, and rebuilds the
 * window's layout afterwards. The constructor swaps in neutral values and drops what was cached
 * for the screen. The destructor resets the flags and metrics and drops the device's caches, and
 * then the Restore members bring the old values back. returnToScreen must come after that, as it
 * lays out from the restored view. takeSnapshot merely copies the window's pixels.
 */
#include "zentable/window/print/off_screen.h"

#include "zentable/model/lifetime.h"
#include "zentable/nested/printing.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/window/grid/grid_commands.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/print/print_commands.h"

namespace zentable {
namespace {

void forgetDevice(ZtInstance& instance) {
    ztFreeGdiCaches(instance, true);
    ztResetObjectCaches(instance);
    instance.printState.get() = {};
    instance.printColumn = 0;
}

}  // namespace

OffScreen::OffScreen(ZtInstance& report)
    : instance{report},
      view{report.view, Viewport{}},
      preview{report.preview.get()},
      previewing{report.printPreview, false},
      tallRowMode{report.tallRowMode, false},
      pageNumber{report.pageNumber, 0},
      firstVisibleRow{report.table->firstVisibleRow, -1},
      lastVisibleRow{report.table->lastVisibleRow, -1} {
    forgetDevice(instance);
}

OffScreen::~OffScreen() {
    instance.printing = instance.drawingMetafile = false;
    instance.metrics.output = instance.metrics.screen;
    forgetDevice(instance);
}

void returnToScreen(ZtInstance& instance) {
    // The report may have ended while it was lent out, so this is checked before its window is
    // used.
    throwIfGone(instance);
    RECT client{};
    GetClientRect(instance.window, &client);
    ztSetPageMetrics(instance);
    ztPlaceBands(instance, client.right, client.bottom);
    if (instance.hasNestedReports) returnNestedToScreen(instance);
    ztLayout(instance);
    ztGridLayoutColumns(instance);
    refreshViewport(instance);
    ztRecalcPageAggregates(instance);
    repaintNow(instance);
}

support::Bitmap takeSnapshot(const ZtInstance& instance) {
    const support::WindowDc window{instance.window};
    const int width = std::min(instance.view.clientWidth, GetDeviceCaps(window, HORZRES));
    const int height = std::min(instance.view.clientHeight, GetDeviceCaps(window, VERTRES));
    support::Bitmap snapshot{CreateCompatibleBitmap(window, width, height)};
    const support::MemoryDc memory{window};
    const support::Selected selected{memory, snapshot};
    BitBlt(memory, 0, 0, width, height, window, 0, 0, SRCCOPY);
    return snapshot;
}

}  // namespace zentable
