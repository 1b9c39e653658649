/*
 * Lays a report out against a printer device, counts its pages and draws them one sheet at a time.
 * The constructor does the layout first and derives the counts from it: bodies, then pages, then
 * sheets across. Painting goes the other way, from a page and its indexes to a body number, and
 * from that to a scroll position in the rows. After each body one host message is dispatched, and
 * a row count or layout counter that differs from the one noted at layout time cancels the print.
 */
#include "zentable/window/print/sheets.h"

#include "zentable/model/lifetime.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/nested/placement.h"
#include "zentable/nested/printing.h"
#include "zentable/rows/aggregates.h"
#include "zentable/window/grid/grid_commands.h"
#include "zentable/window/paint/pages.h"
#include "zentable/window/paint/painter.h"
#include "zentable/window/print/cancellation.h"
#include "zentable/window/print/page_setup.h"
#include "zentable/window/print/print_state.h"

namespace zentable {
namespace {

// Rounds up, so 1001 pixels in steps of 500 give (1001 + 499) / 500 = 3. The step must not be 0;
// the sum is made in 64 bits and only the result is clamped.
int32_t dividedUp(int64_t length, int32_t step) { return saturate<int32_t>((length + step - 1) / step); }

}  // namespace

Sheets::Sheets(ZtInstance& report, HDC printer)
    : instance{report},
      dc{printer},
      paper{0, 0, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)},
      columns{std::max<int32_t>(report.print.columns, 1)} {
    // Must come first, since the counts below read the body height and row positions that it sets.
    layOut();
    bodies = countBodies();
    pages = dividedUp(bodies, columns);
    const int32_t width = ztUnitsToPixelsX(instance, instance.reportWidth);
    across = std::max(countPagesAcross(instance, width, area.right - area.left), 1);

    const auto& records = instance.layout->pages.records;
    if (columns > 1 || records.empty() || instance.hasNestedReports) return;
    if (bandHeight(instance, instance.detail) <= bodyHeight) return;
    // With one column a page is normally one body. Where the detail band is taller than a body,
    // each page record becomes a page instead, and its pagesBefore is the body that the page
    // starts at.
    for (const ZtPageRecord& record : records) tallRowStarts.push_back(record.pagesBefore);
    pages = static_cast<int32_t>(records.size());
}

void Sheets::layOut() {
    const support::SavedDc saved{dc};
    SetMapMode(dc, MM_TEXT);
    instance.metrics.output = resolutionOf(dc);
    ztSetPrintMargins(instance, dc);
    const POINT origin = instance.view.paintOrigin;
    area = {origin.x, origin.y, paper.right - instance.printState->rightMargin,
            paper.bottom - instance.printState->bottomMargin};
    ztPlaceBands(instance, area.right, area.bottom - area.top);
    bodyHeight = instance.view.detailAreaHeight;

    if (instance.hasNestedReports) prepareNestedForDevice(instance);
    if (instance.recalcPending) ztRecalcAll(instance);
    ztLayout(instance, dc);
    ztGridLayoutColumns(instance);
    if (std::exchange(instance.nestedWidthsPending, false)) {
        ZtPaintContext context{dc};
        ztNestedReportWidth(instance, context);
    }
    // Noted last, so that the layout work above does not itself count as a change.
    rowsLaidOut = instance.table->rowCount();
    layoutChanges = instance.layout->changes;
}

// What follows the last row may run on to a body that the page table does not know.
int32_t Sheets::countBodies() const {
    const ZtTable& table = *instance.table;
    // An empty report still prints one body, and the test keeps a zero height out of the division
    // below.
    if (table.rowCount() == 0 || bodyHeight <= 0) return 1;
    const int32_t last = table.rowCount() - 1;
    const int64_t end = int64_t{table.rowTop(last)} + table.laidOutHeight(last) +
                        ztGroupBandsHeight(instance, 0, false) + summaryHeight(instance);
    return std::max(dividedUp(end, bodyHeight), instance.layout->pages.lastPageIndex + 1);
}

