// What definition.md and hosts.md say of a protected cell: no key, click or host call makes it current.
#include <gtest/gtest.h>
#include <zentable/rows.h>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

// Four orders; a closed one cannot be edited, and its status is protected with it.
const std::string orders =
    "zentable(units=1) detail(height=20)"
    " table(column=(type=long name=id dbname='id') column=(type=char(10) name=client dbname='client')"
    " column=(type=char(10) name=status dbname='status'))"
    " data(1, 'ann', 'open', 2, 'bob', 'closed', 3, 'cid', 'open', 4, 'dan', 'open')"
    " column(band=detail id=2 x='0' y='0' width='80' height='16' tabsequence=10"
    " protect=\"0~tif(status = 'closed', 1, 0)\")"
    " column(band=detail id=3 x='84' y='0' width='80' height='16' tabsequence=20"
    " protect=\"0~tif(status = 'closed', 1, 0)\")"
    " column(band=detail id=1 x='168' y='0' width='40' height='16' tabsequence=30 visible='0')";

struct Current {
    uint32_t row = 0;
    uint16_t column = 0;
    bool operator==(const Current&) const = default;
};

Current current(HWND report) {
    Current cell;
    ztGetCurrentRowCol(report, &cell.row, &cell.column);
    return cell;
}

// The call answers ZT_NOT_AVAILABLE and leaves the current cell, and so the text the host sets next, where they were.
TEST(ProtectedCells, TheHostCannotMakeOneCurrentAndItsNextTextStaysInTheCellItHad) {
    Report report{orders};
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), ZT_OK);
    EXPECT_EQ(ztSetCurrentRowCol(report, 2, 2), ZT_NOT_AVAILABLE);
    EXPECT_EQ(current(report), (Current{1, 2}));
    EXPECT_EQ(ztSetCurrentRowCol(report, 2, 3), ZT_NOT_AVAILABLE);
    EXPECT_EQ(current(report), (Current{1, 2}));
    EXPECT_EQ(ztSetCurrentRowCol(report, 1, 1), ZT_NOT_AVAILABLE);
    EXPECT_EQ(current(report), (Current{1, 2}));

    ztSetCurrentText(report, "eve");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.column("client"), "eve bob cid dan");
}

// A click on it leaves the current cell where it was; Tab passes over it to the next cell that can be current.
TEST(ProtectedCells, AClickDoesNothingAndTabPassesOver) {
    Report report{orders};
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), ZT_OK);
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 25));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(10, 25));
    EXPECT_EQ(current(report), (Current{1, 2}));

    for (int step = 0; step < 2; ++step) {
        const HWND focus = GetFocus();
        SendMessageA(focus, WM_KEYDOWN, VK_TAB, 0);
        SendMessageA(focus, WM_CHAR, '\t', 0);
        SendMessageA(focus, WM_KEYUP, VK_TAB, 0);
    }
    EXPECT_EQ(current(report), (Current{3, 2}));
}

// The text accepted on the way out of a cell may protect the cell asked for: the call then answers ZT_NOT_AVAILABLE.
TEST(ProtectedCells, ARowClosedByTheAcceptedTextLocksAtOnce) {
    Report report{orders};
    ASSERT_EQ(ztSetCurrentRowCol(report, 3, 3), ZT_OK);
    ztSetCurrentText(report, "closed");
    EXPECT_EQ(ztSetCurrentRowCol(report, 3, 2), ZT_NOT_AVAILABLE);
    EXPECT_EQ(report.text(3, "status"), "closed");
    EXPECT_NE(current(report).row, 3u);
}

}  // namespace
