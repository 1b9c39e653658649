// What hosts.md's table of events says each event carries, and what a reply does, raised as a host raises them.
#include <gtest/gtest.h>
#include <zentable/items.h>
#include <zentable/rows.h>

#include <cstring>
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"
#include "orders.h"

using namespace fixtures;
using namespace documents_test;

namespace {

const char* const threeOrders =
    "create table orders (id integer primary key, quantity integer);"
    "insert into orders values (1, 10), (2, 20), (3, 30)";

// Keeps the words of each raising of an event, those named in `texts` read as texts.
void record(Report& report, ZtEventCode event, std::vector<std::string>& into, std::initializer_list<int> texts = {},
            int32_t reply = 0) {
    report.on(event, [&into, textWords = std::vector<int>{texts}, reply](const ZtNotifyArgs& arguments) {
        std::string all;
        for (int index = 0; index < 6; ++index) {
            const bool isText = std::ranges::find(textWords, index) != textWords.end();
            all +=
                (index ? " " : "") + (isText ? textArgument(arguments, index) : std::to_string(arguments.words[index]));
        }
        into.push_back(all);
        return reply;
    });
}

// Three order lines, retrieved into a grid of rows 20 pixels high.
class Events : public testing::Test {
protected:
    void SetUp() override {
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 3);
    }

    Database db{threeOrders};
    Report report{"zentable(units=1) detail(height=20)" + orders};
};

TEST_F(Events, ARetrieveAndAnUpdateTellTheirRowsAndStatements) {
    std::vector<std::string> started, rows, ended, previews, updateStarted, updateEnded;
    record(report, ZT_EVENT_RETRIEVE_START, started);
    record(report, ZT_EVENT_RETRIEVE_ROW, rows);
    record(report, ZT_EVENT_RETRIEVE_END, ended);
    record(report, ZT_EVENT_SQL_PREVIEW, previews, {2});
    // Only a retrieve whose wParam is not 0 raises the row event.
    EXPECT_EQ(report.send(ZTM_RETRIEVE, 1), 3);
    EXPECT_EQ(started, std::vector<std::string>{"0 0 0 0 0 0"});
    EXPECT_EQ(rows, (std::vector<std::string>{"1 0 0 0 0 0", "2 0 0 0 0 0", "3 0 0 0 0 0"}));
    EXPECT_EQ(ended, std::vector<std::string>{"3 0 0 0 0 0"});
    EXPECT_EQ(previews, std::vector<std::string>{"1 1 select id, quantity from orders 0 0 0"});

    // A reply to the row event cancels, and the retrieve answers the rows it has.
    report.on(ZT_EVENT_RETRIEVE_ROW, [](const ZtNotifyArgs& arguments) { return arguments.words[0] == 2 ? 1 : 0; });
    EXPECT_EQ(report.send(ZTM_RETRIEVE, 1), 2);
    // A reply of 1 to the start keeps the rows held and retrieves nothing; 2 appends to them.
    report.on(ZT_EVENT_RETRIEVE_START, [](const ZtNotifyArgs&) { return 1; });
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_EQ(report.rowCount(), 2);
    report.on(ZT_EVENT_RETRIEVE_START, [](const ZtNotifyArgs&) { return 2; });
    EXPECT_EQ(report.retrieve(), 5);
    report.on(ZT_EVENT_RETRIEVE_START, [](const ZtNotifyArgs&) { return 3; });
    EXPECT_EQ(report.retrieve(), 8);
    report.on(ZT_EVENT_RETRIEVE_START, [](const ZtNotifyArgs&) { return 0; });
    EXPECT_EQ(report.retrieve(), 3);

    previews.clear();
    record(report, ZT_EVENT_UPDATE_START, updateStarted);
    record(report, ZT_EVENT_UPDATE_END, updateEnded);
    report.set(2, "quantity", 25);
    report.deleteRow(3);
    const LRESULT added = report.insertRow();
    report.set(static_cast<int>(added), "id", 4);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(updateStarted, std::vector<std::string>{"0 0 0 0 0 0"});
    EXPECT_EQ(updateEnded, std::vector<std::string>{"0 0 0 0 0 0"});
    // The values are bound to the markers. Source 3 an update; statement 3 DELETE, 4 UPDATE, 2 INSERT; the buffer (1
    // the deleted rows) and its row.
    ASSERT_EQ(previews.size(), 3u);
    EXPECT_TRUE(previews[0].starts_with("3 3 DELETE FROM orders WHERE id = ?")) << previews[0];
    EXPECT_TRUE(previews[0].ends_with(" 1 1 0")) << previews[0];
    EXPECT_TRUE(previews[1].starts_with("3 4 UPDATE orders SET quantity = ? WHERE id = ?")) << previews[1];
    EXPECT_TRUE(previews[1].ends_with(" 0 2 0")) << previews[1];
    EXPECT_TRUE(previews[2].starts_with("3 2 INSERT INTO orders")) << previews[2];
    EXPECT_TRUE(previews[2].ends_with(" 0 3 0")) << previews[2];
}

