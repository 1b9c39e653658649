// What the running report does after a change.
#include "definitions.h"
#include "fixtures/canvas.h"
#include "zentable/editing/list_messages.h"

using namespace properties_test;

namespace {

// Every call builds its own Canvas, so reads before and after a modify do not share one picture.
COLORREF pixelOf(HWND report, int x, int y) { return fixtures::Canvas{report}.pixel(x, y); }

}  // namespace

TEST(LiveReport, PaintsAChangedAttributeRowByRow) {
    // COLORREF keeps red in the low byte, so 255 is red and 0xFF0000, written as 16711680 in the
    // expression below, is blue.
    constexpr COLORREF red = 255, blue = 0xFF0000;
    const Report report{people + "rectangle(band=detail name=r brush.hatch='6' x='200' y='2' height='16' width='20')"};
    ASSERT_EQ(report.modify("r.brush.color='0~tif(n > 10, 255, 16711680)' r.width=100"), "");
    // x=290 lies inside r only after the width change: r ends at 220 before it and at 300 after.
    // The two y values hit neighbouring rows, where the expression gives red if n is above 10 and
    // blue otherwise.
    EXPECT_EQ(pixelOf(report, 290, 30), blue);
    EXPECT_EQ(pixelOf(report, 290, 50), red);

    // With rows 40 high the second rectangle moves down to y=70, while y=50 now falls in the first
    // row, below its 16 high rectangle.
    ASSERT_EQ(report.modify("zentable.detail.height=40"), "");
    EXPECT_EQ(pixelOf(report, 290, 70), red);
    EXPECT_NE(pixelOf(report, 290, 50), red);
    ASSERT_EQ(report.modify("destroy r"), "");
    EXPECT_NE(pixelOf(report, 290, 70), red);
}

TEST(LiveReport, TheScrollRangeFollowsTheObjects) {
    const Report report{people, {.style = WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | ZT_STYLE_QUIET}};
    EXPECT_EQ(report.describe("zentable.horizontalscrollmaximum"), "0");
    ASSERT_EQ(report.modify("t1.x=1000"), "");
    ASSERT_EQ(report.modify("zentable.horizontalscrollposition=300"), "");
    EXPECT_EQ(report.describe("zentable.horizontalscrollposition"), "300");
}

TEST(LiveReport, AHiddenObjectDoesNotWidenTheReport) {
    // The window is 400 wide, so a report 800 wide scrolls by 400.
    const std::string visible = "text(band=header text='seen' x='500' y='2' height='16' width='300') ";
    const auto report = [&](const std::string& objects) {
        return std::make_unique<Report>(
            "zentable(units=1) header(height=20) detail(height=20) "
            "table(column=(name=a dbname='a' type=long)) " +
                visible + objects,
            fixtures::ReportOptions{.style = WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | ZT_STYLE_QUIET});
    };
    const auto hidden =
        report("text(band=header name=h text='hidden' visible='0' x='2000' y='2' height='16' width='10')");
    EXPECT_EQ(hidden->describe("zentable.horizontalscrollmaximum"), "400");
    // Once shown, h ends at 2000 + 10 = 2010, and 2010 - 400 gives 1610.
    ASSERT_EQ(hidden->modify("h.visible=1"), "");
    EXPECT_EQ(hidden->describe("zentable.horizontalscrollmaximum"), "1610");

    // The line runs from right to left, so its right edge is x1: 900 - 400 = 500. Measuring by x2
    // would leave the text's 800 as the widest and give 400.
    const auto reversedLine = report("line(band=header x1='900' y1='2' x2='300' y2='2')");
    EXPECT_EQ(reversedLine->describe("zentable.horizontalscrollmaximum"), "500");
}

TEST(LiveReport, TheCurrentCellLeavesAColumnThatGoes) {
    for (const char* statement : {"a.visible=0", "destroy a", "destroy column a", "a.tabsequence=0"}) {
        const Report report{people};
        ASSERT_EQ(report.send(ZTM_GETCOLUMN), 1);
        ASSERT_EQ(report.modify(statement), "");
        // The answer is 2 even when column a itself is destroyed, because the columns behind it
        // keep their numbers.
        EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2) << statement;
    }
}

TEST(LiveReport, CreatedColumnsTakeTheirPlaceInTheTabOrder) {
    const auto created = [](int tab) {
        return "create column(band=detail id=3 tabsequence=" + std::to_string(tab) + box + ") ";
    };
    // A new object for column 3 at tab 25 comes behind column 2, one at 15 ahead of it. Setting
    // every x in between must not disturb that order.
    const std::pair<std::string, int> cases[] = {
        {created(25) + "destroy column a", 2},
        {created(25) + created(15) + "*.x=3 destroy a", 3},
        {created(25) + created(15) + "a.tabsequence=0", 3},
    };
    for (const auto& [statements, next] : cases) {
        const Report report{people};
        ASSERT_EQ(report.send(ZTM_GETCOLUMN), 1);
        ASSERT_EQ(report.modify(statements), "") << statements;
        EXPECT_EQ(report.send(ZTM_GETCOLUMN), next) << statements;
    }
    // Column 3 now sits at both 5 and 25, and the cell goes to it instead of column 2. That fits a
    // choice of the lowest tab sequence left, not of the next one after a.
    const Report report{people};
    ASSERT_EQ(report.modify(created(25) + created(5)), "");
    ASSERT_EQ(report.modify("destroy a"), "");
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 3);
}

TEST(LiveReport, TheEditorFollowsANewStyle) {
    const Report report{people};
    ASSERT_EQ(report.send(ZTM_GETCOLUMN), 1);
    ASSERT_EQ(report.modify("a.ddlb.allowedit=no a.values='Yes~tY/No~tN'"), "");
    EXPECT_EQ(report.describe("a.edit.style"), "ddlb");
    // The key goes to the focused window, so the list opens only if the editor already in use has
    // taken on the new style.
    SendMessageA(GetFocus(), WM_KEYDOWN, VK_F4, 0);
    const HWND list = FindWindowA(ZT_LIST_CLASS, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(SendMessageA(list, zentable::ZTLB_GETCOUNT, 0, 0), 2);
}

TEST(LiveReport, TheHostMayDoAnythingInAnEventOfTheCall) {
    for (const std::string inner : {"destroy n", "table(column=(name=q dbname='q' type=long))", ""}) {
        Report report{people};
        bool called = false;
        report.on(ZT_EVENT_ITEM_FOCUS_CHANGED, [&](const ZtNotifyArgs&) {
            // The inner modify can raise this event again, so only the first call acts. An empty
            // inner text stands for destroying the report while its own modify is still running.
            if (std::exchange(called, true)) return 0;
            if (inner.empty()) report.destroy();
            EXPECT_EQ(report.modify(inner), "");
            return 0;
        });
        EXPECT_EQ(report.modify("n.edit.password=yes a.visible=0 t1.x=9"), "") << inner;
        EXPECT_TRUE(called);
        // The outer call must still carry out t1.x=9 after the inner change; a destroyed report
        // answers with an empty text.
        EXPECT_EQ(report.describe("t1.x"), inner.empty() ? "" : "9");
    }
}
