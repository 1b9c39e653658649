// The rules between the cells of a grid or crosstab.
#include "zentable/crosstab/column_headers.h"
#include "zentable/expression/expr.h"
#include "zentable/model/colors.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/nested/placement.h"
#include "zentable/rows/groups.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/grid/grid_table.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/layout.h"
#include "zentable/window/paint/lines.h"
#include "zentable/window/paint/painter.h"
#include "zentable/window/print/preview.h"

namespace zentable {
namespace {

// How far a rule under one column reaches to the left of it.
int ztGridLineOffset(const ZtInstance& instance) { return instance.printPreview ? 1 : instance.printing ? 5 : 2; }

// The part of the device that the rules may be drawn on.
RECT ruledArea(ZtInstance& instance, bool rightPane) {
    if (instance.nestedChild) return nestedPaintArea(instance);
    const Viewport& view = instance.view;
    RECT area = clientArea(instance);
    // The split position divides the client area: the right pane starts there and the left one
    // ends there.
    if (view.splitPos != 0) (rightPane ? area.left : area.right) = view.splitPos;
    if (instance.printing) {
        area.left = view.paintOrigin.x;
        OffsetRect(&area, 0, view.paintOrigin.y);
    } else if (instance.printPreview) {
        const RECT page = previewMarginRect(instance, rightPane);
        IntersectRect(&area, &area, &page);
    }
    return area;
}

// The constructor measures the visible part of the grid, and paint then draws rows, vertical rules
// and header rules in this order. The rows come first because they find bottom, down to which the
// vertical rules run. The destructor restores the clip region the context came with.
class GridPainter {
public:
    GridPainter(ZtInstance& report, ZtPaintContext& target);
    ~GridPainter() { context.clipTo(instance, outerClip); }

    void paint();

private:
    struct Column {
        ZtObject* object;
        ColumnSpan span;
        // The place in the grid's own table, which differs from the place in columns once a column
        // outside the area has been left out.
        int index;
    };

    void rule(POINT from, POINT to) const {
        ztDrawRule(context.dc, from.x, from.y, to.x, to.y, color, context.rulesAsEscapes);
    }
    void ruleAcross(int32_t y) const;
    void ruleUnder(ColumnSpan span, int32_t y, COLORREF ruleColor) const;
    int32_t clientY(int64_t y) const { return ztDocToClientY(instance, instance.detail, saturate<int32_t>(y), false); }

    void paintRows();
    void paintGroupHeaders(int32_t row, bool isFirst);
    void ztGridSparseRowLine(int32_t row, int32_t y);
    void paintTrailers(int32_t row, bool isLast);
    void ruleOverRepeats(int level, int32_t y, COLORREF ruleColor);
    void ztGridCrosstabTrailerLines(int level, int outermost, int32_t y);
    COLORREF paperColor();

    void paintVerticalRules();
    bool endsHeaderCell(const Column& column, int level) const;
    void paintHeaderRules();

