// Painting the report's window: off the screen first, pane by pane, and in the preview column by column.
#include <algorithm>

#include "zentable/crosstab/snapshot.h"
#include "zentable/editing/editor.h"
#include "zentable/model/colors.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/units.h"
#include "zentable/nested/placement.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/handle_cache.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/pages.h"
#include "zentable/window/paint/painter.h"
#include "zentable/window/print/print_state.h"
#include "zentable/window/scroll/split_bar.h"

namespace zentable {

namespace {

// The window's update region, taken from it, and the device to paint it on.
class WindowPaint {
public:
    WindowPaint(HWND painted, HDC given) : dc{given}, window{painted} {
        GetUpdateRgn(window, region, FALSE);
        GetRgnBox(region, &bounds);
        if (given) {
            ValidateRect(window, nullptr);
        } else {
            dc = BeginPaint(window, &paint.emplace());
        }
    }
    WindowPaint(const WindowPaint&) = delete;
    ~WindowPaint() {
        if (paint) EndPaint(window, &*paint);
    }

    // Keeps drawing inside the region, wherever a host has put its device's origin.
    void clip() const {
        POINT origin{};
        LPtoDP(dc, &origin, 1);
        OffsetRgn(region, origin.x, origin.y);
        ExtSelectClipRgn(dc, region, RGN_AND);
        OffsetRgn(region, -origin.x, -origin.y);
    }

    // Whether the device is the window's own, and not one that a host passed in.
    bool isWindowDc() const { return paint || WindowFromDC(dc) == window; }

    HDC dc;
    const support::Region region{RECT{}};
    RECT bounds{};

private:
    HWND window;
    std::optional<PAINTSTRUCT> paint;
};

void paintSnapshot(const ZtInstance& instance, const WindowPaint& paint, HBITMAP snapshot) {
    ztEraseBackground(instance, paint.dc, paint.bounds);
    BITMAP size{};
    if (!snapshot || !GetObjectA(snapshot, sizeof size, &size)) return;
    const support::MemoryDc source{paint.dc};
    const support::Selected selected{source, snapshot};
    // No more than the window shows and the device holds.
    const int width =
        std::min({static_cast<int>(size.bmWidth), instance.view.clientWidth, GetDeviceCaps(paint.dc, HORZRES)});
    const int height =
        std::min({static_cast<int>(size.bmHeight), instance.view.clientHeight, GetDeviceCaps(paint.dc, VERTRES)});
    if (width > 0 && height > 0) BitBlt(paint.dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
}

// Moves on to the next page of the table, which is the next column of the sheet.
bool advanceColumn(ZtInstance& instance) {
    const auto& records = instance.layout->pages.records;
    const size_t index = instance.pageNumber;
    if (index >= records.size()) return false;

    Viewport& view = instance.view;
    PreviewState& preview = instance.preview.get();
    if (++preview.piece < records[index].pages) {
        const int64_t top = int64_t{preview.bodyHeight} * preview.piece + records[index].top;
        view.pageContinuation = toPreviewPixels(instance, top) - view.scrollY;
        return true;
    }
    if (index + 1 >= records.size()) return false;
    const ZtPageRecord& next = records[++instance.pageNumber];
    instance.table->firstVisibleRow = next.firstRow;
    instance.table->lastVisibleRow = next.lastRow;
    view.scrollY = toPreviewPixels(instance, next.top);
    view.pageContinuation = 0;
    preview.piece = 0;
    return true;
}

void paintNewspaperColumns(ZtInstance& instance, ZtPaintContext& context) {
    const support::Restore view{instance.view};
    const support::Restore record{instance.pageNumber};
    const support::Restore piece{instance.preview->piece};
    const support::Restore firstRow{instance.table->firstVisibleRow};
    const support::Restore lastRow{instance.table->lastVisibleRow};
    const support::Restore column{instance.printColumn, 1};

    const int32_t columnWidth = ztUnitsToPixelsX(instance, instance.print.columnWidth);
    ztPaintPage(instance, context);
    while (++instance.printColumn <= instance.print.columns && instance.view.paintOrigin.x < INT16_MAX &&
           advanceColumn(instance)) {
        instance.view.paintOrigin.x += std::min<int32_t>(columnWidth, INT16_MAX);
        ztPaintPage(instance, context);
    }
}

void paintPane(ZtInstance& instance, ZtPaintContext& context, HRGN update, bool rightPane) {
    const Viewport& view = instance.view;
    RECT pane = clientArea(instance);
    if (view.splitPos != 0) (rightPane ? pane.left : pane.right) = view.splitPos;
    const support::Region region{pane};
    if (CombineRgn(region, region, update, RGN_AND) == NULLREGION) return;

    context.setUpdateRegion(region);
    context.rightPane = rightPane;
    if (instance.printPreview && instance.print.columns > 1) {
        paintNewspaperColumns(instance, context);
    } else {
        ztPaintPage(instance, context);
    }
    context.setUpdateRegion(nullptr);
}

void paintReport(ZtInstance& instance, HDC dc, const WindowPaint& paint) {
    ZtPaintContext context{dc};
    const support::SavedDc saved{dc};
    const ForRow keepRow{instance, instance.evalRow};
    context.paintRect = paint.bounds;

    ztEraseBackground(instance, dc, paint.bounds);
    paintPane(instance, context, paint.region, false);
    if (instance.view.splitPos == 0) return;
    paintPane(instance, context, paint.region, true);
    ztPaintSplitBar(instance, context);
}

// Whether a host's device is a memory DC of the kept buffer's kind, drawing into a true-colour bitmap whose pixels are
// laid out as the kept buffer's, so that painting in the kept buffer and copying it in gives the very bytes that a
// buffer made for the device would. A device made for a printer has the printer's fonts, a mirrored one its own
// layout, and bits in another order or width would lose what the host keeps in them.
bool sharesKeptFormat(HDC dc, const BackBuffer& kept) {
    if (GetObjectType(dc) != OBJ_MEMDC || GetLayout(dc) != GetLayout(kept.dc)) return false;
    for (const int capability : {TECHNOLOGY, LOGPIXELSX, LOGPIXELSY}) {
        if (GetDeviceCaps(dc, capability) != GetDeviceCaps(kept.dc, capability)) return false;
    }
    DIBSECTION held{};
    BITMAP ours{};
    const int described = GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof held, &held);
    const bool plain = described == sizeof(BITMAP) || (described == sizeof held && held.dsBmih.biCompression == BI_RGB);
    return plain && GetObjectA(kept.bitmap, sizeof ours, &ours) && held.dsBm.bmBitsPixel == ours.bmBitsPixel &&
           held.dsBm.bmPlanes == ours.bmPlanes && ours.bmBitsPixel >= 24;
}

// The kept buffer when it is free, else one for this paint alone. The kept one has the size of the client area, and
// is made again when the window has another size. A host's device may be of another format than the window's, so
// its paint takes the kept buffer only as the window's paint left it, and only where the device's bitmap is of its
// kind; else it has a buffer of its own.
class OffScreen {
public:
    OffScreen(ZtInstance& instance, HDC target, SIZE wanted, bool forWindow) {
        BackBuffer& kept = instance.paintCaches->backBuffer;
        const Viewport& view = instance.view;
        const SIZE size{std::max<LONG>(wanted.cx, view.clientWidth), std::max<LONG>(wanted.cy, view.clientHeight)};
        const bool fits = kept.dc && kept.size.cx == size.cx && kept.size.cy == size.cy;
        if (kept.inUse || !(forWindow || (fits && sharesKeptFormat(target, kept)))) {
            make(target, wanted);
            return;
        }
        if (!fits) {
            kept.release();
            kept.size = size;
            kept.bitmap.reset(CreateCompatibleBitmap(target, kept.size.cx, kept.size.cy));
            kept.dc.reset(CreateCompatibleDC(target));
            if (!kept.bitmap || !kept.dc) {
                kept.release();
                return;
            }
            kept.firstBitmap = SelectObject(kept.dc, kept.bitmap);
        }
        shared = &kept;
        kept.inUse = true;
        dc = kept.dc;
    }
    OffScreen(const OffScreen&) = delete;
    ~OffScreen() {
        if (shared) shared->inUse = false;
    }

