// What editing.md says of checking every row before the update: the start event reads the rows with the getters, a
// reply of 1 writes nothing, and the host may take the user to the bad cell from inside the event, as long as the
// reply comes after the move. With it, what rows.h and items.h say of the current cell's column, of an empty text and
// of null in a number column.
#include <gtest/gtest.h>

#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const orders =
    "create table orders (id integer primary key, item varchar(20), qty integer);"
    "insert into orders values (1, 'Nails', 10), (2, 'Screws', 20), (3, 'Bolts', 30)";

// The quantity's column object stands first on the line and first in the tab order, the item after it; the id is not
// shown.
const char* const orderGrid =
    "zentable(units=1) detail(height=20)"
    " table(column=(type=long name=id dbname='id' key=yes)"
    " column=(type=char(20) name=item dbname='item' update=yes)"
    " column=(type=long name=qty dbname='qty' update=yes)"
    " retrieve='select id, item, qty from orders order by id' update='orders')"
    " column(band=detail id=3 x='0' y='2' width='40' height='16' tabsequence=10)"
    " column(band=detail id=2 x='44' y='2' width='100' height='16' tabsequence=20)"
    " compute(band=detail name=itemnull expression=\"if(isnull(item), 'null', 'text')\""
    " x='150' y='2' width='40' height='16')";

// The first row whose quantity is null or not above 0, or 0.
int firstBadRow(HWND report) {
    const int16_t qty = ztGetColumnNumber(report, "qty");
    const auto rows = static_cast<int>(SendMessageA(report, ZTM_ROWCOUNT, 0, 0));
    for (int row = 1; row <= rows; ++row) {
        double value = 0;
        if (ztGetItemDouble(report, row, qty, &value, ZT_BUFFER_PRIMARY, 0) != ZT_OK || value <= 0) return row;
    }
    return 0;
}

// A host's own callback, for the order of its calls: the reply set first, then the move.
LRESULT CALLBACK replyBeforeTheMove(HWND report, UINT, WPARAM wParam, LPARAM) {
    if (HIWORD(wParam) == ZT_EVENT_UPDATE_START) {
        if (const int row = firstBadRow(report)) {
            ztSetRC(report, 1);
            ztSetCurrentRowCol(report, row, ztGetColumnNumber(report, "qty"));
        }
    }
    return 0;
}

class UpdateChecks : public testing::Test {
protected:
    void SetUp() override {
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 3);
        ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), ZT_OK);
        ASSERT_EQ(report.set(1, "item", "Tacks"), ZT_OK);
        ASSERT_EQ(ztSetItemDouble(report, 2, 3, nullptr), ZT_OK);
    }

    Database db{orders};
    Report report{orderGrid};
};

// Moving first and replying last keeps the reply: nothing is written, the rows keep their states, and the user is on
// the bad cell when ZTM_UPDATE returns.
TEST_F(UpdateChecks, AMoveInsideTheStartEventKeepsTheReplyThatFollowsIt) {
    report.on(ZT_EVENT_UPDATE_START, [&](const ZtNotifyArgs&) {
        const int row = firstBadRow(report);
        if (row == 0) return 0;
        EXPECT_EQ(ztSetCurrentRowCol(report, row, ztGetColumnNumber(report, "qty")), ZT_OK);
        return 1;
    });
    EXPECT_EQ(report.update(), -1);
    EXPECT_EQ(report.currentRow(), 2);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 3);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 2);
    EXPECT_EQ(report.raised(ZT_EVENT_DB_ERROR), 0);
    EXPECT_EQ(db.query("select item, qty from orders order by id"), (QueryRows{"Nails|10", "Screws|20", "Bolts|30"}));

    // Mended, the same check lets the update through.
    ASSERT_EQ(report.set(2, "qty", 25.0), ZT_OK);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select item, qty from orders order by id"), (QueryRows{"Tacks|10", "Screws|25", "Bolts|30"}));
}

// A reply set before the move is lost with the move's own events: the update writes the rows, the bad one too.
TEST_F(UpdateChecks, AReplySetBeforeTheMoveIsLost) {
    report.send(ZTM_SETCALLBACK, 0, replyBeforeTheMove);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(report.currentRow(), 2);
    EXPECT_EQ(db.query("select item, coalesce(qty, 'null') from orders order by id"),
              (QueryRows{"Tacks|10", "Screws|null", "Bolts|30"}));
}

// ztSetCurrentRowCol takes the table column's number, whatever the place or tab order of its column object; a column
// that no column object shows answers ZT_BAD_COLUMN.
TEST_F(UpdateChecks, TheCurrentCellsColumnIsTheTableColumnsNumber) {
    EXPECT_EQ(ztSetCurrentRowCol(report, 3, 3), ZT_OK);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 3);
    EXPECT_EQ(currentText(report), "30");
    EXPECT_EQ(ztSetCurrentRowCol(report, 3, 2), ZT_OK);
    EXPECT_EQ(currentText(report), "Bolts");
    EXPECT_EQ(ztSetCurrentRowCol(report, 3, 1), ZT_BAD_COLUMN);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
}

// Null goes into a number column through a number setter's null pointer; ztSetItemString takes no number column, not
// even for null. An empty text stays an empty text, which the update writes as such.
TEST_F(UpdateChecks, NullIntoANumberAndAnEmptyText) {
    EXPECT_EQ(report.text(2, "qty"), null);
    EXPECT_EQ(ztSetItemString(report, 3, 3, nullptr), ZT_BAD_TYPE);
    EXPECT_EQ(ztSetItemString(report, 3, 3, "5"), ZT_BAD_TYPE);
    EXPECT_EQ(report.text(3, "qty"), "30");

    EXPECT_EQ(ztSetItemString(report, 3, 2, ""), ZT_OK);
    char text[21] = "x";
    EXPECT_EQ(ztGetItemString(report, 3, 2, text, sizeof text, ZT_BUFFER_PRIMARY, 0), ZT_OK);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(ztGetItemLength(report, 3, 2, ZT_BUFFER_PRIMARY, 0), 0);
    EXPECT_EQ(report.text(3, "itemnull"), "text");

    EXPECT_EQ(ztSetItemString(report, 1, 2, nullptr), ZT_OK);
    EXPECT_EQ(report.text(1, "item"), null);
    EXPECT_EQ(report.text(1, "itemnull"), "null");

    ASSERT_EQ(report.set(2, "qty", 20.0), ZT_OK);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select coalesce(item, 'null'), length(item) from orders order by id"),
              (QueryRows{"null|null", "Screws|6", "|0"}));
}

}  // namespace
