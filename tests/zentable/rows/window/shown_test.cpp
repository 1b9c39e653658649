/*
 * Checks values and states that depend on what a window shows: when group sums are renewed, which
 * rows count as on the page, and how far the window scrolls. The filter dialog is driven by a
 * callback that runs while the filter call waits for it, and the message boxes it raises are
 * collected for checking afterwards.
 */
#include "../tables.h"
#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"

using namespace rows_test;

TEST(Recalculation, OfGroupsWaitsForRedrawEvenWhenATotalWasRead) {
    const Report report{letters()};
    report.set(1, "x", 11);
    EXPECT_EQ(report.number(2, "part"), 13);

    report.send(WM_SETREDRAW, FALSE);
    report.set(1, "x", 21);
    EXPECT_EQ(report.number(2, "total"), 41);
    // With redraw off the total is already new (21 + 2 + 3 + 4 + 5 + 6 = 41), but part keeps 11 +
    // 2 = 13 until redraw is back on and the window has painted.
    EXPECT_EQ(report.number(2, "part"), 13);
    report.send(WM_SETREDRAW, TRUE);
    report.send(WM_PAINT);
    EXPECT_EQ(report.number(2, "part"), 23);
}

TEST(Recalculation, OfThePageLeavesOutARowThatShowsInPart) {
    const Report report{letters() + compute("shown", "sum(x for page)"), {.height = 75}};
    // Three rows of 20 fill 60 of the 75; the fourth is cut off, so its x does not count.
    EXPECT_EQ(report.number(1, "shown"), 1 + 2 + 3);
}

TEST(FilterDialog, BuildsAndChecksItsText) {
    constexpr int textEdit = 103, verify = 104, columns = 106, greater = 108;
    const Report report{letters(), {.style = WS_VISIBLE}};
    fixtures::MessageBoxes boxes;
    const fixtures::NextDialog user{[&](HWND dialog) {
        fixtures::Canvas{dialog}.save("filter_dialog");
        SetDlgItemTextA(dialog, textEdit, "sum(x) > 1");
        // The aggregate is refused with a message and the dialog stays open, which the steps below
        // rely on.
        fixtures::press(dialog, IDOK);

        SetDlgItemTextA(dialog, textEdit, "");
        SendDlgItemMessageA(dialog, columns, LB_SETCURSEL, 1, 0);
        // LB_SETCURSEL does not notify the parent, so the selection change is sent by hand.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(columns, LBN_SELCHANGE), 0);
        fixtures::press(dialog, greater);
        SendDlgItemMessageA(dialog, textEdit, WM_CHAR, '4', 0);
        fixtures::press(dialog, verify);
        fixtures::press(dialog, IDOK);
    }};
    EXPECT_EQ(report.filter(nullptr), 4);
    EXPECT_THAT(boxes.texts, testing::ElementsAre("Expression cannot contain an aggregate function.", "Filter is OK."));
}

TEST(Window, ShowsTheRowsThatFitWholeAndLeavesNoGdiObjectsBehind) {
    std::string data;
    for (int id = 1; id <= 25; ++id) data += (id > 1 ? ", " : "") + std::to_string(id) + ", 'n', 1";
    const std::string definition = "zentable(units=1) header(height=20) detail(height=20) table(" +
                                   column("id", "long") + column("name", "char(20)") + column("price", "number") +
                                   ") data(" + data + ") " + cell(1, 10) + cell(2, 20) + cell(3, 30);
    const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int round = 0; round < 20; ++round) {
        const Report report{definition};
        UpdateWindow(report);
        if (round > 0) continue;
        EXPECT_EQ(report.rowCount(), 25);
        EXPECT_EQ(report.currentRow(), 1);
        EXPECT_EQ(report.describe("zentable.firstrowonpage"), "1");
        EXPECT_EQ(report.describe("zentable.lastrowonpage"), "7");
        // 25 rows of 20 make 500; less the 140 of the seven whole rows, 360 is left to scroll.
        EXPECT_EQ(report.describe("zentable.verticalscrollmaximum"), "360");
    }
    // One object left behind per round would add 20, well beyond the 2 allowed.
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before + 2);
}
