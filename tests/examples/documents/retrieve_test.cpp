// What the page on retrieve and update says: arguments, retrieving as needed, and an update that fails on a
// connection that commits each statement.
#include <gtest/gtest.h>
#include <zentable/arguments.h>
#include <zentable/connection.h>
#include <zentable/rows.h>

#include <cstdio>

#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The table( parenthesis stays open here: each test appends its own retrieve and update settings
// and closes it. A string that uses this without a closing parenthesis is no whole definition.
const std::string orderLines =
    "detail(height=20) table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
    " column=(type=long name=quantity dbname=\"quantity\" update=yes)"
    " column=(type=char(20) name=buyer dbname=\"buyer\" update=yes)";
// Only the first two table columns are placed in the band. The buyer is retrieved, edited and
// saved like the others but never drawn, so it has no column on screen.
const std::string cells =
    "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 x=\"64\" y=\"0\" width=\"60\" height=\"16\" tabsequence=20)";

// The report of the page's example: a number and a list of texts.
const std::string byBuyers =
    orderLines +
    " retrieve=\"select id, quantity, buyer from orders where quantity >= :low and buyer in (:buyers) order by id\""
    " update=\"orders\" arguments=(('low', number), ('buyers', stringlist)))" +
    cells;

// As the page writes it.
#pragma pack(push, 1)
typedef struct {
    // The struct repeats the layout of ZtRetrieveArgs with room for two items, because callers
    // cast its address to that type. With a packing of 1 the first item follows the two bytes of
    // the count directly.
    uint16_t count;
    ZtRetrieveArg items[2];
} TwoArguments;
#pragma pack(pop)

// The buyers are fixed, so only the lowest quantity varies. The second field of an item is
// ZT_ARG_SINGLE for one value or the number of texts in a list, here 2. The values are passed by
// address; low and the static list both outlive the call.
int32_t retrieveOrders(HWND report, double low) {
    static const char* const buyers[] = {"Ann", "Bob"};
    const TwoArguments arguments = {2, {{ZT_ARG_NUMBER, ZT_ARG_SINGLE, &low}, {ZT_ARG_STRING, 2, buyers}}};
    return ztRetrieve(report, (const ZtRetrieveArgs*)&arguments, FALSE);
}

// The last database error of a report, whose box it keeps closed.
struct DbError {
    std::string text;
    // A code of 0 stands for no error yet: a test that sets it back to 0 can tell afterwards
    // whether another event came.
    intptr_t code = 0, buffer = -1, row = 0;
};

// Each event overwrites the whole struct, so the last error wins. The handler holds error by
// reference, so the struct must still exist whenever an update of the report can fail.
void keepErrors(Report& report, DbError& error) {
    report.on(ZT_EVENT_DB_ERROR, [&error](const ZtNotifyArgs& event) {
        error = {textArgument(event, 1), event.words[0], event.words[3], event.words[4]};
        return 1;
    });
}

class Orders : public testing::Test {
protected:
    // With a lowest quantity of 5 and the buyers Ann and Bob, each condition has a row to keep
    // out: order 2 is Bob's but has a quantity of 2, and order 3 has 9 but is Cy's. Orders 1 and 4
    // remain.
    Database db{
        "create table orders (id integer primary key, quantity integer, buyer varchar(20));"
        "insert into orders values (1, 6, 'Ann'), (2, 2, 'Bob'), (3, 9, 'Cy'), (4, 7, 'Bob')"};
};

TEST_F(Orders, TheHostPassesANumberAndAListOfTexts) {
    Report report{byBuyers, hidden};
    ztSetTrans(report, db);
    EXPECT_EQ(retrieveOrders(report, 5), 2);
    EXPECT_EQ(report.column("id"), "1 4");

    // An argument more than declared is not read.
    const double seven = 7;
    static const char* const bob[] = {"Bob"};
#pragma pack(push, 1)
    // The third item has a type of 99 and a null value, so a retrieve that read it would meet
    // nothing it could use. The count says 3 although the report declares two arguments.
    const struct {
        uint16_t count;
        ZtRetrieveArg items[3];
    } three = {3, {{ZT_ARG_NUMBER, ZT_ARG_SINGLE, &seven}, {ZT_ARG_STRING, 1, bob}, {99, 0, nullptr}}};
#pragma pack(pop)
    // At least 7 and only Bob leaves order 4 alone, a different answer from the first retrieve, so
    // the rows cannot be left over from it.
    EXPECT_EQ(ztRetrieve(report, (const ZtRetrieveArgs*)&three, FALSE), 1);
    EXPECT_EQ(report.column("id"), "4");
}

