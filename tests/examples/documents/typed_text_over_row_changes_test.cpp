// What a row deleted or inserted by the host does to a text the user has typed into the current cell and not yet
// accepted; undoing a row, where such a text is undone only once accepted, and where a deleted row put back goes.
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

// The user types the text into row 2's quantity cell, and does not accept it.
void typeIntoRowTwosQuantity(const Report& report, const std::string& text) {
    SetForegroundWindow(report.frame());
    SetFocus(report);
    ztSetCurrentRowCol(report, 2, 2);
    pumpMessages();
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    for (const char key : text) SendMessageA(GetFocus(), WM_CHAR, key, 0);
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

// Row 2 is current, its quantity cell holds "700" typed and not accepted; then the host deletes or inserts a row. A
// delete does not accept the text: deleting a row above drops it, without an event, and the editor shows the record's
// own value again; deleting the current row drops it with the row. An insert above accepts it first, with
// ZT_EVENT_ITEM_CHANGED. A host that sends ZTM_ACCEPTTEXT before the delete keeps it.
TEST(TypedTextOverRowChanges, ADeleteDropsTheTextAndAnInsertAcceptsIt) {
    struct Case {
        const char* name;
        bool acceptFirst;
        UINT message;
        int row;
        int currentAfter;
        const char* quantities;  // after the change, top to bottom
        const char* editorText;
        int changedEvents;
    };
    const Case cases[] = {
        {"delete above", false, ZTM_DELETEROW, 1, 1, "6 7", "6", 0},
        {"delete current", false, ZTM_DELETEROW, 2, 2, "5 7", "7", 0},
        {"insert above", false, ZTM_INSERTROW, 1, 3, "<null> 5 700 7", "700", 1},
        {"accept, then delete above", true, ZTM_DELETEROW, 1, 1, "700 7", "700", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report report{grid, {.style = WS_VISIBLE}};
        typeIntoRowTwosQuantity(report, "700");
        report.events.clear();

        if (c.acceptFirst) {
            EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
        }
        report.send(c.message, 0, c.row);
        pumpMessages();

        EXPECT_EQ(report.currentRow(), c.currentAfter);
        EXPECT_EQ(report.column("quantity"), c.quantities);
        EXPECT_EQ(currentText(report), c.editorText);
        EXPECT_EQ(report.raised(ZT_EVENT_ITEM_CHANGED), c.changedEvents);
    }
}

// "700" typed into row 2's quantity, 6 retrieved. Undone without an accept, the text stays in the editor and the next
// move stores it; accepted first, it is undone and the editor shows 6 again.
TEST(UndoingARow, ATypedTextIsUndoneOnlyOnceAccepted) {
    for (const bool acceptFirst : {false, true}) {
        SCOPED_TRACE(acceptFirst ? "accepted" : "not accepted");
        Report report{grid, {.style = WS_VISIBLE}};
        typeIntoRowTwosQuantity(report, "700");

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
