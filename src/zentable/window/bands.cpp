/*
 * Lays out the bands in the client area and works out which rows the detail band shows.
 * ztPlaceBands stacks the headers from the top, sets the footer at the bottom and gives the space
 * between to the detail band. ztMakeBandRegions derives clip regions from those rectangles, and
 * ztCalcVisibleRows uses the detail height and the scroll position, so both depend on an earlier
 * placement. On paper and in the preview the page decides the rows instead.
 */
#include "zentable/window/bands.h"

#include <ranges>

#include "zentable/model/object_walk.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/refresh.h"
#include "zentable/window/paint/pages.h"
#include "zentable/window/print/preview.h"

namespace zentable {
namespace {

// The addition is done in 64 bits and then limited, so extreme heights stop at the int32_t bounds
// and do not wrap.
int32_t sum(int64_t a, int64_t b) { return saturate<int32_t>(a + b); }

bool hasClipRegions(const ZtBand& band) { return !band.group && band.kind != BandKind::Summary; }

// Rows of one height fill the area exactly.
int32_t detailAreaHeight(const ZtInstance& instance, int32_t available, int32_t headers, int32_t footer) {
    // Each part is subtracted only if something remains. With 500 available, headers of 60 and a
    // footer of 40 leave 400; rows of 30 then cut that to 390, so that no partial row shows.
    if (available > headers) available -= headers;
    if (available > footer) available -= footer;
    const int32_t row = detailHeight(instance);
    const bool wholeRows = instance.groups.empty() && !hasOwnRowHeights(instance) && row > 0 && row < available;
    return wholeRows ? available - available % row : available;
}

// The first row of [first, end) for which the test fails; it holds for all before.
template <class Test>
int32_t firstRowWhereNot(int32_t first, int32_t end, Test test) {
    // This is a binary search, so the test must not become true again after it has failed once.
    return *std::ranges::partition_point(std::views::iota(first, end), test);
}

void findRowsOnScreen(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    const Viewport& view = instance.view;
    // Scrolling beyond the last row's top would give the row count, hence the limit to the last
    // row. The caller has ruled out an empty table.
    const int32_t first = std::min(ztRowAtPosition(instance, view.scrollY), table.rowCount() - 1);
    const int32_t height = detailHeight(instance);

    int64_t end = table.rowCount();
    if (!instance.rowHeightsSet && height > 0) {
        // With equal heights the search can stop early. An area of 400 with rows of 30 and one row
        // per detail holds 13, so the search ends at first + 15; the 2 extra leave room for
        // rounding.
        end = std::min(end, first + int64_t{std::max(view.detailAreaHeight, 0) / height} * instance.rowsPerDetail + 2);
    }
    const bool ownHeights = hasOwnRowHeights(instance);
    const auto fits = [&](int32_t row) {
        return int64_t{table.rowTop(row)} + (ownHeights ? table.laidOutHeight(row) : height) <=
               int64_t{view.scrollY} + view.detailAreaHeight;
    };
    table.firstVisibleRow = first;
    // The last row is the last one that fits completely, but never less than the first, which may
    // itself be taller than the area.
    table.lastVisibleRow = std::max(first, firstRowWhereNot(first, static_cast<int32_t>(end), fits) - 1);
}

void findRowsOnPage(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    // The value -1 remains from a time without rows or from a minimized window, so the page
    // position starts again from the top.
    if (table.firstVisibleRow == -1) {
        Viewport& view = instance.view;
        table.firstVisibleRow = table.lastVisibleRow = 0;
        view.scrollY = view.pageStart = view.pageContinuation = view.verticalAdjustment = 0;
        instance.preview->pieceBase = instance.preview->piece = 0;
    }
    if (!instance.printing) seekPreviewPage(instance);
}

}  // namespace

void ztPlaceBands(ZtInstance& instance, int32_t width, int32_t height) {
    Viewport& view = instance.view;
    view.clientWidth = std::max(width, 0);
    view.clientHeight = height;
    const int32_t left = instance.printing ? view.paintOrigin.x - view.scrollX[0] : 0;
    const auto place = [&](ZtBand& band, int32_t top, int32_t size) {
        band.rect = {left, top, view.clientWidth, sum(top, size)};
    };

    int32_t top = 0;
    for (const auto& header : instance.headers) {
        place(*header, top, ztUnitsToPixelsY(instance, header->height));
        // One pixel stays free below each header: heights of 20 and 30 occupy 0 to 20 and 21 to
        // 51, and the detail band starts at 52.
        top = sum(header->rect.bottom, 1);
    }
    const int32_t footer = ztUnitsToPixelsY(instance, instance.footer.height);
    // In a window too low for both, the footer starts below the headers and does not move up over
    // them.
    place(instance.footer, std::max(sum(height, -int64_t{footer}), top), footer);
    view.detailAreaHeight = detailAreaHeight(instance, height, top, footer);
    place(instance.detail, top, view.detailAreaHeight);

    if (const int64_t row = instance.detail.height; row != 0 && !instance.summary.objects.empty()) {
        // Rounded up to whole detail rows: a summary of 250 over rows of 100 spans (250 + 99) /
        // 100 = 3. A detail height of 0 is excluded because it divides.
        instance.table->summaryRowSpan = saturate<int32_t>((instance.summary.height + row - 1) / row);
    }
    for (ZtBand* layer : {instance.background.get(), instance.foreground.get()}) {
        if (layer) place(*layer, 0, height);
    }
}

void ztMakeBandRegions(ZtInstance& instance) {
    const Viewport& view = instance.view;
    const int32_t offset = instance.printing ? view.paintOrigin.y : 0;
    forEachBand(instance, [&](ZtBand& band) {
        if (!hasClipRegions(band)) return;
        const int32_t top = sum(band.rect.top, offset - 1), bottom = sum(band.rect.bottom, offset);
        BandRegions& regions = band.regions.emplace();
        // Without a split the first pane takes the full client width. emplace discards earlier
        // regions, so the second pane stays null in that case.
        regions.pane[0] =
            support::Region{RECT{band.rect.left, top, view.splitPos ? view.splitPos : view.clientWidth, bottom}};
        if (view.splitPos == 0) return;
        const int32_t left = view.splitPos + splitBarWidth() - 1;
        regions.pane[1] = support::Region{RECT{left, top, view.clientWidth, bottom}};
    });
}

void ztFreeBandRegions(ZtInstance& instance) {
    forEachBand(instance, [](ZtBand& band) { band.regions.reset(); });
}

void ztCalcVisibleRows(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    if (table.rowCount() == 0 || instance.minimized) {
        table.firstVisibleRow = table.lastVisibleRow = -1;
        // The page aggregates are recalculated here even if there was no visible row before.
        return ztRecalcPageAggregates(instance);
    }
    if (instance.nestedChild) return;

    const std::pair before{table.firstVisibleRow, table.lastVisibleRow};
    if (instance.printPreview || instance.printing) {
        findRowsOnPage(instance);
    } else {
        findRowsOnScreen(instance);
    }
    // Page aggregates depend on the visible rows, so the work is skipped when the range is the
    // same as before.
    if (before != std::pair{table.firstVisibleRow, table.lastVisibleRow}) ztRecalcPageAggregates(instance);
}

int32_t ztRowAtPosition(const ZtInstance& instance, int32_t y) {
    const ZtTable& table = *instance.table;
    // With row tops 0, 30 and 60, a y of 30 gives row 1, and 31 gives row 2. Row tops must not
    // decrease from row to row.
    return firstRowWhereNot(0, table.rowCount(), [&](int32_t row) { return table.rowTop(row) < y; });
}

}  // namespace zentable
