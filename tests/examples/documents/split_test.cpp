// What the window page says of a split report: a frozen first column beside columns that scroll sideways.
#include <gtest/gtest.h>
#include <zentable/definition.h>
#include <zentable/rows.h>

#include <algorithm>

#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// A grid of five columns 100 pixels wide under their headings, wider than its window of 400.
const std::string wideGrid =
    "zentable(units=1 processing=1) header(height=20) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=a dbname=\"a\")"
    " column=(type=char(20) name=b dbname=\"b\") column=(type=char(20) name=c dbname=\"c\")"
    " column=(type=char(20) name=d dbname=\"d\"))"
    "data(1, 'a1', 'b1', 'c1', 'd1', 2, 'a2', 'b2', 'c2', 'd2')"
    "text(band=header name=id_t text=\"Id\" x=\"2\" y=\"2\" width=\"100\" height=\"16\")"
    "text(band=header name=a_t text=\"A\" x=\"104\" y=\"2\" width=\"100\" height=\"16\")"
    "text(band=header name=b_t text=\"B\" x=\"206\" y=\"2\" width=\"100\" height=\"16\")"
    "text(band=header name=c_t text=\"C\" x=\"308\" y=\"2\" width=\"100\" height=\"16\")"
    "text(band=header name=d_t text=\"D\" x=\"410\" y=\"2\" width=\"100\" height=\"16\")"
    "column(band=detail id=1 name=id x=\"2\" y=\"2\" width=\"100\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 name=a x=\"104\" y=\"2\" width=\"100\" height=\"16\" tabsequence=20)"
    "column(band=detail id=3 name=b x=\"206\" y=\"2\" width=\"100\" height=\"16\" tabsequence=30)"
    "column(band=detail id=4 name=c x=\"308\" y=\"2\" width=\"100\" height=\"16\" tabsequence=40)"
    "column(band=detail id=5 name=d x=\"410\" y=\"2\" width=\"100\" height=\"16\" tabsequence=50)";

constexpr ReportOptions splittable{.style = WS_VISIBLE | WS_VSCROLL | ZT_STYLE_SPLIT_SCROLL | ZT_STYLE_QUIET};

// The split, the left pane's position and the right pane's, in report units.
std::string panes(const Report& report) {
    return report.describeInLine(
        "zentable.horizontalscrollsplit zentable.horizontalscrollposition zentable.horizontalscrollposition2");
}

// The editor's left and right edges in the report's client area.
std::pair<LONG, LONG> editorEdges(const Report& report) {
    const HWND editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
    RECT box{};
    GetWindowRect(editor, &box);
    MapWindowPoints(nullptr, report, reinterpret_cast<POINT*>(&box), 2);
    return {box.left, box.right};
}

void clickAt(const Report& report, int x, int y) {
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

}  // namespace

// Before a split the split answers 1. Each pane has a scroll bar of its own, with a divider between them, and the
// right pane goes on where the left one ends until the host moves it.
TEST(SplitReport, AHostSplitsItAndPlacesTheRightPane) {
    const Report report{wideGrid, splittable};
    EXPECT_EQ(panes(report), "1 0 0");
    EXPECT_EQ(className(GetDlgItem(report, 1)), "ScrollBar");
    EXPECT_EQ(className(GetDlgItem(report, 4)), "Static");

    EXPECT_EQ(report.modify("zentable.horizontalscrollsplit=104"), "");
    EXPECT_EQ(panes(report), "104 0 108");
    EXPECT_EQ(className(GetDlgItem(report, 2)), "ScrollBar");
    EXPECT_EQ(report.modify("zentable.horizontalscrollposition2=104"), "");
    EXPECT_EQ(panes(report), "104 0 104");
}

