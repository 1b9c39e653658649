/*
 * Drives reports through scroll messages, row and column jumps, tabbing and split panes, and
 * checks the returned row, the current cell, the scroll bars and the pixels. The arithmetic rests
 * on the default listing: 25 rows of 20 pixels below a header of 20, with seven rows in view.
 * Where a scroll may reuse pixels already on screen, the window is compared with a full repaint.
 * The last test of each painting kind runs the shared list of moves, each of which starts where
 * the one before it ended.
 */
#include <zentable/window.h>

#include "listing.h"

using namespace window_test;

namespace {

constexpr ReportOptions withBars{.style = WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ZT_STYLE_QUIET};
constexpr ReportOptions splittable{.style = WS_VISIBLE | WS_VSCROLL | ZT_STYLE_SPLIT_SCROLL | ZT_STYLE_QUIET};

// Ends at x 800, twice the width of the window, so that there is something to scroll to sideways.
const std::string wide = "text(band=header text=\"far right\"" + at(700, 2, 100, 16) + ")";

struct ScrollMove {
    UINT message;
    WPARAM wParam;
    LPARAM lParam = 0;
};

// By line, page, thumb and jumps near and far, down and up, and sideways.
constexpr ScrollMove scrollMoves[] = {
    {WM_VSCROLL, SB_LINEDOWN},  {WM_VSCROLL, SB_LINEDOWN},  {WM_VSCROLL, SB_LINEUP},
    {ZTM_SCROLLNEXTPAGE, 0},    {WM_HSCROLL, SB_LINERIGHT}, {ZTM_SCROLLPRIORROW, 0},
    {WM_VSCROLL, SB_BOTTOM},    {WM_VSCROLL, SB_LINEUP},    {WM_VSCROLL, SB_LINEDOWN},
    {WM_HSCROLL, SB_PAGERIGHT}, {ZTM_SCROLLFIRSTROW, 0},    {WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3000)},
    {ZTM_SCROLLTOROW, 0, 12},   {ZTM_SCROLLTOROW, 0, 14},   {ZTM_SCROLLTOROW, 0, 25},
    {WM_VSCROLL, SB_PAGEUP},    {ZTM_SCROLLTOROW, 0, 2},    {WM_HSCROLL, SB_LINELEFT},
};

}  // namespace

TEST(Scroll, PagesMoveTheViewAndTheCurrentRow) {
    const Report report{Listing{}};
    // The last possible top row is 25 - 7 + 1 = 19. The third page stops the view there, while the
    // current row still goes the whole seven rows on, from 15 to 22.
    for (const auto& [top, current] : {std::pair{8, 8}, {15, 15}, {19, 22}}) {
        EXPECT_EQ(report.send(ZTM_SCROLLNEXTPAGE), top);
        EXPECT_EQ(report.currentRow(), current);
    }
    EXPECT_EQ(report.send(ZTM_SCROLLPRIORPAGE), 12);
    // The view moves no farther than needed: with 12 to 18 shown, row 19 takes one step.
    EXPECT_EQ(report.send(ZTM_SCROLLTOROW, 0, 19), 13);
    EXPECT_EQ(report.send(ZTM_SCROLLLASTROW), 19);
    // Jumping to the last row also goes to its last column.
    EXPECT_EQ(currentCell(report), "25/3");
    EXPECT_EQ(report.send(ZTM_SCROLLFIRSTROW), 1);
}

TEST(Scroll, TheRowBelowTheAreaComesIntoViewByWholeRows) {
    // Seven rows of 20 fill the area of 140. With a height of its own the eighth is 50 high, and the area is all of
    // the 150 below the header, so two top rows make room for it.
    for (const auto& [height, firstShown, position] : {std::tuple{20, 2, 20}, {50, 3, 40}}) {
        Report report{Listing{}};
        std::vector<intptr_t> positions;
        // The event's first word is the new position in pixels, not in the bar's units of 0 to
        // 10000. The comma makes the handler return 0.
        report.on(ZT_EVENT_VSCROLL, [&](const ZtNotifyArgs& event) { return positions.push_back(event.words[0]), 0; });
        if (height != 20) ztSetDetailHeight(report, 8, 8, height);
        EXPECT_EQ(report.send(ZTM_SCROLLTOROW, 0, 7), 1);
        EXPECT_EQ(report.send(ZTM_SCROLLNEXTROW), firstShown);
        EXPECT_EQ(report.currentRow(), 8);
        EXPECT_EQ(positions, std::vector<intptr_t>{position}) << height;
        EXPECT_TRUE(matchesFullRepaint(report));
    }
}