// A quiet report asks nobody. The message event is where its host hears why.
TEST_F(Orders, AQuietReportWithoutItsArgumentsOrWithAWrongTypeTellsTheMessageEvent) {
    Report report{byBuyers, hidden};
    ztSetTrans(report, db);
    // These two rows are what the failing retrieves below must leave in place.
    ASSERT_EQ(retrieveOrders(report, 5), 2);
    std::vector<std::string> texts;
    // The comma operator makes the handler one expression: it stores the text, then returns 0.
    report.on(ZT_EVENT_MESSAGE_TEXT,
              [&](const ZtNotifyArgs& event) { return texts.push_back(textArgument(event, 0)), 0; });

    // The list is emptied before each call, so that each comparison sees the events of that call
    // alone.
    report.events.clear();
    // With no arguments at all the retrieve raises its start and its end before the message. The
    // two calls below, which pass arguments that do not fit, raise the message alone.
    EXPECT_EQ(ztRetrieve(report, nullptr, FALSE), -1);
    EXPECT_EQ(report.events,
              (std::vector<ZtEventCode>{ZT_EVENT_RETRIEVE_START, ZT_EVENT_RETRIEVE_END, ZT_EVENT_MESSAGE_TEXT}));
    EXPECT_EQ(report.column("id"), "1 4");

    const double low = 5;
    // One item fits in ZtRetrieveArgs itself, so no wider struct and no cast are needed.
    const ZtRetrieveArgs one = {1, {{ZT_ARG_NUMBER, ZT_ARG_SINGLE, &low}}};
    report.events.clear();
    EXPECT_EQ(ztRetrieve(report, &one, FALSE), -1);
    EXPECT_EQ(report.events, std::vector<ZtEventCode>{ZT_EVENT_MESSAGE_TEXT});

    // Both items are wrong: a text stands for the number, and a single text for the list. Only the
    // first is reported, as the check stops at the first mismatch.
    const TwoArguments mistyped = {2, {{ZT_ARG_STRING, ZT_ARG_SINGLE, "5"}, {ZT_ARG_STRING, ZT_ARG_SINGLE, "Ann"}}};
    report.events.clear();
    EXPECT_EQ(ztRetrieve(report, (const ZtRetrieveArgs*)&mistyped, FALSE), -1);
    EXPECT_EQ(report.events, std::vector<ZtEventCode>{ZT_EVENT_MESSAGE_TEXT});
    EXPECT_EQ(texts, (std::vector<std::string>{"Expecting 2 retrieval arguments but got 0.",
                                               "Expecting 2 retrieval arguments but got 1.",
                                               "Retrieve argument 1 does not match expected type."}));
    EXPECT_EQ(report.column("id"), "1 4");
}

// 200,000 order lines, of which the window shows 40 at a time.
class ManyOrders : public testing::Test {
protected:
    // The body runs after the members below are built, so the report and its connection exist by
    // then. The handler returns 0 to let the retrieve go on; a 1 would cancel it.
    ManyOrders() {
        ztSetTrans(report, db);
        report.on(ZT_EVENT_RETRIEVE_ROW, [&](const ZtNotifyArgs& event) {
            lastCount = event.words[0];
            return 0;
        });
    }

    // The recursive select counts from 1 to 200000, so the id of a row equals its row number. The
    // buyer is left null. The database is declared before the report and so is destroyed after it.
    Database db{
        "create table orders (id integer primary key, quantity integer, buyer varchar(20));"
        "insert into orders (id, quantity) with recursive c(n) as (select 1 union all select n + 1 from c"
        " where n < 200000) select n, 1 from c"};
    // The definition sets no units, so a height of 20 is not 20 pixels here: 40 rows in 201 pixels
    // come to about 5 pixels each.
    Report report{orderLines +
                      " retrieve=\"select id, quantity, buyer from orders order by id\" update=\"orders\""
                      " retrieve.asneeded=yes)" +
                      cells,
                  {.height = 201, .style = WS_VISIBLE | ZT_STYLE_QUIET}};
    intptr_t lastCount = 0;
};

