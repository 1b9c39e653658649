// Retrieve, update and reselect on real databases through the ODBC interface.
#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "host.h"
#include "support/locale/date_time.h"

using namespace rows_test;
using fixtures::Database;
using fixtures::Dbms;
using fixtures::QueryRows;

namespace {

// Three employees that cover the value cases: a whole salary, a fractional one and a null name.
// The first semicolon must stay the one that ends the create table, because
// AConcurrentChangeFailsTheUpdateUntilTheRowIsReselected refills the table with the text that
// follows it.
constexpr const char* people =
    "create table emp (id integer primary key, name varchar(20), sal double precision);"
    "insert into emp values (1, 'Ann', 100), (2, 'Bob', 200.5), (3, null, 300)";

// SQLite's driver writes every double with a decimal point.
constexpr const char* storedRows =
    "select id, name, case when sal = cast(sal as integer) then cast(cast(sal as integer) as varchar(20))"
    " else cast(sal as varchar(20)) end from emp order by id";

// The literal texts of the statements are those of a connection that neither binds nor delimits names.
constexpr const char* literally = "DisableBind=1,DelimitIdentifier='No'";

// Defines a report on emp whose key is id, so the statements it builds find a row by id. The
// options are appended to the table's properties, which lets a test add storage, updatewhere, sort
// or retrieve.asneeded without a second definition.
std::string staff(const std::string& tableOptions = "") {
    return table(column("id", "long", "key=yes") + column("name", "char(20)") + column("sal", "number"), "",
                 "retrieve='select id, name, sal from emp order by id' update='emp' " + tableOptions) +
           cell(1, 10) + cell(2, 20) + cell(3, 30);
}

// Runs each test once for each database. The database is a member, and GoogleTest builds a new
// fixture object for each test, so what one test writes to its member is not carried into the next
// by the fixture.
class OnDatabase : public testing::TestWithParam<Dbms> {
protected:
    // Gives one string for each row in the order of id, with the columns joined by bars and null
    // spelled out, as in 3|null|300. The case in the query turns a whole salary into an integer
    // first, so 100 reads the same on every database while 200.5 keeps its fraction.
    QueryRows stored() const { return db.query(storedRows); }

    // With literals in the statements, a test can compare their whole text, values included.
    Database db{GetParam(), people, literally};
};

INSTANTIATE_TEST_SUITE_P(, OnDatabase, fixtures::everyDbms(), testing::PrintToStringParamName());

// Keeps the four kinds of event that make up a retrieve, in the order they came, so that whatever
// else the report raises does not disturb a comparison of the sequence.
std::vector<ZtEventCode> retrieveEvents(const Report& report) {
    std::vector<ZtEventCode> seen;
    std::ranges::copy_if(report.events, std::back_inserter(seen), [](ZtEventCode event) {
        return event == ZT_EVENT_RETRIEVE_START || event == ZT_EVENT_SQL_PREVIEW || event == ZT_EVENT_RETRIEVE_ROW ||
               event == ZT_EVENT_RETRIEVE_END;
    });
    return seen;
}

TEST_P(OnDatabase, ARetrieveThatYieldsReportsEveryRow) {
    WatchedReport report{staff(), db};
    std::vector<intptr_t> counts;
    // The comma expression notes the row number and then returns 0, which lets the retrieve go on.
    report.on(ZT_EVENT_RETRIEVE_ROW, [&](const ZtNotifyArgs& event) { return counts.push_back(event.words[0]), 0; });
    // The final count goes into the same vector as a negative number, so that it cannot be taken
    // for a row: three rows give 1, 2, 3 and then -3.
    report.on(ZT_EVENT_RETRIEVE_END, [&](const ZtNotifyArgs& event) { return counts.push_back(-event.words[0]), 0; });

    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), 3);
    EXPECT_THAT(retrieveEvents(report),
                ElementsAre(ZT_EVENT_RETRIEVE_START, ZT_EVENT_SQL_PREVIEW, ZT_EVENT_RETRIEVE_ROW, ZT_EVENT_RETRIEVE_ROW,
                            ZT_EVENT_RETRIEVE_ROW, ZT_EVENT_RETRIEVE_END));
    EXPECT_THAT(counts, ElementsAre(1, 2, 3, -3));
    // Twenty characters for the name column and one for the terminator.
    char text[21] = {};
    EXPECT_EQ(ztGetItemString(report, 2, 2, text, sizeof text, ZT_BUFFER_PRIMARY, 0), ZT_OK);
    EXPECT_STREQ(text, "Bob");
    // A null name is told by the return code, which differs from the ZT_OK of a name that is
    // there.
    EXPECT_EQ(ztGetItemString(report, 3, 2, text, sizeof text, ZT_BUFFER_PRIMARY, 0), ZT_NULL_ITEM);
    EXPECT_EQ(report.number(2, "sal"), 200.5);

    // Returning 1 from the row event stops the retrieve, and the row it was raised for stays.
    // Stopping at row 2 therefore gives a count of 2 and the ids 1 and 2.
    report.on(ZT_EVENT_RETRIEVE_ROW, [](const ZtNotifyArgs& event) { return event.words[0] == 2 ? 1 : 0; });
    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), 2);
    EXPECT_EQ(report.column("id"), "1 2");

    // Without yielding there is no event for each row, and a cancel from the host comes too late.
    report.events.clear();
    // The handler that stops at row 2 is still set. All three rows arrive because it is not
    // called.
    EXPECT_EQ(ztRetrieve(report, nullptr, FALSE), 3);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_ROW), 0);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
}

