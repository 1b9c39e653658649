// What editing.md says of reordering rows: no message moves a row; a host swaps the values of a position column,
// sorts by it, and the row numbers of every call then follow the new order.
#include <gtest/gtest.h>

#include <zentable/items.h>
#include <zentable/messages.h>
#include <zentable/row_transfer.h>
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

// The page's drag: the press's row from ZT_EVENT_CLICKED, the release's from its y, ztRowsMove with `before` counted
// before the row is taken out, and the positions numbered afresh. With selected.mouse=no the drag selects no cells.
class Dragging : public testing::Test {
protected:
    void SetUp() override {
        report.on(ZT_EVENT_CLICKED, [this](const ZtNotifyArgs& arguments) {
            pressed = static_cast<int32_t>(arguments.words[2]);
            return 0;
        });
        report.on(ZT_EVENT_LBUTTON_UP, [this](const ZtNotifyArgs& arguments) {
            const int32_t from = pressed;
            pressed = 0;
            const int32_t to = std::stoi(report.describe("zentable.firstrowonpage")) +
                               static_cast<int32_t>((arguments.words[1] - 20) / 20);
            if (from < 1 || to < 1 || to > report.rowCount() || to == from) return 0;
            moves.push_back(ztRowsMove(report, from, from, ZT_BUFFER_PRIMARY, report, to > from ? to + 1 : to,
                                       ZT_BUFFER_PRIMARY, ZT_ROWS_MOVE));
            for (int32_t row = 1; row <= report.rowCount(); ++row) {
                double old = 0;
                ztGetItemDouble(report, row, 1, &old, ZT_BUFFER_PRIMARY, 0);
                if (static_cast<int32_t>(old) != row) ztSetItemLong(report, row, 1, &row);
            }
            return 0;
        });
    }

    void drag(int fromRow, int toRow) const {
        const auto y = [](int row) { return 20 + 20 * (row - 1) + 10; };
        report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, y(fromRow)));
        report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, (y(fromRow) + y(toRow)) / 2));
        report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, y(toRow)));
        report.send(WM_LBUTTONUP, 0, MAKELPARAM(40, y(toRow)));
    }

    Report report{
        "zentable(units=1 processing=1 selected.mouse=no) header(height=20) detail(height=20)"
        " table(column=(type=long name=position dbname='position' update=yes)"
        " column=(type=char(10) name=step dbname='step' update=yes))"
        " data(1, 'mix', 2, 'bake', 3, 'cool', 4, 'eat')"
        " column(band=detail id=1 x='0' y='0' width='30' height='20')"
        " column(band=detail id=2 name=step x='32' y='0' width='80' height='20')",
        {.width = 300, .height = 160, .style = WS_VISIBLE}};
    int32_t pressed = 0;
    std::vector<int16_t> moves;
};

TEST_F(Dragging, ARowDraggedDownOrUpLandsWhereItWasReleased) {
    drag(1, 3);
    EXPECT_EQ(report.column("step"), "bake cool mix eat");
    EXPECT_EQ(report.column("position"), "1 2 3 4");
    EXPECT_EQ(report.status(1, "position"), ZT_STATUS_MODIFIED);
    EXPECT_EQ(report.status(4, "position"), ZT_STATUS_UNCHANGED);
    drag(4, 1);
    EXPECT_EQ(report.column("step"), "eat bake cool mix");
    EXPECT_EQ(report.column("position"), "1 2 3 4");
    EXPECT_EQ(moves, (std::vector<int16_t>{ZT_OK, ZT_OK}));
    EXPECT_EQ(report.describe("zentable.selected"), "");
}

}  // namespace
