/*
 * Works out how far a report can be scrolled in each pane and vertically, then brings the scroll
 * bars into line. ztSetScrollBars runs a BarSetUp, which settles the left pane, the right pane,
 * one of three vertical cases and finally the child windows of a split report. The limits go to
 * ScrollState, and positions in the Viewport are cut to them. A ScrollBar stands for either a
 * child control or the window's own bar, so the same code serves both.
 */
#include "zentable/window/scroll/scroll_state.h"

#include <zentable/messages.h>

#include <algorithm>

#include "zentable/expression/evaluate.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/model/upcalls.h"
#include "zentable/window/bands.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/layout.h"
#include "zentable/window/print/print_state.h"
#include "zentable/window/window_state.h"

namespace zentable {

namespace {

// Windows stops a thumb at the range less the page plus one, so this cap leaves positions 0 to
// 1001 of 10000 for travel.
constexpr int largestPage = 9000;

// A length of 300 in a whole of 1200 gives 2500. The product is taken in double because it would
// pass 32 bits from a length of 214749 on.
int onThumbScale(int32_t length, int64_t whole) {
    return whole == 0 ? 0 : saturatedInt(length * double{thumbRange} / static_cast<double>(whole));
}

// Callers that write the structure back first narrow fMask to the one part they change.
SCROLLINFO infoOf(const ScrollBar& bar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    GetScrollInfo(bar.window, bar.kind, &info);
    return info;
}

// Reads the style bit alone, so a child bar counts as shown even while its parent is hidden.
bool isShown(const ScrollBar& bar) {
    const LONG bit = bar.kind == SB_CTL ? WS_VISIBLE : bar.kind == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    return (GetWindowLongA(bar.window, GWL_STYLE) & bit) != 0;
}

void showPosition(const ScrollBar& bar, int32_t position, int32_t maximum, int32_t extent, bool justRanged) {
    SCROLLINFO info = infoOf(bar);
    const int thumb = onThumbScale(position, maximum);
    // The page is the visible share of the whole document: an extent of 500 with a maximum of 1500
    // gives 2500.
    const UINT page = maximum == 0 ? 0 : std::clamp(onThumbScale(extent, int64_t{maximum} + extent), 0, largestPage);
    if (std::exchange(info.nPage, page) != page) {
        info.fMask = SIF_PAGE;
        SetScrollInfo(bar.window, bar.kind, &info, TRUE);
    }
    if (justRanged || info.nPos != thumb) SetScrollPos(bar.window, bar.kind, thumb, TRUE);
}

// With a step of 100, 250 becomes 300 and 300 stays. A step of 0, as from a band without height,
// returns the length and avoids the division.
int64_t roundedUp(int64_t length, int64_t step) { return step <= 0 ? length : (length + step - 1) / step * step; }

// Showing or hiding one of the window's own bars resizes the client area, which sets the bars up again from inside.
// So nothing is remembered across such a call: each step reads the state anew.
class BarSetUp {
public:
    explicit BarSetUp(ZtInstance& report)
        : instance{report}, view{report.view}, state{report.scroll.get()}, children{report.windowState.get()} {}

    void run();

private:
    bool has(DWORD styleBit) const { return (instance.style & styleBit) != 0; }
    int32_t documentWidth() const;
    int32_t leftPaneWidth() const { return view.splitPos != 0 ? view.splitPos : view.clientWidth; }
    // While splitPos is 0 this is the width beside the split box, which placeChildren gives to the
    // left bar.
    int32_t rightPaneWidth() const { return view.clientWidth - splitBarWidth() - view.splitPos; }
    void setRange(const ScrollBar& bar, int maximum, bool redraw);
    void limitPane(bool rightPane, int32_t width, int32_t maximum);
    bool setUpLeftPane();
    void measureSplitClient();
    void setUpRightPane(bool justRanged);
    void setUpPreview();
    void setUpTallRow(int32_t height);
    void setUpRows();
    int32_t maximumPosition() const;
    void showVerticalBar();
    void hideVerticalBar();
    void placeChildren();

