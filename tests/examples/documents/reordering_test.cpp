// What editing.md says of reordering rows: no message moves a row; a host swaps the values of a position column,
// sorts by it, and the row numbers of every call then follow the new order.
#include <gtest/gtest.h>

#include <zentable/items.h>
#include <zentable/messages.h>
#include <zentable/rows.h>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string steps =
    "zentable(units=1 processing=1) detail(height=20) table(column=(type=long name=position dbname='position'"
    " update=yes) column=(type=char(10) name=step dbname='step' update=yes) sort='position A')"
    " data(1, 'mix', 2, 'bake', 3, 'cool')"
    " column(band=detail id=2 name=step tabsequence=10 x='0' y='0' width='80' height='16')";

// The page's move: swap the positions of a row and its neighbour, sort, and go on in the row that moved.
int32_t moveRow(HWND report, int32_t row, int32_t by) {
    const int32_t other = row + by;
    if (other < 1 || other > SendMessageA(report, ZTM_ROWCOUNT, 0, 0)) return row;
    int32_t mine = 0, theirs = 0;
    double value = 0;
    ztGetItemDouble(report, row, 1, &value, ZT_BUFFER_PRIMARY, 0);
    mine = static_cast<int32_t>(value);
    ztGetItemDouble(report, other, 1, &value, ZT_BUFFER_PRIMARY, 0);
    theirs = static_cast<int32_t>(value);
    ztSetItemLong(report, row, 1, &theirs);
    ztSetItemLong(report, other, 1, &mine);
    SendMessageA(report, ZTM_SETSORT, 0, reinterpret_cast<LPARAM>("position A"));
    SendMessageA(report, ZTM_SORT, 0, 0);
    ztSetCurrentRowCol(report, other, 2);
    return other;
}

// The rows change places only by the sort; the getters and ztSetCurrentRowCol count rows in the sorted order, and both
// rows are marked modified, so the update writes the new positions. A sort leaves the current row number as it was.
TEST(Reordering, SwappingPositionsAndSortingMovesARow) {
    const Report report{steps, {.width = 300, .height = 120, .style = WS_VISIBLE}};
    ztSetCurrentRowCol(report, 3, 2);
    EXPECT_EQ(moveRow(report, 3, -1), 2);
    EXPECT_EQ(report.column("step"), "mix cool bake");
    EXPECT_EQ(report.column("position"), "1 2 3");
    EXPECT_EQ(report.text(2, "step"), "cool");
    uint32_t row = 0;
    uint16_t column = 0;
    ztGetCurrentRowCol(report, &row, &column);
    EXPECT_EQ(row, 2u);
    EXPECT_EQ(report.status(1), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.status(2), ZT_STATUS_MODIFIED);
    EXPECT_EQ(report.status(3, "position"), ZT_STATUS_MODIFIED);
    EXPECT_EQ(moveRow(report, 2, -1), 1);
    EXPECT_EQ(report.column("step"), "cool mix bake");

    // Sorting alone keeps the current row's number, not the row.
    ztSetCurrentRowCol(report, 1, 2);
    EXPECT_EQ(report.sort("position D"), 1);
    ztGetCurrentRowCol(report, &row, &column);
    EXPECT_EQ(row, 1u);
    EXPECT_EQ(report.text(1, "step"), "bake");
}

}  // namespace
