/*
 * Stacks the rows of a report from top to bottom and finds where its pages break. ztLayout puts
 * the work off while the screen is not being redrawn, otherwise resets the layout state and runs a
 * RowFlow, for the preview with the report switched to its printing state for the duration.
 * RowFlow carries two positions that must advance together, one in the whole report and one on the
 * current page, and writes the results into the row views and, for paged output, into page
 * records. Evenly spaced rows skip all that and leave just a top and a step in the table.
 */
#include "zentable/window/paint/layout.h"

#include <algorithm>

#include "zentable/model/object_walk.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/nested/placement.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/pages.h"
#include "zentable/window/print/preview.h"

namespace zentable {

namespace {

// Places the rows one after another, and breaks them into pages where the report has any.
class RowFlow {
public:
    // For the preview the report is in its printing state, and positions are converted back to the screen.
    RowFlow(ZtInstance& report, ZtPaintContext& measuring, bool forPreview);

    int32_t run();

private:
    std::optional<EvenRows> evenSteps() const;
    int32_t heightOf(int32_t row);
    void place(int32_t row);
    int32_t openGroups(int32_t row, ZtGroupBreak& groupBreak, int64_t needed);
    // An exact fit is no overflow: with 900 of 1000 pixels taken and none reserved, 100 more stay
    // on the page and 101 do not.
    bool overflows(int64_t needed) const { return pageY + needed + origin.reserved > pageHeight; }
    // A page that has nothing on it is not broken again, or a row taller than a page would leave a
    // blank one before it.
    bool mayBreak() const { return paginates && pageY > 0; }
    void breakPage(int32_t row);
    void openRecord(int32_t row);
    void closeRecord();
    void countWholePages();
    int32_t shown(int64_t length) const;

    ZtInstance& instance;
    ZtTable& table;
    ZtPaintContext& context;
    const bool preview;
    const PageOrigin origin;
    const int32_t groupHeaders;
    const int32_t summary;
    const bool recordsPages;
    bool paginates;
    bool numbersPages;
    // Members are initialised in the order of their declaration, so this must stay ahead of
    // designedDetailHeight, which copies it before the constructor's body cuts it for labels.
    // Likewise `origin` must stay ahead of `y` and `pageY`.
    int32_t detailHeight;
    // The detail band as designed: a label sheet's is cut to the page, but it still tells when the sheet is too tall.
    const int32_t designedDetailHeight;
    int32_t pageHeight;
    int64_t tallestFittingRow;