    // None of these is owned. They hold only while the report lives, hence the throwIfGone after
    // calls that can destroy it.
    ZtInstance& instance;
    Viewport& view;
    ScrollState& state;
    const WindowState& children;
};

void BarSetUp::run() {
    // Put back on every way out, exceptions included; a nested run finds true and leaves true for
    // the outer one.
    const support::Restore beingSet{state.beingSet, true};
    const std::pair sizeBefore{view.clientWidth, view.clientHeight};
    // Split here means that the child bars exist, even if splitPos is 0.
    const bool split = children.hScrollLeft != nullptr;
    if (!instance.printPreview) view.verticalAdjustment = view.pageContinuation = view.pageLeft = 0;
    // The child bars take over, so the window's own bar goes first, before the client area is
    // measured.
    if (split && has(WS_HSCROLL)) setRange({instance.window, SB_HORZ}, 0, true);

    const bool justRanged = setUpLeftPane();
    if (split) {
        measureSplitClient();
        setUpRightPane(justRanged);
    }
    state.tallestRow = std::max(bandHeight(instance, instance.detail),
                                instance.detail.autoHeight ? instance.layout->autoDetailHeight : 0);
    // Has to be settled before verticalPosition is asked, which chooses by it. In an area of 300,
    // a row of 300 still scrolls by rows, while one of 301 scrolls within itself.
    instance.tallRowMode = !instance.printPreview && state.tallestRow > view.detailAreaHeight;
    if (instance.printPreview) {
        setUpPreview();
    } else if (instance.tallRowMode) {
        setUpTallRow(state.tallestRow);
    } else {
        setUpRows();
    }
    if (!split) return;
    placeChildren();
    // Only a changed client size makes the bands and visible rows out of date.
    if (sizeBefore == std::pair{view.clientWidth, view.clientHeight}) return;
    ztPlaceBands(instance, view.clientWidth, view.clientHeight);
    // Placing the bands does not keep the preview's detail area, which is the whole client height.
    if (instance.printPreview) view.detailAreaHeight = view.clientHeight;
    ztCalcVisibleRows(instance);
}

int32_t BarSetUp::documentWidth() const {
    return instance.printPreview ? instance.preview->width : ztUnitsToPixelsX(instance, instance.reportWidth);
}

// Changing a bar sends messages, during which the report may be closed; the exception then ends
// the set-up before the references are used again.
void BarSetUp::setRange(const ScrollBar& bar, int maximum, bool redraw) {
    ztSetScrollRange(bar, maximum, redraw);
    throwIfGone(instance);
}

// A document of 800 in a pane of 500 gives a maximum of 300, and a position of 400 comes back to
// 300. A document narrower than the pane gives 0.
void BarSetUp::limitPane(bool rightPane, int32_t width, int32_t maximum) {
    state.paneWidth[rightPane] = width;
    state.maxX[rightPane] = std::max(maximum, 0);
    view.scrollX[rightPane] = std::min(view.scrollX[rightPane], state.maxX[rightPane]);
}

// True when the bar has only now been given its range.
bool BarSetUp::setUpLeftPane() {
    limitPane(false, leftPaneWidth(), documentWidth() - leftPaneWidth());
    const ScrollBar bar = horizontalBar(instance, false);
    // The window's own bar goes away when there is nothing to scroll, but a child bar keeps its
    // range and place.
    if (!has(WS_HSCROLL) || (state.maxX[0] == 0 && !children.hScrollLeft)) {
        state.hRangeSet = false;
        if (has(WS_HSCROLL)) setRange(bar, 0, true);
        return false;
    }
    // The flag is set before the range, so that a run nested in setRange does not range the bar
    // again.
    const bool justRanged = !std::exchange(state.hRangeSet, true);
    if (justRanged) setRange(bar, thumbRange, false);
    // Asked again because the nested run may have decided against the bar.
    if (state.hRangeSet) showPosition(bar, view.scrollX[0], state.maxX[0], state.paneWidth[0], justRanged);
    return justRanged;
}

// The child bars lie inside the client area, and take their room from the report.
void BarSetUp::measureSplitClient() {
    RECT client{};
    GetClientRect(instance.window, &client);
    // The bar overlaps the client edge by one pixel: a client height of 400 and a bar of 17 leave
    // 384. Without room for the bar, the bands are placed in the full height although clientHeight
    // becomes 0.
    const int32_t free = client.bottom + 1 - GetSystemMetrics(SM_CYHSCROLL);
    ztPlaceBands(instance, view.clientWidth, free > 0 ? free : client.bottom + 1);
    view.clientHeight = std::max(free, 0);
}

void BarSetUp::setUpRightPane(bool justRanged) {
    if (view.splitPos != 0) {
        limitPane(true, rightPaneWidth(), documentWidth() - rightPaneWidth());
    } else {
        // Unsplit, the right pane cannot scroll, and its position is cut to 0.
        limitPane(true, view.clientWidth, 0);
    }
    const ScrollBar bar = horizontalBar(instance, true);
    if (justRanged) setRange(bar, thumbRange, false);
    showPosition(bar, view.scrollX[1], state.maxX[1], state.paneWidth[1], justRanged);
}

void BarSetUp::setUpPreview() {
    // A fifth of the height found on entry, so it must come before the next line replaces that
    // height. At least 1, so that a line step always moves.
    state.lineStepY = std::max(view.detailAreaHeight / 5, 1);
    view.detailAreaHeight = view.clientHeight;
    view.pageStart = 0;
    state.maxY = std::max(instance.preview->height - view.clientHeight, 0);
    view.verticalAdjustment = std::min(view.verticalAdjustment, state.maxY);
    return state.maxY > 0 ? showVerticalBar() : hideVerticalBar();
}

void BarSetUp::setUpTallRow(int32_t height) {
    const bool hasRows = instance.table->rowCount() != 0;
    state.lineStepY = std::max(view.detailAreaHeight / 5, 1);
    // Positive when there are rows, since this mode needs a row taller than the area: 700 in 300
    // can move by 400.
    state.maxY = hasRows ? height - view.detailAreaHeight : 0;
    view.pageStart = std::min(view.pageStart, state.maxY);
    if (hasRows) return showVerticalBar();
    view.scrollY = 0;
    hideVerticalBar();
}

void BarSetUp::setUpRows() {
    view.pageStart = 0;
    state.lineStepY = instance.groups.empty() ? bandHeight(instance, instance.detail) : view.detailAreaHeight;
    if (state.lineStepY == 0) state.lineStepY = 10;
    state.maxY = std::max(maximumPosition(), 0);
    // Fewer rows or a larger window can leave the position beyond the end; the visible rows must
    // then be found again.
    if (view.scrollY > state.maxY) {
        view.scrollY = state.maxY;
        ztCalcVisibleRows(instance);
        ztInvalidate(instance, nullptr);
    }
    return state.maxY > 0 ? showVerticalBar() : hideVerticalBar();
}

// A report with groups moves by whole screens, any other by whole rows.
int32_t BarSetUp::maximumPosition() const {
    const ZtTable& table = *instance.table;
    const int64_t area = view.detailAreaHeight;
    const int32_t last = table.rowCount() - 1;
    if (last < 0 || area <= 0) return 0;
    const bool grouped = !instance.groups.empty();
    // Summed in 64 bits, because the total may exceed what a position can hold.
    const int64_t total = int64_t{table.rowTop(last)} + rowHeight(instance, last) + summaryHeight(instance) +
                          ztGroupBandsHeight(instance, 0, false);
    if (!hasOwnRowHeights(instance)) {
        // With rows of 20, an area of 80 and a total of 210, plain rows give 220 - 80 = 140, the
        // top of a row; groups give 240 - 80 = 160, the start of a screen.
        return saturate<int32_t>(roundedUp(total, grouped ? area : bandHeight(instance, instance.detail)) - area);
    }
    const int32_t y = table.rowTop(std::min(ztRowAtPosition(instance, saturate<int32_t>(total - area)), last));
    // A top that begins a screen stays; one inside a screen goes to the next, unless only group headers lie above.
    if (!grouped || y % area == 0) return y;
    // With an area of 300, a top of 450 becomes 600.
    return y == ztUnitsToPixelsY(instance, instance.groupHeaderHeight) ? 0 : saturate<int32_t>(roundedUp(y, area));
}

void BarSetUp::showVerticalBar() {
    if (!has(WS_VSCROLL)) return;
    const ScrollBar bar = verticalBar(instance);
    // Flag first and asked again below, as for the left pane.
    const bool justRanged = !std::exchange(state.vRangeSet, true);
    if (justRanged) {
        setRange(bar, thumbRange, true);
        ztInvalidate(instance, nullptr);
    }
    if (state.vRangeSet) showPosition(bar, verticalPosition(instance), state.maxY, view.detailAreaHeight, justRanged);
}

void BarSetUp::hideVerticalBar() {
    state.vRangeSet = false;
    if (has(WS_VSCROLL)) setRange(verticalBar(instance), 0, true);
}

// The children's borders lie just outside the client area.
void BarSetUp::placeChildren() {
    const SIZE border{GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)};
    const SIZE bars{GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
    RECT client{};
    GetClientRect(instance.window, &client);
    // Known only now that the vertical bar is decided, so the pane limits are worked out again
    // from the new width.
    view.clientWidth = std::max<int32_t>(client.right - (state.vRangeSet ? bars.cx - 1 : 0), 0);
    limitPane(false, leftPaneWidth(), documentWidth() - leftPaneWidth());
    if (view.splitPos != 0) limitPane(true, rightPaneWidth(), documentWidth() - rightPaneWidth());

    // Hidden children are not moved, and SW_SHOWNA shows the others without activating them.
    const auto place = [&](HWND child, bool shown, int x, int y, int width, int height) {
        if (!child) return;
        if (shown) MoveWindow(child, x, y, width, height, TRUE);
        ShowWindow(child, shown ? SW_SHOWNA : SW_HIDE);
    };
    const auto placeBelow = [&](HWND bar, bool shown, int x, int width) {
        place(bar, shown, x - border.cx, view.clientHeight, width + 2 * border.cx, bars.cy);
    };
    const bool split = view.splitPos != 0;
    const int32_t behindBox = view.splitPos + splitBarWidth();
    place(children.splitBox, true, view.splitPos, view.clientHeight, splitBarWidth(), bars.cy);
    // Unsplit, this bar fills the row behind the box: with a client width of 584 and a box of 5 it
    // starts at 5 and is 579 wide.
    placeBelow(children.hScrollLeft, true, split ? 0 : behindBox, split ? view.splitPos : rightPaneWidth());
    placeBelow(children.hScrollRight, split, behindBox, rightPaneWidth());
    place(children.vScrollBar, state.vRangeSet, view.clientWidth, -border.cy, bars.cx,
          view.clientHeight + 2 * border.cy);
    place(children.sizeBox, state.vRangeSet, view.clientWidth, view.clientHeight, bars.cx + border.cx,
          bars.cy + border.cx);
    throwIfGone(instance);
}

}  // namespace

void ztSetScrollBars(ZtInstance& instance) {
    if (instance.window && !instance.printing && (instance.style & ZT_STYLE_NESTED) == 0) BarSetUp{instance}.run();
}

void ztSetScrollRange(const ScrollBar& bar, int maximum, bool redraw) {
    SCROLLINFO info = infoOf(bar);
    // An equal maximum is not set again, but the visibility below is still checked.
    if (info.nMax != maximum) {
        info.fMask = SIF_RANGE;
        info.nMin = 0;
        info.nMax = maximum;
        SetScrollInfo(bar.window, bar.kind, &info, redraw);
    }
    // That may have resized the window, and so have led to another decision about this bar.
    const bool wanted = infoOf(bar).nMax != 0;
    if (isShown(bar) != wanted) ShowScrollBar(bar.window, bar.kind, wanted);
}

// The reference is to a different field after a change of mode, so it should not be kept across a
// set-up.
int32_t& verticalPosition(ZtInstance& instance) {
    if (instance.printPreview) return previewScrollY(instance);
    return instance.tallRowMode ? rowScrollY(instance) : instance.view.scrollY;
}

bool ScrollBar::hasPage() const { return infoOf(*this).nPage != 0; }

void ScrollBar::moveThumb(int32_t position, int32_t maximum, int32_t extent) const {
    // With a page, the thumb's last position is short of the range: maximum 1500 and extent 500
    // put position 1500 at 7500. A range of 0 means a hidden bar, which is left alone.
    if (infoOf(*this).nMax != 0) SetScrollPos(window, kind, onThumbScale(position, int64_t{maximum} + extent), TRUE);
}

// Without child bars, both panes get the window's own bar.
ScrollBar horizontalBar(ZtInstance& instance, bool rightPane) {
    const HWND child = rightPane ? instance.windowState->hScrollRight : instance.windowState->hScrollLeft;
    return child ? ScrollBar{child, SB_CTL} : ScrollBar{instance.window, SB_HORZ};
}

ScrollBar verticalBar(ZtInstance& instance) {
    const HWND child = instance.windowState->vScrollBar;
    return child ? ScrollBar{child, SB_CTL} : ScrollBar{instance.window, SB_VERT};
}

bool isInRightPane(const ZtInstance& instance, int32_t x) {
    // A point exactly on splitPos counts as left.
    return instance.view.splitPos != 0 && x > instance.view.splitPos;
}

}  // namespace zentable