// Cancelling from the event of row 1 is no failure: the retrieve returns the one row it holds and
// still raises its end event. The full retrieve that follows shows that no half-read result is
// left on the connection.
TEST_P(OnDatabase, TheHostCancelsBetweenRowsAndGetsWhatCameSoFar) {
    WatchedReport report{staff(), db};
    report.on(ZT_EVENT_RETRIEVE_ROW, [&](const ZtNotifyArgs& event) {
        if (event.words[0] == 1) ztDBCancel(report);
        return 0;
    });
    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), 1);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);

    // The connection is free again for the next statement.
    report.on(ZT_EVENT_RETRIEVE_ROW, [](const ZtNotifyArgs&) { return 0; });
    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), 3);
}

TEST_P(OnDatabase, AFailedSelectKeepsTheRowsItHasAndReportsTheDatabasesMessage) {
    WatchedReport report{staff(), db};
    EXPECT_EQ(report.retrieve(), 3);
    // The statement is exchanged in the preview, so the definition itself stays valid and the
    // failure comes from the database, which has no such table.
    report.on(ZT_EVENT_SQL_PREVIEW,
              [&](const ZtNotifyArgs&) { return ztSQLSetSyntax(report, "select * from nowhere"); });
    EXPECT_EQ(report.retrieve(), -1);
    // The first retrieve had put three rows into the report. After the failed one the count is 0.
    EXPECT_EQ(report.rowCount(), 0);
    EXPECT_THAT(report.error.text, StartsWith("Select error: "));
    EXPECT_THAT(report.error.text, HasSubstr("nowhere"));
    // One end event for each of the two retrieves, the failed one included.
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 2);
    // The code stays for the host to ask, the text only while the error is reported.
    char text[40] = "not cleared";
    // The buffer starts with a text so that an empty string afterwards proves that the call wrote
    // to it.
    EXPECT_EQ(ztGetDBError(report, text, sizeof text), report.error.code);
    EXPECT_NE(report.error.code, 0);
    EXPECT_STREQ(text, "");

    // A result whose columns the report cannot hold, on a connection that describes each result.
    DbiTransaction* describing = db.connect("StaticBind=0");
    // The next statement puts name where the report expects the long id. The mismatch is found by
    // comparing the described result with the report's columns, hence the separate connection with
    // its own option.
    ztSetTrans(report, describing);
    report.on(ZT_EVENT_SQL_PREVIEW,
              [&](const ZtNotifyArgs&) { return ztSQLSetSyntax(report, "select name, id, sal from emp"); });
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_EQ(report.error.text, "Select error: Column lists do not match.");
    // The test opened this connection itself, so it has to close it too.
    DBI_Disconnect(describing);
}

// One way to run the editing tests: the name ends the test's name, the options go to the
// connection and the storage goes into the report's definition.
struct Editing {
    const char* name;
    // Compared by address with the constant literally, so an entry that wants literals must be
    // given that constant and not a copy of its text.
    const char* options;
    const char* storage;
};

// Runs each test for every pairing of a database with an Editing. The options are needed here
// already, because the database member connects with them.
class Editings : public testing::TestWithParam<std::tuple<Dbms, Editing>> {
protected:
    Database db{std::get<0>(GetParam()), people, std::get<1>(GetParam()).options};
};

