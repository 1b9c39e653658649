// What hosts.md's table of command messages says each message takes and answers, sent in one story to a small grid.
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/graph.h>
#include <zentable/persistence.h>
#include <zentable/row_transfer.h>

#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/library.h"
#include "fixtures/report.h"
#include "orders.h"

using namespace fixtures;
using namespace documents_test;

namespace {

// Thirty order lines; quantity is 10, 20, ... 60, 0, 10, ... so that a filter and a sort have something to do.
const char* const thirtyOrders =
    "create table orders (id integer primary key, quantity integer);"
    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 30)"
    " insert into orders select i, i * 10 % 70 from n";

struct Sent {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT answer;
};

LPARAM text(const char* value) { return reinterpret_cast<LPARAM>(value); }

void sendAll(const Report& report, std::initializer_list<Sent> table) {
    for (const Sent& row : table) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(report.send(row.message, row.wParam, row.lParam), row.answer);
    }
}

// Rows of 20 pixels in a window 171 high: eight rows are visible.
class CommandMessages : public testing::Test {
protected:
    void SetUp() override {
        ztSetTrans(report, db);
        ASSERT_EQ(report.send(ZTM_RETRIEVE), 30);
    }

    Database db{thirtyOrders};
    Report report{"zentable(units=1) detail(height=20)" + orders};
};

