// The expression functions that tell of pages and of a row's height.
#include <algorithm>

#include "zentable/expression/inputs.h"
#include "zentable/model/instance.h"
#include "zentable/model/units.h"
#include "zentable/window/paint/pages.h"
#include "zentable/window/print/print_state.h"

namespace zentable {

namespace {

// Preview counts as paper, so its page numbers come from the page table and not from scroll
// heights.
bool isOnPaper(const ZtInstance& instance) { return instance.printPreview || instance.printing; }

// Several newspaper columns make one sheet.
int64_t sheetOf(const ZtInstance& instance, int64_t page) {
    // Rounds up to the sheet that holds the page: with 3 columns pages 1 to 3 give sheet 1, and
    // page 4 gives (4 + 2) / 3 = 2. The lower bound turns page 0 into sheet 1.
    const int columns = instance.print.columns;
    return columns < 2 ? page : std::max<int64_t>((page + columns - 1) / columns, 1);
}

// Where the layout has not numbered the pages, each screenful is one.
int64_t screenPage(const ZtInstance& instance, int32_t row, int64_t y) {
    // Here y counts from the top of the rows, so a height of 400 puts y 850 on page 850 / 400 + 1
    // = 3. The callers have to rule out a height of zero before they come here, because it
    // divides.
    const int32_t numbered = instance.table->rowPageInGroup(row);
    return numbered != 0 ? numbered : y / instance.view.detailAreaHeight + 1;
}

int64_t printedPage(ZtInstance& instance) {
    const auto& records = instance.layout->pages.records;
    // Without a record for the current page the answer is 1. The cast turns a negative number into
    // a huge one, so this single test covers both ends.
    if (static_cast<size_t>(instance.pageNumber) >= records.size()) return 1;
    const ZtPageRecord& record = records[instance.pageNumber];
    // A nested child tells the first page of its record, while the preview adds the piece of the
    // record it is showing.
    if (instance.nestedChild) return sheetOf(instance, record.pageBase + 1);
    if (!instance.printing) return sheetOf(instance, int64_t{record.pageBase} + instance.preview->piece + 1);

    const Viewport& view = instance.view;
    // The newspaper columns share the detail area's height, so one page is that height divided by
    // their number, as in targetPage.
    const int32_t height = view.detailAreaHeight / std::max<int32_t>(instance.print.columns, 1);
    if (height <= 0) return 1;
    // A record can span several pages, and the distance scrolled into it tells which one is being
    // printed. With a height of 1000, a distance of 2300, pageBase 4 and 3 pages, the answer is 4
    // + 2 + 1 = 7. The clamp holds the result inside the record, which must have at least one
    // page.
    const int64_t intoRecord = int64_t{view.scrollY} + view.pageContinuation + view.pageStart - record.top;
    return sheetOf(instance, record.pageBase + std::clamp<int64_t>(intoRecord / height, 0, record.pages - 1) + 1);
}

int64_t page(ZtInstance& instance, int32_t row) {
    if (isOnPaper(instance)) return printedPage(instance);
    const ZtTable& table = *instance.table;
    // The height test also guards the division in screenPage.
    if (instance.view.detailAreaHeight <= 0 || !table.primary().has(row)) return 1;
    // The painter stands behind the last row on a screen that shows only what follows it.
    const bool behindLast = row + 1 == table.rowCount() && instance.evalRow == table.rowCount();
    // Behind the last row one more screenful is added: a row top of 850 with a height of 400 gives
    // page 4 instead of 3, unless the layout has numbered the row.
    return screenPage(instance, row, int64_t{table.rowTop(row)} + (behindLast ? instance.view.detailAreaHeight : 0));
}

// The last row before the page count starts again; none when it never does.
std::optional<int32_t> sectionEnd(ZtInstance& instance, int32_t from) {
    const ZtTable& table = *instance.table;
    // The first group decides whether the count restarts at all. Only then are the breaks of the
    // rows examined.
    const bool resets = !instance.groups.empty() && instance.groups.front()->resetPageCount;
    if (!resets || table.rowCount() == 0 || instance.view.detailAreaHeight == 0) return std::nullopt;

    // The row may lie outside the table, as evalRow does when it stands behind the last row. The
    // clamp relies on the table not being empty, which was tested above.
    from = std::clamp(from, 0, table.rowCount() - 1);
    RowSection& known = instance.layout->lastSection;
    // A section found earlier serves every row inside it until the data generation changes, which
    // spares a new scan for each row asked about.
    if (known.generation == instance.dataGeneration && from >= known.first && from <= known.last &&
        table.primary().has(known.last)) {
        return known.last;
    }
    // A break ends the section when the group at the level it closes restarts the count. The
    // bounds test keeps a level without a group from being used as an index.
    const auto endsSection = [&](int32_t row) {
        const ZtGroupBreak* groupBreak = table.view(row).groupBreak();
        const auto level = static_cast<size_t>(groupBreak ? groupBreak->closes : ZtGroupBreak::noLevel);
        return level < instance.groups.size() && instance.groups[level]->resetPageCount;
    };
    // This writes through to the layout's stored section, which the loops then widen in both
    // directions. If rows 3 and 7 end sections, a call for row 5 stores 4 to 7 and answers 7.
    known = {from, from, instance.dataGeneration};
    while (known.first > 0 && !endsSection(known.first - 1)) --known.first;
    while (known.last + 1 < table.rowCount() && !endsSection(known.last)) ++known.last;
    return known.last;
}

int64_t pageCount(ZtInstance& instance, int32_t row) {
    const ZtTable& table = *instance.table;
    const std::optional<int32_t> end = sectionEnd(instance, row);
    if (isOnPaper(instance)) {
        // Without a restart the count covers the whole page table, whose last index counts from 0.
        if (!end) return sheetOf(instance, instance.layout->pages.lastPageIndex + 1);
        // The section's last record gives the total: pageBase 4 with 3 pages makes 7, the highest
        // number printedPage can reach in that record before columns are merged into sheets.
        const ZtPageRecord* record = ztPageOfRow(instance, *end);
        return record ? sheetOf(instance, int64_t{record->pageBase} + record->pages) : 1;
    }
    if (table.rowCount() == 0 || instance.view.detailAreaHeight <= 0) return 1;
    const int32_t last = end.value_or(table.rowCount() - 1);
    // The summary starts at the bottom of the last row and may fall on a further screenful. With a
    // height of 800, a last row at 780 that is 30 high gives page 1 alone, but 810 / 800 + 1 = 2
    // with a summary.
    const bool summaryFollows = !end && !instance.summary.objects.empty();
    return screenPage(instance, last, int64_t{table.rowTop(last)} + (summaryFollows ? rowHeight(instance, last) : 0));
}

// Preview and print run measure the printable width differently, but both leave the rounding to
// countPagesAcross. On the screen the answer is 1.
int64_t pageCountAcross(ZtInstance& instance) {
    if (instance.printPreview) return ztHScrollPages(instance).count;
    const ZtInstance& outer = outermostReport(instance);
    if (!outer.printing) return 1;
    return countPagesAcross(outer, ztUnitsToPixelsX(outer, outer.reportWidth),
                            outer.view.clientWidth - outer.view.paintOrigin.x);
}

int64_t pageAcross(ZtInstance& instance) {
    ZtInstance& outer = outermostReport(instance);
    if (!instance.printPreview) return instance.printing ? outer.printState->horizontalPage + 1 : 1;
    const PagesAcross pages = ztHScrollPages(instance);
    // countPagesAcross answers 1 when there is no printable width, so this test also prevents a
    // division by zero. A pageLeft of 1300 over a width of 600 gives page 3.
    return pages.count <= 1 ? 1 : outer.view.pageLeft / pages.printableWidth + 1;
}

double heightOfRow(const ZtInstance& instance, int32_t row) {
    if (!instance.table->primary().has(row)) return nullNumber;
    const ZtRowView& view = instance.table->view(row);
    // A height set on the row itself wins over both the laid-out height and the designed one.
    if (const auto own = view.ownHeight()) return *own;
    return instance.detail.autoHeight ? ztPixelsToUnitsY(instance, instance.table->laidOutHeight(row))
                                      : instance.detail.height;
}

}  // namespace

// Any operation without a case of its own is answered with the row's height, so a new layout
// question needs its own case here.
double readLayoutNumber(const ZtEvalContext& context, Op question) {
    ZtInstance& instance = *context.instance;
    switch (question) {
    case Op::Page: return static_cast<double>(page(instance, context.row));
    case Op::PageCount: return static_cast<double>(pageCount(instance, context.row));
    case Op::PageAcross: return static_cast<double>(pageAcross(instance));
    case Op::PageCountAcross: return static_cast<double>(pageCountAcross(instance));
    default: return heightOfRow(instance, context.row);
    }
}

}  // namespace zentable