INSTANTIATE_TEST_SUITE_P(, Editings,
                         testing::Combine(fixtures::everyDbms(),
                                          testing::Values(Editing{"Literals", literally, "data.storage=memory"},
                                                          Editing{"Bound", "DelimitIdentifier='No'",
                                                                  "data.storage=memory"},
                                                          Editing{"OnDisk", literally, "data.storage=disk"})),
                         [](const auto& info) {
                             // Joins both parts into names such as SQLiteBound. GoogleTest wants a
                             // name for each pairing that is unique and made of letters, digits
                             // and underscores.
                             return std::string{std::get<0>(info.param) == Dbms::SQLite ? "SQLite" : "PostgreSQL"} +
                                    std::get<1>(info.param).name;
                         });

// Makes one edit of each kind and checks the statements, the report's counts and the stored rows.
// The statements go out as delete, update, insert.
TEST_P(Editings, DeleteChangeAndInsertReachTheDatabase) {
    WatchedReport report{staff(std::get<1>(GetParam()).storage), db};
    ASSERT_EQ(report.retrieve(), 3);
    // Drops the select of the retrieve, so that the comparison below sees the statements of the
    // update alone.
    report.takeStatements();
    report.deleteRow(2);
    // The quote in the name has to be doubled in a literal, while a bound value needs no such
    // change.
    report.set(1, "name", "O'Neil");
    const int added = static_cast<int>(report.insertRow());
    report.set(added, "id", 9);
    report.set(added, "name", "Cy");

    EXPECT_EQ(report.update(), 0);
    // With literals, the insert names just the columns that were set, id and name. With bound
    // values it names all three and passes the unset salary as a parameter. Both ways store the
    // same row, 9|Cy|null.
    if (std::get<1>(GetParam()).options == literally) {
        EXPECT_THAT(report.statements,
                    ElementsAre("DELETE FROM emp WHERE id = 2 ", "UPDATE emp SET name = 'O''Neil' WHERE id = 1 ",
                                "INSERT INTO emp ( id, name ) VALUES ( 9, 'Cy' )"));
    } else {
        EXPECT_THAT(report.statements,
                    ElementsAre("DELETE FROM emp WHERE id = ? ", "UPDATE emp SET name = ? WHERE id = ? ",
                                "INSERT INTO emp ( id, name, sal ) VALUES ( ?, ?, ? )"));
    }
    // A successful update forgets the deleted row and resets the states, so the same edits are not
    // sent twice.
    EXPECT_EQ(report.send(ZTM_DELETEDCOUNT), 0);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 0);
    // The transaction belongs to the test, and the report does not end it, so the commit has to
    // come from here.
    DBI_Commit(db);
    EXPECT_THAT(db.query(storedRows), ElementsAre("1|O'Neil|100", "3|null|300", "9|Cy|null"));
}

// The report logs in by itself here, so it also ends its own transaction: a failed update is
// rolled back as a whole and a successful one is committed, with no DBI_Commit in the test.
TEST_P(Editings, AConstraintViolationLosesNothingAndTheSecondUpdateSucceeds) {
    WatchedReport report{staff(std::get<1>(GetParam()).storage), nullptr};
    giveLogIn(report, "ODBC", db.dbParm(std::get<1>(GetParam()).options));
    ASSERT_EQ(report.retrieve(), 3);
    report.deleteRow(3);
    report.set(1, "sal", 150);
    const int added = static_cast<int>(report.insertRow());
    // Bob still has id 2, so the insert breaks the primary key. It runs after the delete and the
    // update, which means that two statements have already succeeded when the failure comes.
    report.set(added, "id", 2);
    report.set(added, "name", "Twin");

    EXPECT_EQ(report.update(), -1);
    EXPECT_THAT(report.error.text, HasSubstr("No changes made to database."));
    EXPECT_THAT(report.error.text, HasSubstr("INSERT INTO emp"));
    EXPECT_NE(report.error.code, 0);
    EXPECT_EQ(report.error.row, added);
    // Row 3 is back and Ann still has 100, although their statements had run before the insert
    // failed.
    EXPECT_THAT(db.query(storedRows), ElementsAre("1|Ann|100", "2|Bob|200.5", "3|null|300"));
    // The report still counts the deleted row and keeps each row's state and value, so that a
    // second update can send everything again.
    EXPECT_EQ(report.send(ZTM_DELETEDCOUNT), 1);
    EXPECT_EQ(report.status(1), ZT_STATUS_MODIFIED);
    EXPECT_EQ(report.status(added), ZT_STATUS_NEW_MODIFIED);
    EXPECT_EQ(report.number(1, "sal"), 150);

    // Correcting the id is enough: the second update repeats the delete and the change of salary
    // as well as the insert.
    report.set(added, "id", 4);
    EXPECT_EQ(report.update(), 0);
    EXPECT_THAT(db.query(storedRows), ElementsAre("1|Ann|150", "2|Bob|200.5", "4|Twin|null"));
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 0);
}