TEST(Scroll, TheRowBelowTheAreaKeepsThePartOfARowThatTheViewBeganWith) {
    Report report{Listing{}};
    std::vector<intptr_t> positions;
    report.on(ZT_EVENT_VSCROLL, [&](const ZtNotifyArgs& event) { return positions.push_back(event.words[0]), 0; });
    ztSetDetailHeight(report, 8, 8, 50);
    // Code 1000 takes the position in pixels from lParam, so the view begins 7 pixels into row 1.
    report.send(WM_VSCROLL, 1000, 7);
    report.send(ZTM_SCROLLTOROW, 0, 7);
    // Rows 2 to 7 are shown whole. Row 8 ends at 190, 33 below the area, so rows 2 and 3 make room for it.
    EXPECT_EQ(report.send(ZTM_SCROLLNEXTROW), 4);
    // The two rows add 40 to the 7 already cut off. At 47 row 3 is only partly in view, so the
    // message answers 4, the first row shown whole. The jump to row 7 scrolled nothing and left no
    // entry.
    EXPECT_EQ(positions, (std::vector<intptr_t>{7, 47}));
    EXPECT_TRUE(matchesFullRepaint(report));
}

TEST(Scroll, AColumnWithoutATabStopIsNoTarget) {
    Report report{Listing{}};
    EXPECT_EQ(report.modify("price.tabsequence=0"), "");
    report.send(ZTM_SCROLLTOCOLUMN, 3);
    EXPECT_EQ(currentCell(report), "1/1");
    report.send(ZTM_SCROLLTOCOLUMN, 2);
    // Column 3 has no tab stop, so column 2 is the last one that can be reached.
    report.send(ZTM_SCROLLLASTCOLUMN);
    EXPECT_EQ(currentCell(report), "1/2");
    report.send(ZTM_SCROLLTOROW, 0, 9);
    // A row below 1 is taken as row 1, and the column stays.
    report.send(ZTM_SCROLLTOROW, 0, -5);
    EXPECT_EQ(currentCell(report), "1/2");
}

