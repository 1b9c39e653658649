// What a row deleted or inserted by the host does to a text the user has typed into the current cell and not yet
// accepted, in one window and in two that share their rows; undoing a row, where such a text is undone only once
// accepted, and where a deleted row put back goes.
#include <gtest/gtest.h>
#include <zentable/items.h>
#include <zentable/row_transfer.h>
#include <zentable/rows.h>

#include <string>
#include <utility>

#include "../../zentable/editing/form.h"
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
// delete of another row leaves the text typed and not accepted, with its caret, without an event, over the same
// record, and the next accept stores it there; deleting the current row drops it with the row. An insert above
// accepts it first, with ZT_EVENT_ITEM_CHANGED.
TEST(TypedTextOverRowChanges, ADeleteOfAnotherRowKeepsTheTextAndAnInsertAcceptsIt) {
    struct Case {
        const char* name;
        UINT message;
        int row;
        int currentAfter;
        const char* quantities;  // after the change, top to bottom
        const char* editorText;
        int changedEvents;
        const char* accepted;  // the quantities once the user has typed "1" after the text and it is accepted
    };
    const Case cases[] = {
        {"delete above", ZTM_DELETEROW, 1, 1, "6 7", "700", 0, "7001 7"},
        {"delete below", ZTM_DELETEROW, 3, 2, "5 6", "700", 0, "5 7001"},
        {"delete current", ZTM_DELETEROW, 2, 2, "5 7", "7", 0, "5 1"},
        {"insert above", ZTM_INSERTROW, 1, 3, "<null> 5 700 7", "700", 1, "<null> 5 700 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report report{grid, {.style = WS_VISIBLE}};
        typeIntoRowTwosQuantity(report, "700");
        report.events.clear();

        report.send(c.message, 0, c.row);
        pumpMessages();

        EXPECT_EQ(report.currentRow(), c.currentAfter);
        EXPECT_EQ(report.column("quantity"), c.quantities);
        EXPECT_EQ(currentText(report), c.editorText);
        EXPECT_EQ(report.raised(ZT_EVENT_ITEM_CHANGED), c.changedEvents);
        EXPECT_EQ(report.raised(ZT_EVENT_EDIT_CHANGED), 0);
        if (c.message == ZTM_DELETEROW && c.row >= 2) {
            EXPECT_TRUE(report.events.empty());  // below the current row, or the current row that is not the last
        }

        // The caret stays where the user left it: after the text, or over all of the next record's own.
        if (c.message == ZTM_DELETEROW) SendMessageA(GetFocus(), WM_CHAR, '1', 0);
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
        EXPECT_EQ(report.column("quantity"), c.accepted);
    }
}

// A grid and a second grid that share its rows, "700" typed into row 2's quantity in one of them; the host deletes
// row 1 through either window. The delete runs in the primary: a text typed there stays typed over its record, and
// once accepted both windows show it. The secondary starts again at row 1's first cell after the delete, as after
// any change of the shared rows, so a text typed there is gone.
TEST(TypedTextOverRowChanges, InSharedRowsThePrimaryKeepsTheTextAndTheSecondaryStartsAgain) {
    const std::string sameColumns = grid.substr(0, grid.find("data(")) + grid.substr(grid.find("column(band"));
    for (const bool typedInPrimary : {true, false}) {
        for (const bool sentToPrimary : {true, false}) {
            SCOPED_TRACE(std::string{"typed in the "} + (typedInPrimary ? "primary" : "secondary") + ", sent to the " +
                         (sentToPrimary ? "primary" : "secondary"));
            Report primary{grid, {.style = WS_VISIBLE}};
            Report secondary{sameColumns, {.style = WS_VISIBLE}};
            ASSERT_EQ(ztShareData(primary, secondary), ZT_OK);
            const Report& typing = typedInPrimary ? primary : secondary;
            typeIntoRowTwosQuantity(typing, "700");
            primary.events.clear();
            secondary.events.clear();

            EXPECT_EQ((sentToPrimary ? primary : secondary).deleteRow(1), 1);
            pumpMessages();

            EXPECT_EQ(primary.currentRow(), 1);
            EXPECT_EQ(secondary.currentRow(), 1);
            EXPECT_EQ(currentText(typing), typedInPrimary ? "700" : "2");  // the secondary's id cell
            EXPECT_EQ(primary.raised(ZT_EVENT_ITEM_CHANGED) + secondary.raised(ZT_EVENT_ITEM_CHANGED), 0);
            EXPECT_EQ(typing.send(ZTM_ACCEPTTEXT), 1);
            EXPECT_EQ(primary.column("quantity"), typedInPrimary ? "700 7" : "6 7");
            EXPECT_EQ(secondary.column("quantity"), primary.column("quantity"));
        }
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

// The same delete of row 1 over other editors and layouts: a grid, an edit mask, a drop-down list that takes typing,
// a text the column's rule refuses (kept, and refused when accepted). A host that moves the cell to another record in
// the row focus event of the delete moves it from the record's own text: the typed text is gone, without an event.
TEST(TypedTextOverRowChanges, ADeleteAboveKeepsTheTextInEveryEditorAndLayout) {
    const auto with = [](std::string from, const std::string& what, const std::string& by) {
        from.replace(from.find(what), what.size(), by);
        return from;
    };
    const std::string gridLayout = with(grid, "zentable(units=1)", "zentable(units=1 processing=1)");
    const std::string masked = with(grid, "tabsequence=20)", "tabsequence=20 editmask.mask=\"####\")");
    const std::string dropDown =
        with(with(grid, "dbname=\"quantity\")", "dbname=\"quantity\" values='Six~t6/Seven~t7/')"), "tabsequence=20)",
             "tabsequence=20 ddlb.allowedit=yes)");
    const std::string refused =
        with(grid, "dbname=\"quantity\")", "dbname=\"quantity\" validation=\"number(gettext()) < 100\")");
    struct Case {
        const char* name;
        std::string definition;
        bool hostMovesTheCell;
        const char* editorText;  // after the delete
        int acceptAnswer;
        const char* accepted;
        int itemErrors;
    };
    const Case cases[] = {
        {"grid", gridLayout, false, "700", 1, "700 7", 0},
        {"edit mask", masked, false, "700", 1, "700 7", 0},
        {"drop-down list that takes typing", dropDown, false, "700", 1, "700 7", 0},
        {"refused by the rule", refused, false, "700", -1, "6 7", 1},
        {"host moves to row 2", grid, true, "7", 1, "6 7", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report report{c.definition, {.style = WS_VISIBLE}};
        typeIntoRowTwosQuantity(report, "700");
        if (c.hostMovesTheCell) {
            report.on(ZT_EVENT_ROW_FOCUS_CHANGED, [&report, moved = false](const ZtNotifyArgs&) mutable {
                if (!std::exchange(moved, true)) ztSetCurrentRowCol(report, 2, 2);
                return 0;
            });
        }
        report.on(ZT_EVENT_ITEM_ERROR, [](const ZtNotifyArgs&) { return 1; });  // no message box
        report.events.clear();

        EXPECT_EQ(report.deleteRow(1), 1);
        pumpMessages();

        EXPECT_EQ(currentText(report), c.editorText);
        EXPECT_EQ(report.raised(ZT_EVENT_ITEM_CHANGED), 0);
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), c.acceptAnswer);
        EXPECT_EQ(report.column("quantity"), c.accepted);
        EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), c.itemErrors);
    }
}

// After a delete above, a Tab out of the cell stores the kept text in its record, with one ZT_EVENT_ITEM_CHANGED, as
// the accept does, and the cell moves on to the next row.
TEST(TypedTextOverRowChanges, ATabAfterADeleteAboveStoresTheText) {
    Report report{grid, {.style = WS_VISIBLE}};
    typeIntoRowTwosQuantity(report, "700");
    ASSERT_EQ(report.deleteRow(1), 1);
    pumpMessages();
    report.events.clear();

    editing_test::Form::press(VK_TAB);
    pumpMessages();

    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_CHANGED), 1);
    EXPECT_EQ(report.column("quantity"), "700 7");
    EXPECT_EQ(report.currentRow(), 2);
}
