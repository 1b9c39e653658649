// The printer's page as the preview shows it, and the places of the bands on it.
#include "support/os/scope.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/refresh.h"
#include "zentable/window/bands.h"
#include "zentable/window/grid/grid_commands.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/layout.h"
#include "zentable/window/print/page_setup.h"
#include "zentable/window/print/preview.h"
#include "zentable/window/print/print_commands.h"

namespace zentable {
namespace {

// One direction of the page. Lengths are the printer's until they are converted.
struct PageAxis {
    // At 600 printer dots and 96 screen pixels to the inch, 4800 dots become 768 pixels. The
    // printer's resolution is at least 1, see resolutionOf.
    int32_t toScreen(int64_t length) const { return saturate<int32_t>(length * screenDpi / printerDpi); }
    int32_t borderBefore() const { return toScreen(offset); }
    // Taken as the rest of the rounded lengths, so that rounding opens no gap between the parts.
    // With a physical length of 816 pixels, 784 printable and 16 before, 16 remain.
    int32_t borderAfter() const { return std::max(toScreen(physical) - toScreen(printable) - borderBefore(), 0); }
    int32_t paper() const { return toScreen(printable) + borderBefore() + borderAfter(); }

    int screenDpi;
    int printerDpi;
    // The strip before the printable part; the physical length is that of the whole paper.
    int32_t offset;
    int32_t printable;
    int32_t physical;
};

// The largest percentage at which the paper and its rulers fit the window; 0 when they do as they are.
uint16_t fittingZoom(const ZtInstance& instance) {
    // The preview's state must exist, with its paper measured.
    const SIZE paper = instance.preview.find()->paper, rulers = rulerSize(instance);
    const auto percentage = [](int64_t room, int64_t length) {
        // A window without room, or one larger than the paper, gives 100. A room of 600 for a
        // length of 800 gives 75.
        return room > 0 && length > room ? room * 100 / length : 100;
    };
    const int64_t zoom = std::min(percentage(instance.view.clientWidth, paper.cx + 2 * rulers.cx),
                                  percentage(instance.view.clientHeight, paper.cy + 2 * rulers.cy));
    // 0 stands for the natural size, so 100 becomes 0 and a tiny result is raised to 1.
    return static_cast<uint16_t>(zoom == 100 ? 0 : std::max<int64_t>(zoom, 1));
}

void ztPreviewZoomToFit(ZtInstance& instance) {
    // A negative zoom arrives in the unsigned field as a value above INT16_MAX, -1 as 65535. The
    // flag keeps the wish to fit, since the fitted percentage then takes the field over.
    if (instance.previewZoom > INT16_MAX) instance.negativePreviewZoom = true;
    if (instance.negativePreviewZoom) instance.previewZoom = fittingZoom(instance);
}

// Leaves the margins in the printer's pixels.
void measureBody(ZtInstance& instance, HDC printer) {
    // The flags make the conversions below give printer pixels. They are restored on return, while
    // the margins stay for measurePage to convert.
    const support::Restore printing{instance.printing, true};
    const support::Restore previewing{instance.printPreview, false};
    ztSetPrintMargins(instance, printer);
    // What is left for rows: 6400 printable dots less a footer of 100, headers of 200 and margins
    // of 150 each give 5800. The margins have to be set first.
    instance.preview->bodyHeight = GetDeviceCaps(printer, VERTRES) - bandHeight(instance, instance.footer) -
                                   ztBandListHeight(instance, instance.headers) - instance.view.paintOrigin.y -
                                   instance.printState->bottomMargin;
}

void measurePage(ZtInstance& instance, HDC printer) {
    const Metrics& metrics = instance.metrics;
    const RECT borders = unprintableBorders(printer);
    const PageAxis x{metrics.screen.x, metrics.output.x, borders.left, GetDeviceCaps(printer, HORZRES),
                     GetDeviceCaps(printer, PHYSICALWIDTH)};
    const PageAxis y{metrics.screen.y, metrics.output.y, borders.top, GetDeviceCaps(printer, VERTRES),
                     GetDeviceCaps(printer, PHYSICALHEIGHT)};
    PreviewState& preview = instance.preview.get();
    preview.printable = {x.toScreen(x.printable), y.toScreen(y.printable)};
    preview.paper = {x.paper(), y.paper()};
    // Needs the paper's size from above, and must come before the zoom is captured below.
    ztPreviewZoomToFit(instance);

    const SIZE rulers = rulerSize(instance);
    const auto zoomed = [zoom = instance.previewZoom](int64_t length) {
        return saturate<int32_t>(zoom == 0 ? length : length * zoom / 100);
    };
    // The rulers keep their thickness at any zoom, so they are added afterwards.
    preview.width = zoomed(preview.paper.cx) + 2 * rulers.cx;
    preview.height = zoomed(preview.paper.cy) + 2 * rulers.cy;

    POINT& origin = instance.view.paintOrigin;
    PrintState& print = instance.printState.get();
    // Moves the margin's start from the printable edge to the edge of the whole preview. An origin
    // of 300 dots is 48 pixels; with a border of 16 that is 64, at 50 percent 32, and with a ruler
    // of 18 it ends at 50.
    origin.x = zoomed(x.toScreen(origin.x) + x.borderBefore()) + rulers.cx;
    origin.y = zoomed(y.toScreen(origin.y) + y.borderBefore()) + rulers.cy;
    print.rightMargin = zoomed(x.toScreen(print.rightMargin) + x.borderAfter()) + rulers.cx;
    print.bottomMargin = zoomed(y.toScreen(print.bottomMargin) + y.borderAfter()) + rulers.cy;
}

// From the top margin.
std::pair<int32_t, int32_t> extentOnPage(ZtInstance& instance, const ZtBand& band) {
    const int32_t pageBottom = instance.preview->height - instance.printState->bottomMargin;
    const int32_t footerBottom = pageBottom - instance.view.paintOrigin.y;
    const int32_t footerTop = footerBottom - bandHeight(instance, instance.footer);
    const int32_t below = ztBandListHeightBefore(instance, instance.headers, &band);
    switch (band.kind) {
    case BandKind::Header: return {below, below + bandHeight(instance, band)};
    case BandKind::Footer: return {footerTop, footerBottom};
    // When headers and footer leave no room, the detail band is empty instead of upside down.
    case BandKind::Detail: return {below, std::max(footerTop, below)};
    default: return {0, pageBottom};
    }
}

}  // namespace

// Does nothing outside the preview or during a print. Otherwise the printer's resolution must be
// in place before the page is measured, and measureBody must run before measurePage, which turns
// its margins into screen pixels once.
void ztSetPageMetrics(ZtInstance& instance) {
    if (!instance.printPreview || instance.printing) return;
    instance.view.paintOrigin = {};
    instance.printState->rightMargin = instance.printState->bottomMargin = 0;
    const support::CreatedDc printer = ztCreatePrinterDC(instance, false);
    // Without a printer there is no page to show, so the report leaves the preview and goes back
    // to the screen's metrics.
    if (!printer) {
        instance.preview->width = instance.preview->height = 0;
        instance.metrics.output = instance.metrics.screen;
        instance.printPreview = false;
        return;
    }
    instance.view.splitPos = 0;
    instance.metrics.output = resolutionOf(printer);
    measureBody(instance, printer);
    measurePage(instance, printer);
    ztGridLayoutColumns(instance);
}

void refitPreview(ZtInstance& instance) {
    // Nothing is laid out again when the new window size leads to the same percentage.
    if (!instance.negativePreviewZoom || fittingZoom(instance) == instance.previewZoom) return;
    ztSetPageMetrics(instance);
    // What was cached for the old zoom goes before the rows are laid out with the new one.
    ztFreeGdiCaches(instance, false);
    ztResetObjectCaches(instance);
    relayout(instance);
    ztInvalidate(instance, nullptr);
}

void ztPreviewBandRect(ZtInstance& instance, ZtBand& band) {
    const Viewport& view = instance.view;
    const auto [top, bottom] = extentOnPage(instance, band);
    const int32_t left = view.paintOrigin.x - view.scrollX[0] + (band.kind == BandKind::Header);
    band.rect = {left, top, view.clientWidth, bottom};

    // The rectangle counts from the top margin, the regions from the top of the client area; this
    // is the distance between the two.
    const int32_t shift = view.paintOrigin.y - view.verticalAdjustment;
    const int32_t pageRight = instance.preview->width - instance.printState->rightMargin;
    const auto region = [&](int32_t from, int32_t to) {
        // Reaches one pixel above the band. A page scrolled out to the left gives an empty region
        // instead of a reversed one.
        return support::Region{RECT{from, top + shift - 1, std::max(from, to), bottom + shift}};
    };
    BandRegions& regions = band.regions.emplace();
    const int32_t leftPaneEnd = view.splitPos != 0 ? view.splitPos : view.clientWidth;
    // Ends at the right margin or at the end of the pane, whichever comes first.
    regions.pane[0] = region(left, std::min(pageRight - view.scrollX[0], leftPaneEnd));
    if (view.splitPos == 0) return;
    const int32_t paneStart = view.splitPos + splitBarWidth();
    // The second pane has its own scroll position, and its page is counted from behind the split
    // bar.
    regions.pane[1] = region(paneStart - 1, std::min(paneStart + pageRight - view.scrollX[1], view.clientWidth));
}

}  // namespace zentable