TEST_F(CommandMessages, EachAnswersWhatTheTableSays) {
    sendAll(report, {
                        {"row count", ZTM_ROWCOUNT, 0, 0, 30},
                        {"current row", ZTM_GETROW, 0, 0, 1},
                        {"current column", ZTM_GETCOLUMN, 0, 0, 1},
                        {"tab stops", ZTM_TABCOUNT, 0, 0, 2},
                        {"nothing clicked yet: row", ZTM_GETCLICKEDROW, 0, 0, 0},
                        {"nothing clicked yet: column", ZTM_GETCLICKEDCOLUMN, 0, 0, 0},
                        {"rows of nested reports", ZTM_GETNESTEDROWCOUNT, 0, 0, 0},
                        {"outside an event", ZTM_GETSYSCHAR, 0, 0, 0},
                        {"not printing", ZTM_CANCELPRINT, 0, 0, -1},
                        {"not supported", ZTM_NOTSUPPORTED, 0, 0, -1},

                        // Each moves the current row and scrolls only as far as it must to show it.
                        {"scroll to row 20", ZTM_SCROLLTOROW, 0, 20, 20},
                        {"it is current", ZTM_GETROW, 0, 0, 20},
                        {"next row", ZTM_SCROLLNEXTROW, 0, 0, 20},
                        {"current after next row", ZTM_GETROW, 0, 0, 21},
                        {"prior row", ZTM_SCROLLPRIORROW, 0, 0, 20},
                        {"current after prior row", ZTM_GETROW, 0, 0, 20},
                        {"next page", ZTM_SCROLLNEXTPAGE, 0, 0, 23},
                        {"current after next page", ZTM_GETROW, 0, 0, 28},
                        {"prior page", ZTM_SCROLLPRIORPAGE, 0, 0, 15},
                        {"current after prior page", ZTM_GETROW, 0, 0, 15},
                        {"last row", ZTM_SCROLLLASTROW, 0, 0, 23},
                        {"current after last row", ZTM_GETROW, 0, 0, 30},
                        {"first row", ZTM_SCROLLFIRSTROW, 0, 0, 1},
                        {"scroll to a row past the end", ZTM_SCROLLTOROW, 0, 99, 23},
                        {"current after it", ZTM_GETROW, 0, 0, 30},
                        {"first row again", ZTM_SCROLLFIRSTROW, 0, 0, 1},
                        {"last column", ZTM_SCROLLLASTCOLUMN, 0, 0, 1},
                        {"current column", ZTM_GETCOLUMN, 0, 0, 2},
                        {"first column", ZTM_SCROLLFIRSTCOLUMN, 0, 0, 1},
                        {"current column again", ZTM_GETCOLUMN, 0, 0, 1},
                        {"to column 2", ZTM_SCROLLTOCOLUMN, 2, 0, 1},
                        {"current row after scrolling", ZTM_GETROW, 0, 0, 1},

                        {"filter text set", ZTM_SETFILTER, 0, text("quantity > 30"), 0},
                        {"set is not applied", ZTM_FILTEREDCOUNT, 0, 0, 0},
                        {"applied", ZTM_FILTER, 0, 0, 18},
                        {"filtered out", ZTM_FILTEREDCOUNT, 0, 0, 18},
                        {"rows left", ZTM_ROWCOUNT, 0, 0, 12},
                        {"a filter that does not compile", ZTM_SETFILTER, 0, text("quantity >"), -1},
                        {"sort text set", ZTM_SETSORT, 0, text("quantity D, id A"), 1},
                        {"a sort of no column", ZTM_SETSORT, 0, text("amount A"), -1},
                        {"sorted", ZTM_SORT, 0, 0, 1},
                        {"an empty sort text for none", ZTM_SETSORT, 0, text(""), 1},
                        {"no keys to sort by", ZTM_SORT, 0, 0, 0},
                        {"filter cleared", ZTM_SETFILTER, 0, text(""), 0},
                        {"every row back", ZTM_FILTER, 0, 0, 0},
                        {"row count again", ZTM_ROWCOUNT, 0, 0, 30},

                        {"select row 3", ZTM_SELECTROW, 1, 3, 0},
                        {"is selected", ZTM_ROWSELECTED, 0, 3, 1},
                        {"is not selected", ZTM_ROWSELECTED, 0, 2, 0},
                        {"a row that does not exist", ZTM_ROWSELECTED, 0, 31, -1},
                        {"first selected", ZTM_GETSELECTEDROW, 0, 0, 3},
                        {"none after it", ZTM_GETSELECTEDROW, 0, 3, 0},
                        {"select a row that does not exist", ZTM_SELECTROW, 1, 31, -1},
                        {"deselect all", ZTM_SELECTROW, 0, 0, 0},

                        {"delete row 1", ZTM_DELETEROW, 0, 1, 1},
                        {"delete the current row", ZTM_DELETEROW, 0, 0, 1},
                        {"delete a row that does not exist", ZTM_DELETEROW, 0, 99, -1},
                        {"deleted", ZTM_DELETEDCOUNT, 0, 0, 2},
                        {"insert at the end", ZTM_INSERTROW, 0, 0, 29},
                        {"insert before row 2", ZTM_INSERTROW, 0, 2, 2},
                        {"a row below 0 inserts at the end too", ZTM_INSERTROW, 0, -1, 31},
                        {"new rows without values are not modified", ZTM_MODIFIEDCOUNT, 0, 0, 0},
                        {"reselect row 3", ZTM_RESELECTROW, 0, 3, 1},

                        {"border of column 2", ZTM_GETBORDERSTYLE, 2, 0, 0},
                        {"set to 2", ZTM_SETBORDERSTYLE, 2, 2, 0},
                        {"read back", ZTM_GETBORDERSTYLE, 2, 0, 2},
                        {"border of no column", ZTM_GETBORDERSTYLE, 9, 0, -2},
                        {"no such border", ZTM_SETBORDERSTYLE, 2, 7, -5},
                        {"tab order of no column", ZTM_SETTABORDER, 9, 10, -2},
                        {"take column 2 out of the tab order", ZTM_SETTABORDER, 2, 0, 20},
                        {"one tab stop left", ZTM_TABCOUNT, 0, 0, 1},
                        {"row focus indicator", ZTM_SETROWFOCUSINDICATOR, ZT_ROW_FOCUS_HAND, 0, 1},
                        {"no accelerator", ZTM_ACCELERATOR, 'x', 0, 0},
                        {"no graph of that name", ZTM_GETGRAPH, 0, text("nothing"), 0},
                        {"no child of that name", ZTM_GETCHILD, 0, text("nothing"), 0},
                        {"not a drop-down report", ZTM_MATCHNAME, 0, text("orders"), 0},
                        {"reset the editor", ZTM_RESETEDIT, 0, 0, 0},
                        {"hide a drop-down", ZTM_HIDEDROPDOWN, 0, 0, 0},
                        {"no OLE object", ZTM_OLEDEACTIVATE, 0, 0, 0},
                        {"no font", ZTM_SETCELLFONT, 0, 0, 0},
                        {"prepare", ZTM_PREPARE, 0, 0, 0},
                        {"append without the environment's leave", ZTM_APPENDROWS, 0, 0, 0},
                        {"no such test request", ZTM_QAHOOK, 9, 0, 0},
                        {"not the report's transaction", ZTM_RESETTRANS, 0, 0, 0},
                        {"accept with nothing typed", ZTM_ACCEPTTEXT, 0, 0, 1},
                        {"not a message of the report", WM_USER + 307, 0, 0, 0},

                        {"reset", ZTM_RESET, 0, 0, 1},
                        {"no rows", ZTM_ROWCOUNT, 0, 0, 0},
                        {"no current row", ZTM_GETROW, 0, 0, 0},
                        {"nothing deleted either", ZTM_DELETEDCOUNT, 0, 0, 0},
                        {"scrolling shows no row", ZTM_SCROLLNEXTROW, 0, 0, 0},
                    });
}