TEST_F(Events, ADatabaseErrorGivesTheDriversNativeCode) {
    std::vector<std::string> errors;
    record(report, ZT_EVENT_DB_ERROR, errors, {1, 2}, 1);
    const LRESULT added = report.insertRow();
    report.set(static_cast<int>(added), "id", 2);
    EXPECT_EQ(report.update(), -1);
    ASSERT_EQ(errors.size(), 1u);
    // SQLite's 19 is a constraint that failed, here the UNIQUE key; the buffer is 0, the primary rows, and row 4.
    EXPECT_TRUE(errors[0].starts_with("19 ")) << errors[0];
    EXPECT_NE(errors[0].find("No changes made to database."), std::string::npos) << errors[0];
    EXPECT_TRUE(errors[0].ends_with(" 0 4 0")) << errors[0];
    // The update's end is raised all the same.
    EXPECT_EQ(report.raised(ZT_EVENT_UPDATE_END), 1);
}

// A new SELECT of a report that updates a table is tried on the database first; its errors are the SELECT's.
TEST_F(Events, ANewSelectIsCheckedAndItsErrorsTell) {
    std::vector<std::string> errors;
    record(report, ZT_EVENT_DB_ERROR, errors, {1, 2}, 1);
    const auto setSelect = [&](const char* sql) {
        return report.send(ZTM_SETSQLSELECT, 0, reinterpret_cast<LPARAM>(sql));
    };
    EXPECT_EQ(setSelect("select id, amount from orders"), -1);
    EXPECT_EQ(setSelect("select id from orders"), -1);
    EXPECT_EQ(setSelect("select id, 'x' || quantity from orders"), -1);
    // The driver's text comes after its SQLSTATE; SQLite's own code 1 is one of those that mean success, so 999.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "999 Select error: SQLSTATE = S1000\r\n[SQLite]no such column: amount (1)"
                          " select id, amount from orders 0 0 0",
                          "0 Select error: Column lists do not match. select id from orders 0 0 0",
                          "0 Select error: Column lists do not match. select id, 'x' || quantity from orders 0 0 0"}));

    // A SELECT of two tables leaves the report nothing to update, and a quiet one says nothing of it.
    EXPECT_EQ(setSelect("select o.id, o.quantity from orders o, orders p where o.id = p.id"), 1);
    EXPECT_EQ(report.retrieve(), 3);
    report.set(2, "quantity", 25);
    report.events.clear();
    EXPECT_EQ(report.update(), -1);
    EXPECT_EQ(report.raised(ZT_EVENT_UPDATE_START), 0);
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(db.query("select quantity from orders where id = 2"), QueryRows{"20"});

    // A retrieve's error reads the same.
    std::string misspelt = orders;
    misspelt.replace(misspelt.find("select id, quantity"), 19, "select id, amount");
    Report failing{"zentable(units=1) detail(height=20)" + misspelt};
    ztSetTrans(failing, db);
    std::vector<std::string> retrieveErrors;
    record(failing, ZT_EVENT_DB_ERROR, retrieveErrors, {1, 2}, 1);
    EXPECT_EQ(failing.retrieve(), -1);
    EXPECT_EQ(retrieveErrors, std::vector<std::string>{"999 Select error: SQLSTATE = S1000\r\n[SQLite]no such column: "
                                                       "amount (1) select id, amount from orders 0 0 0"});
}

