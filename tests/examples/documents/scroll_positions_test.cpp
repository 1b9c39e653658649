// What the pages say of the scroll positions: what Describe's verticalscrollposition and horizontalscrollposition
// measure, that a Modify of them moves the view alone, where ZTM_SCROLLTOROW puts its row, and that
// ztSetCurrentRowCol leaves the view where it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

// 1,000 rows of 20 pixels under a header of 20, five columns of 150 side by side, in a window that shows six rows
// whole (its client area is 154 pixels high, 21 of them the header's) and not all columns.
std::string numberGrid(const std::string& units = "1", const std::string& rowHeight = "20") {
    std::string data = "data(";
    for (int row = 1; row <= 1000; ++row) data += (row > 1 ? ", " : "") + std::to_string(row) + ", 'n'";
    std::string columns;
    for (int column = 0; column < 5; ++column) {
        columns += "column(band=detail id=" + std::to_string(column % 2 + 1) + " x=\"" + std::to_string(152 * column) +
                   "\" y=\"2\" width=\"150\" height=\"16\" tabsequence=" + std::to_string(10 * (column + 1)) + ")";
    }
    return "zentable(units=" + units + " processing=1) header(height=20) detail(height=" + rowHeight +
           ")"
           "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\"))" +
           data + ")" + columns;
}

constexpr ReportOptions withBars{.style = WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ZT_STYLE_QUIET};

std::string rowsInView(const Report& report) {
    return report.describe("zentable.firstrowonpage") + ".." + report.describe("zentable.lastrowonpage");
}

void move(const Report& report, const std::string& attribute, int value) {
    EXPECT_EQ(report.modify("zentable." + attribute + "=" + std::to_string(value)), "");
}

}  // namespace

// With rows of one height and no groups, the vertical position is the height of the rows above the first one in view,
// in the report's units: a Modify goes down to a whole row, within 0 and verticalscrollmaximum, and the current cell
// stays where it was, out of view, until a key moves it.
TEST(ScrollPositions, TheVerticalPositionIsTheHeightOfTheRowsAboveTheView) {
    const Report report{numberGrid(), withBars};
    UpdateWindow(report);
    EXPECT_EQ(report.describe("zentable.verticalscrollmaximum"), "19880");  // 994 rows: the last six fill the view

    const struct {
        int value;
        const char* position;
        const char* rows;
    } cases[] = {{1000, "1000", "51..56"},
                 {1010, "1000", "51..56"},
                 {1019, "1000", "51..56"},
                 {999999, "19880", "995..1000"},
                 {-5, "0", "1..6"}};
    for (const auto& [value, position, rows] : cases) {
        SCOPED_TRACE(value);
        move(report, "verticalscrollposition", 0);
        move(report, "verticalscrollposition", value);
        EXPECT_EQ(report.describe("zentable.verticalscrollposition"), position);
        EXPECT_EQ(rowsInView(report), rows);
        EXPECT_EQ(report.currentRow(), 1);
    }
    move(report, "verticalscrollposition", 1000);
    report.send(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(report.currentRow(), 2);
    EXPECT_EQ(rowsInView(report), "2..7");

    // In thousandths of an inch, rows of 250 put row 10 at 9 x 250.
    const Report inches{numberGrid("2", "250"), withBars};
    inches.send(ZTM_SCROLLTOROW, 0, 10);
    EXPECT_EQ(inches.describe("zentable.firstrowonpage"), "10");
    EXPECT_EQ(inches.describe("zentable.verticalscrollposition"), "2250");
}

// ZTM_SCROLLTOROW makes the row current and scrolls as little as it must: not at all for a row in view, one row for
// the row just below or above the view, else the row goes to the top, and near the end the last row stays at the
// bottom. ztSetCurrentRowCol never scrolls.
TEST(ScrollPositions, ScrollToRowPutsAFarRowAtTheTop) {
    const Report report{numberGrid(), withBars};
    UpdateWindow(report);
    const struct {
        int from, to;
        const char* rows;
    } cases[] = {{1, 4, "1..6"},         {1, 7, "2..7"},         {500, 499, "499..504"},
                 {1, 10, "10..15"},      {500, 498, "498..503"}, {500, 506, "501..506"},
                 {500, 508, "508..513"}, {1, 998, "995..1000"},  {1, 5000, "995..1000"}};
    for (const auto& [from, to, rows] : cases) {
        SCOPED_TRACE(to);
        report.send(ZTM_SCROLLTOROW, 0, 1);
        report.send(ZTM_SCROLLTOROW, 0, from);
        EXPECT_EQ(report.send(ZTM_SCROLLTOROW, 0, to), std::stoi(rows));
        EXPECT_EQ(rowsInView(report), rows);
        EXPECT_EQ(report.currentRow(), std::min(to, 1000));
    }

    EXPECT_EQ(ztSetCurrentRowCol(report, 700, 2), 0);
    EXPECT_EQ(report.currentRow(), 700);
    EXPECT_EQ(rowsInView(report), "995..1000");
}

// A grid scrolls across by columns: a horizontal position goes on to the left edge of the first column that starts
// at or after it (0 for the first column), and never past horizontalscrollmaximum.
TEST(ScrollPositions, AGridsHorizontalPositionGoesToAColumnsEdge) {
    const Report report{numberGrid(), withBars};
    UpdateWindow(report);
    ASSERT_EQ(report.describe("zentable.horizontalscrollmaximum"), "377");
    const struct {
        int value;
        const char* position;
    } cases[] = {{2, "0"}, {3, "154"}, {100, "154"}, {154, "154"}, {155, "306"}, {307, "377"}, {9999, "377"}};
    for (const auto& [value, position] : cases) {
        SCOPED_TRACE(value);
        move(report, "horizontalscrollposition", 0);
        move(report, "horizontalscrollposition", value);
        EXPECT_EQ(report.describe("zentable.horizontalscrollposition"), position);
    }
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 1);
}

