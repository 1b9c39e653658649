// What the items page says of undoing a row: a text in the editor is undone only once it is accepted, and a deleted
// row put back goes where the host puts it.
#include <gtest/gtest.h>
#include <zentable/items.h>
#include <zentable/row_transfer.h>
#include <zentable/rows.h>

#include <string>

#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string grid =
    "zentable(units=1) detail(height=20) table(column=(type=long name=id dbname=\"id\") column=(type=long name=quantity"
    " dbname=\"quantity\") update='orders') data(1, 5, 2, 6, 3, 7)"
    "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 x=\"64\" y=\"0\" width=\"60\" height=\"16\" tabsequence=20)";

std::string currentText(const Report& report) {
    char text[64] = {};
    ztGetCurrentText(report, text, sizeof text);
    return text;
}

// The page's undoRow for the two long columns.
void undoRow(const Report& report, int row) {
    for (int16_t column = 1; column <= 2; ++column) {
        if (ztGetItemStatus(report, row, column, ZT_BUFFER_PRIMARY) != ZT_STATUS_MODIFIED) continue;
        double value = 0;
        ASSERT_EQ(ztGetItemDouble(report, row, column, &value, ZT_BUFFER_PRIMARY, 1), ZT_OK);
        ASSERT_EQ(ztSetItemDouble(report, row, column, &value), ZT_OK);
    }
    ASSERT_EQ(ztSetItemStatus(report, row, 0, ZT_BUFFER_PRIMARY, ZT_STATUS_UNCHANGED), ZT_OK);
}

}  // namespace

// "700" typed into row 2's quantity, 6 retrieved. Undone without an accept, the text stays in the editor and the next
// move stores it; accepted first, it is undone and the editor shows 6 again.
TEST(UndoingARow, ATypedTextIsUndoneOnlyOnceAccepted) {
    for (const bool acceptFirst : {false, true}) {
        SCOPED_TRACE(acceptFirst ? "accepted" : "not accepted");
        Report report{grid, {.style = WS_VISIBLE}};
        SetForegroundWindow(report.frame());
        SetFocus(report);
        ztSetCurrentRowCol(report, 2, 2);
        pumpMessages();
        SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
        for (const char key : std::string{"700"}) SendMessageA(GetFocus(), WM_CHAR, key, 0);

        if (acceptFirst) {
            EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
        }
        undoRow(report, 2);
        EXPECT_EQ(currentText(report), acceptFirst ? "6" : "700");
        ztSetCurrentRowCol(report, 3, 2);
        pumpMessages();

        EXPECT_EQ(report.column("quantity"), acceptFirst ? "5 6 7" : "5 700 7");
        EXPECT_EQ(report.status(2), acceptFirst ? ZT_STATUS_UNCHANGED : ZT_STATUS_MODIFIED);
    }
}

// A deleted row moved back goes before the row that the move names, not to the place it was deleted from.
TEST(UndoingARow, AnUndeletedRowGoesBeforeTheRowNamed) {
    const Report report{grid, hidden};
    ASSERT_EQ(report.deleteRow(1), 1);
    ASSERT_EQ(report.column("id"), "2 3");
    EXPECT_EQ(ztRowsMove(report, 1, 1, ZT_BUFFER_DELETE, report, 2, ZT_BUFFER_PRIMARY, ZT_ROWS_MOVE), ZT_OK);
    EXPECT_EQ(report.column("id"), "2 1 3");
    EXPECT_EQ(report.status(2), ZT_STATUS_UNCHANGED);
}