// The page after the last one yields the total of bodies, which lets sheetsDown subtract
// neighbours. With 3 columns, page 2 starts at body 3.
int32_t Sheets::firstBodyOf(int32_t page) const {
    if (page > pages) return bodies;
    return tallRowStarts.empty() ? (page - 1) * columns : tallRowStarts[page - 1];
}

// With starts 0, 3 and 4 and 6 bodies in all, the pages take 3, 1 and 2 sheets.
int32_t Sheets::sheetsDown(int32_t page) const {
    return tallRowStarts.empty() ? 1 : std::max(firstBodyOf(page + 1) - firstBodyOf(page), 1);
}

void Sheets::placeBands(int32_t left, int32_t right) {
    instance.view.paintOrigin.x = left;
    ztPlaceBands(instance, right, area.bottom - area.top);
}

void Sheets::paint(int32_t page, int32_t indexAcross, int32_t indexDown) {
    const support::Region whole{paper};
    ZtPaintContext context{dc};
    const support::SavedDc saved{dc};
    SetMapMode(dc, MM_TEXT);
    context.updateRegion = whole;
    context.paintRect = paper;

    instance.printState->horizontalPage = indexAcross;
    instance.view.pageLeft = saturate<int32_t>(int64_t{indexAcross} * (area.right - area.left));
    const int32_t first = firstBodyOf(page) + indexDown;
    const int64_t columnWidth = std::max(ztUnitsToPixelsX(instance, instance.print.columnWidth), 0);
    // The last page may have fewer bodies than columns, and a print cancelled by a message stops
    // before the next column.
    for (int32_t column = 0; column < columns && first + column < bodies && !isPaintCancelled(instance); ++column) {
        const int64_t left = area.left + column * columnWidth;
        if (left >= paper.right) break;
        const int64_t right = columns > 1 ? std::min<int64_t>(left + columnWidth, paper.right) : area.right;
        placeBands(static_cast<int32_t>(left), static_cast<int32_t>(right));
        instance.printColumn = column + 1;
        paintBody(context, first + column);
        takeOneMessage();
    }
    // The loop leaves the bands at the last column, so they go back to the full width.
    placeBands(area.left, area.right);
}

bool Sheets::haveRowsChanged() {
    // Whatever adds, takes away or moves rows lays them out again, or forgets their layout; a delete may only move
    // the rows below it up.
    if (instance.table->rowCount() == rowsLaidOut && instance.layout->changes == layoutChanges) return false;
    instance.printState->cancelled = true;
    return true;
}

void Sheets::paintBody(ZtPaintContext& context, int32_t body) {
    Viewport& view = instance.view;
    const ZtTable& table = *instance.table;
    const std::pair before{table.firstVisibleRow, table.lastVisibleRow};
    const int32_t position = saturate<int32_t>(int64_t{body} * bodyHeight);
    view.detailAreaHeight = saturate<int32_t>(int64_t{bodyHeight} * columns);
    view.scrollY = position;
    view.pageContinuation = 0;
    ztSeekPage(instance);
    // The seek may leave scrollY short of the position asked for, and the rest is kept here: 3000
    // asked and 2400 reached give 600.
    view.pageContinuation = position - view.scrollY;
    // Page aggregates depend on the visible rows, so an unchanged range keeps its values. An empty
    // table has no range to compare and is recalculated each time.
    if (before != std::pair{table.firstVisibleRow, table.lastVisibleRow} || table.rowCount() == 0) {
        ztRecalcPageAggregates(instance);
    }
    ztPaintPage(instance, context);
}

void Sheets::takeOneMessage() {
    if (!dispatchPrintMessage(&instance)) instance.printState->cancelled = true;
    // The message may have destroyed the report, so this comes before the row check reads it. That
    // check is called only for its effect of cancelling the print.
    throwIfGone(instance);
    haveRowsChanged();
}

}  // namespace zentable