// An update that skips the editor (wParam 1), as a host's timer sends it, leaves what the user is typing in the
// editor, caret and all: it is neither stored nor written, and the next key goes on where the user was.
TEST_F(CommandMessages, AnUpdateThatSkipsTheEditorLeavesTheTypingAsItWas) {
    ASSERT_EQ(typeInto(report, 1, 2, "11"), 1);
    SetFocus(report);
    ztSetCurrentRowCol(report, 2, 2);
    const HWND editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
    SendMessageA(editor, EM_SETSEL, 0, -1);
    for (const char typed : std::string{"75"}) SendMessageA(editor, WM_CHAR, typed, 0);

    EXPECT_EQ(report.send(ZTM_UPDATE, 1), 0);
    EXPECT_EQ(db.query("select quantity from orders where id in (1, 2) order by id"), (QueryRows{"11", "20"}));
    EXPECT_EQ(report.text(2, 2), "20");
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 0);
    EXPECT_EQ(ztGetItemStatus(report, 2, 0, ZT_BUFFER_PRIMARY), ZT_STATUS_UNCHANGED);
    DWORD start = 0, end = 0;
    SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 2u);

    SendMessageA(editor, WM_CHAR, '1', 0);
    char shown[20] = "";
    ztGetCurrentText(report, shown, sizeof shown);
    EXPECT_STREQ(shown, "751");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(2, 2), "751");
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 1);
}

TEST_F(CommandMessages, TheColumnByNameTheEditorAndTheSelect) {
    ztSetCurrentRowCol(report, 2, 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(report.send(ZTM_GETCOLUMN, 1)), "quantity");
    char className[40] = "";
    GetClassNameA(reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)), className, sizeof className);
    EXPECT_STREQ(className, "Edit");
    // What was typed and not accepted gives way to the stored value.
    ztSetCurrentText(report, "99");
    EXPECT_EQ(report.send(ZTM_RESETEDIT), 0);
    char shown[20] = "";
    ztGetCurrentText(report, shown, sizeof shown);
    EXPECT_STREQ(shown, "20");

    // An update that keeps the states leaves the row modified; one that does not, unchanged.
    ztSetCurrentText(report, "25");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 1);
    EXPECT_EQ(report.send(ZTM_UPDATE, 0, 1), 0);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 1);
    EXPECT_EQ(report.send(ZTM_UPDATE), 0);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 0);
    EXPECT_EQ(db.query("select quantity from orders where id = 2"), QueryRows{"25"});

    char* select = nullptr;
    EXPECT_EQ(report.send(ZTM_GETSQLSELECT, 0, &select), 0);
    EXPECT_STREQ(select, "select id, quantity from orders");
    ztStgFree(report, select);
    EXPECT_EQ(report.send(ZTM_SETSQLSELECT, 0, text("select id, quantity from orders where id < 5")), 1);
    EXPECT_EQ(report.send(ZTM_RETRIEVE), 4);
}

}  // namespace

