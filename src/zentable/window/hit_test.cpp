/*
 * Finds what stands under a client point. ztHitTest takes the band from the point's y and then
 * looks for the topmost visible object in the foreground, in that band and in the background, in
 * this order. Rows and group bands are stacked in the detail band's document pixels and converted
 * to client pixels for each comparison. ztHitTestCell and ztHitTestRow go another way: they find
 * the row that spans y and then test item rectangles in it. These are not pure queries: ztHitTest
 * leaves instance.evalRow at the row it hit, and ztHitTestRow and ztFindLayerObjectAt write
 * instance.clickedRow.
 */
#include "zentable/window/hit_test.h"

#include <algorithm>
#include <cstdlib>
#include <ranges>

#include "zentable/model/object_walk.h"
#include "zentable/model/units.h"
#include "zentable/nested/placement.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/current_cell.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/layout.h"
#include "zentable/window/paint/sliding.h"
#include "zentable/window/print/preview.h"
#include "zentable/window/scroll/scroll_state.h"

namespace zentable {

namespace {

bool scrollsWithRows(const ZtBand& band) { return band.group || band.scrollsVertically; }

// The bands that scroll with the rows have the detail band's coordinates.
const ZtBand& frameOf(const ZtInstance& instance, const ZtBand& band) {
    return scrollsWithRows(band) ? instance.detail : band;
}

int32_t clientY(const ZtInstance& instance, int32_t y) { return ztDocToClientY(instance, instance.detail, y, true); }

// Guards the walks over visible rows: false for an empty table, and when the visible range does
// not fit the row count, such as a last visible row of 10 among 10 rows.
bool showsRows(const ZtTable& table) {
    return table.firstVisibleRow >= 0 && table.firstVisibleRow <= table.lastVisibleRow &&
           table.lastVisibleRow < table.rowCount();
}

// Walks down a stack of bands until one reaches a client y.
class BandStack {
public:
    // `start` is in document pixels, `wanted` in client pixels.
    BandStack(ZtInstance& report, int32_t start, int32_t wanted) : instance{report}, top{start}, y{wanted} {}

    // Notes the band before testing it, so `hit` counts only after a true answer. Only the lower
    // edge is compared, as the bands above have already been passed. From 100 with heights 20 and
    // 30, a y at document 125 passes the first band and hits the second, whose bandTop is 120.
    bool reaches(ZtBand& band, int32_t row) {
        hit = {.band = &band, .row = row, .bandTop = top};
        top += bandHeight(instance, band);
        return y <= clientY(instance, top);
    }
    bool headersReach(int level, int32_t row) {
        // From the given level inwards, the order in which headers stand. A negative level has no
        // headers.
        for (; level >= 0 && level < std::ssize(instance.groups); ++level) {
            if (reaches(instance.groups[level]->header, row)) return true;
        }
        return false;
    }
    bool trailersReach(int outermost, int32_t row) {
        // From the innermost group outwards. std::ssize is signed, so the level can fall to -1 and
        // end the loop when `outermost` is 0.
        for (auto level = std::ssize(instance.groups) - 1; outermost >= 0 && level >= outermost; --level) {
            if (reaches(instance.groups[level]->trailer, row)) return true;
        }
        return false;
    }

