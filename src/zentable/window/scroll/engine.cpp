// Moving the current cell: where a request leads, which cell there can be edited, and how far the view must follow.
#include <windowsx.h>
#include <zentable/messages.h>

#include <algorithm>
#include <unordered_set>

#include "zentable/editing/editor.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/rows/db/commands.h"
#include "zentable/rows/refresh.h"
#include "zentable/window/bands.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/current_cell.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/layout.h"
#include "zentable/window/paint/sliding.h"
#include "zentable/window/print/preview.h"
#include "zentable/window/scroll/scroll_state.h"

namespace zentable {

namespace {

// Carries out one request. aim() and skipIneligibleCells() only change the proposed `row` and
// `tab`, moveView() changes the scroll positions, and arrive() at last makes the proposal the
// current cell. Until then the table's currentRow and currentTab still name the old cell, which
// stays() and the accepting of text rely on.
class CellMove {
public:
    CellMove(ZtInstance& report, ZtScrollCode request, int32_t requestArgument)
        : instance{report},
          table{*report.table},
          view{report.view},
          state{report.scroll.get()},
          code{request},
          argument{requestArgument},
          perLine{std::max(report.rowsPerDetail, 1)},
          row{table.currentRow},
          tab{table.tabOrder.empty() ? -1 : table.currentTab} {}

    // True when the move ran into the edge of the report.
    bool run();

private:
    // Where the request leads. `aim` is false when it names no tab stop.
    bool aim();
    void aimAtPriorColumn();
    void aimAtNextColumn();
    void aimAtLastRow();
    void aimAtPriorPage();
    void aimAtNextPage();
    void aimAtRow();
    bool aimAtColumn();
    // Takes 64 bits so that a row plus perLine cannot overflow.
    bool fetched(int64_t wanted);

    // The answer of the request when there is no cell to go to.
    std::optional<bool> skipIneligibleCells();
    bool isEligible() { return isCellEditable(instance, *target(), itemRow()); }

    // How far the view follows.
    RECT targetBox();
    int32_t distanceInTallRow(const RECT& box) const;
    int32_t distanceToRow() const;
    int32_t distanceForNextRow() const;
    int32_t distanceSideways(const RECT& box) const;
    POINT moveView(const RECT& box);
    void arrive();

    // Null for a `tab` outside the tab stops. The aiming methods may therefore leave -1 or an
    // index past the end to say that there is no column.
    ColumnObject* target() const { return tab >= 0 && tab < table.tabStops ? table.tabOrder[tab] : nullptr; }
    // With several rows to a line, `row` is the first of the line and the column adds its own
    // offset: row 6 and offset 2 give row 8. Data and eligibility are looked up by this row,
    // positions by `row`.
    int32_t itemRow() const { return row + (target() ? target()->rowOffset : 0); }
    int32_t yOf(int32_t index) const { return table.rowTop(index); }
    int lastStop() const { return table.tabStops - 1; }
    bool hasColumn() const { return table.currentTab >= 0; }
    bool stays() const { return row == table.currentRow && tab == table.currentTab; }
    bool pagesByRows() const { return hasOwnRowHeights(instance) && instance.groups.empty(); }
    int32_t page() const { return instance.tallRowMode ? detailHeight(instance) : view.detailAreaHeight; }

    ZtInstance& instance;
    ZtTable& table;
    Viewport& view;
    ScrollState& state;
    const ZtScrollCode code;
    const int32_t argument;
    const int32_t perLine;