TEST_P(OnDatabase, AConcurrentChangeFailsTheUpdateUntilTheRowIsReselected) {
    for (const char* storage : {"data.storage=memory", "data.storage=disk"}) {
        SCOPED_TRACE(storage);
        // Both kinds of storage run in one test on one table, so each pass empties it and fills it
        // again. The text after the first semicolon of people is the insert without the create
        // table.
        db.run(std::string{"delete from emp;"} + (std::strchr(people, ';') + 1));
        // With updatewhere=1 the where clause compares the original name and salary besides the
        // key, which is how a change by someone else is noticed.
        WatchedReport report{staff(std::string{"updatewhere=1 "} + storage), nullptr};
        giveLogIn(report, "ODBC", db.dbParm(literally));
        ASSERT_EQ(report.retrieve(), 3);
        report.set(1, "name", "Anna");
        report.set(2, "sal", 222);
        // Bob's update asks for the retrieved salary of 200.5, which the row no longer has, so it
        // finds no row to change.
        db.run("update emp set sal = 250 where id = 2");
        report.takeStatements();

        EXPECT_EQ(report.update(), -1);
        EXPECT_EQ(report.error.code, -3);
        EXPECT_EQ(report.error.buffer, ZT_BUFFER_PRIMARY);
        EXPECT_EQ(report.error.row, 2);
        EXPECT_THAT(report.error.text, StartsWith("Row changed between retrieve and update.\r\n\r\nNo changes made"));
        // Ann's update came first and had matched its row, yet it is undone together with Bob's
        // failure.
        EXPECT_THAT(stored(), ElementsAre("1|Ann|100", "2|Bob|250", "3|null|300"));
        EXPECT_EQ(report.status(1), ZT_STATUS_MODIFIED);
        EXPECT_EQ(report.status(2), ZT_STATUS_MODIFIED);

        // Reselecting replaces the edit of 222 with the stored 250 and makes the row unchanged.
        // The next update therefore sends Ann's row alone.
        EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 2), 1);
        EXPECT_EQ(report.number(2, "sal"), 250);
        EXPECT_EQ(report.status(2), ZT_STATUS_UNCHANGED);
        report.takeStatements();
        EXPECT_EQ(report.update(), 0);
        // The where clause holds the values as retrieved, Ann and 100, and not the new name.
        EXPECT_THAT(report.statements,
                    ElementsAre("UPDATE emp SET name = 'Anna' WHERE id = 1 AND name = 'Ann' AND sal = 100 "));
        EXPECT_THAT(stored(), ElementsAre("1|Anna|100", "2|Bob|250", "3|null|300"));
    }
}

TEST_P(OnDatabase, AReselectOfARowThatIsGoneFailsAndLeavesItAlone) {
    WatchedReport report{staff(), db};
    ASSERT_EQ(report.retrieve(), 3);
    report.set(3, "name", "Cid");
    report.takeStatements();
    // The report has three rows, so a reselect of row 4 is refused before a statement is built.
    EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 4), -1);
    EXPECT_TRUE(report.statements.empty());

    db.run("delete from emp where id = 3");
    // The row is still in the report but no longer in the table. The select is sent and finds
    // nothing, and the edited name and its state must survive that.
    EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 3), -1);
    EXPECT_THAT(report.statements, ElementsAre("SELECT id, name, sal FROM emp WHERE id = 3"));
    EXPECT_EQ(report.error.text, "Select error: Row changed between retrieve and reselect.");
    EXPECT_EQ(report.text(3, "name"), "Cid");
    EXPECT_EQ(report.status(3), ZT_STATUS_MODIFIED);
}

