// The part of a page that scrolls: the detail rows, the bands of their groups and the summary.
#include <zentable/images.h>

#include "zentable/model/instance.h"
#include "zentable/model/units.h"
#include "zentable/rows/groups.h"
#include "zentable/rows/row_focus.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/current_cell.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/paint/layout.h"
#include "zentable/window/paint/lines.h"
#include "zentable/window/paint/object_painters.h"
#include "zentable/window/paint/painter.h"
#include "zentable/window/print/preview.h"

namespace zentable {

namespace {

// Paints one pane's visible rows from top to bottom: for each, the headers of the groups that open
// there, the row itself, then the trailers of the groups that close there. Every band is clipped
// through `strip`.
class DetailPainter {
public:
    DetailPainter(ZtInstance& report, ZtPaintContext& target);
    // Runs before `strip` is destroyed, so context.clipRegion is not left with a deleted handle.
    // It also covers the early returns in paint.
    ~DetailPainter() { context.clipTo(instance, detailRegion); }

    void paint();

private:
    // Each is false when the print has to stop.
    bool paintHeaders(int32_t row, bool all);
    bool paintRow(int32_t row);
    bool paintTrailers(int32_t row);
    bool paintGroupBand(ZtBand& band, int32_t row);

    void paintSummary();
    void paintRowIndicator();
    void paintFocusFrame();
    bool enterStrip(int32_t height);
    // False in a nested report and in one that contains nested reports: paintRow then fills no
    // background and paint draws no row indicator.
    bool fillsRows() const { return !instance.nestedChild && !instance.hasNestedReports; }