// A sent key message does not change the key state that a window asks for, so the Ctrl key is
// marked as down in the thread's own table first. The high bit, 0x80, means down. Reading the
// table beforehand leaves the other keys as they are.
void pressControlEnd(HWND window) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageA(window, WM_KEYDOWN, VK_END, 0);
    SendMessageA(window, WM_KEYUP, VK_END, 0);
    // Ctrl is released again, or later keys in the same thread would still count as pressed with
    // it.
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

TEST_F(ManyOrders, EachWayOfScrollingFetchesWhatItShows) {
    // The rows that the window shows, and one more.
    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), 41);
    // No end event yet: the statement is still open, waiting for the next fetch.
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 0);

    SetFocus(report);
    // Ctrl+End goes to the last row fetched so far, row 41, and fetches nothing; the same holds
    // for ZTM_SCROLLLASTROW below.
    pressControlEnd(report);
    EXPECT_EQ(report.rowCount(), 41);
    EXPECT_EQ(report.currentRow(), 41);
    report.send(ZTM_SCROLLLASTROW);
    EXPECT_EQ(report.rowCount(), 41);
    // A target beyond the fetched rows brings in the rows up to it and a little more, not the
    // whole result. The bounds leave room for how many extra rows come along.
    report.send(ZTM_SCROLLTOROW, 0, 500);
    const LRESULT toRow = report.rowCount();
    EXPECT_GE(toRow, 500);
    EXPECT_LT(toRow, 600);
    report.send(ZTM_SCROLLNEXTPAGE);
    EXPECT_GT(report.rowCount(), toRow);
    EXPECT_LT(report.rowCount(), toRow + 100);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 0);

    // The bottom of the scroll bar is the one way here that reads to the end, so the end event
    // comes now, and once.
    report.send(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(report.rowCount(), 200000);
    EXPECT_EQ(lastCount, 200000);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
}

TEST_F(ManyOrders, TheLaterFetchesDispatchNoMessageAndACancelEndsTheRetrieve) {
    ASSERT_EQ(ztRetrieve(report, nullptr, TRUE), 41);
    // This message waits in the queue as a probe: a fetch that ran a message loop would take it
    // out.
    PostMessageA(report.frame(), WM_APP, 0, 0);
    int dispatched = 0;
    // The handler looks for the probe at each row without removing it and counts the rows at which
    // it was gone. Returning 1 at row 1000 cancels the retrieve, and that row is still kept.
    report.on(ZT_EVENT_RETRIEVE_ROW, [&](const ZtNotifyArgs& event) {
        MSG message;
        dispatched += PeekMessageA(&message, report.frame(), WM_APP, WM_APP, PM_NOREMOVE) ? 0 : 1;
        return event.words[0] == 1000 ? 1 : 0;
    });
    report.send(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(dispatched, 0);
    EXPECT_EQ(report.rowCount(), 1000);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
    // After the cancel there is nothing left to fetch from, so neither way of scrolling adds a
    // row.
    report.send(WM_VSCROLL, SB_BOTTOM);
    report.send(ZTM_SCROLLTOROW, 0, 5000);
    EXPECT_EQ(report.rowCount(), 1000);
    MSG message;
    EXPECT_TRUE(PeekMessageA(&message, report.frame(), WM_APP, WM_APP, PM_REMOVE));
}

// Without the host's transaction each statement commits as it runs: those before the failed one stay written, and
// none after it runs. The text still says "No changes made to database.".
TEST_F(Orders, AFailedUpdateOnAConnectionThatCommitsEachStatementKeepsWhatRanBeforeIt) {
    for (const bool ownTransaction : {false, true}) {
        SCOPED_TRACE(ownTransaction);
        // The rows are put back for each pass, since the pass without a transaction leaves its
        // changes in the table.
        db.run("delete from orders; insert into orders values (1, 6, 'Ann'), (2, 2, 'Bob'), (3, 9, 'Cy')");
        Report report{orderLines +
                          " retrieve=\"select id, quantity, buyer from orders order by id\""
                          " update=\"orders\")" +
                          cells,
                      hidden};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 3);
        DbError error;
        keepErrors(report, error);
        // The edits give one delete, one update and two inserts. The first insert repeats the id 2
        // and fails on the primary key; the second, with id 5, would succeed but must never be
        // sent.
        report.deleteRow(3);
        report.set(1, "quantity", 60);
        const int twin = static_cast<int>(report.insertRow());
        report.set(twin, "id", 2);
        const int fifth = static_cast<int>(report.insertRow());
        report.set(fifth, "id", 5);

        if (ownTransaction) DBI_StartTran(db);
        EXPECT_EQ(report.update(), -1);
        if (ownTransaction) DBI_RollBack(db);
        EXPECT_TRUE(
            error.text.starts_with("SQLSTATE = S1000\r\n[SQLite]UNIQUE constraint failed: orders.id (19)\r\n\r\n"
                                   "No changes made to database.\r\n\r\n"
                                   "INSERT INTO orders ( id, quantity, buyer ) VALUES ( ?, ?, ? )"))
            << error.text;
        EXPECT_EQ(error.code, 19);
        EXPECT_EQ(error.buffer, ZT_BUFFER_PRIMARY);
        EXPECT_EQ(error.row, twin);
        // With the transaction, the rollback restores all three orders. Without it, the delete of
        // order 3 and the new quantity of 60 stay, and order 5 is missing because the update
        // stopped at the failed insert.
        const QueryRows stored = ownTransaction ? QueryRows{"1|6", "2|2", "3|9"} : QueryRows{"1|60", "2|2"};
        EXPECT_EQ(db.query("select id, quantity from orders order by id"), stored);
        // A failed update clears no marks: the deleted row is still counted, and so are the
        // changed row and both new ones, 3 in all.
        EXPECT_EQ(report.send(ZTM_DELETEDCOUNT), 1);
        EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 3);

        // Sent again, the update meets what it has already written.
        report.set(twin, "id", 6);
        // The old error is wiped, so that a code of 0 after the next update means that no error
        // event came.
        error.text.clear();
        error.code = 0;
        // With id 6 the insert no longer collides. After a rollback everything can be sent again
        // and succeeds. Without one, order 3 is already gone, so its delete finds no row, which is
        // reported as a row changed by someone else.
        EXPECT_EQ(report.update(), ownTransaction ? 0 : -1);
        EXPECT_EQ(error.text.find("Row changed between retrieve and update.") != std::string::npos, !ownTransaction)
            << error.text;
        EXPECT_EQ(error.code, ownTransaction ? 0 : -3);
    }
}