// A new key is written as a delete by the old id and an insert with the new one. The insert has to
// carry the name and the salary too, although neither was edited, because the delete removes them
// with the row.
TEST_P(OnDatabase, AChangedKeyIsDeletedByItsOldValueAndInsertedWithItsNew) {
    WatchedReport report{staff(), db};
    ASSERT_EQ(report.retrieve(), 3);
    report.set(2, "id", 20);
    report.takeStatements();
    EXPECT_EQ(report.update(), 0);
    EXPECT_THAT(report.statements, ElementsAre("DELETE FROM emp WHERE id = 2 ",
                                               "INSERT INTO emp ( id, name, sal ) VALUES ( 20, 'Bob', 200.5 )"));
    EXPECT_THAT(stored(), ElementsAre("1|Ann|100", "3|null|300", "20|Bob|200.5"));
}

TEST_P(OnDatabase, ArgumentsGoIntoTheStatementAsLiterals) {
    const std::string select = "select id, name, sal from emp where id in (:ids) and name <> :n order by id";
    WatchedReport report{table(column("id", "long", "key=yes") + column("name", "char(20)") + column("sal", "number"),
                               "", "retrieve=\"" + select + "\" arguments=(('ids', numberlist), ('n', string))"),
                         db};
    const double one = 1, three = 3;
    // A list is passed as an array of pointers to its values, with the number of values in the
    // argument. A single value is passed as one pointer with ZT_ARG_SINGLE.
    const void* ids[] = {&one, &three};
    EXPECT_EQ(retrieve(report, {{ZT_ARG_NUMBER, 2, ids}, {ZT_ARG_STRING, ZT_ARG_SINGLE, "O'x"}}), 1);
    EXPECT_THAT(report.statements,
                ElementsAre("select id, name, sal from emp where id in (1,3) and name <> 'O''x' order by id"));
    // Row 3 has a matching id, but its name is null, and a comparison with null is not true. That
    // leaves Ann as the one row.
    EXPECT_EQ(report.column("name"), "Ann");

    report.events.clear();
    // The second declared argument is missing, so the retrieve is refused before its start event
    // and before any statement is shown.
    EXPECT_EQ(retrieve(report, {{ZT_ARG_NUMBER, 2, ids}}), -1);
    EXPECT_EQ(report.events.size(), 0u);
}

TEST_P(OnDatabase, ARetrieveAsNeededFetchesOnlyWhatTheWindowShows) {
    // Adds the ids 4 to 1000, which makes 1000 rows with the three that are there, far more than
    // the window can show.
    db.run(
        "insert into emp (id) with recursive c(n) as (select 4 union all select n + 1 from c where n < 1000) "
        "select n from c");
    ASSERT_EQ(db.query("select count(*) from emp"), QueryRows{"1000"});
    WatchedReport report{staff("retrieve.asneeded=yes"), db, {.height = 201, .style = ZT_STYLE_QUIET}};

    // The retrieve stops once the window is filled, here at 11 rows. No end event comes, because
    // the result is still open.
    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), 11);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_ROW), 11);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 0);
    report.send(ZTM_SCROLLTOROW, 0, 30);
    // Scrolling to row 30 fetches up to that row and a little beyond, but not the whole result.
    // The exact number is left open.
    EXPECT_GE(report.rowCount(), 30);
    EXPECT_LT(report.rowCount(), 50);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 0);

    // An update meanwhile leaves the open retrieve its connection, and a new retrieve from a row event is refused.
    report.set(1, "name", "Anna");
    EXPECT_EQ(report.update(), 0);
    // Takes the result of the retrieve tried from inside the row event, since the event itself has
    // to return 0 to let the outer one go on.
    int32_t nested = 0;
    report.on(ZT_EVENT_RETRIEVE_ROW,
              [&](const ZtNotifyArgs&) { return nested = ztRetrieve(report, nullptr, TRUE), 0; });
    report.send(ZTM_SCROLLNEXTPAGE);
    EXPECT_EQ(nested, -1);
    report.on(ZT_EVENT_RETRIEVE_ROW, [](const ZtNotifyArgs&) { return 0; });

    // The bottom cannot be shown without the last row, so this fetches all the rest and raises the
    // one end event.
    report.send(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(report.rowCount(), 1000);
    EXPECT_EQ(report.number(1000, "id"), 1000);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
}

}  // namespace