namespace {

TEST_F(CommandMessages, AReportThatSharesRowsPassesTheirCommandsToTheOwner) {
    Report sharer{"zentable(units=1) detail(height=20)" + orders};
    ASSERT_EQ(ztShareData(report, sharer), 0);
    report.events.clear();
    EXPECT_EQ(sharer.send(ZTM_RETRIEVE), 30);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_START), 1);
    EXPECT_EQ(sharer.raised(ZT_EVENT_RETRIEVE_START), 0);
    EXPECT_EQ(sharer.send(ZTM_DELETEROW, 0, 1), 1);
    EXPECT_EQ(report.send(ZTM_ROWCOUNT), 29);
    EXPECT_EQ(sharer.send(ZTM_UPDATE), 0);
    EXPECT_EQ(report.raised(ZT_EVENT_UPDATE_START), 1);
    EXPECT_EQ(sharer.raised(ZT_EVENT_UPDATE_START), 0);
    EXPECT_EQ(db.query("select count(*) from orders"), QueryRows{"29"});
}

}  // namespace

namespace {

TEST_F(CommandMessages, AnAcceleratorMakesItsColumnCurrent) {
    std::string keyed = "zentable(units=1) detail(height=20)" + orders;
    keyed.replace(keyed.find("tabsequence=20"), 14, "tabsequence=20 accelerator=\"q\"");
    Report report{keyed};
    EXPECT_EQ(report.send(ZTM_ACCELERATOR, 'q'), 0);  // no rows yet
    ztSetTrans(report, db);
    ASSERT_EQ(report.send(ZTM_RETRIEVE), 30);
    ASSERT_EQ(report.send(ZTM_GETCOLUMN), 1);
    EXPECT_EQ(report.send(ZTM_ACCELERATOR, 'Q'), 1);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
    // Alt with the letter does the same, and the host hears nothing of it.
    ztSetCurrentRowCol(report, 1, 1);
    EXPECT_EQ(report.send(WM_SYSCHAR, 'q'), 1);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
    EXPECT_EQ(report.raised(ZT_EVENT_SYS_CHAR), 0);
}

// With no OLE object active there is none to refuse, so the window given is closed all the same.
TEST_F(CommandMessages, AnOleDeactivateClosesTheWindowGivenEvenWithoutAnObject) {
    const HWND frame = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(report.send(ZTM_OLEDEACTIVATE, 0, reinterpret_cast<LPARAM>(frame)), 0);
    EXPECT_TRUE(IsWindow(frame));  // the close is posted
    pumpMessages();
    EXPECT_FALSE(IsWindow(frame));
}

// The count only grows: each retrieve of the nested reports adds their rows again, and a reset keeps it.
TEST(NestedRowCount, CountsEveryRowThatTheNestedReportsHaveStored) {
    const Database db{
        "create table dept (id integer);  insert into dept values (1), (2);"
        "create table emp (id integer, dept integer); insert into emp values (1, 1), (2, 1), (3, 2)"};
    const TempFolder folder;
    const std::string library = folder / "company.lib";
    ASSERT_EQ(saveToLibrary(library, "staff.zto",
                            "zentable(units=1) detail(height=18) table(column=(name=id dbname='id' type=long)"
                            " retrieve=\"select id from emp where dept = :d\" arguments=(('d', number)))"
                            " column(band=detail id=1 x='0' y='0' width='40' height='16')"),
              1);
    ZtInstance* departments = compileReport(
        "zentable(units=1) detail(height=40) table(column=(name=id dbname='id' type=long)"
        " retrieve=\"select id from dept order by id\")"
        " column(band=detail id=1 x='0' y='0' width='40' height='16')"
        " report(band=detail name=staff dataobject='staff' nest_arguments=((\"id\"))"
        " x='50' y='0' width='100' height='40')");
    const char* libraries[] = {library.c_str()};
    ztSetLibrary(departments, libraries, 1);
    const Report report{departments};
    EXPECT_EQ(report.send(ZTM_GETNESTEDROWCOUNT), 0);
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.send(ZTM_GETNESTEDROWCOUNT), 3);
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.send(ZTM_GETNESTEDROWCOUNT), 6);
    // Only a composite report answers its nested reports' windows.
    EXPECT_EQ(report.send(ZTM_GETCHILD, 0, text("staff")), 0);
    EXPECT_EQ(report.send(ZTM_RESET), 1);
    EXPECT_EQ(report.send(ZTM_GETNESTEDROWCOUNT), 6);
}

}  // namespace

