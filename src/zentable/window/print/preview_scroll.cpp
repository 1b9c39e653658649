// Leafing through the preview: across a page that is wider than the paper, then down the pages.
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/db/commands.h"
#include "zentable/window/paint/pages.h"
#include "zentable/window/print/preview.h"

namespace zentable {
namespace {

// Pieces are the detail areas of all pages and newspaper columns, counted from 0 through the whole page table.
class PageNavigator {
public:
    explicit PageNavigator(ZtInstance& report) : instance{report}, view{report.view}, table{*report.table} {}

    bool move(ZtScrollCode code, int32_t argument);
    // Nothing when there is no such piece.
    bool show(int64_t piece);

    int64_t shownPiece() const { return int64_t{instance.preview->pieceBase} + instance.preview->piece; }
    int64_t lastPiece() const {
        return records().empty() ? -1 : records().back().pagesBefore + records().back().pages - 1;
    }

private:
    const std::vector<ZtPageRecord>& records() const { return instance.layout->pages.records; }
    const ZtPageRecord* currentRecord() const;
    bool isPastRows() const { return table.firstVisibleRow >= table.rowCount(); }
    int32_t ztPreviewPageNumber(int32_t row) const { return (std::max(table.rowPage(row), 1) - 1) / columns + 1; }

    void send(UINT bar, WPARAM request);
    void showAcross(int32_t index);
    void toRightEdge();
    void toTop();
    void toBottom();
    void pageUp();
    void pageDown();
    void toRow(int32_t row);

    ZtInstance& instance;
    Viewport& view;
    ZtTable& table;
    const int32_t columns = std::max<int32_t>(instance.print.columns, 1);
    const PagesAcross across = ztHScrollPages(instance);
};

bool PageNavigator::move(ZtScrollCode code, int32_t argument) {
    switch (code) {
    case ZT_SCROLL_PRIORROW: send(WM_VSCROLL, SB_LINEUP); break;
    case ZT_SCROLL_NEXTROW: send(WM_VSCROLL, SB_LINEDOWN); break;
    case ZT_SCROLL_FIRSTCOLUMN: send(WM_HSCROLL, SB_TOP), showAcross(0); break;
    case ZT_SCROLL_LASTCOLUMN: toRightEdge(); break;
    case ZT_SCROLL_FIRSTROW: toTop(); break;
    case ZT_SCROLL_LASTROW: toBottom(); break;
    case ZT_SCROLL_PRIORPAGE: pageUp(); break;
    case ZT_SCROLL_NEXTPAGE: pageDown(); break;
    case ZT_SCROLL_TOROW: toRow(std::max(argument, 1) - 1); break;
    default: return false;
    }
    return true;
}

bool PageNavigator::show(int64_t piece) {
    if (piece < 0 || piece > lastPiece()) return false;
    const ZtPageRecord& record = *std::prev(std::ranges::upper_bound(records(), piece, {}, &ZtPageRecord::pagesBefore));
    if (record.lastRow >= table.rowCount()) return false;

    PreviewState& preview = instance.preview.get();
    instance.pageNumber = record.index;
    preview.pieceBase = record.pagesBefore;
    preview.piece = static_cast<int32_t>(piece - record.pagesBefore);
    table.firstVisibleRow = record.firstRow;
    table.lastVisibleRow = record.lastRow;
    view.scrollY = toPreviewPixels(instance, record.top);
    view.pageContinuation =
        toPreviewPixels(instance, record.top + int64_t{preview.bodyHeight} * preview.piece) - view.scrollY;
    return true;
}

const ZtPageRecord* PageNavigator::currentRecord() const {
    const size_t index = table.firstVisibleRow < 0 ? 0 : instance.pageNumber;
    return index < records().size() ? &records()[index] : nullptr;
}

void PageNavigator::send(UINT bar, WPARAM request) {
    SendMessageA(instance.window, bar, request, 0);
    throwIfGone(instance);
}

void PageNavigator::showAcross(int32_t index) {
    instance.printState->horizontalPage = index;
    view.pageLeft = index * across.printableWidth;
}

void PageNavigator::toRightEdge() {
    send(WM_HSCROLL, SB_BOTTOM);
    showAcross(std::max(across.count - 1, 0));
    if (columns > 1) show(shownPiece() - columns);
}

void PageNavigator::toTop() {
    showAcross(0);
    show(instance.preview->pieceBase);
    send(WM_VSCROLL, SB_TOP);
}

void PageNavigator::toBottom() {
    if (isPastRows()) return;
    showAcross(0);
    send(WM_VSCROLL, SB_BOTTOM);
    const ZtPageRecord* record = currentRecord();
    if (!record) return;
    const int64_t last = record->pagesBefore + record->pages - 1;
    if (columns == 1 || !show(last - columns)) show(last);
}

void PageNavigator::pageUp() {
    if (isPastRows()) return;
    if (across.count > 1 && view.pageLeft >= across.printableWidth) {
        showAcross(view.pageLeft / across.printableWidth - 1);
    } else if (table.firstVisibleRow >= 0 && show(shownPiece() - columns)) {
        showAcross(std::max(across.count - 1, 0));
    }
}

void PageNavigator::pageDown() {
    if (isPastRows()) return;
    if (across.count > 1 && across.reportWidth - view.pageLeft > across.printableWidth) {
        return showAcross(view.pageLeft / across.printableWidth + 1);
    }
    if (table.firstVisibleRow < 0) return;
    if (table.retrieveOpen &&
        ztPreviewPageNumber(table.rowCount() - 1) <= ztPreviewPageNumber(table.firstVisibleRow) + 1) {
        ztRetrieveAsNeeded(instance, false);
    }
    if (show(shownPiece() + columns)) showAcross(0);
}

void PageNavigator::toRow(int32_t row) {
    if (table.firstVisibleRow < 0) return;
    while (row >= table.rowCount() && table.retrieveOpen && ztRetrieveAsNeeded(instance, false)) {
    }
    showAcross(0);
    const ZtPageRecord* record = ztPageOfRow(instance, row);
    if (record) show(row >= table.rowCount() && columns == 1 ? lastPiece() : record->pagesBefore);
}

}  // namespace

bool ztPreviewScroll(ZtInstance& instance, ZtScrollCode code, int32_t argument) {
    const ZtTable& table = *instance.table;
    const std::pair before{table.firstVisibleRow, table.lastVisibleRow};
    if (!PageNavigator{instance}.move(code, argument)) return true;
    ztInvalidate(instance, nullptr);
    if (before != std::pair{table.firstVisibleRow, table.lastVisibleRow}) ztRecalcPageAggregates(instance);
    return false;
}

void seekPreviewPage(ZtInstance& instance) {
    PageNavigator navigator{instance};
    if (navigator.show(std::min(navigator.shownPiece(), navigator.lastPiece()))) return;
    // The layout is still to come.
    ZtTable& table = *instance.table;
    table.firstVisibleRow = std::min(table.firstVisibleRow, table.rowCount() - 1);
    table.lastVisibleRow = std::min(table.lastVisibleRow, table.rowCount() - 1);
}

}  // namespace zentable