TEST_P(OnDatabase, FilteredRowsAreWrittenAndKeptStatesWriteAgain) {
    WatchedReport report{staff(), db};
    ASSERT_EQ(report.retrieve(), 3);
    report.set(1, "id", 10);
    report.set(1, "sal", 120);
    report.set(3, "name", "Cid");
    // The 1 is the filter's success and not a count of rows. Row 1 with its new salary of 120
    // moves to the filter buffer, while Bob and the third employee stay as rows 1 and 2.
    ASSERT_EQ(report.filter("sal > 150"), 1);
    report.takeStatements();

    // The last argument of 1 makes the update leave the states as they are, so both edited rows
    // still count as modified after their statements have succeeded.
    EXPECT_EQ(report.send(ZTM_UPDATE, 0, 1), 0);
    // The filtered row is written like the visible one. Its changed key splits it into a delete,
    // which goes first, and an insert, which goes last.
    EXPECT_THAT(report.statements,
                ElementsAre("DELETE FROM emp WHERE id = 1 ", "UPDATE emp SET name = 'Cid' WHERE id = 3 ",
                            "INSERT INTO emp ( id, name, sal ) VALUES ( 10, 'Ann', 120 )"));
    EXPECT_EQ(report.status(1, 0, ZT_BUFFER_FILTER), ZT_STATUS_MODIFIED);
    EXPECT_EQ(report.status(2), ZT_STATUS_MODIFIED);

    // The same statements again: the old key is no longer there.
    report.takeStatements();
    EXPECT_EQ(report.update(), -1);
    EXPECT_THAT(report.error.text, StartsWith("Row changed between retrieve and update."));
    EXPECT_EQ(report.error.buffer, ZT_BUFFER_FILTER);

    // Takes the current values as the original ones without going to the database, so nothing is
    // left for the next update to send.
    EXPECT_EQ(ztClearOriginalValues(report), 0);
    report.takeStatements();
    EXPECT_EQ(report.update(), 0);
    EXPECT_TRUE(report.statements.empty());
    DBI_Commit(db);
    EXPECT_THAT(stored(), ElementsAre("2|Bob|200.5", "3|Cid|300", "10|Ann|120"));
}

// The quit message is posted in the event of row 1, and the retrieve ends with two rows and its
// end event. The message must still be in the queue afterwards, or the host's own message loop
// would not learn that it has to end.
TEST_P(OnDatabase, AQuitMessageEndsAYieldingRetrieveAndStaysForTheHost) {
    WatchedReport report{staff(), db};
    report.on(ZT_EVENT_RETRIEVE_ROW, [](const ZtNotifyArgs& event) {
        if (event.words[0] == 1) PostQuitMessage(7);
        return 0;
    });
    EXPECT_EQ(ztRetrieve(report, nullptr, TRUE), 2);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
    MSG message{};
    // Removing the message also keeps it away from later tests on this thread.
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// Ends the report's own server session between two statements of one update. It runs on PostgreSQL
// alone because it needs pg_terminate_backend.
TEST(OnPostgreSQL, AServerThatGoesAwayInAnUpdateLosesNoEdit) {
    const Database db{Dbms::PostgreSQL, people};
    WatchedReport report{staff(), nullptr};
    // The process id keeps runs at the same time from ending each other's sessions.
    const std::string victim = "zt_victim_" + std::to_string(GetCurrentProcessId());
    std::string dbParm = db.dbParm(literally);
    // The opening ConnectString=' is 15 characters long, so a search from index 15 passes the
    // first quote and finds the closing one. The added option has to stand before it to be part of
    // the connect string.
    dbParm.insert(dbParm.find('\'', 15), ";pqopt={application_name=" + victim + "}");
    giveLogIn(report, "ODBC", dbParm);
    ASSERT_EQ(report.retrieve(), 3);
    report.deleteRow(3);
    report.set(1, "name", "Anna");
    report.set(2, "name", "Bobby");
    bool stopServer = true;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs& event) {
        // By the preview of row 2, the delete and Ann's update have been executed in the same
        // transaction. The session is ended from the other connection, so Bobby's update is the
        // one that fails.
        if (stopServer && event.words[4] == 2) {
            db.run("select pg_terminate_backend(pid) from pg_stat_activity where application_name = '" + victim + "'");
        }
        return 0;
    });

    EXPECT_EQ(report.update(), -1);
    EXPECT_THAT(report.error.text, HasSubstr("No changes made to database."));
    EXPECT_THAT(report.error.text, HasSubstr("UPDATE emp SET name = 'Bobby'"));
    // The server rolls back the open transaction of a session that ends, so the two finished
    // statements leave no trace.
    EXPECT_THAT(db.query(storedRows), ElementsAre("1|Ann|100", "2|Bob|200.5", "3|null|300"));
    EXPECT_EQ(report.send(ZTM_DELETEDCOUNT), 1);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 2);

    // The handler holds this flag by reference. Without the change it would end the session of the
    // second update as well.
    stopServer = false;
    EXPECT_EQ(report.update(), 0);
    EXPECT_THAT(db.query(storedRows), ElementsAre("1|Anna|100", "2|Bobby|200.5"));
}