TEST(Scroll, TheBarsShowTheVisiblePartOfTheReport) {
    const auto bar = [](HWND window, int kind) {
        SCROLLINFO info{.cbSize = sizeof info, .fMask = SIF_ALL};
        GetScrollInfo(window, kind, &info);
        return std::to_string(info.nMax) + " page " + std::to_string(info.nPage) + " at " + std::to_string(info.nPos);
    };
    const Report report{Listing{}, withBars};
    EXPECT_EQ(bar(report, SB_HORZ), "0 page 0 at 0");
    EXPECT_EQ(bar(report, SB_VERT), "10000 page 2800 at 0");  // 140 of 500

    // 800 wide; the horizontal bar takes 120 from the detail area, which then shows 6 rows.
    EXPECT_EQ(report.modify("price.x='740'"), "");
    // The width of a vertical bar is a system setting, so it is asked for, not assumed.
    const int width = 400 - GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(bar(report, SB_HORZ), "10000 page " + std::to_string(width * 10000 / 800) + " at 0");
    EXPECT_EQ(bar(report, SB_VERT), "10000 page 2400 at 0");

    // At the bottom, 380 of 380: a scroll counts the visible part in, setting up again does not.
    report.send(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(GetScrollPos(report, SB_VERT), 380 * 10000 / (380 + 120));
    EXPECT_EQ(report.modify("price.x='741'"), "");
    // Setting up asks for 10000, and Windows holds a position to at most the maximum less the page
    // plus one, here 7601. The scroll before it gave 7600.
    EXPECT_EQ(GetScrollPos(report, SB_VERT), 10000 - 2400 + 1);
}

TEST(Scroll, ARowBehindAScreenfulOfGroupHeaderCanBeScrolledTo) {
    // The group's header fills the area of 150, so the row begins at 150, a whole screen down.
    Report report{Listing{.rows = 1, .id = inRed, .more = "group(level=1 header.height=150 by=(\"id\"))"}, withBars};
    ztSetDetailHeight(report, 1, 1, 20);
    SCROLLINFO info{.cbSize = sizeof info, .fMask = SIF_ALL};
    GetScrollInfo(report, SB_VERT, &info);
    EXPECT_EQ(info.nMax, 10000);
    // The farthest position is 150, where the row stands at the top, and not the 20 that would
    // just bring its end into view. With the visible 150 the range stands for 300 pixels, of which
    // the page is half.
    EXPECT_EQ(info.nPage, 150u * 10000 / (150 + 150));
    report.send(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(extentOf(report, red), "2,23 52,39");
}

TEST(Scroll, MovedPixelsEqualAFullRepaint) {
    // Neighbouring rows differ in colour, so pixels moved by one row too many or too few show up.
    const std::string stripes = "color=\"0~tif(mod(id, 2) = 0, 65535, 16776960)\"";
    // This sum depends on the rows in view, so the footer has to be painted anew although it does
    // not move itself.
    const std::string pageTotal =
        "footer(height=15) compute(band=footer expression=\"sum(id for page)\"" + at(2, 0, 60, 14) + ")";
    const std::string stamp = "text(band=foreground text=\"draft\" border=\"2\"" + at(100, 70, 60, 30) + inRed + ")";
    const std::string total = "summary(height=20) text(band=summary text=\"end\"" + at(2, 2, 60, 14) + ")";
    const std::string groups = "group(level=1 header.height=10 trailer.height=15 by=(\"price\"))";
    const Listing listings[] = {
        {.detail = stripes, .name = "border=\"1\"", .more = wide + pageTotal + total},
        {.more = wide + stamp},
        {.more = wide + "sparse(names=\"price\")"},
        {.more = wide + groups + total},
        {.detail = stripes + " height.autosize=yes", .name = "height.autosize=yes", .more = wide + total},
        {.detail = "height=400", .more = wide + "ellipse(band=detail" + at(20, 30, 300, 350) + ")"},
    };
    // Taken by reference, as are the moves, because the failure message gets the index by
    // subtracting addresses within the array.
    for (const Listing& listing : listings) {
        const Report report{listing, withBars};
        SetFocus(report);
        report.send(ZTM_SETROWFOCUSINDICATOR, ZT_ROW_FOCUS_FRAME);
        // Needs several lines, so in the listing with automatic heights row 2 is taller than the
        // others and steps are no longer all 20 pixels.
        report.set(2, "name", "a text of so many words that it needs more than one line");
        for (const auto& move : scrollMoves) {
            report.send(move.message, move.wParam, move.lParam);
            // Stops at the first difference, since each later move would start from pixels that
            // are already wrong.
            ASSERT_TRUE(matchesFullRepaint(report))
                << "report " << &listing - listings << ", move " << &move - scrollMoves;
        }
    }
}

TEST(Scroll, BarsMoveOnlyTheViewAndTellTheHost) {
    Report report{Listing{}, {.style = WS_VISIBLE | WS_VSCROLL}};
    std::vector<intptr_t> positions;
    report.on(ZT_EVENT_VSCROLL, [&](const ZtNotifyArgs& event) { return positions.push_back(event.words[0]), 0; });

    report.send(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(GetScrollPos(report, SB_VERT), 20 * 10000 / (360 + 140));
    report.send(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5000));
    report.send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5000));
    report.send(WM_VSCROLL, 1000, 5000);
    report.send(WM_VSCROLL, SB_BOTTOM);
    // Five messages after the first raise only two more events, because a message that leaves the
    // position alone raises none. Thumb 5000 of 10000 means pixel 250 of 500, which is taken back
    // to 240, the top of its row. Pixel 5000 is cut to 500 - 140 = 360, where the bottom already
    // is.
    EXPECT_EQ(positions, (std::vector<intptr_t>{20, 240, 360}));
    EXPECT_EQ(report.currentRow(), 1);
}

TEST(Scroll, AJumpOfAMultipleOf65536PixelsArrives) {
    const Report report{Listing{.rows = 5000, .detail = "height=16"}};
    // Row 4097 begins at 4096 * 16 = 65536, a distance whose low 16 bits are all zero. Cut to 16
    // bits it would look like no scroll at all.
    EXPECT_EQ(report.send(ZTM_SCROLLTOROW, 0, 4097), 4097);
    EXPECT_EQ(report.raised(ZT_EVENT_VSCROLL), 1);
    EXPECT_TRUE(matchesFullRepaint(report));
}