TEST_F(Orders, AWrongArgumentIsShownInABoxByAReportThatIsNotQuiet) {
    Report report{byBuyers, {.style = WS_VISIBLE}};
    ztSetTrans(report, db);
    MessageBoxes boxes;
    ASSERT_EQ(retrieveOrders(report, 5), 2);
    // The one item also has the wrong type, yet the text speaks of the number of arguments: the
    // count is checked before the types.
    const ZtRetrieveArgs tooFew = {1, {{ZT_ARG_STRING, ZT_ARG_SINGLE, "5"}}};
    EXPECT_EQ(ztRetrieve(report, &tooFew, FALSE), -1);
    // A single value where the report declares a list.
    const double five = 5;
    const TwoArguments single = {2, {{ZT_ARG_NUMBER, ZT_ARG_SINGLE, &five}, {ZT_ARG_STRING, ZT_ARG_SINGLE, "Ann"}}};
    EXPECT_EQ(ztRetrieve(report, (const ZtRetrieveArgs*)&single, FALSE), -1);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Expecting 2 retrieval arguments but got 1.",
                                                     "Retrieve argument 2 does not match expected type."}));
    // A report that shows boxes does not raise the message event as well; the quiet report above
    // does the reverse.
    EXPECT_EQ(report.raised(ZT_EVENT_MESSAGE_TEXT), 0);

    // Without any, the user is asked; a cancel keeps the rows.
    std::string caption;
    {
        // The handler has to be in place before the call, because ztRetrieve does not return until
        // the dialog is closed.
        const NextDialog user{[&](HWND dialog) {
            caption = windowText(dialog);
            press(dialog, IDCANCEL);
        }};
        EXPECT_EQ(ztRetrieve(report, nullptr, FALSE), -1);
    }
    EXPECT_EQ(caption, "Specify Retrieval Arguments");
    EXPECT_EQ(report.column("id"), "1 4");
}

TEST_F(ManyOrders, AnUpdateLeavesTheRetrieveOpen) {
    ASSERT_EQ(ztRetrieve(report, nullptr, TRUE), 41);
    report.set(2, "buyer", "Ann");
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select buyer from orders where id = 2"), QueryRows{"Ann"});
    // The update ran on the same connection while the select was open, and did not close it. The
    // scroll below fetches the other 199,959 rows from it.
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 0);

    report.send(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(report.rowCount(), 200000);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
}