TEST_F(Events, TheCurrentCellTellsWhereItWent) {
    std::vector<std::string> items, rows;
    report.events.clear();
    record(report, ZT_EVENT_ITEM_FOCUS_CHANGED, items, {1});
    record(report, ZT_EVENT_ROW_FOCUS_CHANGED, rows);
    EXPECT_EQ(ztSetCurrentRowCol(report, 3, 2), 0);
    EXPECT_EQ(items, std::vector<std::string>{"3 quantity 0 0 0 0"});
    EXPECT_EQ(rows, std::vector<std::string>{"3 0 0 0 0 0"});
    EXPECT_LT(std::ranges::find(report.events, ZT_EVENT_ROW_FOCUS_CHANGED),
              std::ranges::find(report.events, ZT_EVENT_ITEM_FOCUS_CHANGED));

    // A row inserted above the current one moves it down.
    items.clear();
    EXPECT_EQ(report.insertRow(1), 1);
    EXPECT_EQ(items, std::vector<std::string>{"4 quantity 0 0 0 0"});
}

TEST_F(Events, KeysOfTheReportWindow) {
    std::vector<std::string> keys, tabOut, downOut;
    record(report, ZT_EVENT_KEY, keys);
    record(report, ZT_EVENT_TAB_OUT, tabOut);
    record(report, ZT_EVENT_DOWN_OUT, downOut);
    ztSetCurrentRowCol(report, 3, 2);
    report.send(WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(tabOut.size(), 1u);
    report.send(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(downOut.size(), 1u);
    EXPECT_EQ(keys, (std::vector<std::string>{"9 0 0 0 0 0", "40 0 0 0 0 0"}));
    EXPECT_EQ(report.currentRow(), 3);

    // A reply to the key event takes the key: Up does not move.
    report.on(ZT_EVENT_KEY, [](const ZtNotifyArgs&) { return 1; });
    EXPECT_EQ(report.send(WM_KEYDOWN, VK_UP), 1);
    EXPECT_EQ(report.currentRow(), 3);
}

// In the editor, Ctrl raises the key event by itself, and so does each key pressed with it; the editor copies its
// selection on Ctrl+C and pastes the clipboard's text on Ctrl+V, as an edit control does.
TEST_F(Events, CtrlAndCtrlCInTheEditorAndTheEditorsOwnCopyAndPaste) {
    std::vector<std::string> keys;
    record(report, ZT_EVENT_KEY, keys);
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 2);
    const HWND editor = GetFocus();
    ASSERT_EQ(editor, reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)));
    BYTE saved[256], held[256];
    GetKeyboardState(saved);
    std::memcpy(held, saved, sizeof held);
    held[VK_CONTROL] = 0x80;
    SetKeyboardState(held);
    SendMessageA(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("12"));
    SendMessageA(editor, EM_SETSEL, 0, -1);
    for (const WPARAM key : {WPARAM{VK_CONTROL}, WPARAM{'C'}}) SendMessageA(editor, WM_KEYDOWN, key, 0);
    SendMessageA(editor, WM_CHAR, 3, 0);  // what TranslateMessage makes of Ctrl+C
    SetKeyboardState(saved);
    EXPECT_EQ(keys, (std::vector<std::string>{"17 2 0 0 0 0", "67 2 0 0 0 0"}));
    ASSERT_TRUE(OpenClipboard(nullptr));
    const auto* copied = static_cast<const char*>(GetClipboardData(CF_TEXT));
    EXPECT_STREQ(copied ? copied : "", "12");
    CloseClipboard();

    SendMessageA(editor, EM_SETSEL, 0, -1);
    SendMessageA(editor, WM_CHAR, 0x16, 0);  // Ctrl+V
    SendMessageA(editor, WM_CHAR, '3', 0);
    char shown[20] = "";
    ztGetCurrentText(report, shown, sizeof shown);
    EXPECT_STREQ(shown, "123");
}