// The scrolling messages scroll the pane of the current cell: the left one, until the user clicks a cell of the
// right pane. The editor stays in that pane.
TEST(SplitReport, MessagesScrollThePaneOfTheCurrentCell) {
    const Report report{wideGrid, splittable};
    report.modify("zentable.horizontalscrollsplit=104 zentable.horizontalscrollposition2=104");
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 2);
    report.send(ZTM_SCROLLLASTCOLUMN);
    EXPECT_EQ(panes(report), "104 407 104");
    EXPECT_EQ(editorEdges(report), (std::pair<LONG, LONG>{3, 103}));

    report.modify("zentable.horizontalscrollposition=0");
    clickAt(report, 250, 30);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 3);
    report.send(ZTM_SCROLLLASTCOLUMN);
    EXPECT_EQ(panes(report), "104 0 218");
    EXPECT_EQ(editorEdges(report), (std::pair<LONG, LONG>{300, 400}));
    report.send(ZTM_SCROLLTOCOLUMN, 2);
    EXPECT_EQ(report.describe("zentable.horizontalscrollposition"), "0");
    EXPECT_GE(editorEdges(report).first, 108);

    // A key that moves the current cell moves the same pane; ztSetCurrentRowCol keeps the cell's pane.
    ztSetCurrentRowCol(report, 1, 4);
    report.modify("zentable.horizontalscrollposition2=104");
    SendMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 5);
    EXPECT_EQ(panes(report), "104 0 218");
}

// The window's own bar (a WM_HSCROLL with lParam 0) moves the left pane; the right pane moves by its own bar.
TEST(SplitReport, EachPaneMovesByItsOwnBar) {
    Report report{wideGrid, splittable};
    report.modify("zentable.horizontalscrollsplit=104 zentable.horizontalscrollposition2=104");
    std::vector<intptr_t> moved;
    report.on(ZT_EVENT_HSCROLL, [&](const ZtNotifyArgs& event) { return moved.push_back(event.words[1]), 0; });
    report.send(WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(panes(report), "104 104 104");
    report.send(WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(GetDlgItem(report, 2)));
    EXPECT_EQ(panes(report), "104 104 206");
    EXPECT_EQ(moved, (std::vector<intptr_t>{1, 2}));
}

// With the current cell in the right pane, ztSetCurrentRowCol to a column that only the left pane shows moves neither
// pane: the cell stays in the right pane, out of its view, and its editor has no width. The next key or scrolling
// message brings it into the right pane's view, so that pane goes back to the frozen column, which then shows twice.
// A click on the cell in the left pane moves the current cell there and leaves the right pane where it is.
TEST(SplitReport, AFrozenColumnBecomesCurrentByAClickInTheLeftPane) {
    const Report report{wideGrid, splittable};
    report.modify("zentable.horizontalscrollsplit=104 zentable.horizontalscrollposition2=104");
    SetFocus(report);
    clickAt(report, 250, 30);
    ASSERT_EQ(report.send(ZTM_GETCOLUMN), 3);

    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        report.modify("zentable.horizontalscrollposition2=104");
        EXPECT_EQ(ztSetCurrentRowCol(report, 1, 1), 0);
        EXPECT_EQ(report.send(ZTM_GETCOLUMN), 1);
        EXPECT_EQ(panes(report), "104 0 104");
        EXPECT_EQ(editorEdges(report), (std::pair<LONG, LONG>{108, 108}));
        if (byKey) SendMessageA(GetFocus(), WM_KEYDOWN, VK_DOWN, 0);
        if (!byKey) report.send(ZTM_SCROLLTOROW, 0, 2);
        EXPECT_EQ(panes(report), "104 0 2");
        EXPECT_EQ(editorEdges(report), (std::pair<LONG, LONG>{108, 208}));
    }
    EXPECT_EQ(report.send(ZTM_GETROW), 2);

    // Put right: the right pane back by Modify, then a click on row 2's id in the left pane.
    report.modify("zentable.horizontalscrollposition2=104");
    clickAt(report, 50, 50);
    EXPECT_EQ(report.send(ZTM_GETROW), 2);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 1);
    EXPECT_EQ(panes(report), "104 0 104");
    EXPECT_EQ(editorEdges(report), (std::pair<LONG, LONG>{2, 102}));
    // Keys now move the cell in the left pane, and the right pane stays.
    SendMessageA(GetFocus(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(report.send(ZTM_GETROW), 1);
    EXPECT_EQ(panes(report), "104 0 104");
    EXPECT_EQ(editorEdges(report), (std::pair<LONG, LONG>{2, 102}));
}