TEST(OwnConnection, AFailedLogInTellsTheDriversMessage) {
    WatchedReport report{staff(), nullptr};
    giveLogIn(report, "ODBC", "ConnectString='DSN=zt_nowhere'");
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_THAT(report.error.text, StartsWith("Cannot connect!\r\n\r\n"));
    // A text longer than the fixed opening means that the driver's own message follows it.
    EXPECT_GT(report.error.text.size(), std::string_view{"Cannot connect!\r\n\r\n"}.size());
    EXPECT_NE(report.error.code, 0);
    EXPECT_EQ(report.raised(ZT_EVENT_SQL_PREVIEW), 0);
}

TEST_P(OnDatabase, ACancelDuringAnOpenRetrievesNextBlockEndsItWhenTheBlockIsDone) {
    db.run(
        "insert into emp (id) with recursive c(n) as (select 4 union all select n + 1 from c where n < 100) "
        "select n from c");
    // A report that sorts needs every row at once.
    EXPECT_EQ(WatchedReport(staff("retrieve.asneeded=yes sort=\"id D\""), db, {.height = 201, .style = ZT_STYLE_QUIET})
                  .retrieve(),
              100);
    // Both calls have to end an open retrieve in the same way, so each gets a new report with 11
    // rows fetched.
    for (const auto stop : {ztDBCancel, ztResetTrans}) {
        WatchedReport report{staff("retrieve.asneeded=yes"), db, {.height = 201, .style = ZT_STYLE_QUIET}};
        ASSERT_EQ(ztRetrieve(report, nullptr, TRUE), 11);
        report.on(ZT_EVENT_RETRIEVE_ROW, [&](const ZtNotifyArgs& event) {
            // Scrolling to the bottom would fetch all 100 rows. The stop at row 13 leaves exactly
            // the rows up to that one, and the end event comes once.
            if (event.words[0] == 13) stop(report);
            return 0;
        });
        report.send(WM_VSCROLL, SB_BOTTOM);
        EXPECT_EQ(report.rowCount(), 13);
        EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 1);
        EXPECT_EQ(report.number(13, "id"), 13);

        // The connection is free for the next statement.
        report.on(ZT_EVENT_RETRIEVE_ROW, [](const ZtNotifyArgs&) { return 0; });
        // One of the two calls resets the transaction, so it has to be set again before the
        // update.
        ztSetTrans(report, db);
        report.set(1, "name", "Anna");
        EXPECT_EQ(report.update(), 0);
    }
}

TEST_P(OnDatabase, TheStartEventKeepsOrRefusesTheRowsHeld) {
    WatchedReport report{staff(), db};
    ASSERT_EQ(report.retrieve(), 3);
    // Returning 2 keeps the rows held and appends the new ones: 3 and 3 give 6, with each id there
    // twice.
    report.on(ZT_EVENT_RETRIEVE_START, [](const ZtNotifyArgs&) { return 2; });
    EXPECT_EQ(report.retrieve(), 6);
    EXPECT_EQ(report.column("id"), "1 2 3 1 2 3");

    // Returning 1 refuses the retrieve: the result is -1, the six rows stay, and no end event
    // follows.
    report.on(ZT_EVENT_RETRIEVE_START, [](const ZtNotifyArgs&) { return 1; });
    report.events.clear();
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_EQ(report.rowCount(), 6);
    EXPECT_EQ(report.raised(ZT_EVENT_RETRIEVE_END), 0);
}