namespace {

// Deleted rows count from 1, newest last. Moved back from the deleted rows, a row is as it was retrieved: the update
// neither deletes it nor inserts it.
TEST_F(CommandMessages, ADeletedRowMovedBackIsUnchangedAndTheUpdateLeavesIt) {
    EXPECT_EQ(report.deleteRow(3), 1);
    EXPECT_EQ(report.deleteRow(5), 1);
    EXPECT_EQ(report.send(ZTM_DELETEDCOUNT), 2);
    EXPECT_EQ(report.text(1, "id", ZT_BUFFER_DELETE), "3");
    EXPECT_EQ(report.text(2, "id", ZT_BUFFER_DELETE), "6");

    EXPECT_EQ(ztRowsMove(report, 2, 2, ZT_BUFFER_DELETE, report, 5, ZT_BUFFER_PRIMARY, ZT_ROWS_MOVE), ZT_OK);
    EXPECT_EQ(report.text(5, "id"), "6");
    EXPECT_EQ(report.status(5), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.send(ZTM_DELETEDCOUNT), 1);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 0);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select count(*) from orders"), QueryRows{"29"});
    EXPECT_EQ(db.query("select count(*) from orders where id = 6"), QueryRows{"1"});
}

// A retrieve makes row 1 current, and says so.
TEST(CommandMessagesRetrieve, ARetrieveRaisesTheItemFocusEventForRowOne) {
    Database db{thirtyOrders};
    Report report{"zentable(units=1) detail(height=20)" + orders};
    ztSetTrans(report, db);
    std::vector<intptr_t> rows;
    report.on(ZT_EVENT_ITEM_FOCUS_CHANGED, [&](const ZtNotifyArgs& arguments) {
        rows.push_back(arguments.words[0]);
        return 0;
    });
    ASSERT_EQ(report.retrieve(), 30);
    EXPECT_EQ(rows, std::vector<intptr_t>{1});
}

// The editor's EM_GETMODIFY tells a cell being typed into from one without typed text.
TEST_F(CommandMessages, TheEditorSaysWhetherItsTextWasTyped) {
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 2);
    const HWND editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(SendMessageA(editor, EM_GETMODIFY, 0, 0), 0);
    SendMessageA(editor, WM_CHAR, '5', 0);
    EXPECT_NE(SendMessageA(editor, EM_GETMODIFY, 0, 0), 0);
    EXPECT_EQ(report.send(ZTM_RESETEDIT), 0);
    EXPECT_EQ(SendMessageA(editor, EM_GETMODIFY, 0, 0), 0);
    SendMessageA(editor, WM_CHAR, '5', 0);
    ztSetCurrentRowCol(report, 2, 2);
    EXPECT_EQ(SendMessageA(editor, EM_GETMODIFY, 0, 0), 0);
}

// After the host's own message box the focus does not come back to the editor: SetFocus(report) brings it back.
TEST_F(CommandMessages, AfterTheHostsOwnMessageBoxSetFocusBringsBackTheEditor) {
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 2);
    const HWND editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
    ASSERT_EQ(GetFocus(), editor);
    {
        const MessageBoxes boxes{IDYES};
        EXPECT_EQ(MessageBoxA(report, "Delete this order?", "Orders", MB_YESNO), IDYES);
    }
    EXPECT_NE(GetFocus(), editor);
    SetFocus(report);
    EXPECT_EQ(GetFocus(), editor);
}