    int32_t row;
    int tab;
    // The vertical distance that a page request or a tall row has settled already; 0 leaves the
    // choice to distanceToRow().
    int32_t dy = 0;
    // Set when the request meets an edge. It becomes the answer of run(), unless an earlier return
    // or skipIneligibleCells() gives another.
    bool blocked = false;
};

// The order matters: text is accepted before the cell is left, pending painting is done before
// pixels move, and the current cell changes only after the view has moved.
bool CellMove::run() {
    if (!aim()) return false;
    if (!target()) tab = -1;

    const ColumnObject* aimedAt = target();
    // A blocked move also has its text accepted, though the cell stays the same. If that fails,
    // the focus goes back to the editor and nothing moves.
    if ((blocked || !stays()) && table.currentRow >= 0 && !ztAcceptText(instance)) {
        SetFocus(editorWindow(instance) ? editorWindow(instance) : instance.window);
        throwIfGone(instance);
        return false;
    }
    updateWindow(instance);
    // The host may have changed the tab order meanwhile.
    if (aimedAt && target() != aimedAt) {
        // Looks for the same column object at its new index. If it is no longer a tab stop, the
        // whole request starts again from the current cell.
        tab = static_cast<int>(std::ranges::find(table.tabOrder, aimedAt) - table.tabOrder.begin());
        if (!target()) return ztScroll(instance, code, argument);
    }
    // The row methods may leave a row before the first or behind the last, and such a proposal
    // ends here.
    if (row < 0 || !table.primary().has(itemRow())) return blocked;
    if (const std::optional<bool> answer = skipIneligibleCells()) return *answer;

    // Set before targetBox(), so that what is evaluated for positions and sizes belongs to the
    // target row.
    instance.evalRow = itemRow();
    const RowRange oldRows{table.firstVisibleRow, table.lastVisibleRow};
    const POINT distance = moveView(targetBox());
    if (distance.x == 0 && distance.y == 0) {
        if (!stays()) arrive();
        return blocked;
    }
    RECT editor{};
    // The editor's place is noted in client coordinates before arrive() can change it, and is
    // invalidated afterwards.
    if (const HWND window = hasColumn() ? editorWindow(instance) : nullptr; window && GetWindowRect(window, &editor)) {
        MapWindowRect(nullptr, instance.window, &editor);
    }
    const bool pane = instance.rightPaneActive;
    // The page is painted before the host hears of the scroll, and the current cell changes after that; so the
    // marks of the new current cell and row take a small paint of their own.
    ztScrollContents(instance, {view.scrollX[pane], view.scrollY}, {-distance.x, -distance.y}, pane, oldRows);
    // Runs after the scroll, whose events therefore still find the old cell current.
    arrive();
    invalidateRect(instance, editor);
    updateWindow(instance);
    return blocked;
}

void CellMove::arrive() {
    if (hasColumn()) {
        ztGotoCell(instance, row, tab);
    } else if (row != table.currentRow && table.primary().has(row)) {
        ztChangeCurrentRow(instance, row, table.currentRow);
    }
}

bool CellMove::aim() {
    switch (code) {
    case ZT_SCROLL_PRIORROW: blocked = (row -= perLine) < 0; break;
    case ZT_SCROLL_NEXTROW: blocked = !fetched(row += perLine); break;
    case ZT_SCROLL_PRIORCOLUMN: aimAtPriorColumn(); break;
    case ZT_SCROLL_NEXTCOLUMN: aimAtNextColumn(); break;
    case ZT_SCROLL_FIRSTCOLUMN: tab = 0; break;
    // If there are no tab stops, run() turns this 0 back into -1 and the move goes by row alone.
    case ZT_SCROLL_FIRSTROW: row = tab = 0; break;
    case ZT_SCROLL_LASTCOLUMN: tab = lastStop(); break;
    case ZT_SCROLL_LASTROW: aimAtLastRow(); break;
    case ZT_SCROLL_PRIORPAGE: aimAtPriorPage(); break;
    case ZT_SCROLL_NEXTPAGE: aimAtNextPage(); break;
    case ZT_SCROLL_TOROW: aimAtRow(); break;
    case ZT_SCROLL_TOCOLUMN: return aimAtColumn();
    }
    return true;
}

// Whether a row exists, after one more block of an open retrieve if need be.
bool CellMove::fetched(int64_t wanted) {
    if (wanted >= table.rowCount() && table.retrieveOpen) continueOpenRetrieve(instance);
    return wanted < table.rowCount();
}

// From the first stop it goes to the last stop of the line above. In tall row mode it does not
// leave the row, so the first stop is an edge there.
void CellMove::aimAtPriorColumn() {
    if (tab > 0) {
        --tab;
    } else if (tab < 0 || instance.tallRowMode || row < perLine) {
        blocked = true;
    } else {
        row -= perLine;
        tab = lastStop();
    }
}

void CellMove::aimAtNextColumn() {
    if (tab > lastStop()) return;
    if (tab >= 0 && tab < lastStop()) {
        ++tab;
        // In a last line that is not full, the next column may belong to a row that does not
        // exist: with 7 rows, 3 to a line, row 6 and offset 1 ask for row 7.
        blocked = !table.primary().has(itemRow());
    } else if (tab < 0 || instance.tallRowMode || !fetched(int64_t{row} + perLine)) {
        blocked = true;
    } else {
        row += perLine;
        tab = 0;
    }
}

void CellMove::aimAtLastRow() {
    row = table.rowCount() - 1;
    tab = lastStop();
    if (!target()) return;
    // Goes back to the start of the line: of 8 rows, 3 to a line, the last is 7 and its line
    // starts at 6. The last stop, with offset 2, would then need row 8, so the loop below steps
    // back to a column whose row exists.
    row -= row % perLine;
    while (tab > 0 && !table.primary().has(itemRow())) --tab;
}

void CellMove::aimAtPriorPage() {
    if (pagesByRows()) {
        row = rowOnePageUp(instance);
        dy = yOf(row) - view.scrollY;
    } else {
        row = std::min(ztRowAtPosition(instance, view.scrollY - page()), table.rowCount() - 1);
        // Limited by what lies above: at position 150 with a page of 400 the view moves by -150.
        dy = -std::min(view.scrollY, page());
    }
}

void CellMove::aimAtNextPage() {
    const int32_t height = detailHeight(instance);
    // An estimate with one row to spare: a page of 400 and a height of 60 give 7 rows. Being
    // within two such pages of the end fetches one block, or two if the retrieve stays open.
    const int64_t rowsPerPage = height == 0 ? 1 : int64_t{page() / height} * perLine + 1;
    if (table.retrieveOpen && row + 2 * rowsPerPage >= table.rowCount()) {
        continueOpenRetrieve(instance);
        if (table.retrieveOpen) continueOpenRetrieve(instance);
    }
    if (pagesByRows() && table.rowCount() != 0) {
        row = std::min(table.lastVisibleRow + 1, table.rowCount() - 1);
        dy = yOf(row) - view.scrollY;
        return;
    }
    row = ztRowAtPosition(instance, saturate<int32_t>(int64_t{view.scrollY} + page()));
    dy = page();
    if (fetched(row)) return;
    // With no full page left, the last row becomes the target, and a `dy` of 0 lets
    // distanceToRow() find the way there.
    row = std::max(table.rowCount() - 1, 0);
    if (target()) row -= row % perLine;
    dy = 0;
}

void CellMove::aimAtRow() {
    // The argument counts from 1; 0 and negative numbers lead to the first row.
    row = std::max(argument, 1) - 1;
    // Ends as well when a block brings no new rows, as the loop would otherwise go on for as long
    // as the retrieve is open.
    for (int32_t before = -1; row >= table.rowCount() && table.retrieveOpen && before != table.rowCount();) {
        before = table.rowCount();
        continueOpenRetrieve(instance);
    }
    row = std::min(row, table.rowCount() - 1);
    if (instance.tallRowMode && row >= 0) dy = yOf(row) - view.scrollY;
    // The tab is looked up with the exact row, before that is cut to the start of its line. With 3
    // rows to a line, row 8 becomes 6, and only the tab can still tell which of the three was
    // meant.
    if (const ColumnObject* current = perLine > 1 && row >= 0 ? currentColumnObject(table) : nullptr) {
        if (const std::optional<Cell> cell = ztNupFromRow(instance, {row, current->column})) tab = cell->tab;
        row -= row % perLine;
    }
}

// A column that is not found gives the index past the end, hence no target. A false answer ends
// run() before any text is accepted.
bool CellMove::aimAtColumn() {
    tab = static_cast<int>(std::ranges::find(table.tabOrder, argument, &ColumnObject::column) - table.tabOrder.begin());
    return target() && target()->tabSequence != noTabStop;
}

// An empty result means that `row` and `tab` now name a cell to go to; a value is the final answer
// of the request and nothing moves.
std::optional<bool> CellMove::skipIneligibleCells() {
    if (!hasColumn() || !target()) return std::nullopt;
    const bool forward = code == ZT_SCROLL_NEXTCOLUMN;
    const bool checksWidth = instance.rowHeightsSet || (instance.grid && (forward || code == ZT_SCROLL_PRIORCOLUMN));
    instance.evalRow = itemRow();
    if (!checksWidth && isVisible(instance, *target()) && !isProtected(instance, *target())) return std::nullopt;

    // A hidden row is always left forwards, so a walk backwards can come upon it again.
    std::unordered_set<int32_t> hiddenRowsMet;
    for (;;) {
        if (instance.rowHeightsSet && isOnHiddenRow(instance, *target(), itemRow())) {
            // Meeting the same hidden row twice would go on forever, so the walk gives up.
            if (!forward && !hiddenRowsMet.insert(row).second) return false;
            row += perLine;
            tab = 0;
        } else if (isEligible()) {
            return std::nullopt;
        } else if (code == ZT_SCROLL_NEXTROW) {
            row += perLine;
            if (!table.primary().has(itemRow())) return true;
        } else if (code == ZT_SCROLL_PRIORROW) {
            // A walk off the top is caught by the `row < 0` test below.
            row -= perLine;
        } else if (tab += forward ? 1 : -1; !target()) {
            // Past either end of the tab order the walk goes on in the neighbouring line: with 3
            // stops, row 4 and tab 2 lead forwards to row 5 and tab 0. Every request but
            // ZT_SCROLL_NEXTCOLUMN and the two row moves walks backwards.
            row += forward ? perLine : -perLine;
            tab = forward ? 0 : lastStop();
        }
        if (row < 0) return false;
        if (!table.primary().has(itemRow())) return forward;
    }
}

// In document pixels.
RECT CellMove::targetBox() {
    ColumnObject* column = target();
    if (!column) return {0, yOf(row), view.clientWidth, yOf(row) + rowHeight(instance, row)};

    ScratchContext scratch{instance};
    const bool slid = code == ZT_SCROLL_PRIORCOLUMN && column->slideLeft;
    const int32_t left = slid ? ztSlideLeftX(instance, *column, scratch, row) : ztObjectRawX(instance, *column);
    const int32_t top = yOf(row) + ztObjectRawY(instance, *column);
    // The width is limited to the window's, so that a wider column does not ask for more room than
    // there is.
    return {left, top, left + std::min(view.clientWidth, objectRawWidth(instance, *column)),
            top + objectRawHeight(instance, *column)};
}

// Leaves one pixel above the cell and five below it; where both do not fit, the top wins.
int32_t CellMove::distanceInTallRow(const RECT& box) const {
    const int32_t shown = instance.detail.rect.bottom - instance.detail.rect.top;
    // `toTop` is the furthest the view may go down without losing the top, `toBottom` the least
    // that shows the bottom. With 300 pixels shown from 0, a cell from 320 to 340 gives 319 and
    // 45, so the view moves 45; one from 100 to 500 gives 99 and 205, and moves 99.
    const int32_t toTop = box.top - view.scrollY - 1 - view.pageStart;
    const int32_t toBottom = box.bottom - view.scrollY + 5 - shown - view.pageStart;
    return std::min(toTop, std::max(toBottom, 0));
}

int32_t CellMove::distanceForNextRow() const {
    if (!hasOwnRowHeights(instance)) return instance.tallRowMode ? detailHeight(instance) : state.lineStepY;
    // Whole rows from the first shown one go out of view, so a part of a row above it stays where it is.
    const int64_t needed = int64_t{yOf(row)} + rowHeight(instance, row) - view.scrollY - view.detailAreaHeight;
    const int32_t first = table.firstVisibleRow;
    int32_t top = first;
    while (top < row && yOf(top) - yOf(first) < needed) ++top;
    // With rows of 40, an area of 100 and row 0 at the top, row 2 needs 20 more pixels; the first
    // row top that covers this is 40, so the view moves 40.
    return needed <= 0 ? 0 : yOf(top) - yOf(first);
}

int32_t CellMove::distanceToRow() const {
    const int32_t first = table.firstVisibleRow;
    const int32_t last = table.lastVisibleRow;
    const bool grouped = !instance.groups.empty();
    const bool ownHeights = hasOwnRowHeights(instance);
    if (code == ZT_SCROLL_FIRSTROW) return -view.scrollY;
    // A step to the row just outside the view moves by about a row instead of jumping. It comes
    // before the test of `dy`, which ZT_SCROLL_TOROW may have set.
    if (first >= 0 && !grouped) {
        if ((code == ZT_SCROLL_NEXTROW || code == ZT_SCROLL_TOROW) && row == last + 1) return distanceForNextRow();
        if ((code == ZT_SCROLL_PRIORROW || code == ZT_SCROLL_TOROW) && row == first - 1) {
            return ownHeights || instance.tallRowMode ? -rowHeight(instance, row) : -state.lineStepY;
        }
    }
    if (dy != 0 || (row >= first && row <= last)) return dy;

    const int32_t area = view.detailAreaHeight;
    const int32_t toRow = yOf(row) - view.scrollY;
    // Also keeps the division below from an area of 0.
    if (area <= 0 || (instance.tallRowMode && !grouped)) return toRow;
    // The start of the screenful that holds the row: a top of 1050 with an area of 400 lies in the
    // one that starts at 800.
    const int32_t toScreen = yOf(row) / area * area - view.scrollY;
    if (grouped) return toScreen;
    // Cut to whole lines: with a step of 40, 250 becomes 240. If nothing is left of it, the
    // screenful is used instead.
    const int32_t inWholeRows = ownHeights || state.lineStepY == 0 ? toRow : toRow - toRow % state.lineStepY;
    return inWholeRows != 0 ? inWholeRows : toScreen;
}

int32_t CellMove::distanceSideways(const RECT& box) const {
    const bool pane = instance.rightPaneActive;
    if (!hasColumn() || state.maxX[pane] == 0 || (instance.style & ZT_STYLE_FIXED_HSCROLL)) return 0;
    const int32_t width = pane                 ? view.clientWidth - splitBarWidth() - view.splitPos
                          : view.splitPos != 0 ? view.splitPos
                                               : view.clientWidth;
    const int32_t x = view.scrollX[pane];
    // The least move that shows the cell, with the left edge winning. In a width of 300 at
    // position 0, a cell from 280 to 360 leads to 60; at position 100, a cell starting at 50 leads
    // back to 50.
    const int32_t wanted = std::min<int32_t>(box.left, std::max<int32_t>(box.right - width, x));
    return std::clamp(wanted, 0, state.maxX[pane]) - x;
}

// Changes the positions and the thumbs, and answers by how much.
POINT CellMove::moveView(const RECT& box) {
    // Relies on the codes from ZT_SCROLL_PRIORCOLUMN to ZT_SCROLL_FIRSTCOLUMN holding only column
    // moves.
    const bool alongLine = (code >= ZT_SCROLL_PRIORCOLUMN && code <= ZT_SCROLL_FIRSTCOLUMN) ||
                           code == ZT_SCROLL_LASTCOLUMN || code == ZT_SCROLL_TOCOLUMN;
    const bool inTallRow = instance.tallRowMode && alongLine && row == table.firstVisibleRow;
    POINT distance{distanceSideways(box), 0};
    if (state.maxY != 0) distance.y = inTallRow ? (stays() ? 0 : distanceInTallRow(box)) : distanceToRow();

    // Going to another place in tall row mode changes scrollY directly, with neither the limit of
    // maxY nor a move of the thumb.
    if (instance.tallRowMode && !inTallRow) {
        view.scrollY += distance.y;
    } else if (distance.y != 0) {
        int32_t& y = verticalPosition(instance);
        // The distance is reduced to what the position really moves, because run() shifts the
        // pixels by the same amount.
        distance.y = std::clamp<int32_t>(y + distance.y, 0, state.maxY) - y;
        y += distance.y;
        const ScrollBar bar = verticalBar(instance);
        bar.moveThumb(y, state.maxY, bar.hasPage() ? view.detailAreaHeight : 0);
    }
    if (distance.x != 0) {
        const bool pane = instance.rightPaneActive;
        view.scrollX[pane] += distance.x;
        const ScrollBar bar = horizontalBar(instance, pane);
        bar.moveThumb(view.scrollX[pane], state.maxX[pane], bar.hasPage() ? state.paneWidth[pane] : 0);
    }
    return distance;
}

}  // namespace

bool ztScroll(ZtInstance& instance, ZtScrollCode code, int32_t argument) {
    const bool hasRows = instance.table->rowCount() != 0;
    if (instance.printing || (!hasRows && !instance.printPreview)) return true;
    if (instance.redrawOff && instance.layoutPending && hasRows) {
        // Drawing counts as on only while the pending layout is made up for; the move needs
        // current row positions.
        const support::Restore drawing{instance.redrawOff, false};
        relayout(instance);
    }
    if (instance.printPreview) return ztPreviewScroll(instance, code, argument);
    return instance.table->rowCount() == 0 || CellMove{instance, code, argument}.run();
}

bool ztScrollRequest(ZtInstance& instance, ZtScrollCode code, int32_t argument) {
    const Viewport& view = instance.view;
    // In a report of a single row with nothing continued or left on the page, a request for a row
    // has nowhere to go and is answered with false. Other requests still pass.
    const bool nowhereElse = instance.table->rowCount() == 1 && view.pageContinuation == 0 && view.pageLeft == 0 &&
                             !instance.hasNestedReports;
    return !(code == ZT_SCROLL_TOROW && nowhereElse) && ztScroll(instance, code, argument);
}

}  // namespace zentable