// A report without an editor (no column has a tabsequence) changes and deletes nothing on a key: it raises the key
// event only.
TEST(KeysWithoutAnEditor, DeleteAndBackspaceChangeNothing) {
    Report report{
        "detail(height=20) table(column=(type=long name=id dbname=\"id\")"
        " column=(type=char(10) name=name dbname=\"name\")) data(1, \"Al\", 2, \"Bo\")"
        " column(band=detail id=2 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"};
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 2);
    EXPECT_EQ(report.send(ZTM_GETEDITCONTROL), 0);
    report.send(WM_KEYDOWN, VK_DELETE);
    report.send(WM_KEYDOWN, VK_BACK);
    report.send(WM_CHAR, '\b');
    report.send(WM_CHAR, 'x');
    EXPECT_EQ(report.rowCount(), 2);
    EXPECT_EQ(report.column("name"), "Al Bo");
    EXPECT_EQ(report.status(1), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.raised(ZT_EVENT_KEY), 2);
}

TEST_F(Events, TheMouseAndTheWindow) {
    std::vector<std::string> clicks, sizes;
    LRESULT clickedRow = 0, clickedColumn = 0;
    report.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs& arguments) {
        clicks.push_back(std::to_string(arguments.words[0]) + " " + std::to_string(arguments.words[1]) + " " +
                         std::to_string(arguments.words[2]) + " " + textArgument(arguments, 3));
        clickedRow = report.send(ZTM_GETCLICKEDROW);
        clickedColumn = report.send(ZTM_GETCLICKEDCOLUMN);
        return 0;
    });
    record(report, ZT_EVENT_RESIZE, sizes);
    // Before any click there is no row; a move of the mouse forgets whatever was clicked.
    EXPECT_EQ(report.send(ZTM_GETCLICKEDROW), 0);
    report.send(WM_MOUSEMOVE, 0, MAKELPARAM(70, 25));
    EXPECT_EQ(report.send(ZTM_GETCLICKEDROW), -1);
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 25));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(70, 25));
    // A column object without a name of its own goes by its column's name.
    EXPECT_EQ(clicks, std::vector<std::string>{"70 25 2 quantity"});
    EXPECT_EQ(clickedRow, 2);
    EXPECT_EQ(clickedColumn, 2);
    EXPECT_EQ(report.currentRow(), 2);
    // After the button is up the click is forgotten.
    EXPECT_EQ(report.send(ZTM_GETCLICKEDROW), -1);
    EXPECT_EQ(report.send(ZTM_GETCLICKEDCOLUMN), 0);

    SetWindowPos(report, nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(sizes, std::vector<std::string>{"0 300 150 0 0 0"});
    const int movedBefore = report.raised(ZT_EVENT_MOVED);
    SetWindowPos(report, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(report.raised(ZT_EVENT_MOVED), movedBefore + 1);

    // The non-client events are always raised, and a reply other than 0 is the message's answer.
    report.on(ZT_EVENT_NC_HITTEST, [](const ZtNotifyArgs&) { return HTCAPTION; });
    EXPECT_EQ(report.send(WM_NCHITTEST, 0, MAKELPARAM(30, 30)), HTCAPTION);
    ztSetEventFlags(report, 0, 0);
    EXPECT_EQ(report.send(WM_NCHITTEST, 0, MAKELPARAM(30, 30)), HTCAPTION);
}

// Any reply to the start of an update stops it before anything is sent: the update answers -1, and the rows keep
// their states for a later update. Any reply to a row of the retrieve ends the retrieve there, with that row.
TEST_F(Events, AnyReplyToTheUpdatesStartOrToARetrievedRowStopsIt) {
    report.set(2, "quantity", 25);
    for (const int32_t reply : {1, 2, -1}) {
        SCOPED_TRACE(reply);
        report.on(ZT_EVENT_UPDATE_START, [reply](const ZtNotifyArgs&) { return reply; });
        EXPECT_EQ(report.update(), -1);
        EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 1);
        EXPECT_EQ(report.status(2), ZT_STATUS_MODIFIED);
        EXPECT_EQ(db.query("select quantity from orders where id = 2"), QueryRows{"20"});
    }
    report.on(ZT_EVENT_UPDATE_START, [](const ZtNotifyArgs&) { return 0; });
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select quantity from orders where id = 2"), QueryRows{"25"});

    for (const int32_t reply : {2, -1}) {
        SCOPED_TRACE(reply);
        report.on(ZT_EVENT_RETRIEVE_ROW,
                  [reply](const ZtNotifyArgs& event) { return event.words[0] == 2 ? reply : 0; });
        EXPECT_EQ(report.send(ZTM_RETRIEVE, 1), 2);
        EXPECT_EQ(report.rowCount(), 2);
    }
}

}  // namespace

