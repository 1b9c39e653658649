// The command messages that no other test sends, each with the answer that hosts read from it.
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/items.h>
#include <zentable/window.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

namespace {

using namespace fixtures;

// Twenty rows of 20 pixels under a header of 20, in a window 171 high: rows 1 to 8 show at first.
std::string twentyRows() {
    std::string data;
    for (int i = 1; i <= 20; ++i)
        data += (i > 1 ? ", " : "") + std::string{"'r"} + std::to_string(i) + "', " + std::to_string(i);
    return "zentable(units=1) header(height=20) detail(height=20)"
           " table(column=(type=char(10) name=a dbname='a') column=(type=long name=b dbname='b')) data(" +
           data +
           ") column(band=detail id=1 x='0' y='0' width='100' height='18' tabsequence=10)"
           " column(band=detail id=2 x='110' y='0' width='100' height='18' tabsequence=20)";
}

// The commands move the current cell, and the view only as far as it must to show it.
TEST(Commands, ScrollingAnswersTheFirstVisibleRow) {
    const Report report{twentyRows()};
    EXPECT_EQ(report.send(ZTM_SCROLLNEXTROW), 1);
    EXPECT_EQ(report.currentRow(), 2);
    // A row out of view is brought to the top; the rows below it are then in view.
    const LRESULT top = 12;
    EXPECT_EQ(report.send(ZTM_SCROLLTOROW, 0, 12), top);
    EXPECT_EQ(report.send(ZTM_SCROLLNEXTROW), top);
    EXPECT_EQ(report.currentRow(), 13);
    EXPECT_EQ(report.send(ZTM_SCROLLLASTCOLUMN), top);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
    EXPECT_EQ(report.send(ZTM_SCROLLFIRSTCOLUMN), top);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 1);
    EXPECT_EQ(report.send(ZTM_SCROLLTOCOLUMN, 2), top);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
    EXPECT_EQ(report.send(ZTM_SCROLLFIRSTROW), 1);

    const Report empty{"zentable(units=1) detail(height=20) table(column=(type=long name=b dbname='b'))"};
    for (const UINT message : {ZTM_SCROLLNEXTROW, ZTM_SCROLLFIRSTCOLUMN, ZTM_SCROLLLASTCOLUMN})
        EXPECT_EQ(empty.send(message), 0) << message;
    EXPECT_EQ(empty.send(ZTM_SCROLLTOCOLUMN, 1), 0);
}

// The host asks for the clicked cell while it handles the click.
TEST(Commands, TheClickedCellIsKnownDuringTheClick) {
    Report report{twentyRows()};
    ASSERT_EQ(ztSetEventFlags(report, 1u << 16, 0), ZT_OK);
    LRESULT row = 0, column = 0;
    report.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs&) {
        row = report.send(ZTM_GETCLICKEDROW);
        column = report.send(ZTM_GETCLICKEDCOLUMN);
        return 0;
    });
    EXPECT_EQ(report.send(ZTM_GETCLICKEDCOLUMN), 0);
    // Row 3 begins at y = 20 + 2 * 20; column b at x = 110.
    const LPARAM place = MAKELPARAM(150, 20 + 2 * 20 + 5);
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, place);
    report.send(WM_LBUTTONUP, 0, place);
    EXPECT_EQ(report.raised(ZT_EVENT_CLICKED), 1);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 2);
}

TEST(Commands, SelectedRowsAreAnsweredOneByOne) {
    const Report report{twentyRows()};
    EXPECT_EQ(report.send(ZTM_SELECTROW, 1, 3), ZT_OK);
    EXPECT_EQ(report.send(ZTM_ROWSELECTED, 0, 3), 1);
    EXPECT_EQ(report.send(ZTM_ROWSELECTED, 0, 2), 0);
    EXPECT_EQ(report.send(ZTM_ROWSELECTED, 0, 21), -1);
}

TEST(Commands, TheEditorIsReloadedFromItsItem) {
    const Report report{twentyRows()};
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 2, 1), ZT_OK);
    const HWND editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
    ASSERT_TRUE(IsWindow(editor));
    ASSERT_EQ(ztSetCurrentText(report, "typed"), ZT_OK);
    EXPECT_EQ(report.send(ZTM_RESETEDIT), 0);
    char text[32] = "";
    ztGetCurrentText(report, text, sizeof text);
    EXPECT_STREQ(text, "r2");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(2, "a"), "r2");
    EXPECT_EQ(report.status(2), ZT_STATUS_UNCHANGED);
}

TEST(Commands, QuietAnswers) {
    const Report report{twentyRows()};
    EXPECT_EQ(report.send(ZTM_NOTSUPPORTED), -1);
    EXPECT_EQ(report.send(ZTM_HIDEDROPDOWN), 0);
    EXPECT_EQ(report.send(ZTM_GETSYSCHAR), 0);  // outside the system-character event
    EXPECT_EQ(report.send(ZTM_GETNESTEDROWCOUNT), 0);
    EXPECT_EQ(report.send(ZTM_PREPARE), 0);
    EXPECT_EQ(report.send(ZTM_SETCELLFONT, 0, LPARAM{0}), 0);
    // Only a drop-down child report has a name to match; the others say no.
    EXPECT_EQ(report.send(ZTM_MATCHNAME, 0, "anything"), 0);
}

TEST(Commands, ResetTransEndsOnlyTheReportsOwnTransaction) {
    const Database db{"create table t (b integer); insert into t values (1)"};
    const Database other{"create table t (b integer)"};
    const Report report{"detail(height=20) table(column=(type=long name=b dbname='b') retrieve='select b from t')"};
    ASSERT_EQ(ztSetTrans(report, db), ZT_OK);
    EXPECT_EQ(report.send(ZTM_RESETTRANS, 0, other.transaction()), 0);
    EXPECT_EQ(report.retrieve(), 1);
    EXPECT_EQ(report.send(ZTM_RESETTRANS, 0, db.transaction()), 0);
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_EQ(report.raised(ZT_EVENT_NEED_TRANSACTION), 1);
}

}  // namespace