    ZtInstance& instance;
    ZtTable& table;
    ZtPaintContext& context;
    const HRGN detailRegion;
    const support::Region strip{RECT{}};
    RECT pane{};
};

DetailPainter::DetailPainter(ZtInstance& report, ZtPaintContext& target)
    : instance{report},
      table{*report.table},
      context{target},
      detailRegion{paneRegion(target, report.detail) ? paneRegion(target, report.detail) : target.clipRegion} {
    const Viewport& view = instance.view;
    // With splitPos 200 and a bar of 5, the right pane starts at 204 and the left one ends at 200.
    // A splitPos of 0 gives the whole client width to the left pane.
    pane.left = context.rightPane ? view.splitPos + splitBarWidth() - 1 : 0;
    pane.right = context.rightPane || view.splitPos == 0 ? view.clientWidth : view.splitPos;
    if (instance.nestedChild) pane.right = INT16_MAX;
    context.band = &instance.detail;
}

void DetailPainter::paint() {
    const int32_t first = std::max(table.firstVisibleRow, 0);
    const int32_t last = std::min(table.lastVisibleRow, table.rowCount() - 1);
    const bool inColumns = instance.printing && instance.print.columns > 1;
    const bool yields = instance.printing && !instance.drawingMetafile;
    if (first > last) return;

    int32_t page = table.rowPageInGroup(first);
    // 64 bits wide, since adding rowsPerDetail to a row near INT32_MAX would overflow.
    int64_t next = first;
    // With 9 rows, all visible, and 3 rows per detail, this paints rows 0, 3 and 6 and leaves
    // `next` at 9. That reaches rowCount, which is the condition for the summary below.
    for (; next <= last; next += std::max(instance.rowsPerDetail, 1)) {
        const auto row = static_cast<int32_t>(next);
        // The yield comes first, so that the row is looked up as the table stands after it.
        if ((yields && ztPaintYield(instance)) || !table.primary().has(row)) return;
        instance.evalRow = row;
        if (!instance.sparseObjects.empty()) ztSparseMark(instance, row);

        const bool newPage = table.rowPageInGroup(row) != page;
        page = table.rowPageInGroup(row);
        // The first row painted gets the headers of all groups, and so does each row where the
        // page changes when printing in columns. The chain stops at the first false, so a
        // cancelled print leaves out the summary too.
        if (!paintHeaders(row, row == first || (inColumns && newPage)) || !paintRow(row) || !paintTrailers(row)) return;
    }
    if (next >= table.rowCount()) paintSummary();
    if (instance.printing || instance.printPreview || instance.drawingMetafile) return;
    // After all rows, since each row's fill covers the last pixel line of the one above.
    if (fillsRows()) paintRowIndicator();
    paintFocusFrame();
}

// Clips to a band at the context's row top, with the boundary pixel above it. False when none of it is needed.
bool DetailPainter::enterStrip(int32_t height) {
    const int32_t top = ztDocToClientY(instance, instance.detail, context.rowTop, false);
    const int64_t bottom = int64_t{top} + height;
    constexpr int32_t limit = 1 << 26;  // of the coordinates of a region
    if (height <= 0 || bottom < 0 || top > limit) return false;

    // A top of 20 and a height of 15 give a strip from y 19 to 35. At a top of 0 there is no pixel
    // above to add.
    const RECT area{pane.left, std::max(top - 1, 0), pane.right, static_cast<LONG>(std::min<int64_t>(bottom, limit))};
    if (!context.needs(instance, area)) return false;
    SetRectRgn(strip, area.left, area.top, area.right, area.bottom);
    if (detailRegion && !instance.drawingMetafile) CombineRgn(strip, strip, detailRegion, RGN_AND);
    context.clipTo(instance, strip);
    return true;
}

bool DetailPainter::paintGroupBand(ZtBand& band, int32_t row) {
    const int32_t top = context.rowTop;
    const int32_t height = bandHeight(instance, band);
    if (enterStrip(height)) {
        // Set for each band, because the summary and the trailers evaluate their objects for the
        // row passed in.
        instance.evalRow = row;
        ztFillBandBackground(instance, context, band, false);
        ztPaintRowObjects(instance, context, row, band);
    }
    // Moves on even when the band was not needed, since the next group's band is placed directly
    // below this one.
    context.rowTop = top + height;
    return !isPaintCancelled(instance);
}

// With `all`, every level is painted and the bands end at the row: a row top of 300 and headers of
// 40 pixels in total start at 260. Otherwise the levels from `opens` inwards are painted from
// headerY, and a negative `opens` means that no group starts here.
bool DetailPainter::paintHeaders(int32_t row, bool all) {
    const ZtRowView& view = table.view(row);
    const ZtGroupBreak* groupBreak = view.groupBreak();
    if (!all && (!groupBreak || groupBreak->opens < 0)) return true;

    context.rowTop =
        all ? table.rowTop(row) - ztUnitsToPixelsY(instance, instance.groupHeaderHeight) : groupBreak->headerY;
    // groupBreak may be null when `all` is set, so it is read only in the other case.
    for (size_t level = all ? 0 : groupBreak->opens; level < instance.groups.size(); ++level) {
        if (!paintGroupBand(instance.groups[level]->header, row)) return false;
    }
    return true;
}

bool DetailPainter::paintRow(int32_t row) {
    context.rowTop = table.rowTop(row);
    // A row that needs no painting counts as success, so that the loop goes on to the next one.
    if (!enterStrip(rowHeight(instance, row))) return true;

    instance.evalRow = row;
    if (fillsRows()) ztFillBandBackground(instance, context, instance.detail, isHighlighted(instance, row));
    ztPaintRowObjects(instance, context, row, instance.detail);
    if (isPaintCancelled(instance)) return false;

    if (instance.processing == Processing::Label && instance.printPreview) ztPaintLabelOutlines(instance, row, context);
    return true;
}

bool DetailPainter::paintTrailers(int32_t row) {
    // The row is looked up again after it was painted; one that is no longer there just has no
    // trailers.
    const ZtGroupBreak* groupBreak = table.primary().has(row) ? table.view(row).groupBreak() : nullptr;
    if (!groupBreak || groupBreak->closes < 0) return true;

    context.rowTop = groupBreak->trailerY;
    const int outermost = groupBreak->closes;
    // Innermost group first: with three groups and `closes` 1, levels 2 and 1 are painted and 0
    // stays open. The signed std::ssize lets the count pass below 0 when `closes` is 0.
    for (auto level = std::ssize(instance.groups) - 1; level >= outermost; --level) {
        if (!paintGroupBand(instance.groups[level]->trailer, row)) return false;
    }
    return true;
}

void DetailPainter::paintSummary() {
    const int32_t row = table.rowCount() - 1;
    if (instance.summary.objects.empty() || row < 0) return;
    const ZtRowView& view = table.view(row);
    const ZtGroupBreak* groupBreak = view.groupBreak();
    // The summary follows the trailers that close after the last row. Without a group break it
    // touches the row: a top of 500 and a height of 20 put it at 520.
    context.rowTop = groupBreak ? groupBreak->trailerY + ztGroupBandsHeight(instance, groupBreak->closes, false)
                                : table.rowTop(row) + rowHeight(instance, row);
    paintGroupBand(instance.summary, row);
}

// A grid draws the frame itself, over its lines.
void DetailPainter::paintRowIndicator() {
    const RowFocusIndicator* indicator = instance.rowFocus.find();
    if (!indicator || (!indicator->bitmap && instance.grid && ztGridLinesVisible(instance))) return;
    if (!table.primary().has(table.currentRow)) return;
    context.rowTop = table.rowTop(table.currentRow);
    if (enterStrip(rowHeight(instance, table.currentRow))) ztPaintRowIndicator(instance, context);
}

void DetailPainter::paintFocusFrame() {
    if (!instance.hasFocus || table.currentTab < 0 || context.rightPane != instance.rightPaneActive) return;
    // One pixel more above and below, because the focus frame reaches outside the band. The strip
    // is not cut to detailRegion here, which enterStrip would do.
    SetRectRgn(strip, pane.left, instance.detail.rect.top - 1, pane.right, instance.detail.rect.bottom + 1);
    context.clipTo(instance, strip);
    ztPaintFocusRect(instance, context);
}

}  // namespace

// A bitmap takes precedence and is drawn with or without the focus; the frame appears only while
// the report has it. Nothing is drawn in print or preview, or when ztItemRect finds no box for the
// current row in this pane.
void ztPaintRowIndicator(ZtInstance& instance, ZtPaintContext& context) {
    const RowFocusIndicator* indicator = instance.rowFocus.find();
    if (!indicator || instance.printing || instance.printPreview) return;
    std::optional<RECT> box = ztItemRect(instance, instance.table->currentRow, nullptr, context.rightPane);
    if (!box) return;

    if (indicator->bitmap) {
        osPictureDraw(context.dc, indicator->bitmap, box->left + indicator->offset.x, box->top + indicator->offset.y,
                      indicator->size.cx, indicator->size.cy);
    } else if (indicator->frame && instance.hasFocus) {
        --box->top;
        ztDrawFocusRect(instance, context.dc, *box);
    }
}

void ztPaintBands(ZtInstance& instance, ZtPaintContext& context) {
    if (instance.table->rowCount() == 0 || instance.table->lastVisibleRow < 0) return;
    if (instance.printPreview && !instance.nestedChild) ztPreviewBandRect(instance, instance.detail);
    // The focus frame reaches one pixel below the band.
    const RECT& band = instance.detail.rect;
    const RECT lowerEdge{band.left, band.bottom, band.right, band.bottom + 1};
    if (needsBand(instance, context, instance.detail) || context.needs(instance, lowerEdge)) {
        DetailPainter{instance, context}.paint();
    }
}

}  // namespace zentable