TEST_F(ManyOrders, ACancelBetweenFetchesEndsTheRetrieve) {
    ASSERT_EQ(ztRetrieve(report, nullptr, TRUE), 41);
    EXPECT_EQ(ztDBCancel(report), 1);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
    report.send(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(report.rowCount(), 41);
    // This call passes FALSE and the first one TRUE, and both stop at 41: retrieve.asneeded=yes in
    // the definition is enough. The new retrieve starts from the top, so row 1 is order 1 again.
    EXPECT_EQ(ztRetrieve(report, nullptr, FALSE), 41);
    EXPECT_EQ(report.number(1, "id"), 1);
}

}  // namespace

namespace {

// Two reports on the host's one transaction: the update of one, committed by the host, writes its own rows only, and
// the other's edits stay unsaved and modified until it is updated in turn.
// Each updatewhere compares other columns: another program's change of the buyer is found only by 1.
TEST_F(Orders, UpdateWhereSaysWhichChangesAreFound) {
    // With 0 the WHERE holds the key alone, with 1 also the old values of quantity and buyer, and
    // with 2 the key and the old value of the column that was edited. Only the quantity is edited,
    // so 2 does not look at the buyer.
    const struct {
        int updateWhere;
        const char* statement;
        int32_t answer;
    } cases[] = {
        {0, "UPDATE orders SET quantity = ? WHERE id = ? ", 0},
        {1, "UPDATE orders SET quantity = ? WHERE id = ? AND quantity = ? AND buyer = ? ", -1},
        {2, "UPDATE orders SET quantity = ? WHERE id = ? AND quantity = ? ", 0},
    };
    for (const auto& [updateWhere, statement, answer] : cases) {
        SCOPED_TRACE(updateWhere);
        // The pass before left Dan as the buyer; without this reset the change below would change
        // nothing, and 1 would find no conflict.
        db.run("update orders set buyer = 'Bob' where id = 2");
        Report report{orderLines +
                          " retrieve=\"select id, quantity, buyer from orders order by id\""
                          " update=\"orders\" updatewhere=" +
                          std::to_string(updateWhere) + ")" + cells,
                      hidden};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 4);
        std::string sent;
        report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs& event) {
            if (event.words[0] == 3) sent = textArgument(event, 2);
            return 0;
        });
        report.on(ZT_EVENT_DB_ERROR, [](const ZtNotifyArgs&) { return 1; });
        // The change comes after the retrieve, so the report still holds Bob as the old value.
        db.run("update orders set buyer = 'Dan' where id = 2");
        // The value differs in each pass, 30, 31 and 32, so it is never the one already stored and
        // the row does become modified.
        report.set(2, "quantity", 30 + updateWhere);
        ASSERT_EQ(DBI_StartTran(db), 0);
        EXPECT_EQ(report.update(), answer);
        // Either way the transaction ends here, so that the next pass can start its own.
        answer == 0 ? DBI_Commit(db) : DBI_RollBack(db);
        EXPECT_EQ(sent, statement);
    }
}

TEST_F(Orders, AConflictFoundByTheOldValuesIsReselectedAndSavedAgain) {
    Report report{orderLines +
                      " retrieve=\"select id, quantity, buyer from orders order by id\""
                      " update=\"orders\" updatewhere=1)" +
                      cells,
                  hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 4);
    DbError error;
    keepErrors(report, error);
    db.run("update orders set buyer = 'Dan' where id = 2");  // another program, after the retrieve
    report.set(2, "quantity", 20);

    ASSERT_EQ(DBI_StartTran(db), 0);
    EXPECT_EQ(report.update(), -1);
    DBI_RollBack(db);
    EXPECT_EQ(error.text,
              "Row changed between retrieve and update.\r\n\r\nNo changes made to database.\r\n\r\n"
              "UPDATE orders SET quantity = ? WHERE id = ? AND quantity = ? AND buyer = ? ");
    // The database itself reported no error: the UPDATE ran and matched no row. The code -3 is the
    // report's own, unlike the 19 that SQLite gives for a broken constraint.
    EXPECT_EQ(error.code, -3);
    EXPECT_EQ(error.buffer, ZT_BUFFER_PRIMARY);
    EXPECT_EQ(error.row, 2);
    EXPECT_EQ(report.status(2), ZT_STATUS_MODIFIED);

    // Reselecting reads the row again by its key and makes what it finds the new old values.
    EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 2), 1);
    EXPECT_EQ(report.status(2), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.text(2, "buyer"), "Dan");
    EXPECT_EQ(report.text(2, "quantity"), "2");
    // The reselect has also replaced the user's 20 with the stored 2, so the edit has to be made
    // again. The WHERE now compares with 2 and Dan, and finds the row.
    report.set(2, "quantity", 20);
    ASSERT_EQ(DBI_StartTran(db), 0);
    EXPECT_EQ(report.update(), 0);
    DBI_Commit(db);
    EXPECT_EQ(db.query("select quantity, buyer from orders where id = 2"), (QueryRows{"20|Dan"}));
}