// Every scroll message answers the first row in view afterwards, and 0 in a report without rows.
TEST(ScrollMessages, InAReportWithoutRowsEachAnswersZero) {
    const Report report{
        "detail(height=20) table(column=(type=long name=id dbname=\"id\"))"
        " column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\" tabsequence=10)"};
    ASSERT_EQ(report.rowCount(), 0);
    for (const UINT message : {ZTM_SCROLLTOROW, ZTM_SCROLLNEXTROW, ZTM_SCROLLPRIORROW, ZTM_SCROLLNEXTPAGE,
                               ZTM_SCROLLPRIORPAGE, ZTM_SCROLLFIRSTROW, ZTM_SCROLLLASTROW}) {
        SCOPED_TRACE(message);
        EXPECT_EQ(report.send(message, 0, 5), 0);
        EXPECT_EQ(report.currentRow(), 0);
    }
}

}  // namespace

// A filter and a sort make row 1 and the first column current wherever the current cell was, and say so: the row
// focus event first when another row was current, then the item focus event. Row 1 current before gives the item
// event alone, though row 1 may now hold another record, as after a retrieve.
TEST_F(CommandMessages, AFilterAndASortMakeTheFirstCellCurrentAndSaySo) {
    ztSetCurrentRowCol(report, 8, 2);
    ASSERT_EQ(report.currentRow(), 8);
    // Each event as "row" or "item", its row, and the id that row 1 holds by then.
    std::vector<std::string> heard;
    const auto hear = [&](const char* event, intptr_t row) {
        const std::string first = report.rowCount() > 0 ? report.text(1, "id") : "none";
        heard.push_back(event + (" " + std::to_string(row)) + " " + first);
        return 0;
    };
    report.on(ZT_EVENT_ITEM_FOCUS_CHANGED,
              [&](const ZtNotifyArgs& arguments) { return hear("item", arguments.words[0]); });
    report.on(ZT_EVENT_ROW_FOCUS_CHANGED, [&](const ZtNotifyArgs& arguments) {
        EXPECT_EQ(report.currentRow(), arguments.words[0]);
        return hear("row", arguments.words[0]);
    });
    // Row 8's record stays in, as row 7.
    ASSERT_EQ(report.filter("quantity > 0"), 4);
    EXPECT_EQ(report.text(7, "id"), "8");
    EXPECT_EQ(heard, (std::vector<std::string>{"row 1 1", "item 1 1"}));
    EXPECT_EQ(report.currentRow(), 1);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 1);

    ztSetCurrentRowCol(report, 8, 2);
    heard.clear();
    ASSERT_EQ(report.sort("quantity D, id A"), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"row 1 6", "item 1 6"}));
    EXPECT_EQ(report.currentRow(), 1);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 1);

    // Row 1 was current already: the item event alone, each time, though row 1 now holds another record.
    heard.clear();
    ASSERT_EQ(report.filter("quantity > 10"), 9);
    ASSERT_EQ(report.sort("id A"), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"item 1 6", "item 1 2"}));

    // A filter that keeps no row leaves no row current, and says so with row 0.
    ztSetCurrentRowCol(report, 3, 1);
    heard.clear();
    ASSERT_EQ(report.filter("quantity > 100"), 30);
    EXPECT_EQ(heard, (std::vector<std::string>{"row 0 none"}));
}

// The rows that a filter lets back in come after the rows it kept, the last of them first; a sort puts them in order.
TEST_F(CommandMessages, RowsLetBackInByAFilterComeAfterTheKeptOnesLastFirst) {
    ASSERT_EQ(report.filter("id <= 4"), 26);
    ASSERT_EQ(report.filter(""), 0);
    std::string expected = "1 2 3 4";
    for (int id = 30; id >= 5; --id) expected += " " + std::to_string(id);
    EXPECT_EQ(report.column("id"), expected);
    ASSERT_EQ(report.sort("id A"), 1);
    expected = "1";
    for (int id = 2; id <= 30; ++id) expected += " " + std::to_string(id);
    EXPECT_EQ(report.column("id"), expected);

    // With its keys set, the report sorts the rows let back in into place.
    ASSERT_EQ(report.filter("id <= 4"), 26);
    ASSERT_EQ(report.filter(""), 0);
    EXPECT_EQ(report.column("id"), expected);
}