namespace {

TEST_F(Events, OnlyTheEventsWhoseBitIsSetAreRaised) {
    // The flags of events.md's example: clicks and keys.
    ASSERT_EQ(ztSetEventFlags(report, (1u << 16) | (1u << 15) | (1u << 18), 0), 0);
    report.events.clear();
    report.send(WM_MOUSEMOVE, 0, MAKELPARAM(70, 25));
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 25));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(70, 25));
    report.send(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(report.raised(ZT_EVENT_MOUSE_MOVE), 0);
    EXPECT_EQ(report.raised(ZT_EVENT_LBUTTON_UP), 0);
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_FOCUS_CHANGED), 0);
    EXPECT_EQ(report.raised(ZT_EVENT_CLICKED), 1);
    EXPECT_EQ(report.raised(ZT_EVENT_KEY), 1);
}

}  // namespace

namespace {

// Sixty-two rows of 20 pixels fill two pages.
TEST(PrintEvents, EachPageOfEachCopyIsOfferedAndTheEndCountsTheSheets) {
    const Database db{
        "create table orders (id integer primary key, quantity integer);"
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 62)"
        " insert into orders select i, i from n"};
    Report report{"zentable(units=1) detail(height=20)" + orders};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 62);
    ASSERT_EQ(report.modify("zentable.print.copies=2"), "");
    std::vector<std::string> started, pages, ended;
    record(report, ZT_EVENT_PRINT_START, started);
    record(report, ZT_EVENT_PRINT_END, ended);
    // A reply skips the page: here the second page of each copy.
    report.on(ZT_EVENT_PRINT_PAGE, [&](const ZtNotifyArgs& arguments) {
        pages.push_back(std::to_string(arguments.words[0]) + " " + std::to_string(arguments.words[1]));
        return arguments.words[0] == 2 ? 1 : 0;
    });
    const fixtures::Printout printout{report};
    EXPECT_EQ(printout.result, 0);
    EXPECT_EQ(started, std::vector<std::string>{"2 0 0 0 0 0"});
    EXPECT_EQ(pages, (std::vector<std::string>{"1 1", "2 1", "1 2", "2 2"}));
    EXPECT_EQ(ended, std::vector<std::string>{"2 0 0 0 0 0"});
    EXPECT_EQ(printout.sheets().size(), 2u);
}

TEST(NeedTransaction, WithoutAnAnswerTheRetrieveFailsWithCodeMinusOne) {
    Report report{"zentable(units=1) detail(height=20)" + orders};
    std::vector<std::string> errors;
    record(report, ZT_EVENT_DB_ERROR, errors, {1, 2}, 1);
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_EQ(report.raised(ZT_EVENT_NEED_TRANSACTION), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("-1 Database transaction information not available.")) << errors[0];

    // A transaction that the host is about to end is forgotten by the report that has it, and by no other.
    const Database db{threeOrders};
    const Database other{threeOrders};
    ztSetTrans(report, db);
    EXPECT_EQ(report.send(ZTM_RESETTRANS, 0, static_cast<DbiTransaction*>(other)), 0);
    EXPECT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.send(ZTM_RESETTRANS, 0, static_cast<DbiTransaction*>(db)), 0);
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_EQ(report.raised(ZT_EVENT_NEED_TRANSACTION), 2);
}

}  // namespace