// window.md's recipe: row n in the middle of the rows in view, the current cell left where it is.
TEST(ScrollPositions, ARowShownInTheMiddle) {
    const Report report{numberGrid(), withBars};
    UpdateWindow(report);
    const auto showInMiddle = [&](int n) {
        const std::string answer = report.describe("zentable.firstrowonpage zentable.lastrowonpage");
        char* line = nullptr;
        const long first = std::strtol(answer.c_str(), &line, 10);
        const long shown = std::strtol(line, nullptr, 10) - first + 1;
        move(report, "verticalscrollposition", static_cast<int>((std::max(n - (shown - 1) / 2, 1L) - 1) * 20));
    };
    for (const auto& [n, rows] : {std::pair{500, "498..503"}, std::pair{2, "1..6"}, std::pair{999, "995..1000"}}) {
        showInMiddle(n);
        EXPECT_EQ(rowsInView(report), rows) << n;
    }
    EXPECT_EQ(report.currentRow(), 1);
}

// A grid scrolled across to its second column's edge (154) takes the scroll bar's requests by columns: a line or a
// page left goes back to the first column, a line right to the third (306), a page right to the end (377), a thumb
// at 0 to the first. SB_LEFT and SB_RIGHT move nothing, and nor does SB_THUMBTRACK without ZT_STYLE_LIVE_SCROLL.
TEST(ScrollPositions, WhichSidewaysRequestsAGridTakes) {
    const Report report{numberGrid(), withBars};
    UpdateWindow(report);
    const struct {
        const char* name;
        WPARAM request;
        const char* position;
    } cases[] = {{"SB_LEFT", SB_LEFT, "154"},
                 {"SB_RIGHT", SB_RIGHT, "154"},
                 {"SB_LINELEFT", SB_LINELEFT, "0"},
                 {"SB_PAGELEFT", SB_PAGELEFT, "0"},
                 {"SB_LINERIGHT", SB_LINERIGHT, "306"},
                 {"SB_PAGERIGHT", SB_PAGERIGHT, "377"},
                 {"SB_THUMBPOSITION 0", MAKEWPARAM(SB_THUMBPOSITION, 0), "0"},
                 {"SB_THUMBTRACK 0", MAKEWPARAM(SB_THUMBTRACK, 0), "154"}};
    for (const auto& [name, request, position] : cases) {
        SCOPED_TRACE(name);
        move(report, "horizontalscrollposition", 154);
        ASSERT_EQ(report.describe("zentable.horizontalscrollposition"), "154");
        EXPECT_EQ(report.send(WM_HSCROLL, request), 0);
        EXPECT_EQ(report.describe("zentable.horizontalscrollposition"), position);
    }
}
