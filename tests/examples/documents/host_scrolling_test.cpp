// What window.md says of scrolling a report from the host: the WM_VSCROLL codes a report takes and the units of the
// thumb position, that a Modify of verticalscrollposition raises ZT_EVENT_VSCROLL, and its recipe of two grids that
// scroll together.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

// 1,000 rows of 20 pixels under a header of 20, in a window that shows seven rows whole (150 pixels for them).
std::string numberGrid(int rows = 1000) {
    std::string data = "data(";
    for (int row = 1; row <= rows; ++row) data += (row > 1 ? ", " : "") + std::to_string(row);
    return "zentable(units=1 processing=1) header(height=20) detail(height=20)"
           "table(column=(type=long name=id dbname=\"id\"))" +
           data +
           ")"
           "column(band=detail id=1 x=\"0\" y=\"2\" width=\"150\" height=\"16\" tabsequence=10)";
}

ReportOptions withBars(DWORD style = 0) { return {.style = WS_VISIBLE | WS_VSCROLL | ZT_STYLE_QUIET | style}; }

std::string rowsInView(const Report& report) {
    return report.describe("zentable.firstrowonpage") + ".." + report.describe("zentable.lastrowonpage");
}

LRESULT scroll(const Report& report, WORD code, WORD thumb = 0) {
    return report.send(WM_VSCROLL, MAKEWPARAM(code, thumb), 0);
}

}  // namespace

// Every scroll bar code moves the view alone. The thumb position is in ten-thousandths of the whole height (the
// scroll range and the part in view), truncated to a whole row; SB_THUMBTRACK moves nothing unless the report was
// made with ZT_STYLE_LIVE_SCROLL. Each move raises ZT_EVENT_VSCROLL with the new position; a code that moves nothing
// raises none.
TEST(HostScrolling, ReportTakesEachScrollBarCode) {
    Report report{numberGrid(), withBars()};
    UpdateWindow(report);
    ASSERT_EQ(report.describe("zentable.verticalscrollmaximum"), "19860");
    const struct {
        WORD code, thumb;
        const char* rows;
    } cases[] = {{SB_LINEDOWN, 0, "2..8"},      {SB_PAGEDOWN, 0, "8..14"},
                 {SB_BOTTOM, 0, "994..1000"},   {SB_THUMBPOSITION, 5000, "501..507"},
                 {SB_THUMBPOSITION, 5, "1..7"}, {SB_THUMBPOSITION, 10000, "994..1000"},
                 {SB_THUMBTRACK, 5000, "1..7"}, {SB_ENDSCROLL, 0, "1..7"}};
    for (const auto& [code, thumb, rows] : cases) {
        SCOPED_TRACE(std::to_string(code) + " " + std::to_string(thumb));
        scroll(report, SB_TOP);
        const int before = report.raised(ZT_EVENT_VSCROLL);
        EXPECT_EQ(scroll(report, code, thumb), 0);
        EXPECT_EQ(rowsInView(report), rows);
        EXPECT_EQ(report.raised(ZT_EVENT_VSCROLL) - before, std::string{rows} == "1..7" ? 0 : 1);
        EXPECT_EQ(report.currentRow(), 1);
    }

    // Up, page up and top from the middle.
    const struct {
        WORD code;
        const char* rows;
    } back[] = {{SB_LINEUP, "499..505"}, {SB_PAGEUP, "493..499"}, {SB_TOP, "1..7"}};
    for (const auto& [code, rows] : back) {
        SCOPED_TRACE(code);
        EXPECT_EQ(report.modify("zentable.verticalscrollposition=9980"), "");
        scroll(report, code);
        EXPECT_EQ(rowsInView(report), rows);
    }

    // The event's word 0 is the position in report units, as Describe answers it.
    int position = -1;
    report.on(ZT_EVENT_VSCROLL,
              [&](const ZtNotifyArgs& event) { return position = static_cast<int>(event.words[0]), 0; });
    scroll(report, SB_THUMBPOSITION, 2500);
    EXPECT_EQ(position, 5000);
    EXPECT_EQ(report.describe("zentable.verticalscrollposition"), "5000");

    const Report live{numberGrid(), withBars(ZT_STYLE_LIVE_SCROLL)};
    UpdateWindow(live);
    scroll(live, SB_THUMBTRACK, 5000);
    EXPECT_EQ(rowsInView(live), "501..507");
}

// A Modify of verticalscrollposition raises ZT_EVENT_VSCROLL in the report it moves, and none when the position stays.
TEST(HostScrolling, AModifyOfThePositionRaisesTheEvent) {
    Report report{numberGrid(), withBars()};
    UpdateWindow(report);
    std::vector<intptr_t> positions;
    report.on(ZT_EVENT_VSCROLL, [&](const ZtNotifyArgs& event) { return positions.push_back(event.words[0]), 0; });
    EXPECT_EQ(report.modify("zentable.verticalscrollposition=400"), "");
    EXPECT_EQ(report.modify("zentable.verticalscrollposition=400"), "");
    EXPECT_EQ(report.modify("zentable.verticalscrollposition=410"), "");
    EXPECT_EQ(positions, (std::vector<intptr_t>{400}));
}

// window.md's recipe: each grid's ZT_EVENT_VSCROLL sets the other's position. The other's own event then sets the
// first to where it already is, which moves nothing and raises nothing, so two grids of one length stop by themselves.
// Of two grids of different lengths, the shorter one stops at its end, and its event would pull the longer one back:
// the guard keeps the event of a move that the host itself made from being followed.
namespace {

bool following = false;

Report::Handler follow(const Report& other, bool guarded) {
    return [&other, guarded](const ZtNotifyArgs& event) {
        if (guarded && following) return 0;
        following = true;
        other.modify("zentable.verticalscrollposition=" + std::to_string(event.words[0]));
        following = false;
        return 0;
    };
}

// Shows both grids and has each one follow the other.
void scrollTogether(Report& first, Report& second, bool guarded) {
    UpdateWindow(first);
    UpdateWindow(second);
    first.on(ZT_EVENT_VSCROLL, follow(second, guarded));
    second.on(ZT_EVENT_VSCROLL, follow(first, guarded));
}

}  // namespace

TEST(HostScrolling, TwoGridsScrollTogether) {
    for (const bool guarded : {false, true}) {
        SCOPED_TRACE(guarded);
        Report left{numberGrid(), withBars()};
        Report right{numberGrid(), withBars()};
        scrollTogether(left, right, guarded);

        scroll(left, SB_PAGEDOWN);
        EXPECT_EQ(rowsInView(right), "8..14");
        right.send(ZTM_SCROLLTOROW, 0, 500);
        EXPECT_EQ(rowsInView(left), "500..506");
        left.send(WM_KEYDOWN, VK_NEXT);
        EXPECT_EQ(rowsInView(left), rowsInView(right));
        EXPECT_EQ(left.raised(ZT_EVENT_VSCROLL), 3);
        EXPECT_EQ(right.raised(ZT_EVENT_VSCROLL), 3);
        EXPECT_EQ(right.currentRow(), 500);
    }

    for (const bool guarded : {false, true}) {
        SCOPED_TRACE(guarded);
        Report longer{numberGrid(), withBars()};
        Report shorter{numberGrid(100), withBars()};
        scrollTogether(longer, shorter, guarded);
        scroll(longer, SB_BOTTOM);
        EXPECT_EQ(rowsInView(shorter), "94..100");
        EXPECT_EQ(rowsInView(longer), guarded ? "994..1000" : "94..100");
    }
}