namespace {

TEST_F(Events, TheStatementUnderPreviewIsTheHostsToReadAndReplace) {
    // Outside the event there is none.
    EXPECT_EQ(ztSQLGetSyntax(report), nullptr);
    EXPECT_EQ(ztSQLSetSyntax(report, "select 1"), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztUpdateSQLGetRow(report), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztUpdateSQLGetQ(report), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztSetRC(report, 1), 0);
    EXPECT_EQ(ztSetRC(nullptr, 1), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztGetNotifyArgs(nullptr), nullptr);

    std::string seen;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs&) {
        seen = ztSQLGetSyntax(report);
        return ztSQLSetSyntax(report, "select id, quantity from orders where id < 3");
    });
    EXPECT_EQ(report.retrieve(), 2);
    EXPECT_EQ(seen, "select id, quantity from orders");

    int32_t row = 0, buffer = -1;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs&) {
        row = ztUpdateSQLGetRow(report);
        buffer = ztUpdateSQLGetQ(report);
        // The new statement takes the values bound to the old one's markers.
        return ztSQLSetSyntax(report, "UPDATE orders SET quantity = ? + 1 WHERE id = ?");
    });
    report.set(2, "quantity", 25);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(buffer, ZT_BUFFER_PRIMARY);
    EXPECT_EQ(db.query("select quantity from orders where id = 2"), QueryRows{"26"});
}

}  // namespace

