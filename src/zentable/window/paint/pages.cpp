/*
 * Finds the record of a page or row in the layout's page table, and counts how many pages a report
 * is wide. ztSeekPage takes the wanted page from the outermost report, which holds the print and
 * preview position, searches the records for it and then sets the current page, the visible rows
 * and the scroll position. The searches are binary, so the records must stay in row and page
 * order. Widths are likewise measured on the outermost report, so a nested child gets the same
 * answers as the report it is drawn on.
 */
#include "zentable/window/paint/pages.h"

#include <algorithm>
#include <optional>

#include "zentable/expression/evaluate.h"
#include "zentable/model/instance.h"
#include "zentable/model/units.h"
#include "zentable/window/print/print_state.h"

namespace zentable {

namespace {

// The page, from 1, that the print run or the preview has reached. A newspaper column counts as a page. None when
// the page has no room for rows.
std::optional<int64_t> targetPage(ZtInstance& instance) {
    ZtInstance& outer = outermostReport(instance);
    if (!outer.printing) return int64_t{outer.preview->pieceBase} + outer.preview->piece + 1;

    const int32_t pageHeight = outer.view.detailAreaHeight / std::max<int32_t>(outer.print.columns, 1);
    if (pageHeight <= 0) return std::nullopt;
    // With a page height of 1000, a scroll position of 1500 and a continuation of 500, the run has
    // reached page 2000 / 1000 + 1 = 3.
    return (int64_t{outer.view.scrollY} + outer.view.pageContinuation) / pageHeight + 1;
}

const ZtPageRecord* recordOfPage(const ZtTable& table, const std::vector<ZtPageRecord>& records, int64_t page) {
    // A single record that starts at the top holds the entire report, so it serves whatever page
    // is asked for.
    if (records.size() == 1 && records.front().top == 0) return &records.front();
    const auto firstPage = [&](const ZtPageRecord& record) { return table.rowPage(record.firstRow); };
    // Skips the records that end before the page. One that starts on page 1 and has 3 pages covers
    // 1 to 3, so it is passed over for page 4.
    const auto found = std::ranges::partition_point(
        records, [&](const ZtPageRecord& record) { return int64_t{firstPage(record)} + record.pages <= page; });
    // The record found may start only after the page, in which case no record holds it.
    return found != records.end() && firstPage(*found) <= page ? &*found : nullptr;
}

}  // namespace

const ZtPageRecord* ztPageOfRow(ZtInstance& instance, int32_t row) {
    const auto& records = instance.layout->pages.records;
    if (records.empty()) return nullptr;
    const auto found = std::ranges::lower_bound(records, row, {}, &ZtPageRecord::lastRow);
    // A row behind the last record, or a negative one, is given the last record.
    const size_t index = found == records.end() || row < 0 ? records.size() - 1 : found - records.begin();
    // Steps back to the first column of the sheet: with 3 columns, index 7 becomes 6.
    return &records[index - index % std::max<size_t>(instance.print.columns, 1)];
}

const ZtPageRecord* ztSeekPage(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    const auto& records = instance.layout->pages.records;
    // A page table that names rows the table no longer has is refused here, before any state has
    // been changed.
    if (records.empty() || records.back().lastRow >= table.rowCount()) return nullptr;
    const std::optional<int64_t> page = targetPage(instance);
    const ZtPageRecord* record = page ? recordOfPage(table, records, *page) : nullptr;
    if (!record) return nullptr;

    instance.pageNumber = record->index;
    table.firstVisibleRow = record->firstRow;
    table.lastVisibleRow = record->lastRow;
    // A nested child keeps its scroll position and changes only its current page and visible rows.
    if (instance.nestedChild) return record;

    int32_t& position = instance.view.scrollY;
    position = table.rowTop(record->firstRow);
    if (!instance.groups.empty()) {
        // With groups, the print run starts above the first row by the group headers' height,
        // while the preview starts at the record's own top, scaled to the screen.
        position = instance.printing ? position - ztUnitsToPixelsY(instance, instance.groupHeaderHeight)
                                     : toPreviewPixels(instance, record->top);
    }
    return record;
}

int32_t toPreviewPixels(const ZtInstance& instance, int64_t length) {
    const Metrics& metrics = instance.metrics;
    // A length of 6000 with 600 for the output and 96 for the screen becomes 960, and a zoom of 50
    // makes it 480. A zoom of 0 leaves the length unscaled.
    double pixels = static_cast<double>(length) * metrics.screen.y / std::max(metrics.output.y, 1);
    if (instance.previewZoom != 0) pixels = pixels * instance.previewZoom * 0.01;
    return saturatedInt(pixels);
}

PagesAcross ztHScrollPages(ZtInstance& instance) {
    ZtInstance& outer = outermostReport(instance);
    const int32_t width = ztUnitsToPixelsX(outer, outer.reportWidth);
    const int32_t printable = outer.preview->width - outer.view.paintOrigin.x - outer.printState->rightMargin;
    return {width, printable, countPagesAcross(outer, width, printable)};
}

int32_t countPagesAcross(const ZtInstance& instance, int32_t width, int32_t printableWidth) {
    if (instance.print.columns > 1 || printableWidth <= 0 || instance.processing == Processing::Label) return 1;
    // A started page counts as a full one: a width of 1250 over 600 gives 3, and 1200 gives 2.
    return width / printableWidth + (width % printableWidth != 0);
}

ZtInstance& outermostReport(ZtInstance& instance) {
    ZtInstance* report = &instance;
    while (report->nestedChild && nestedParentOf(*report)) report = nestedParentOf(*report);
    return *report;
}

}  // namespace zentable