TEST_P(OnDatabase, AKeyChangedInTheReportIsReselectedByItsOriginalValue) {
    WatchedReport report{staff(), db};
    ASSERT_EQ(report.retrieve(), 3);
    report.set(2, "id", 20);
    report.set(2, "name", "Rob");
    report.takeStatements();
    // The reselect asks for the original id of 2, since no row 20 is stored. It brings back both
    // the id and the name, so the update that follows has nothing to send.
    EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 2), 1);
    EXPECT_THAT(report.statements, ElementsAre("SELECT id, name, sal FROM emp WHERE id = 2"));
    EXPECT_EQ(report.number(2, "id"), 2);
    EXPECT_EQ(report.text(2, "name"), "Bob");
    EXPECT_EQ(report.status(2), ZT_STATUS_UNCHANGED);
    report.takeStatements();
    EXPECT_EQ(report.update(), 0);
    EXPECT_TRUE(report.statements.empty());
}

TEST_P(OnDatabase, AReportWithoutAnUpdateTableCannotUpdate) {
    // The definition names no table to update. Style 0 replaces the quiet default, so that the
    // report shows its message in a dialog.
    WatchedReport report{table(column("id", "long", "key=yes"), "", "retrieve='select id from emp'"), db, {.style = 0}};
    ASSERT_EQ(report.retrieve(), 3);
    report.set(1, "id", 7);
    std::string shown;
    // Has to exist before the update is called, because the update does not return until the
    // dialog has been answered.
    const fixtures::NextDialog user{[&](HWND dialog) {
        EnumChildWindows(
            dialog,
            [](HWND child, LPARAM text) {
                // The bar after each text lets the check below ask for the message between two
                // bars, and so for the whole text of one control.
                if (IsWindowVisible(child)) *reinterpret_cast<std::string*>(text) += fixtures::windowText(child) + "|";
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&shown));
        fixtures::press(dialog, IDOK);
    }};
    EXPECT_EQ(report.update(), -1);
    EXPECT_THAT(shown, HasSubstr("|Zentable does not have UPDATE capability.|"));
    EXPECT_EQ(report.raised(ZT_EVENT_UPDATE_START), 0);
    EXPECT_EQ(report.raised(ZT_EVENT_UPDATE_END), 0);
    // A reselect needs a table to select the row from, so it is refused as well.
    EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 1), -1);
}

TEST_P(OnDatabase, ArgumentsAreBoundWhereTheDriverTakesParameters) {
    const std::string select =
        "select id, name, sal from emp where sal > :low and name <> :n and :d > {d '1990-01-01'}"
        " order by id";
    WatchedReport report{
        table(column("id", "long", "key=yes") + column("name", "char(20)") + column("sal", "number"), "",
              "retrieve=\"" + select + "\" arguments=(('low', number), ('n', string), ('d', date))"),
        nullptr};
    // The same arguments are used on a connection that binds and then on one that does not. The
    // binding connection leaves out DisableBind.
    DbiTransaction* binding = db.connect("DelimitIdentifier='No'");
    ztSetTrans(report, binding);
    const double low = 150;
    const ShDateTime day = support::makeDate(1996, 6, 4);
    const ZtRetrieveArg low150{ZT_ARG_NUMBER, ZT_ARG_SINGLE, &low};
    const ZtRetrieveArg notAnn{ZT_ARG_STRING, ZT_ARG_SINGLE, "O'x"};
    const ZtRetrieveArg june{ZT_ARG_DATE, ZT_ARG_SINGLE, &day};
    // Of the salaries above 150, the 300 belongs to the row whose name is null, and a comparison
    // with null is not true. Bob alone remains.
    EXPECT_EQ(retrieve(report, {low150, notAnn, june}), 1);
    // Each reference becomes a question mark in its place, while the date escape in braces passes
    // through unchanged.
    EXPECT_THAT(report.statements, ElementsAre("select id, name, sal from emp where sal > ? and name <> ? and ? > "
                                               "{d '1990-01-01'} order by id"));
    EXPECT_EQ(report.column("name"), "Bob");

    ztSetTrans(report, db);
    report.takeStatements();
    EXPECT_EQ(retrieve(report, {low150, notAnn, june}), 1);
    ASSERT_EQ(report.statements.size(), 1u);
    // The comparison stops before the date, so the test does not depend on how a database spells
    // it as a literal.
    EXPECT_THAT(report.statements[0],
                StartsWith("select id, name, sal from emp where sal > 150 and name <> 'O''x' and "));
    DBI_Disconnect(binding);
}