    ZtHit hit;

private:
    ZtInstance& instance;
    int32_t top;
    const int32_t y;
};

ZtHit bandBelowRow(ZtInstance& instance, int32_t row, int32_t y) {
    const ZtTable& table = *instance.table;
    BandStack stack{instance, table.rowTop(row) + rowHeight(instance, row), y};
    const ZtGroupBreak* closing = table.view(row).groupBreak();
    // The next row's group break matters only if that row is visible too.
    const ZtGroupBreak* opening = row < table.lastVisibleRow ? table.view(row + 1).groupBreak() : nullptr;
    // The order is that of the screen: trailers that close after this row, then headers of the
    // next row, which are reported with row + 1, then the summary after the last row. Each failed
    // try has moved the stack's top down for the next.
    if (closing && stack.trailersReach(closing->closes, row)) return stack.hit;
    if (opening && stack.headersReach(opening->opens, row + 1)) return stack.hit;
    return row + 1 == table.rowCount() && stack.reaches(instance.summary, row) ? stack.hit : ZtHit{};
}

// A row's bottom pixel line is its own, not that of the row below.
ZtHit bandInDetailArea(ZtInstance& instance, int32_t y) {
    const ZtTable& table = *instance.table;
    if (!showsRows(table)) return {};
    const int32_t first = table.firstVisibleRow;
    if (y < clientY(instance, table.rowTop(first))) {
        // The space right above the first visible row holds the headers of all groups, outermost
        // on top, so the stack starts their whole height higher.
        BandStack stack{instance, table.rowTop(first) - ztUnitsToPixelsY(instance, instance.groupHeaderHeight), y};
        return stack.headersReach(0, first) ? stack.hit : ZtHit{};
    }
    // Walks up from the last visible row past rows whose top is at or below y. With tops at 100
    // and 120, y 120 still belongs to the upper row. The walk ends at the first visible row at the
    // latest.
    int32_t row = table.lastVisibleRow;
    while (row > first && clientY(instance, table.rowTop(row)) >= y) --row;
    const int32_t bottom = clientY(instance, table.rowTop(row) + rowHeight(instance, row));
    if (y > bottom) return bandBelowRow(instance, row, y);
    // The edge is a strip inside the row's bottom: with a bottom of 120 and a frame of 4, y 116 to
    // 120. Points further down were answered above.
    const bool onEdge = instance.rowResize != 0 && y >= bottom - GetSystemMetrics(SM_CYFRAME);
    return {.band = &instance.detail, .row = row, .bandTop = table.rowTop(row), .onRowEdge = onEdge};
}

ZtHit bandAt(ZtInstance& instance, POINT point) {
    const Viewport& view = instance.view;
    int32_t bottom = 0;
    // Holds the footer's lower edge, in spite of its name; the footer's height is subtracted
    // below. In a client height of 400, a footer of 30 takes y from 371 on.
    int32_t footerTop = view.clientHeight;
    if (instance.printPreview) {
        forEachBand(instance, [&](ZtBand& band) {
            if (!band.group && &band != &instance.summary) ztPreviewBandRect(instance, band);
        });
        bottom = view.paintOrigin.y - view.verticalAdjustment;
        footerTop = instance.preview->height - instance.printState->bottomMargin - view.verticalAdjustment;
    }
    for (const auto& header : instance.headers) {
        bottom += bandHeight(instance, *header);
        if (point.y <= bottom) return {.band = header.get(), .row = instance.table->firstVisibleRow};
    }
    // Comes after the headers, so a point that is level with a header gets it even when x is
    // outside the client area.
    if (point.x < 0 || point.y < 0 || point.x > view.clientWidth || point.y > view.clientHeight) return {};
    if (point.y > footerTop - bandHeight(instance, instance.footer)) {
        return {.band = &instance.footer, .row = instance.table->lastVisibleRow};
    }
    return bandInDetailArea(instance, point.y);
}

void widenThinSide(LONG& low, LONG& high) {
    constexpr int thin = 8;
    // Gives thin boxes something to hit: 10 to 10 becomes 5 to 15, and 10 to 14 becomes 6 to 18.
    // From a width of 8 on nothing changes.
    const int margin = low == high ? 1 + thin / 2 : high - low < thin ? thin / 2 : 0;
    if (margin != 0) low = std::max<LONG>(low - margin, 0);
    high += margin;
}

bool isNearLine(const RECT& ends, POINT point) {
    constexpr int reach = 8;
    // The line may run in any direction, so its ends are sorted for the box. `ends` itself keeps
    // the direction, which the slope below needs.
    RECT box{std::min(ends.left, ends.right), std::min(ends.top, ends.bottom), std::max(ends.left, ends.right),
             std::max(ends.top, ends.bottom)};
    widenThinSide(box.left, box.right);
    widenThinSide(box.top, box.bottom);
    if (!PtInRect(&box, point)) return false;

    // A difference of 0 becomes 1, as both are divisors. dy is taken upwards, so its sign is the
    // opposite of dx's convention.
    const int64_t dx = ends.right == ends.left ? 1 : ends.right - ends.left;
    const int64_t dy = ends.top == ends.bottom ? 1 : ends.top - ends.bottom;
    const int64_t across = ends.left - point.x;
    const int64_t down = ends.top - point.y;
    // The horizontal and the vertical distance to the line; either may be the small one, depending
    // on the slope. For a line from (0, 0) to (100, 50) and the point (40, 24) they are 8 and -4,
    // which is a hit.
    return std::abs(down * dx / dy + across) <= reach || std::abs(across * dy / dx + down) <= reach;
}

// Tests the objects of one band against a point.
class ObjectProbe {
public:
    ObjectProbe(ZtInstance& report, POINT at)
        : instance{report}, scratch{report}, point{at}, rightPane{isInRightPane(report, at.x)} {}