// Counts the WM_PAINT messages that reach a report's window; a report paints a scroll at once without one.
class PaintCount {
public:
    // Puts its own procedure in front of the window's and keeps the old one, which
    // SetWindowLongPtrA returns.
    explicit PaintCount(HWND window)
        : window{window},
          original{reinterpret_cast<WNDPROC>(
              SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintCount::procedure)))} {
        current = this;
    }
    // A copy would put the old procedure back a second time when it is destroyed.
    PaintCount(const PaintCount&) = delete;
    ~PaintCount() {
        // The old procedure goes back before `current` is cleared, so that `procedure` is not
        // reached with a null pointer.
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        current = nullptr;
    }

    int paints = 0;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_PAINT) ++current->paints;
        return CallWindowProcA(current->original, window, message, wParam, lParam);
    }

    // A window procedure gets no object, so it finds its counter here. Only one counter can
    // therefore be in use at a time.
    static inline PaintCount* current = nullptr;
    HWND window;
    WNDPROC original;
};

// A jump paints at once what it brings into view, before the host hears of the scroll: its handler finds the page
// painted and the current row not yet moved. The current cell changes after that, so the marks of the new current
// cell and row (focus frame, editor, row focus indicator) then take one small paint of their own.
TEST(Scroll, AJumpToARowPaintsItsPageBeforeTheHostHearsOfIt) {
    // Rows of 20 below a header of 20; `first` is the row shown at the top.
    const auto isOnRow = [](int y, LRESULT row, LRESULT first) {
        const auto top = static_cast<int>(20 + 20 * (row - first));
        return y >= top - 2 && y < top + 22;
    };
    for (const WPARAM indicator : {ZT_ROW_FOCUS_NONE, ZT_ROW_FOCUS_FRAME, ZT_ROW_FOCUS_HAND}) {
        Report report{Listing{.rows = 5000}};
        SetFocus(report);
        report.send(ZTM_SETROWFOCUSINDICATOR, indicator);
        // Finishes the paints still due from setting up, so that they are not counted for the
        // first jump.
        UpdateWindow(report);
        // Both start with values that the checks reject, so a handler that is never called cannot
        // pass.
        bool pendingWhenHeard = true;
        LRESULT currentWhenHeard = 0;
        Canvas heard{400, 171};
        report.on(ZT_EVENT_VSCROLL, [&](const ZtNotifyArgs&) {
            pendingWhenHeard = GetUpdateRect(report, nullptr, FALSE);
            currentWhenHeard = report.currentRow();
            // Copies the window's pixels while the handler runs, to be compared with the finished
            // picture below.
            BitBlt(heard.dc(), 0, 0, 400, 171, support::WindowDc{report}, 0, 0, SRCCOPY);
            return 0;
        });
        // From 2007 to 2008 the old current row stays in view, one row higher.
        for (const int row : {4000, 40, 2000, 2007, 2008}) {
            const std::string jump = "indicator " + std::to_string(indicator) + ", row " + std::to_string(row);
            const LRESULT old = report.currentRow();
            report.events.clear();
            int paints;
            LRESULT first;
            {
                // The block ends the count before the checks below, whose own painting must not be
                // added.
                const PaintCount count{report};
                first = report.send(ZTM_SCROLLTOROW, 0, row);
                paints = count.paints;
            }
            EXPECT_FALSE(pendingWhenHeard) << jump;
            EXPECT_EQ(currentWhenHeard, old) << jump;
            EXPECT_EQ(report.events, (std::vector<ZtEventCode>{ZT_EVENT_VSCROLL, ZT_EVENT_ROW_FOCUS_CHANGED,
                                                               ZT_EVENT_ITEM_FOCUS_CHANGED}))
                << jump;
            // The marks' own paint.
            EXPECT_EQ(paints, 1) << jump;
            EXPECT_FALSE(GetUpdateRect(report, nullptr, FALSE)) << jump;
            EXPECT_TRUE(matchesFullRepaint(report)) << jump;

            const Picture shown{report};
            int differing = 0;
            for (int y = 0; y < 171; ++y) {
                // The old and the new current row may change after the event, as their marks do.
                // Every other line must already have been final when the host heard of the scroll.
                if (isOnRow(y, old, first) || isOnRow(y, row, first)) continue;
                for (int x = 0; x < 400; ++x) differing += heard.pixel(x, y) != shown.pixel(x, y);
            }
            EXPECT_EQ(differing, 0) << jump;
        }
    }
}