// Numbers read from the database compare equal to themselves in the WHERE, also those that binary cannot hold exactly.
TEST(Retrieve, UpdateWhereFindsUnchangedFractionsEqual) {
    // 12.5 is exact in binary, the other three prices are not. A price that lost a digit on its
    // way to the report and back would no longer equal the stored one.
    Database db{
        "create table prices (id integer primary key, price real, note text);"
        "insert into prices values (1, 12.5, 'a'), (2, 0.1, 'b'), (3, 0.333333333333333, 'c'), (4, -1234567.89, 'd')"};
    Report report{
        "detail(height=20) table(column=(type=long name=id dbname=\"id\" key=yes)"
        " column=(type=number name=price dbname=\"price\" update=yes)"
        " column=(type=char(10) name=note dbname=\"note\" update=yes)"
        " retrieve=\"select id, price, note from prices order by id\" update=\"prices\" updatewhere=1)",
        hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 4);
    // Only the note is edited, so the price takes part in the WHERE alone. One row not found would
    // make the whole update answer -1.
    for (int row = 1; row <= 4; ++row) report.set(row, "note", "new");
    ASSERT_EQ(DBI_StartTran(db), 0);
    EXPECT_EQ(report.update(), 0);
    DBI_Commit(db);
    EXPECT_EQ(db.query("select count(*) from prices where note = 'new'"), (QueryRows{"4"}));
}

TEST(Retrieve, TwoReportsOnOneTransactionEachUpdateTheirOwnRows) {
    Database db{
        "create table orders (id integer primary key, quantity integer, buyer text);"
        "insert into orders values (1, 5, 'Ann'), (2, 7, 'Bob'), (3, 9, 'Ann')"};
    const std::string grid = orderLines +
                             " retrieve=\"select id, quantity, buyer from orders order by id\""
                             " update=\"orders\")" +
                             cells;
    Report first{grid, hidden};
    Report second{grid, hidden};
    ztSetTrans(first, db);
    ztSetTrans(second, db);
    ASSERT_EQ(first.retrieve(), 3);
    ASSERT_EQ(second.retrieve(), 3);
    first.set(1, "quantity", 50);
    second.set(2, "quantity", 70);

    ASSERT_EQ(DBI_StartTran(db), 0);
    EXPECT_EQ(first.update(), 0);
    DBI_Commit(db);
    EXPECT_EQ(db.query("select quantity from orders order by id"), (QueryRows{"50", "7", "9"}));
    // The first report's commit did not touch the second report's marks: its row 2 still counts as
    // modified.
    EXPECT_EQ(second.send(ZTM_MODIFIEDCOUNT), 1);
    EXPECT_EQ(second.status(2), ZT_STATUS_MODIFIED);

    ASSERT_EQ(DBI_StartTran(db), 0);
    EXPECT_EQ(second.update(), 0);
    DBI_Commit(db);
    EXPECT_EQ(db.query("select quantity from orders order by id"), (QueryRows{"50", "70", "9"}));
}

}  // namespace