    ZtObject* topmost(const ZtBand* band, int32_t top, int32_t row) {
        if (!band) return nullptr;
        const GeometryPass pass{instance};
        for (const ObjectPtr& object : band->objects | std::views::reverse) {
            // An object with a row offset is judged at its own row, and skipped below if the table
            // has no such row. With 11 rows, an offset of 2 from row 9 leads to row 11, which does
            // not exist.
            const ForRow scope{instance, row + rowOffsetOf(*object)};
            if (object->kind == ZtObjectKind::Crosstab || !isVisible(instance, *object)) continue;
            if (rowOffsetOf(*object) != 0 && !instance.table->primary().has(instance.evalRow)) continue;
            if (contains(*object, top, row)) return object.get();
        }
        return nullptr;
    }

private:
    RECT inClient(const ZtObject& object, RECT box, int32_t top) const {
        OffsetRect(&box, 0, top);
        return toClientRect(instance, frameOf(instance, *object.band), rightPane, box);
    }

    bool contains(ZtObject& object, int32_t top, int32_t row) {
        if (const auto* line = object.as<LineObject>()) {
            const RECT ends{attributeInt(instance, line->x1), attributeInt(instance, line->y1),
                            attributeInt(instance, line->x2), attributeInt(instance, line->y2)};
            return isNearLine(inClient(object, ends, top), point);
        }
        if (object.sizeToDisplay) return true;

        auto* nested = object.as<ReportObject>();
        RECT box = objectRawRect(instance, object);
        // Sliding is applied as the difference between the slid and the raw position, while the
        // box is still in document coordinates. Nested reports are tested where they are placed.
        if (!nested && object.slideLeft) OffsetRect(&box, ztSlideLeftX(instance, object, scratch, row) - box.left, 0);
        if (!nested && slidesUp(object)) OffsetRect(&box, 0, ztSlideUpY(instance, object, scratch, row) - box.top);
        box = inClient(object, box, top);

        // A resizeable object can also be hit on its frame, just outside its box.
        const SIZE frame =
            object.resizeable ? SIZE{GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)} : SIZE{};
        const auto reachesDownTo = [&](LONG bottom) {
            const RECT area = inflated({box.left, box.top, box.right, bottom}, frame.cx, frame.cy);
            return PtInRect(&area, point) != 0;
        };
        if (!object.autoHeight) return reachesDownTo(box.bottom);
        // Measuring the height is the costly part, so a point that is above or beside the box is
        // ruled out first with a very low bottom.
        if (!reachesDownTo(INT16_MAX)) return false;
        if (!nested) return reachesDownTo(box.top + ztObjectAutoHeight(instance, object, scratch, instance.evalRow));
        // A nested report is as high as its occurrence at this row; without one it is not hit.
        const std::optional<SIZE> child = nestedOccurrenceSize(instance, *nested, row);
        return child && reachesDownTo(box.top + child->cy);
    }

    ZtInstance& instance;
    ScratchContext scratch;
    const POINT point;
    const bool rightPane;
};

// The first visible row that spans a client y, both its edges included.
std::optional<int32_t> rowSpanning(const ZtInstance& instance, int32_t y) {
    const ZtTable& table = *instance.table;
    if (!showsRows(table)) return std::nullopt;
    for (int32_t row = table.firstVisibleRow; row <= table.lastVisibleRow; ++row) {
        const int32_t top = clientY(instance, table.rowTop(row));
        // On an edge that two rows share, the upper one wins, as in bandInDetailArea.
        if (y >= top && y <= int64_t{top} + rowHeight(instance, row)) return row;
    }
    return std::nullopt;
}

// The topmost visible column or table blob at a point of a row.
template <class T>
T* itemAt(ZtInstance& instance, int32_t row, POINT point) {
    const bool rightPane = isInRightPane(instance, point.x);
    return ztFindObjectReverse<T>(instance, [&](T& object) {
        // Leaves the detail band and the bands that do not scroll; group bands are passed over.
        if (object.band != &instance.detail && scrollsWithRows(*object.band)) return false;
        const ForRow scope{instance, row + rowOffsetOf(object)};
        if (!instance.table->primary().has(instance.evalRow)) return false;
        const std::optional<RECT> box = ztItemRect(instance, row, &object, rightPane);
        return box && PtInRect(&*box, point) && isVisible(instance, object);
    });
}

}  // namespace

