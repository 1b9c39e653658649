// What the scroll bars ask for: the view moves and the current cell stays.
#include <zentable/messages.h>

#include <algorithm>

#include "zentable/expression/evaluate.h"
#include "zentable/model/instance.h"
#include "zentable/model/saturate.h"
#include "zentable/rows/db/commands.h"
#include "zentable/rows/refresh.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/handlers.h"
#include "zentable/window/paint/layout.h"
#include "zentable/window/scroll/scroll_state.h"
#include "zentable/window/scroll/scrolling.h"
#include "zentable/window/window_state.h"

namespace zentable {

namespace {

// Without ZT_STYLE_LIVE_SCROLL, a drag in progress gets the default distance of 0, and only the
// final thumb position counts.
bool followsThumb(const ZtInstance& instance, int request) {
    return request == SB_THUMBPOSITION || (request == SB_THUMBTRACK && (instance.style & ZT_STYLE_LIVE_SCROLL) != 0);
}

// `thumb` is in ten-thousandths of the range plus the page. With thumb 5000, maximum 900, extent
// 100 and position 200 the result is 500 - 200 = 300. It is not yet limited to the range;
// withinRange does that.
int32_t distanceToThumb(int32_t thumb, int32_t position, int32_t maximum, int32_t extent) {
    return saturatedInt(thumb * 0.0001 * (static_cast<double>(maximum) + extent) - position);
}

// Cuts a distance so that the position stays between 0 and `maximum`: from 950 with a maximum of
// 1000, 100 becomes 50. A position already beyond the maximum gives a negative answer even for a
// distance of 0.
int32_t withinRange(int64_t distance, int32_t position, int32_t maximum) {
    return static_cast<int32_t>(std::clamp<int64_t>(position + distance, 0, std::max(maximum, 0)) - position);
}

bool movesRowByRow(const ZtInstance& instance) {
    return hasOwnRowHeights(instance) && !instance.tallRowMode && instance.groups.empty() && !instance.printPreview;
}

// The row to put at the top for a line up or down, passing over rows of no height.
std::optional<int32_t> adjacentShownRow(const ZtTable& table, bool down) {
    // A firstVisibleRow of -1 plus one is row 0, which may exist, so that case needs its own test.
    int32_t row = table.firstVisibleRow + (down ? 1 : -1);
    if (!table.primary().has(row) || table.firstVisibleRow < 0) return std::nullopt;
    // Equal tops mean that the upper row of the pair has no height. With tops 0, 20, 20, 40, 60
    // and row 1 at the top, a line down passes row 2, which would not move the view, and stops at
    // row 3.
    if (down) {
        while (row + 1 < table.rowCount() && table.rowTop(row) == table.rowTop(row - 1)) ++row;
    } else {
        while (row > 0 && table.rowTop(row) == table.rowTop(row + 1)) --row;
    }
    return row;
}

// Where rows differ in height, the row that a request puts at the top; none when it leads nowhere.
std::optional<int32_t> requestedTopRow(const ZtInstance& instance, int request, int32_t thumb) {
    const ZtTable& table = *instance.table;
    switch (request) {
    case SB_LINEUP: return adjacentShownRow(table, false);
    case SB_LINEDOWN: return adjacentShownRow(table, true);
    case SB_PAGEUP: return rowOnePageUp(instance);
    case SB_PAGEDOWN: return std::min(table.lastVisibleRow + 1, table.rowCount() - 1);
    // Here the thumb counts rows, not pixels: 5000 among 40 rows names row 20.
    default: return saturatedInt(thumb * 0.0001 * table.rowCount());
    }
}

int64_t verticalDistance(ZtInstance& instance, int request, int32_t argument, int32_t extent) {
    const ZtTable& table = *instance.table;
    const ScrollState& state = instance.scroll.get();
    const int32_t y = verticalPosition(instance);
    const bool byLine = request == SB_LINEUP || request == SB_LINEDOWN;
    const bool byPage = request == SB_PAGEUP || request == SB_PAGEDOWN;
    const bool byThumb = followsThumb(instance, request);

    // Where row heights were set, only line requests go from row to row, and pages and the thumb
    // move by pixels. Otherwise movesRowByRow decides for all three.
    const bool byRow = instance.rowHeightsSet ? byLine && !instance.printPreview
                                              : movesRowByRow(instance) && (byLine || byPage || byThumb);
    if (byRow) {
        const std::optional<int32_t> row = requestedTopRow(instance, request, argument);
        return row && table.primary().has(*row) ? table.rowTop(*row) - instance.view.scrollY : 0;
    }
    if (byLine) return request == SB_LINEUP ? -state.lineStepY : state.lineStepY;
    // A page is at least one line, so a detail area lower than a line still moves the view.
    if (byPage) return std::max(state.lineStepY, instance.view.detailAreaHeight) * (request == SB_PAGEUP ? -1 : 1);
    if (byThumb) return distanceToThumb(argument, y, state.maxY, extent);
    switch (request) {
    case SB_TOP: return -y;
    case SB_BOTTOM: return state.maxY - y;
    case ZT_SB_SETPOS: return int64_t{argument} - y;
    default: return 0;
    }
}

int32_t horizontalDistance(ZtInstance& instance, bool pane, int request, int32_t argument, int32_t extent) {
    const ScrollState& state = instance.scroll.get();
    const int32_t x = instance.view.scrollX[pane];
    if (followsThumb(instance, request)) return distanceToThumb(argument, x, state.maxX[pane], extent);
    switch (request) {
    case SB_LINELEFT: return -lineStepX;
    case SB_LINERIGHT: return lineStepX;
    case SB_PAGELEFT: return -state.paneWidth[pane];
    case SB_PAGERIGHT: return state.paneWidth[pane];
    case ZT_SB_SETPOS: return saturate<int32_t>(int64_t{argument} - x);
    default: return 0;
    }
}

}  // namespace

// Adds up heights from the row above the first visible one until they exceed the detail area; the
// row below the one that no longer fits is the answer. With row 10 first, rows of 30 and an area
// of 100, rows 9 to 7 take 90 and row 6 makes 120, so the answer is 7.
int32_t rowOnePageUp(const ZtInstance& instance) {
    const ZtTable& table = *instance.table;
    int64_t height = 0;
    for (int32_t row = std::min(table.firstVisibleRow, table.rowCount()) - 1; row >= 1; --row) {
        height += table.laidOutHeight(row);
        if (height > instance.view.detailAreaHeight) return std::min(row + 1, table.rowCount() - 1);
    }
    return 0;
}

void scrollHorizontally(ZtInstance& instance, bool rightPane, int request, int32_t position) {
    if (instance.printing) return;
    const ScrollState& state = instance.scroll.get();
    const ScrollBar bar = horizontalBar(instance, rightPane);
    const int32_t extent = bar.hasPage() ? state.paneWidth[rightPane] : 0;
    int32_t& x = instance.view.scrollX[rightPane];

    int32_t distance = horizontalDistance(instance, rightPane, request, position, extent);
    if (isGridLike(instance) && !instance.printPreview)
        distance = ztGridScrollSnap(instance, request, rightPane, distance);
    if (withinRange(distance, x, state.maxX[rightPane]) == 0) return;

    // Finishes pending painting before pixels are moved. `x` refers to the view itself, so the
    // distance is limited again from the position and maximum as they are after the paint.
    updateWindow(instance);
    distance = withinRange(distance, x, state.maxX[rightPane]);
    x += distance;
    bar.moveThumb(x, state.maxX[rightPane], extent);
    ztScrollContents(instance, {x, 0}, {-distance, 0}, rightPane, {});
}

void scrollVertically(ZtInstance& instance, int request, int32_t position) {
    if (instance.printing) return;
    const ZtTable& table = *instance.table;
    const ScrollState& state = instance.scroll.get();
    const ScrollBar bar = verticalBar(instance);
    const int32_t extent = bar.hasPage() ? instance.view.detailAreaHeight : 0;
    const bool overRows = !instance.printPreview && !instance.tallRowMode;

    // Comes before the distance is measured, because SB_BOTTOM aims at maxY as it stands then.
    if (overRows && table.retrieveOpen && request == SB_BOTTOM) ztRetrieveAsNeeded(instance, true);
    int64_t distance = verticalDistance(instance, request, position, extent);
    // Keeps the view on whole lines, rounding towards zero: with a step of 20, 47 becomes 40 and
    // -47 becomes -40.
    if (overRows && !movesRowByRow(instance) && state.lineStepY != 0) distance -= distance % state.lineStepY;
    // A move that would reach the end asks for more rows first; the range checks below then use
    // the maxY that results.
    if (overRows && table.retrieveOpen && distance > 0 && instance.view.scrollY + distance >= state.maxY) {
        continueOpenRetrieve(instance);
    }
    if (withinRange(distance, verticalPosition(instance), state.maxY) == 0) return;

    updateWindow(instance);
    // Taken before `y` changes, since ztScrollContents works out the visible rows anew and needs
    // the old ones to tell which rows came into view.
    const RowRange oldRows{table.firstVisibleRow, table.lastVisibleRow};
    int32_t& y = verticalPosition(instance);
    const int32_t shift = withinRange(distance, y, state.maxY);
    y += shift;
    bar.moveThumb(y, state.maxY, extent);
    ztScrollContents(instance, {0, y}, {0, -shift}, false, oldRows);
}

// The move is still cut to the scroll range and, over rows of one height, to whole lines, so the
// view can end short of `y`.
void scrollToPosition(ZtInstance& instance, int32_t y) { scrollVertically(instance, ZT_SB_SETPOS, y); }

LRESULT onHScroll(ZtInstance& instance, HWND bar, WPARAM request) {
    // The null test matters when there is no right bar: two null handles would compare equal.
    const bool rightPane = bar && bar == instance.windowState->hScrollRight;
    scrollHorizontally(instance, rightPane, LOWORD(request), static_cast<int16_t>(HIWORD(request)));
    return 0;
}

LRESULT onVScroll(ZtInstance& instance, HWND bar, WPARAM request) {
    // A request for a position has it where the bar's handle would be.
    const bool positioned = LOWORD(request) == ZT_SB_SETPOS;
    const auto position = static_cast<int32_t>(reinterpret_cast<LPARAM>(bar));
    scrollVertically(instance, LOWORD(request), positioned ? position : static_cast<int16_t>(HIWORD(request)));
    return 0;
}

}  // namespace zentable