namespace {

TEST_F(Events, TheRightButtonTellsWhereAndWhichKeysAndItsReplyIsTheAnswer) {
    std::vector<std::string> downs, ups, doubles;
    record(report, ZT_EVENT_RBUTTON_DOWN, downs, {}, 7);
    record(report, ZT_EVENT_RBUTTON_UP, ups);
    record(report, ZT_EVENT_RBUTTON_DBLCLK, doubles);
    EXPECT_EQ(report.send(WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MAKELPARAM(70, 25)), 7);
    EXPECT_EQ(report.send(WM_RBUTTONUP, MK_SHIFT, MAKELPARAM(71, 26)), 0);
    EXPECT_EQ(report.send(WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(72, 27)), 0);
    EXPECT_EQ(downs, std::vector<std::string>{"70 25 6 0 0 0"});
    EXPECT_EQ(ups, std::vector<std::string>{"71 26 4 0 0 0"});
    EXPECT_EQ(doubles, std::vector<std::string>{"72 27 2 0 0 0"});
    // The right button neither moves the current cell nor counts as a click.
    EXPECT_EQ(report.currentRow(), 1);
    EXPECT_EQ(report.send(ZTM_GETCLICKEDROW), -1);
}

// Only what is typed is a change: not the cell's text loaded, nor a text that the host puts in.
TEST_F(Events, TheEditorTellsWhatTheUserTypes) {
    std::vector<std::string> changes;
    record(report, ZT_EVENT_EDIT_CHANGED, changes, {1, 2});
    ztSetCurrentRowCol(report, 2, 2);
    ztSetCurrentText(report, "31");
    EXPECT_TRUE(changes.empty());
    // The cell's text is selected when the cell becomes current, so the key replaces it.
    ztSetCurrentRowCol(report, 3, 2);
    SendMessageA(reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)), WM_CHAR, '5', 0);
    EXPECT_EQ(changes, std::vector<std::string>{"3 quantity 5 0 0 0"});
}

}  // namespace
namespace {

// The keys and the button that choose a row in a report that chooses rows; no flag switches the event off.
TEST(ChosenRows, ARowSelectReportTellsEachRowThatTheUserChose) {
    const Database db{threeOrders};
    Report report{"zentable(units=1) detail(height=20)" + orders,
                  {.style = WS_VISIBLE | ZT_STYLE_QUIET | ZT_STYLE_ROW_SELECT}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    ztSetEventFlags(report, 0, 1u << 28);  // only the way down out of the last row besides
    const auto chosen = [&] { return report.raised(ZT_EVENT_CHILD_ROW_CHOSEN); };
    report.send(WM_KEYDOWN, VK_END);
    EXPECT_EQ(report.currentRow(), 3);
    EXPECT_EQ(chosen(), 1);
    report.send(WM_KEYDOWN, VK_END);  // no change of row
    EXPECT_EQ(chosen(), 1);
    report.send(WM_KEYDOWN, VK_DOWN);  // out of the last row: that event in its place
    EXPECT_EQ(report.raised(ZT_EVENT_DOWN_OUT), 1);
    EXPECT_EQ(chosen(), 1);
    report.send(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(chosen(), 2);
    // A click chooses when the button is released.
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 5));
    EXPECT_EQ(chosen(), 2);
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(70, 5));
    EXPECT_EQ(chosen(), 3);
    EXPECT_EQ(report.currentRow(), 1);
    // The host's own move is no choice.
    ztSetCurrentRowCol(report, 3, 1);
    EXPECT_EQ(chosen(), 3);
    // With the out event switched off, Down in the last row is a choice.
    ztSetEventFlags(report, 0, 0);
    report.send(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(report.raised(ZT_EVENT_DOWN_OUT), 1);
    EXPECT_EQ(chosen(), 4);

    Report plain{"zentable(units=1) detail(height=20)" + orders};
    ztSetTrans(plain, db);
    ASSERT_EQ(plain.retrieve(), 3);
    plain.send(WM_KEYDOWN, VK_END);  // the last column of the same row
    EXPECT_EQ(plain.currentRow(), 1);
    EXPECT_EQ(plain.send(ZTM_GETCOLUMN), 2);
    EXPECT_EQ(plain.raised(ZT_EVENT_CHILD_ROW_CHOSEN), 0);
}

}  // namespace
namespace {

// Enter stays in the editor of a text column whose object has room for more than two lines: there the editor asks the
// host for the key's press, its character and its release alike. In a lower object Enter goes to the report.
TEST(EnterInTheEditor, ATallTextCellKeepsTheLineBreakAndAsksThreeTimes) {
    const Database db{
        "create table notes (id integer primary key, note varchar(40)); insert into notes values (1, 'a'), (2, 'b')"};
    for (const auto& [height, enters, row, text] : {std::tuple{"16", 1, 2, "b"}, std::tuple{"60", 3, 1, "\r\n"}}) {
        SCOPED_TRACE(height);
        Report report{std::string{"zentable(units=1) detail(height=70) table(column=(type=long name=id dbname='id'"
                                  " key=yes) column=(type=char(40) name=note dbname='note' update=yes)"
                                  " retrieve='select id, note from notes' update='notes')"
                                  " column(band=detail id=2 x='0' y='0' width='200' height='"} +
                      height + "' tabsequence=10 font.face='Arial' font.height='-10')"};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 2);
        SetFocus(report);
        ztSetCurrentRowCol(report, 1, 2);
        const HWND editor = GetFocus();
        report.events.clear();
        SendMessageA(editor, WM_KEYDOWN, VK_RETURN, 0);
        SendMessageA(editor, WM_CHAR, '\r', 0);
        SendMessageA(editor, WM_KEYUP, VK_RETURN, 0);
        EXPECT_EQ(report.raised(ZT_EVENT_ENTER), enters);
        EXPECT_EQ(report.currentRow(), row);
        char typed[64] = "";
        ztGetCurrentText(report, typed, sizeof typed);
        EXPECT_STREQ(typed, text);
    }
}

}  // namespace

namespace {

LRESULT CALLBACK returnsOne(HWND, UINT, WPARAM, LPARAM) { return 1; }

LRESULT CALLBACK repliesOne(HWND report, UINT, WPARAM wParam, LPARAM) {
    if (HIWORD(wParam) == ZT_EVENT_CLICKED) ztSetRC(report, 1);
    return 0;
}

}  // namespace

// The reply is what the callback sets with ztSetRC: its own return value is not read. A click on a row that the
// host stops leaves the current row where it was.
TEST(EventReplies, AreSetWithZtSetRcAndTheCallbacksReturnIsNotRead) {
    const std::pair<WNDPROC, LRESULT> cases[] = {{returnsOne, 2}, {repliesOne, 1}};
    for (const auto& [callback, rowAfter] : cases) {
        Report report{
            "zentable(units=1 processing=1) detail(height=20)"
            "table(column=(type=long name=id dbname=\"id\")) data(1, 2, 3)"
            "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"20\" tabsequence=10)"};
        report.send(ZTM_SETCALLBACK, 0, reinterpret_cast<LPARAM>(callback));
        ASSERT_EQ(report.currentRow(), 1);
        report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
        report.send(WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
        EXPECT_EQ(report.currentRow(), rowAfter);
    }
}