ZtHit ztHitTest(ZtInstance& instance, POINT point) {
    ZtHit hit = bandAt(instance, point);
    instance.evalRow = hit.row;
    // The first row of the detail line, from which row offsets count: with 3 rows per detail, row
    // 7 gives 6. max avoids a division by zero.
    const int32_t line =
        hit.band == &instance.detail ? hit.row - hit.row % std::max(instance.rowsPerDetail, 1) : hit.row;

    ObjectProbe probe{instance, point};
    hit.object = probe.topmost(instance.foreground.get(), 0, hit.row);
    if (!hit.object) hit.object = probe.topmost(hit.band, hit.bandTop, line);
    if (!hit.object) hit.object = probe.topmost(instance.background.get(), 0, hit.row);
    if (!hit.object) return hit;

    // An object wins over the row's edge, so a press on it does not count as one on the edge.
    hit.onRowEdge = false;
    // An object of the foreground or background brings its own band, and those were probed from a
    // top of 0.
    if (std::exchange(hit.band, hit.object->band) != hit.object->band) hit.bandTop = 0;
    if (hit.band == &instance.detail && hit.object->kind == ZtObjectKind::Column)
        hit.row = line + rowOffsetOf(*hit.object);
    return hit;
}

// The hit must have an object. The box is the raw one, without sliding or automatic height.
RECT hitObjectRect(ZtInstance& instance, const ZtHit& hit, bool rightPane) {
    if (hit.object->sizeToDisplay) return clientArea(instance);
    const ForRow scope{instance, hit.row};
    RECT box = objectRawRect(instance, *hit.object);
    OffsetRect(&box, 0, hit.bandTop);
    return toClientRect(instance, frameOf(instance, *hit.band), rightPane, box);
}

// Answers a visible row even for a point on none: the first for the headers, the last for the
// footer and for gaps. An empty table gives -1.
int32_t ztRowFromY(ZtInstance& instance, int32_t y) {
    const ZtTable& table = *instance.table;
    if (table.rowCount() == 0) return -1;
    if (y <= ztBandListHeight(instance, instance.headers)) return table.firstVisibleRow;
    if (y > instance.view.clientHeight - bandHeight(instance, instance.footer)) return table.lastVisibleRow;
    const ZtHit hit = bandInDetailArea(instance, y);
    return hit.band ? hit.row : table.lastVisibleRow;
}

std::optional<Cell> ztHitTestCell(ZtInstance& instance, POINT point) {
    const ZtTable& table = *instance.table;
    const std::optional<int32_t> row =
        point.y < instance.detail.rect.top ? std::nullopt : rowSpanning(instance, point.y);
    if (!row) return std::nullopt;

    const ColumnObject* column = itemAt<ColumnObject>(instance, *row, point);
    if (const ZtObject* inGrid = !column && instance.grid ? ztGridColumnAt(instance, *row, point) : nullptr) {
        column = inGrid->as<ColumnObject>();
    }
    // A column outside the tab order gets the list's size as its tab, and the tabStops test then
    // refuses it. The cell's row is the row that was hit, without the column's offset.
    const Cell cell{*row, static_cast<int>(std::ranges::find(table.tabOrder, column) - table.tabOrder.begin())};
    if (!column || cell.tab >= table.tabStops || !table.primary().has(*row + column->rowOffset)) return std::nullopt;

    const ForRow scope{instance, *row + column->rowOffset};
    // A protected column is answered only when it is the current cell already.
    return isProtected(instance, *column) && cell != currentCell(table) ? std::nullopt : std::optional{cell};
}

void ztHitTestRow(ZtInstance& instance, POINT point) {
    // Reset first, so that a miss leaves nothing of the previous click.
    instance.clickedRow = 0;
    instance.clickedObject = nullptr;
    const std::optional<int32_t> row = rowSpanning(instance, point.y);
    if (!row) return;
    instance.clickedObject = itemAt<ZtObject>(instance, *row, point);
    // Counts from 1, since 0 stands for no row: row 4 and an offset of 2 give 7.
    instance.clickedRow = *row + 1 + (instance.clickedObject ? rowOffsetOf(*instance.clickedObject) : 0);
}

OleObject* ztFindLayerObjectAt(ZtInstance& instance, POINT point) {
    instance.clickedRow = 0;
    return ztFindObjectReverse<OleObject>(instance, [&](OleObject& object) {
        const bool inLayer = object.band->kind == BandKind::Foreground || object.band->kind == BandKind::Background;
        if (!inLayer || object.range != 0 || object.activation == 0) return false;
        const RECT box = object.sizeToDisplay ? clientArea(instance) : ztObjectAttrRect(instance, object);
        return PtInRect(&box, point) != 0;
    });
}

}  // namespace zentable