    HDC dc = nullptr;  // null when no bitmap could be made

private:
    void make(HDC target, SIZE wanted) {
        own.bitmap.reset(CreateCompatibleBitmap(target, wanted.cx, wanted.cy));
        own.dc.reset(CreateCompatibleDC(target));
        if (!own.bitmap || !own.dc) return;
        own.firstBitmap = SelectObject(own.dc, own.bitmap);
        dc = own.dc;
    }

    BackBuffer own;
    BackBuffer* shared = nullptr;
};

void paintBuffered(ZtInstance& instance, const WindowPaint& paint) {
    constexpr DWORD batchedCalls = 100;
    const support::OnExit unbatch{[limit = GdiSetBatchLimit(batchedCalls)] { GdiSetBatchLimit(limit); }};
    const support::SavedDc saved{paint.dc};
    paint.clip();

    const RECT client = clientArea(instance);
    RECT area;
    if (!IntersectRect(&area, &paint.bounds, &client)) return;
    const OffScreen memory{instance, paint.dc, {area.right, area.bottom}, paint.isWindowDc()};
    if (!memory.dc) return paintReport(instance, paint.dc, paint);

    const auto copy = [&](HDC to, HDC from) {
        BitBlt(to, area.left, area.top, area.right - area.left, area.bottom - area.top, from, area.left, area.top,
               SRCCOPY);
    };
    if (instance.color & transparentColorBit) copy(memory.dc, paint.dc);
    paintReport(instance, memory.dc, paint);
    copy(paint.dc, memory.dc);
}

// Both steps may add to the update region, so they come before it is read.
void prepareToPaint(ZtInstance& instance) {
    ScratchContext scratch{instance};
    if (std::exchange(instance.nestedWidthsPending, false)) ztNestedReportWidth(instance, scratch);
    if (editorWindow(instance)) ztEditPlace(instance, scratch);
    throwIfGone(instance);
}

}  // namespace

void ztPaintWindow(ZtInstance& instance, HDC dc) {
    const HBITMAP snapshot = instance.printing ? HBITMAP{instance.printState->snapshot} : crosstabSnapshot(instance);
    if (snapshot || instance.printing || instance.view.clientWidth <= 0 || instance.view.clientHeight <= 0) {
        return paintSnapshot(instance, WindowPaint{instance.window, dc}, snapshot);
    }
    prepareToPaint(instance);
    paintBuffered(instance, WindowPaint{instance.window, dc});
}

void ztEraseBackground(const ZtInstance& instance, HDC dc, const RECT& area) {
    if (instance.color & transparentColorBit) return;
    fillWithColor(dc, area, instance.printPreview ? GetSysColor(COLOR_BTNFACE) : ztResolveColor(instance.color));
}

}  // namespace zentable
