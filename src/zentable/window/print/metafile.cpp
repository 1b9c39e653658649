// A whole report as one picture.
#include <zentable/printing.h>

#include "zentable/model/object_walk.h"
#include "zentable/model/units.h"
#include "zentable/nested/printing.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/scopes.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/layout.h"
#include "zentable/window/paint/painter.h"
#include "zentable/window/print/off_screen.h"

namespace zentable {
namespace {

// Frees a recording that was not handed on with release().
ZT_CLOSER(DeleteRecordedMetafile, DeleteMetaFile);
using Metafile = support::Owned<HMETAFILE, DeleteRecordedMetafile>;

// The height of a graph that fills the report.
std::optional<int32_t> ztMetaFileGraphHeight(ZtInstance& instance) {
    const auto* graph = ztFindObject<GraphObject>(instance, [](GraphObject& object) { return object.sizeToDisplay; });
    return graph ? std::optional{attributeInt(instance, graph->height)} : std::nullopt;
}

// The test for rows comes first, since an empty table has no last row to look at.
bool closesGroups(const ZtInstance& instance) {
    const ZtTable& table = *instance.table;
    return table.rowCount() > 0 && table.view(table.rowCount() - 1).groupBreak();
}

// Lays the rows out on one endless page. None when the picture does not fit a metafile's 16-bit coordinates.
std::optional<SIZE> measure(ZtInstance& instance, HDC screen, SIZE given) {
    constexpr int spareWidth = 8;
    const int64_t rows = ztLayout(instance, screen);
    int64_t bands = int64_t{ztBandListHeight(instance, instance.headers)} + bandHeight(instance, instance.footer);
    // Where groups close after the last row, the rows' places already hold their trailers and the summary.
    if (!closesGroups(instance)) bands += int64_t{summaryHeight(instance)} + ztGroupBandsHeight(instance, 0, false);
    // A graph that fills the report replaces the sum of rows and bands as the height.
    const std::optional<int32_t> graph = ztMetaFileGraphHeight(instance);
    int64_t width = int64_t{ztUnitsToPixelsX(instance, instance.reportWidth)} + spareWidth;
    int64_t height = graph ? *graph : rows + bands;
    // The host's size counts when both lengths are given; 400 by 0 leaves the measured size in
    // place.
    if (given.cx != 0 && given.cy != 0) {
        width = given.cx;
        height = given.cy;
    }
    if (std::min(width, height) < 0 || std::max(width, height) > INT16_MAX) return std::nullopt;
    return SIZE{static_cast<LONG>(width), static_cast<LONG>(height)};
}

// Needs the detail band's rectangle, so the bands must have been placed. With the band at 100, a
// row whose top is 32667 is still taken and one at 32668 ends the search. Without a row both ends
// become -1. The page aggregates follow, because the visible rows have changed.
void showRowsWithin(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    int32_t rows = 0;
    // With a size of the host's, the rows may reach further than coordinates do.
    while (rows < table.rowCount() && table.rowTop(rows) <= INT16_MAX - instance.detail.rect.top) ++rows;
    table.firstVisibleRow = rows > 0 ? 0 : -1;
    table.lastVisibleRow = rows - 1;
    ztRecalcPageAggregates(instance);
}

// Draws the page into a metafile in memory. The result is empty when the device context cannot be
// made.
Metafile record(ZtInstance& instance, HDC screen, SIZE size) {
    const HDC dc = CreateMetaFileA(nullptr);
    if (!dc) return {};
    // An open metafile has to be closed before it has a handle to delete. This covers an exception
    // while painting, and is dismissed before the regular close so that the context is not closed
    // twice.
    support::OnExit discard{[&] { DeleteMetaFile(CloseMetaFile(dc)); }};
    // The window extent takes effect in this mapping mode, so the mode is set first. It lets
    // whoever plays the picture stretch it.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, size.cx, size.cy, nullptr);
    ztPlaceBands(instance, size.cx, size.cy);
    showRowsWithin(instance);
    {
        // The block ends the saved states while the metafile's context is still open.
        ZtPaintContext context{dc};
        const support::SavedDc saved{dc}, savedScreen{screen};
        // A metafile context cannot be asked for measurements, so the screen's answers in its
        // place.
        context.refDC = screen;
        context.paintRect = {0, 0, size.cx, size.cy};
        ztPaintPage(instance, context);
    }
    discard.dismiss();
    return Metafile{CloseMetaFile(dc)};
}

// Takes the metafile over: without a block it is deleted on return, otherwise its handle passes to
// the block.
HGLOBAL pictureOf(Metafile metafile, HDC screen, SIZE size) {
    const HGLOBAL block =
        metafile ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, sizeof(METAFILEPICT)) : nullptr;
    if (!block) return nullptr;
    const support::SavedDc saved{screen};
    POINT corner{size.cx, size.cy};
    SetMapMode(screen, MM_HIMETRIC);
    // Turns pixels into hundredths of a millimetre. In this mode y grows upwards, so the height
    // comes out negative and is negated when it is stored.
    DPtoLP(screen, &corner, 1);
    *static_cast<METAFILEPICT*>(GlobalLock(block)) = {MM_ANISOTROPIC, corner.x, -corner.y, metafile.release()};
    GlobalUnlock(block);
    return block;
}

// The flag and the output metrics are set once OffScreen has put the view aside; its destructor
// resets both on every way out. Nested reports are prepared after that, when the output is already
// the screen's.
HGLOBAL drawPicture(ZtInstance& instance, SIZE given) {
    const support::WindowDc screen{nullptr};
    const OffScreen offScreen{instance};
    instance.drawingMetafile = true;
    instance.metrics.output = instance.metrics.screen;
    if (instance.hasNestedReports) prepareNestedForDevice(instance);
    const std::optional<SIZE> size = measure(instance, screen, given);
    return size ? pictureOf(record(instance, screen, *size), screen, *size) : nullptr;
}

}  // namespace
}  // namespace zentable

HGLOBAL ZTAPI ztMetaFile(HWND window, void*, int32_t width, int32_t height) {
    using namespace zentable;
    return onReport<HGLOBAL>(window, [&](ZtInstance& instance) -> HGLOBAL {
        // A report that is lent to a printer or a picture already cannot be lent again.
        if (instance.printing || instance.drawingMetafile) return nullptr;
        // OffScreen has ended when this call returns, which returnToScreen below depends on. That
        // second call runs whether or not there is a picture.
        const auto picture = guarded(instance, HGLOBAL{}, [&] { return drawPicture(instance, {width, height}); });
        // The picture is the caller's even when the report ends now.
        guarded(instance, false, [&] { return returnToScreen(instance), true; });
        return picture;
    });
}