TEST(Scroll, TabbingPassesOverCellsThatCannotBeEdited) {
    const Report report{Listing{.rows = 4, .name = "protect=\"0~tif(id = 1, 1, 0)\""}};
    // Row 2 has no height and is passed over. The name is protected in row 1 only, so the walk
    // goes from 1/1 to 1/3 and then to 3/1.
    ztSetDetailHeight(report, 2, 2, 0);
    for (const char* cell : {"1/3", "3/1", "3/2", "3/3", "4/1", "4/2", "4/3"}) {
        report.send(WM_KEYDOWN, VK_TAB);
        EXPECT_EQ(currentCell(report), cell);
    }
    // Behind the last cell there is nowhere to go: the key answers 1 and the host is told.
    EXPECT_EQ(report.send(WM_KEYDOWN, VK_TAB), 1);
    EXPECT_EQ(report.raised(ZT_EVENT_TAB_OUT), 1);
}

TEST(Scroll, AWalkBackIntoAHiddenRowEnds) {
    const Report report{Listing{.rows = 3, .id = "protect=\"1\""}};
    ztSetDetailHeight(report, 2, 2, 0);
    // Row 2 takes no space, so y 50 lies in row 3. The step back from there meets the hidden row
    // and leaves the current cell alone, without going on to row 1.
    click(report, 70, 50);
    report.send(ZTM_SCROLLPRIORROW);
    EXPECT_EQ(currentCell(report), "3/2");
}

TEST(Scroll, LayoutWaitsWhileRedrawIsOff) {
    const Report report{Listing{.rows = 3, .price = "visible=\"0~tif(id = 3, 1, 0)\"" + inRed}};
    report.send(WM_SETREDRAW, FALSE);
    for (int row : {1, 2}) ztSetDetailHeight(report, row, row, 30);
    report.send(WM_SETREDRAW, TRUE);
    // Turning redraw on again does not itself mark the window for painting.
    InvalidateRect(report, nullptr, FALSE);
    // Only row 3 shows its price. It begins at 20 + 30 + 30 = 80, so both heights set while redraw
    // was off have to count.
    EXPECT_EQ(extentOf(report, red), "170,83 230,99");
}

TEST(Split, TheRightPaneGoesOnWhereTheLeftEndsAndScrollsAlone) {
    Report report{Listing{.rows = 1, .id = inBlue, .price = inRed, .more = wide}, splittable};
    // Drags the splitter from the lower left corner to x 101.
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 165));
    report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(80, 100));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(101, 100));
    EXPECT_EQ(extentOf(report, red), "170,23 230,39");

    intptr_t pane = 0;
    report.on(ZT_EVENT_HSCROLL, [&](const ZtNotifyArgs& event) { return pane = event.words[1], 0; });
    // The handle in lParam names the bar that was used, here the right pane's, and the event's
    // second word tells the host which pane moved.
    report.send(WM_HSCROLL, SB_LINERIGHT, GetDlgItem(report, 2));
    EXPECT_EQ(pane, 2);
    EXPECT_EQ(extentOf(report, red), "160,23 220,39");
    EXPECT_EQ(extentOf(report, blue), "2,23 52,39");
    EXPECT_TRUE(matchesFullRepaint(report));

    // The price now spans 160 to 220, so x 165 hits it only if clicks are converted with the right
    // pane's own offset. Before the scroll it began at 170.
    click(report, 165, 30);
    EXPECT_EQ(currentCell(report), "1/3");
}

TEST(Split, MovedPixelsInEitherPaneEqualAFullRepaint) {
    for (const bool rightPane : {false, true}) {
        Report report{Listing{.detail = "color=\"0~tif(mod(id, 2) = 0, 65535, 16776960)\"", .more = wide}, splittable};
        report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 165));
        report.send(WM_LBUTTONUP, 0, MAKELPARAM(101, 100));
        // Without a second pane the moves below would test nothing of the split.
        ASSERT_TRUE(GetDlgItem(report, 2));
        SetFocus(report);
        report.send(ZTM_SETROWFOCUSINDICATOR, ZT_ROW_FOCUS_FRAME);
        // Puts the current cell into the right pane, since 165 is beyond the 101 where the drag
        // ended.
        if (rightPane) click(report, 165, 30);
        for (const auto& move : scrollMoves) {
            const bool sideways = move.message == WM_HSCROLL;
            report.send(move.message, move.wParam,
                        sideways && rightPane ? reinterpret_cast<LPARAM>(GetDlgItem(report, 2)) : move.lParam);
            ASSERT_TRUE(matchesFullRepaint(report)) << "right pane " << rightPane << ", move " << &move - scrollMoves;
        }
    }
}