namespace {

// As the page writes it.
LRESULT retrieveKeepingTheRecord(HWND report) {
    const int16_t idColumn = ztGetColumnNumber(report, "id");
    // The position and the key must be read before the retrieve, which replaces the rows and makes
    // the first cell current.
    const LRESULT row = SendMessageA(report, ZTM_GETROW, 0, 0);
    const LRESULT column = SendMessageA(report, ZTM_GETCOLUMN, 0, 0);
    double key = 0;
    // Without a current row the key is not asked for, and known stays 0. It also stays 0 when the
    // value cannot be read.
    const int known = row > 0 && ztGetItemDouble(report, (int32_t)row, idColumn, &key, ZT_BUFFER_PRIMARY, 0) == ZT_OK;
    const LRESULT rows = SendMessageA(report, ZTM_RETRIEVE, 0, 0);
    // A failed or empty retrieve, or an unknown key, leaves nothing to look for; the caller gets
    // the answer of the retrieve itself.
    if (rows <= 0 || !known) return rows;
    char condition[64];
    // %.0f writes the double without decimals, so a key of 3 gives "id = 3".
    snprintf(condition, sizeof condition, "id = %.0f", key);
    const int32_t found = ztFind(report, condition, 1, (uint32_t)rows);
    // When the record is gone, the search gives no row and the first cell stays current, as the
    // retrieve left it.
    if (found > 0) {
        ztSetCurrentRowCol(report, found, (int16_t)(column > 0 ? column : 1));
        // The scroll is a separate step that brings the record's row into view.
        SendMessageA(report, ZTM_SCROLLTOROW, 0, found);
    }
    return rows;
}

}  // namespace

// Rows that another connection adds before the user's record move it down; the host finds it again by its key.
TEST_F(Orders, ARetrieveFindsTheUsersRecordAgainByItsKey) {
    // At 20 pixels a row, a height of 50 shows two whole rows.
    Report report{"zentable(units=1) " + orderLines +
                      " retrieve=\"select id, quantity, buyer from orders order by id\" update=\"orders\")" + cells,
                  {.height = 50}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 4);
    ASSERT_EQ(ztSetCurrentRowCol(report, 3, 2), ZT_OK);
    // Ids of -2 and -1 sort before 1, so order 3 moves from row 3 to row 5.
    db.run("insert into orders values (-2, 1, 'Di'), (-1, 1, 'Ed')");
    // Waiting messages are handled first, so that the position is read after they have taken
    // effect. The text reads as row/column, the id there, and the first and last row shown: "5/2 3
    // shown 5-6".
    const auto where = [&] {
        pumpMessages();
        return std::to_string(report.currentRow()) + "/" + std::to_string(report.send(ZTM_GETCOLUMN)) + " " +
               report.text(static_cast<int>(report.currentRow()), "id") + " shown " +
               report.describe("zentable.firstrowonpage") + "-" + report.describe("zentable.lastrowonpage");
    };
    EXPECT_EQ(retrieveKeepingTheRecord(report), 6);
    EXPECT_EQ(where(), "5/2 3 shown 5-6");
    // Without the recipe the retrieve makes the first cell current.
    EXPECT_EQ(report.retrieve(), 6);
    EXPECT_EQ(where(), "1/1 -2 shown 1-2");
    // A record that is gone leaves the first cell current.
    ASSERT_EQ(ztSetCurrentRowCol(report, 5, 2), ZT_OK);
    db.run("delete from orders where id = 3");
    EXPECT_EQ(retrieveKeepingTheRecord(report), 5);
    EXPECT_EQ(where(), "1/1 -2 shown 1-2");
}

// A retrieve keeps the sort keys and the filter that the host or the user set, and hands its rows sorted and
// filtered: no ZTM_SORT or ZTM_FILTER follows it.
TEST_F(Orders, ARetrieveKeepsTheSortAndTheFilter) {
    Report report{
        orderLines + " retrieve=\"select id, quantity, buyer from orders order by id\" update=\"orders\")" + cells,
        hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 4);
    // The two messages answer success differently: 1 for the sort, 0 for the filter.
    ASSERT_EQ(report.send(ZTM_SETSORT, 0, reinterpret_cast<LPARAM>("quantity D")), 1);
    ASSERT_EQ(report.send(ZTM_SETFILTER, 0, reinterpret_cast<LPARAM>("quantity > 5")), 0);
    db.run("insert into orders values (5, 8, 'Dee'), (6, 1, 'Eve')");

    // The 4 is not the 4 of the first retrieve. Six orders are now stored, and the answer counts
    // only those that pass the filter: quantities 9, 8, 7 and 6, which are orders 3, 5, 4 and 1.
    // Orders 2 and 6, with 2 and 1, go to the filtered rows.
    EXPECT_EQ(report.retrieve(), 4);
    EXPECT_EQ(report.column("id"), "3 5 4 1");
    EXPECT_EQ(report.send(ZTM_FILTEREDCOUNT), 2);
    EXPECT_EQ(report.describe("zentable.table.sort"), "quantity D");
    EXPECT_EQ(report.describe("zentable.table.filter"), "quantity > 5");
}