    int64_t y;
    int64_t pageY;
    int32_t pageIndex = 0;
    int32_t pageInGroup = 1;
    int32_t recordStart = 0;  // the index of the open record's first page
    std::vector<ZtPageRecord> records;
};

RowFlow::RowFlow(ZtInstance& report, ZtPaintContext& measuring, bool forPreview)
    : instance{report},
      table{*report.table},
      context{measuring},
      preview{forPreview},
      origin{report.nestedChild ? nestedPageOrigin(report) : PageOrigin{}},
      groupHeaders{ztUnitsToPixelsY(report, report.groupHeaderHeight)},
      summary{summaryHeight(report)},
      recordsPages{report.printing || report.drawingMetafile},
      detailHeight{bandHeight(report, report.detail)},
      designedDetailHeight{detailHeight},
      y{origin.y},
      pageY{origin.pageY} {
    // Later rules override earlier ones, so their order matters: a nested child takes its parent's
    // page height, tall rows can stretch a page off the printer, and a metafile is one endless
    // page. The label cut needs the final value.
    pageHeight = preview ? instance.preview->bodyHeight : instance.view.detailAreaHeight;
    if (origin.pageHeight > 0) pageHeight = origin.pageHeight;
    if (!instance.printing && instance.tallRowMode) pageHeight = std::max(pageHeight, detailHeight);
    if (pageHeight <= 0) pageHeight = detailHeight;
    if (instance.drawingMetafile) pageHeight = INT32_MAX;
    if (instance.processing == Processing::Label) detailHeight = std::min(detailHeight, pageHeight);
    instance.layout->pageHeight = pageHeight;

    const bool paged = !instance.groups.empty() || instance.printing;
    paginates = paged && !instance.drawingMetafile && pageHeight > 0;
    numbersPages = paged || hasOwnRowHeights(instance) || instance.rowsPerDetail != 1;
    // Puts the whole list of headers back and takes off only the first, along with the group
    // headers and the summary. With a page of 900, headers of 80 of which the first has 50, group
    // headers of 40 and a summary of 30, the limit is 860.
    tallestFittingRow = int64_t{pageHeight} + ztBandListHeight(instance, instance.headers) - groupHeaders -
                        bandHeight(instance, instance.summary) - bandHeight(instance, *instance.headers.front());
}

// Rows at the detail band's height, that nothing breaks into pages or numbers, lie where the flow would put them.
// The nested room places its children from the rows' own views, so reports with nested ones always write them.
std::optional<EvenRows> RowFlow::evenSteps() const {
    const bool even = !numbersPages && !recordsPages && !preview && !instance.nestedChild &&
                      !instance.hasNestedReports && instance.processing != Processing::Label && detailHeight > 0;
    if (!even) return std::nullopt;
    return EvenRows{int64_t{origin.y} + groupHeaders, detailHeight};
}

int32_t RowFlow::run() {
    // Assigned even when empty, so that the steps of an earlier layout do not outlive a change to
    // uneven rows. With steps the views are not written: 10 rows of 20 pixels from top 0 simply
    // end at 200.
    table.evenRows = evenSteps();
    if (table.evenRows) return saturate<int32_t>(table.evenRows->top + int64_t{table.rowCount()} * detailHeight);

    // place() writes to the last record, so one has to be open before the first row.
    openRecord(0);
    // Rows lie apart in memory, the more so after a sort: the view of a row further on is fetched while this one
    // is placed.
    constexpr int32_t distance = 16;
    const int32_t count = table.rowCount();
    const bool ownViews = table.viewIndex == 0;
    for (int32_t row = 0; row < count; ++row) {
        if (ownViews && row + distance < count) __builtin_prefetch(&table.primary()[row + distance].view(0), 1);
        place(row);
    }
    if (recordsPages) {
        closeRecord();
        instance.layout->pages = {std::move(records), pageIndex};
    }
    return saturate<int32_t>(y);
}

int32_t RowFlow::heightOf(int32_t row) {
    const int32_t height = hasOwnRowHeights(instance) ? ztDetailAutoHeight(instance, row, context) : detailHeight;
    // The designed height takes part because a label's detailHeight is already cut to the page and
    // would not exceed the limit by itself.
    if (instance.printing && !instance.nestedChild && std::max(height, designedDetailHeight) > tallestFittingRow) {
        instance.bandsExceedPage = true;
    }
    return std::max(height, 0);
}

void RowFlow::place(int32_t row) {
    const int32_t height = heightOf(row);
    const bool isLast = row + 1 == table.rowCount();
    ZtRowView& view = table.view(row);
    ZtGroupBreak* groupBreak = view.groupBreak();

    // Every page begins with the headers of all groups.
    int64_t head = 0;
    // Whatever follows the row directly, the trailers of the groups that close and the summary
    // after the last row, is counted with it, so that a break moves them together.
    int64_t tail = isLast ? summary : 0;
    if (groupBreak) {
        tail += ztGroupBandsHeight(instance, groupBreak->closes, false);
        head = openGroups(row, *groupBreak, height + tail);
    } else if (mayBreak() && overflows(height + tail)) {
        breakPage(row);
        ++pageInGroup;
    }
    // Covers the first row and pages opened by a plain row. Where openGroups has already answered
    // the full headers, the maximum keeps them from being added twice.
    if (pageY == 0) head = std::max<int64_t>(head, groupHeaders);
    y += head;
    pageY += head;

    if (recordsPages) records.back().lastRow = row;
    view.y = shown(y);
    view.height = shown(height);
    view.pageInGroup = numbersPages ? pageInGroup : 0;
    view.page = numbersPages ? pageIndex + 1 : 0;

    // Rows that share a detail band get the same position, and only the last of a set moves on:
    // with 3 per band, rows 0 to 2 share one top. A group break or the end of the report closes a
    // set early.
    if (instance.rowsPerDetail <= 1 || (row + 1) % instance.rowsPerDetail == 0 || groupBreak || isLast) {
        y += height;
        pageY += height;
    }
    // Folds a tall row's height into whole pages before the trailers are added, so that they start
    // from what the row takes of its last page.
    if (instance.printing) countWholePages();
    if (groupBreak) {
        groupBreak->trailerY = shown(y);
        y += tail;
        pageY += tail;
    }
}

// Answers the height of the headers that open at the row.
int32_t RowFlow::openGroups(int32_t row, ZtGroupBreak& groupBreak, int64_t needed) {
    const int32_t headers = ztGroupBandsHeight(instance, groupBreak.opens, true);
    const bool opens = groupBreak.opens >= 0 && groupBreak.opens < std::ssize(instance.groups);
    const ZtGroup* group = opens ? instance.groups[groupBreak.opens].get() : nullptr;

    // A group that asks for a new page gets no second one when it already begins at the top. The
    // break comes before headerY is set, which must lie on the new page.
    if (mayBreak() && ((group && group->newPage) || overflows(headers + needed))) {
        breakPage(row);
        ++pageInGroup;
    }
    // The count restarts only where the group begins a page; a group that opens further down
    // leaves the page's number alone.
    if (paginates && pageY == 0 && group && group->resetPageCount) {
        pageInGroup = 1;
        if (recordsPages) records.back().resetCount = true;
    }
    groupBreak.headerY = shown(y);
    // With group headers of 30 and 20, a break at the inner level takes 20 in mid-page but 50 at
    // the top, where both are shown.
    return pageY == 0 ? groupHeaders : headers;
}

// The page index must advance between closing one record and opening the next: the first counts
// its pages up to the old index, the second starts at the new one. With 940 of 1000 taken and no
// top margin, y moves on by 60.
void RowFlow::breakPage(int32_t row) {
    countWholePages();
    y += pageHeight - pageY + origin.top;
    pageY = origin.top;
    if (recordsPages) closeRecord();
    ++pageIndex;
    openRecord(row);
    if (recordsPages) records.back().broken = true;
}

void RowFlow::openRecord(int32_t row) {
    if (!recordsPages) return;
    ZtPageRecord record{.firstRow = row, .lastRow = row, .top = saturate<int32_t>(y)};
    if (!records.empty()) {
        const ZtPageRecord& previous = records.back();
        record.index = previous.index + 1;
        // Relies on the previous record being closed, since its page count is 0 until then. After
        // a first record of 3 pages both sums are 3.
        record.pageBase = previous.pageBase + previous.pages;
        record.pagesBefore = previous.pagesBefore + previous.pages;
    }
    records.push_back(record);
    recordStart = pageIndex;
}

void RowFlow::closeRecord() {
    ZtPageRecord& record = records.back();
    record.pages = pageIndex - recordStart + 1;
    // Done on closing because the reset is found only after the record was opened. pagesBefore
    // keeps counting from the start of the report.
    if (record.resetCount) record.pageBase = 0;
}

// What is taller than a page runs on over the following ones.
void RowFlow::countWholePages() {
    if (!paginates || pageY <= pageHeight) return;
    // Subtracting 1 keeps an exactly full page from opening another: on pages of 1000, 2500 moves
    // on 2 pages and leaves 500, while 2000 moves on 1 and leaves 1000. The cap below leaves room
    // for later increments of the index.
    const int64_t pages = (pageY - 1) / pageHeight;
    pageIndex = saturate<int32_t>(std::min<int64_t>(pageIndex + pages, INT32_MAX / 2));
    pageY -= pages * pageHeight;
}

int32_t RowFlow::shown(int64_t length) const {
    length = std::min(length, EvenRows::furthest);
    return preview ? toPreviewPixels(instance, length) : static_cast<int32_t>(length);
}

int32_t layOutWith(ZtInstance& instance, HDC dc, bool preview) {
    std::optional<support::WindowDc> windowDc;
    if (!dc && instance.detail.autoHeight) dc = windowDc.emplace(instance.window);
    ZtPaintContext context{dc};
    std::optional<support::SavedDc> saved;
    // Measuring selects fonts, so the state of a DC that the caller passed in is saved around the
    // run. The window's DC, borrowed only for self-sizing rows, needs none of this.
    if (dc && !windowDc) saved.emplace(dc);
    return RowFlow{instance, context, preview}.run();
}

// The preview shows the printer's page breaks.
int32_t layOutPreview(ZtInstance& instance, HDC dc) {
    if (!instance.nestedChild) {
        forEachBand(instance, [&](ZtBand& band) {
            if (!band.group && &band != &instance.summary) ztPreviewBandRect(instance, band);
        });
    }
    support::CreatedDc printer;
    if (!dc && instance.detail.autoHeight) printer = ztCreatePrinterDC(instance, false);

    // Printing is what turns on page breaks and records in RowFlow. Both flags return to their old
    // values at the end of the scope, also when an exception leaves it.
    const support::Restore printing{instance.printing, true};
    const support::Restore previewing{instance.printPreview, false};
    const int32_t height = layOutWith(instance, printer ? HDC{printer} : dc, true);
    // Fonts made for this printer DC must not serve another device later; the screen fonts stay.
    if (printer) ztFreeGdiCaches(instance, true);
    return height;
}

// A graph report is as wide as the room that it has.
void fitGraphWidth(ZtInstance& instance) {
    int32_t width = instance.view.clientWidth;
    if (instance.printing) {
        width -= instance.view.paintOrigin.x;
    } else if (instance.printPreview) {
        width = instance.preview->width - instance.view.paintOrigin.x - instance.printState->rightMargin;
    }
    // Without room left, the report keeps the width it had.
    if (width > 0) instance.reportWidth = ztPixelsToUnitsX(instance, width);
}

}  // namespace

int32_t ztLayout(ZtInstance& instance, HDC dc) {
    if (!instance.printing && !instance.drawingMetafile) {
        // Screen layouts wait while redrawing is off or layout is suspended; the flag records that
        // one is owed, and 0 is returned. Printing and metafiles do not wait.
        instance.layoutPending = instance.redrawOff || instance.layoutSuspended;
        if (instance.layoutPending) return 0;
    }
    if (instance.table->rowCount() == 0) {
        forgetRowLayout(instance);
        return 0;
    }
    LayoutState& layout = instance.layout.get();
    ++layout.changes;
    const support::Restore running{layout.running, true};
    instance.bandsExceedPage = false;
    layout.spaceBelowDetail.reset();
    layout.lastSection = {};
    if (!instance.printing) layout.autoDetailHeight = 0;
    layout.totalHeight = instance.printPreview ? layOutPreview(instance, dc) : layOutWith(instance, dc, false);

    if (instance.hasNestedReports && !instance.nestedChild) instance.nestedWidthsPending = true;
    if (instance.hasNestedReports) ztNestedPrepareRows(instance);
    if (instance.processing == Processing::Graph) fitGraphWidth(instance);
    return layout.totalHeight;
}

void forgetRowLayout(ZtInstance& instance) {
    LayoutState& layout = instance.layout.get();
    ++layout.changes;
    layout.pages = {};
    layout.totalHeight = 0;
    layout.autoDetailHeight = 0;
    instance.table->evenRows.reset();
    layout.spaceBelowDetail.reset();
    // The page number is an index into the records just dropped, so it goes back to the first.
    instance.pageNumber = 0;
}

bool hasOwnRowHeights(const ZtInstance& instance) { return instance.detail.autoHeight || instance.rowHeightsSet; }

int32_t rowHeight(const ZtInstance& instance, int32_t row) {
    return hasOwnRowHeights(instance) ? instance.table->laidOutHeight(row) : bandHeight(instance, instance.detail);
}

int32_t bandHeight(const ZtInstance& instance, const ZtBand& band) {
    constexpr int32_t tallest = 1 << 24;
    // Negative heights become 0, and the upper limit of 16777216 pixels leaves room to add several
    // bands in 32 bits.
    return std::clamp(ztUnitsToPixelsY(instance, band.height), 0, tallest);
}

int32_t summaryHeight(const ZtInstance& instance) {
    return instance.summary.objects.empty() ? 0 : bandHeight(instance, instance.summary);
}

int32_t ztGroupBandsHeight(const ZtInstance& instance, int level, bool headers) {
    int64_t height = 0;
    for (; level >= 0 && level < std::ssize(instance.groups); ++level) {
        const ZtGroup& group = *instance.groups[level];
        height += bandHeight(instance, headers ? group.header : group.trailer);
    }
    return saturate<int32_t>(height);
}

}  // namespace zentable