    ZtInstance& instance;
    const ZtTable& table;
    ZtPaintContext& context;
    // Copied from the context before paint sets its own clip regions.
    const HRGN outerClip;
    // Declared before clip, which is made from it; members are initialised in this order.
    const RECT area;
    const support::Region clip{area};
    const COLORREF color = instance.printing ? RGB(0, 0, 0) : RGB(128, 128, 128);
    // Paper and nested reports get a rule at the left edge and above the headers.
    const bool framed = instance.printing || instance.printPreview || instance.nestedChild;
    std::vector<Column> columns;  // those with a width that reach into the area
    int32_t left = 0;
    int32_t right = 0;
    int32_t headerTop = 0;
    int32_t headerBottom = 0;
    int32_t bottom = 0;  // of the last band that was ruled
};

GridPainter::GridPainter(ZtInstance& report, ZtPaintContext& target)
    : instance{report},
      table{*report.table},
      context{target},
      outerClip{target.clipRegion},
      area{ruledArea(report, target.rightPane)} {
    const GridState& grid = instance.grid.get();
    for (int index = 0; index < grid.visibleCount; ++index) {
        ZtObject* object = grid.columns[index].object;
        const ColumnSpan span = clientSpanOf(instance, *object, context.rightPane);
        if (span.width() > 0 && span.right > area.left && span.left < area.right)
            columns.push_back({object, span, index});
    }
    left = std::max<int32_t>(ztDocToClientX(instance, context.rightPane, 0, false), area.left);
    // Horizontal rules end with the last column that is drawn, not at the edge of the area.
    right = columns.empty() ? left : std::min<int32_t>(columns.back().span.right, area.right);
    headerTop = ztDocToClientY(instance, *instance.headers.front(), 0, false);
    // Starting at the header's lower edge lets the vertical rules end there if no row is visible.
    bottom = headerBottom = headerTop + ztBandListHeight(instance, instance.headers);
}

void GridPainter::paint() {
    if (columns.empty()) return;
    const HRGN detail = paneRegion(context, instance.detail);
    // Rules between rows stay inside the pane of the detail band; without such a region the whole
    // area is used.
    context.clipTo(instance, detail ? detail : HRGN{clip});
    paintRows();
    if (RECT box; detail && !instance.drawingMetafile && GetRgnBox(detail, &box)) {
        // The vertical rules are drawn under a wider clip, so they must not follow a partly
        // visible row beyond the pane. The limits are in order because paintRows never leaves
        // bottom above headerBottom.
        bottom = std::clamp<int32_t>(box.bottom, headerBottom, bottom);
    }

    // Vertical rules also run through the headers, which lie outside the detail pane.
    context.clipTo(instance, clip);
    paintVerticalRules();
    paintHeaderRules();
    if (instance.readOnly || !instance.hasFocus || instance.drawingMetafile) return;
    if (detail) context.clipTo(instance, detail);
    ztPaintRowIndicator(instance, context);
}

void GridPainter::ruleAcross(int32_t y) const {
    if (context.needs(instance, {left, y, right, y + 1})) rule({left, y}, {right, y});
}

void GridPainter::ruleUnder(ColumnSpan span, int32_t y, COLORREF ruleColor) const {
    // Reaching to the left closes the gap between columns, so rules under neighbours join. On the
    // screen a column at 102 is ruled from 100, but never from left of the grid's own edge.
    const int32_t from = std::max(span.left - ztGridLineOffset(instance), left), to = std::min(span.right, right);
    if (from < to) ztDrawRule(context.dc, from, y, to, y, ruleColor, context.rulesAsEscapes);
}

void GridPainter::paintRows() {
    const int32_t first = table.firstVisibleRow, last = std::min(table.lastVisibleRow, table.rowCount() - 1);
    if (first < 0 || first > last) return;
    for (int32_t row = first; row <= last; ++row) {
        // Everything evaluated for this row's bands depends on it; ztGridPaint holds the earlier
        // row.
        instance.evalRow = row;
        paintGroupHeaders(row, row == first);
        // The rule takes the last pixel line of the row, hence bottom - 1. Trailers of the row may
        // move bottom further down.
        bottom = clientY(int64_t{table.rowTop(row)} + rowHeight(instance, row));
        // The last visible row gets a full rule even if values repeat below it, so the page or
        // window ends with closed cells.
        if (row < last && !instance.sparseObjects.empty()) {
            ztGridSparseRowLine(row, bottom - 1);
        } else {
            ruleAcross(bottom - 1);
        }
        paintTrailers(row, row == last);
    }
    // The summary follows only when the last row of the table has been drawn.
    if (last + 1 == table.rowCount() && !instance.summary.objects.empty()) {
        bottom += summaryHeight(instance);
        ruleAcross(bottom - 1);
    }
    // With little or nothing visible below the headers, bottom could lie above them, and paint
    // needs it as the upper limit of a clamp.
    bottom = std::max(bottom, headerBottom);
}

void GridPainter::paintGroupHeaders(int32_t row, bool isFirst) {
    const ZtRowView& view = table.view(row);
    const ZtGroupBreak* groupBreak = view.groupBreak();
    const bool opens = groupBreak && groupBreak->opens >= 0;
    // The first visible row goes on even without a break, because the headers stand above it
    // anyway.
    if (!opens && !isFirst) return;
    // At the top of a page the headers of all groups stand right before the row, whether a group opens there or the
    // page begins inside one.
    int64_t y = isFirst ? table.rowTop(row) - int64_t{ztUnitsToPixelsY(instance, instance.groupHeaderHeight)}
                        : groupBreak->headerY;
    // If a row opens groups from level 1 of three, the walk starts at headerY and adds the headers
    // of levels 1 and 2, with a rule below each. On the first row it begins at level 0, whose
    // height counts although it gets no rule.
    for (size_t level = isFirst ? 0 : groupBreak->opens; level < instance.groups.size(); ++level) {
        const ZtBand& header = instance.groups[level]->header;
        y += bandHeight(instance, header);
        if (header.height > 1 && !(isFirst && level == 0)) ruleAcross(clientY(y) - 1);
    }
}

// A value that is shown once has no rule between its rows.
void GridPainter::ztGridSparseRowLine(int32_t row, int32_t y) {
    // The marks are taken for the next row, since the rule below this one disappears where the
    // next value repeats. ruleOverRepeats reads the same marks afterwards.
    ztSparseMark(instance, row + 1);
    for (const Column& column : columns) {
        if (!column.object->suppressed) ruleUnder(column.span, y, color);
    }
}

void GridPainter::paintTrailers(int32_t row, bool isLast) {
    const ZtGroupBreak* groupBreak = table.view(row).groupBreak();
    if (!groupBreak || groupBreak->closes < 0) return;
    const int outermost = groupBreak->closes;
    const bool crosstab = instance.processing == Processing::Crosstab;
    int64_t y = groupBreak->trailerY;
    bool isFirstRuled = true;
    // Trailers stand from the innermost group outwards, so y grows while the level falls to the
    // outermost group that closes.
    for (int level = static_cast<int>(instance.groups.size()) - 1; level >= outermost; --level) {
        const ZtBand& trailer = instance.groups[level]->trailer;
        y += bandHeight(instance, trailer);
        // Such a trailer adds its height to y but has no rule.
        if (trailer.height < 2) continue;
        // Moves bottom to the lower edge of this trailer and keeps the place of the rule just
        // above it, which the crosstab steps below change.
        const int32_t ruleAbove = std::exchange(bottom, clientY(y)) - 1;
        ruleAcross(bottom - 1);
        if (!crosstab) continue;

        // Above the first ruled trailer lies the rule of the row, which is opened for the outer
        // groups. Above the others the rule is drawn again under this level's own objects where
        // their column repeats.
        if (std::exchange(isFirstRuled, false)) {
            ztGridCrosstabTrailerLines(level, outermost, ruleAbove);
        } else {
            ruleOverRepeats(level, ruleAbove, color);
        }
        const bool endsPage = isLast && level == outermost && row + 1 < table.rowCount();
        if (!instance.sparseObjects.empty() && row > 0 && !endsPage)
            ztGridCrosstabTrailerLines(level, outermost, bottom - 1);
    }
}

// Under those objects of a level's trailer that stand in a column whose value repeats.
void GridPainter::ruleOverRepeats(int level, int32_t y, COLORREF ruleColor) {
    for (const ObjectPtr& object : instance.groups[level]->trailer.objects) {
        if (object->kind == ZtObjectKind::Crosstab) continue;
        const ColumnSpan span = clientSpanOf(instance, *object, context.rightPane);
        const auto repeatsThere = [&](const Column& column) {
            // The left edges must be equal. placeMembers gives the texts of a column the column's
            // own x, which makes them match.
            return column.span.left == span.left && column.object->suppressed;
        };
        // Rules the width of the trailer's object, which can be wider than the column it starts
        // in.
        if (std::ranges::any_of(columns, repeatsThere)) ruleUnder(span, y, ruleColor);
    }
}

// Takes a rule out of the cells of the groups that go on below it.
void GridPainter::ztGridCrosstabTrailerLines(int level, int outermost, int32_t y) {
    // Draws over the rule in the colour of the paper. With level 2 and outermost 0 it does so for
    // levels 1 and 0; if both are equal there is no outer group and nothing happens.
    for (int outer = level - 1; outer >= outermost; --outer) ruleOverRepeats(outer, y, paperColor());
}

COLORREF GridPainter::paperColor() {
    if (instance.printing || instance.printPreview) return RGB(255, 255, 255);
    // A detail band without a colour counts as transparent, and then the colour of the whole
    // report shows through.
    const uint32_t band = instance.detail.color ? attributeInt(instance, instance.detail.color) : transparentColorBit;
    return ztResolveColor(band & transparentColorBit ? instance.color : band);
}

void GridPainter::paintVerticalRules() {
    const ZtCrosstabDef* crosstab = instance.processing == Processing::Crosstab ? firstCrosstabDef(instance) : nullptr;
    // The leading columns show the row fields of the crosstab; their header is one cell over all
    // levels.
    const auto rowColumns = static_cast<int>(crosstab && crosstab->rows ? crosstab->rows->elements.size() : 0);
    const int lastLevel = static_cast<int>(instance.headers.size()) - 1;
    const auto topOf = [&](int level) {
        return headerTop + ztBandListHeightBefore(instance, instance.headers, instance.headers[level].get());
    };

    for (const Column& column : columns) {
        const int32_t x = column.span.right - 1;
        if (x >= area.right || !context.needs(instance, {x, headerTop, x + 1, bottom})) continue;
        // Compares the grid's own index, so only the real last column is ruled in full, not the
        // last one that happens to be visible. The other columns start at the lowest header level.
        const bool whole = column.index + 1 == instance.grid->visibleCount || column.index < rowColumns;
        rule({x, whole ? headerTop : topOf(lastLevel)}, {x, bottom});
        // The upper levels are ruled one by one, only where a header cell ends. With a single
        // header level this loop does nothing.
        for (int level = 0; level < lastLevel && !whole; ++level) {
            if (endsHeaderCell(column, level)) rule({x, topOf(level)}, {x, topOf(level + 1)});
        }
    }
    if (framed) rule({left, headerTop}, {left, bottom});
}

// Neighbours under one text of a crosstab's header share a cell there.
bool GridPainter::endsHeaderCell(const Column& column, int level) const {
    const auto* shown = column.object->as<ColumnObject>();
    // Compares addresses, so the column passed in must be an element of columns and not a copy.
    const bool endsPage = (instance.printing || instance.printPreview) && &column == &columns.back();
    if (level == 0 || !shown || endsPage) return true;

    const auto& objects = instance.detail.objects;
    const auto place = std::ranges::find(objects, column.object, &ObjectPtr::get);
    // The neighbour is the next object of the detail band, not the next drawn column. A distance
    // of 0 means not found and 1 means last, so there is no neighbour to compare with.
    if (objects.end() - place < 2) return false;
    if (place[1]->kind == ZtObjectKind::Compute) return true;
    const auto textOf = [&](const ColumnObject* object) {
        return object && table.hasColumn(object->column) ? crosstabHeaderText(table.columns[object->column], level)
                                                         : nullptr;
    };
    const std::string* own = textOf(shown);
    const std::string* next = textOf(place[1]->as<ColumnObject>());
    // With the texts North, North and South at a level, there is no rule after the first and one
    // after the second. A missing text on either side gives no rule.
    return own && next && *own != *next;
}

void GridPainter::paintHeaderRules() {
    ruleAcross(headerBottom - 1);
    // A single header on the screen has no rule above it.
    if (framed || instance.headers.size() > 1) ruleAcross(headerTop);
    for (size_t level = 1; level < instance.headers.size(); ++level) {
        const int32_t y = headerTop + ztBandListHeightBefore(instance, instance.headers, instance.headers[level].get());
        for (const Column& column : columns) {
            // Computed columns are ruled only at the top of level 1, so below that their header
            // stays one undivided cell.
            if (level == 1 || column.object->kind != ZtObjectKind::Compute) ruleUnder(column.span, y, color);
        }
    }
}

}  // namespace

void ztGridPaint(ZtInstance& instance, ZtPaintContext& context) {
    if (!instance.grid || !ztGridLinesVisible(instance)) return;
    if (instance.printPreview && !instance.nestedChild) ztPreviewBandRect(instance, instance.detail);
    // paintRows changes evalRow for each row, and the report has to keep the row it had before
    // painting.
    const ForRow keepRow{instance, instance.evalRow};
    GridPainter{instance, context}.paint();
}

}  // namespace zentable
