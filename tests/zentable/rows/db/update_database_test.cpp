// Updating and reselecting on real databases through the ODBC interface: the statements, and what a failure keeps.
#include <cfloat>

#include "database.h"
#include "fixtures/dialogs.h"
#include "support/locale/date_time.h"

using namespace rows_test;

namespace {

class Updating : public OnDatabase {};

INSTANTIATE_TEST_SUITE_P(, Updating, fixtures::everyDbms(), testing::PrintToStringParamName());

struct Editing {
    const char* name;
    const char* options;
    const char* storage;
};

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
                             // Gives names such as SQLiteOnDisk. Whatever is not SQLite is
                             // labelled PostgreSQL, so a third database in everyDbms() needs a
                             // label of its own here, as gtest refuses duplicate names.
                             return std::string{std::get<0>(info.param) == Dbms::SQLite ? "SQLite" : "PostgreSQL"} +
                                    std::get<1>(info.param).name;
                         });

TEST_P(Editings, DeleteChangeAndInsertReachTheDatabase) {
    WatchedReport report{staff(std::get<1>(GetParam()).storage), db};
    ASSERT_EQ(report.retrieve(), 3);
    report.takeStatements();
    report.deleteRow(2);
    report.set(1, "name", "O'Neil");
    const int added = static_cast<int>(report.insertRow());
    report.set(added, "id", 9);
    report.set(added, "name", "Cy");

    EXPECT_EQ(report.update(), 0);
    // Compares two pointers, not two texts. It works because the parameters hold the pointer
    // literally itself; an equal text stored elsewhere would lead to the other branch.
    if (std::get<1>(GetParam()).options == literally) {
        // The delete goes first, then the update, then the insert; the next test relies on this
        // order. The quote in O'Neil is doubled, and sal is left out of the INSERT because nothing
        // was set in it.
        EXPECT_THAT(report.statements,
                    ElementsAre("DELETE FROM emp WHERE id = 2 ", "UPDATE emp SET name = 'O''Neil' WHERE id = 1 ",
                                "INSERT INTO emp ( id, name ) VALUES ( 9, 'Cy' )"));
    } else {
        // With binding the INSERT names all three columns, so the unset sal travels as a null; the
        // stored row is the same, 9|Cy|null.
        EXPECT_THAT(report.statements,
                    ElementsAre("DELETE FROM emp WHERE id = ? ", "UPDATE emp SET name = ? WHERE id = ? ",
                                "INSERT INTO emp ( id, name, sal ) VALUES ( ?, ?, ? )"));
    }
    EXPECT_EQ(report.send(ZTM_DELETEDCOUNT), 0);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 0);
    DBI_Commit(db);
    EXPECT_THAT(db.query(storedRows), ElementsAre("1|O'Neil|100", "3|null|300", "9|Cy|null"));
}

// Id 2 collides with Bob's primary key. The INSERT comes last, so the DELETE of row 3 and the
// UPDATE of row 1 have already run when it fails, and the unchanged table shows that they were
// rolled back.
TEST_P(Editings, AConstraintViolationLosesNothingAndTheSecondUpdateSucceeds) {
    WatchedReport report{staff(std::get<1>(GetParam()).storage), nullptr};
    giveLogIn(report, "ODBC", db.dbParm(std::get<1>(GetParam()).options));
    ASSERT_EQ(report.retrieve(), 3);
    report.deleteRow(3);
    report.set(1, "sal", 150);
    const int added = static_cast<int>(report.insertRow());
    report.set(added, "id", 2);
    report.set(added, "name", "Twin");

    EXPECT_EQ(report.update(), -1);
    EXPECT_THAT(report.error.text, HasSubstr("No changes made to database."));
    EXPECT_THAT(report.error.text, HasSubstr("INSERT INTO emp"));
    EXPECT_NE(report.error.code, 0);
    EXPECT_EQ(report.error.row, added);
    EXPECT_THAT(db.query(storedRows), ElementsAre("1|Ann|100", "2|Bob|200.5", "3|null|300"));
    EXPECT_EQ(report.send(ZTM_DELETEDCOUNT), 1);
    EXPECT_EQ(report.status(1), ZT_STATUS_MODIFIED);
    EXPECT_EQ(report.status(added), ZT_STATUS_NEW_MODIFIED);
    EXPECT_EQ(report.number(1, "sal"), 150);

    // The new id removes the collision, and the second update sends all three pending edits again:
    // row 3 goes, Ann gets 150 and Twin arrives as 4.
    report.set(added, "id", 4);
    EXPECT_EQ(report.update(), 0);
    EXPECT_THAT(db.query(storedRows), ElementsAre("1|Ann|150", "2|Bob|200.5", "4|Twin|null"));
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 0);
}

TEST_P(Updating, AConcurrentChangeFailsTheUpdateUntilTheRowIsReselected) {
    for (const char* storage : {"data.storage=memory", "data.storage=disk"}) {
        SCOPED_TRACE(storage);
        // Both storages use one table, so each pass empties it and runs what follows the first
        // semicolon of people. That semicolon must exist, as strchr would otherwise return null.
        db.run(std::string{"delete from emp;"} + (std::strchr(people, ';') + 1));
        // updatewhere=1 puts the original values of the key and of the other columns in the WHERE
        // clause, so a row that was changed meanwhile matches nothing.
        WatchedReport report{staff(std::string{"updatewhere=1 "} + storage), nullptr};
        giveLogIn(report, "ODBC", db.dbParm(literally));
        ASSERT_EQ(report.retrieve(), 3);
        report.set(1, "name", "Anna");
        report.set(2, "sal", 222);
        // The UPDATE for row 2 asks for sal = 200.5, which is now 250, and so touches no row. Row
        // 1 has no conflict and is written first; the stored Ann shows that its change was undone
        // too.
        db.run("update emp set sal = 250 where id = 2");
        report.takeStatements();

        EXPECT_EQ(report.update(), -1);
        EXPECT_EQ(report.error.code, -3);
        EXPECT_EQ(report.error.buffer, ZT_BUFFER_PRIMARY);
        EXPECT_EQ(report.error.row, 2);
        EXPECT_THAT(report.error.text, StartsWith("Row changed between retrieve and update.\r\n\r\nNo changes made"));
        EXPECT_THAT(stored(), ElementsAre("1|Ann|100", "2|Bob|250", "3|null|300"));
        EXPECT_EQ(report.status(1), ZT_STATUS_MODIFIED);
        EXPECT_EQ(report.status(2), ZT_STATUS_MODIFIED);

        // Reselecting replaces the pending 222 by the stored 250 and makes the row unchanged. The
        // next update therefore sends one statement, for row 1, still with its originals 'Ann' and
        // 100.
        EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 2), 1);
        EXPECT_EQ(report.number(2, "sal"), 250);
        EXPECT_EQ(report.status(2), ZT_STATUS_UNCHANGED);
        report.takeStatements();
        EXPECT_EQ(report.update(), 0);
        EXPECT_THAT(report.statements,
                    ElementsAre("UPDATE emp SET name = 'Anna' WHERE id = 1 AND name = 'Ann' AND sal = 100 "));
        EXPECT_THAT(stored(), ElementsAre("1|Anna|100", "2|Bob|250", "3|null|300"));
    }
}

TEST_P(Updating, AReselectOfARowThatIsGoneFailsAndLeavesItAlone) {
    WatchedReport report{staff(), db};
    ASSERT_EQ(report.retrieve(), 3);
    report.set(3, "name", "Cid");
    report.takeStatements();
    // Row 4 does not exist, which is found before a statement is sent. Row 3 exists in the report,
    // so there the SELECT runs, its empty result is the error, and the pending 'Cid' stays.
    EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 4), -1);
    EXPECT_TRUE(report.statements.empty());

    db.run("delete from emp where id = 3");
    EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 3), -1);
    EXPECT_THAT(report.statements, ElementsAre("SELECT id, name, sal FROM emp WHERE id = 3"));
    EXPECT_EQ(report.error.text, "Select error: Row changed between retrieve and reselect.");
    EXPECT_EQ(report.text(3, "name"), "Cid");
    EXPECT_EQ(report.status(3), ZT_STATUS_MODIFIED);
}

TEST_P(Updating, AChangedKeyIsDeletedByItsOldValueAndInsertedWithItsNew) {
    WatchedReport report{staff(), db};
    ASSERT_EQ(report.retrieve(), 3);
    report.set(2, "id", 20);
    report.takeStatements();
    EXPECT_EQ(report.update(), 0);
    // The INSERT names all the columns, since the unchanged 'Bob' and 200.5 went with the deleted
    // row and have to be written again.
    EXPECT_THAT(report.statements, ElementsAre("DELETE FROM emp WHERE id = 2 ",
                                               "INSERT INTO emp ( id, name, sal ) VALUES ( 20, 'Bob', 200.5 )"));
    EXPECT_THAT(stored(), ElementsAre("1|Ann|100", "3|null|300", "20|Bob|200.5"));
}

// A number is written with the digits that the database reads back as it, the usual ones where those do.
TEST_P(Updating, ANumberReachesTheDatabaseAsItIs) {
    WatchedReport report{staff(), db};
    ASSERT_EQ(report.retrieve(), 3);
    report.set(1, "sal", DBL_MAX);
    // The sum is 0.30000000000000004, a different double from 0.3, so it takes 17 digits to read
    // it back. DBL_MAX needs 17 as well.
    report.set(2, "sal", 0.1 + 0.2);
    report.set(3, "sal", -3e9);
    report.takeStatements();
    EXPECT_EQ(report.update(), 0) << report.error.text;
    EXPECT_THAT(report.statements, ElementsAre("UPDATE emp SET sal = 1.7976931348623157e+308 WHERE id = 1 ",
                                               "UPDATE emp SET sal = 0.30000000000000004 WHERE id = 2 ",
                                               "UPDATE emp SET sal = -3.0e+9 WHERE id = 3 "));
    DBI_Commit(db);
    // The comparison is left to the database: an id comes back if the stored double equals a
    // literal, so the way each database prints doubles has no part in it.
    EXPECT_THAT(db.query("select id from emp where sal in (1.7976931348623157e308, 0.30000000000000004, -3e9)"
                         " order by id"),
                ElementsAre("1", "2", "3"));
}

TEST_P(Updating, FilteredRowsAreWrittenAndKeptStatesWriteAgain) {
    WatchedReport report{staff(), db};
    ASSERT_EQ(report.retrieve(), 3);
    report.set(1, "id", 10);
    report.set(1, "sal", 120);
    report.set(3, "name", "Cid");
    // The answer is the number of rejected rows. Row 1, now at 120, moves to the filter buffer,
    // and the third row becomes row 2 of the primary buffer.
    ASSERT_EQ(report.filter("sal > 150"), 1);
    report.takeStatements();

    // The last argument, 1, leaves the row states as they are after a success, unlike the plain
    // update(). The INSERT of a changed key waits until the UPDATE of another row has gone out.
    EXPECT_EQ(report.send(ZTM_UPDATE, 0, 1), 0);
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

    // Without original values no row counts as changed, so update() succeeds with nothing to send.
    // The commit then stores what the first update wrote; the failed one in between has not undone
    // it.
    EXPECT_EQ(ztClearOriginalValues(report), 0);
    report.takeStatements();
    EXPECT_EQ(report.update(), 0);
    EXPECT_TRUE(report.statements.empty());
    DBI_Commit(db);
    EXPECT_THAT(stored(), ElementsAre("2|Bob|200.5", "3|Cid|300", "10|Ann|120"));
}

TEST(OnPostgreSQL, AServerThatGoesAwayInAnUpdateLosesNoEdit) {
    const Database db{Dbms::PostgreSQL, people};
    WatchedReport report{staff(), nullptr};
    const std::string victim = "zt_victim_" + std::to_string(GetCurrentProcessId());
    std::string dbParm = db.dbParm(literally);
    // The process id in the application name lets the server find just this session. The option
    // goes in before the first apostrophe from offset 15 on, inside the quoted text; without one,
    // find returns npos and insert throws.
    dbParm.insert(dbParm.find('\'', 15), ";pqopt={application_name=" + victim + "}");
    giveLogIn(report, "ODBC", dbParm);
    ASSERT_EQ(report.retrieve(), 3);
    report.deleteRow(3);
    report.set(1, "name", "Anna");
    report.set(2, "name", "Bobby");
    bool stopServer = true;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs& event) {
        // words[4] is 2 for the statement of row 2, so the DELETE and the UPDATE of row 1 have
        // gone out before the connection is lost. The 5000 ms timeout makes pg_terminate_backend
        // wait for the session's end before this statement is sent.
        if (stopServer && event.words[4] == 2) {
            db.run("select pg_terminate_backend(pid, 5000) from pg_stat_activity where application_name = '" + victim +
                   "'");
        }
        return 0;
    });

    EXPECT_EQ(report.update(), -1);
    EXPECT_THAT(report.error.text, HasSubstr("No changes made to database."));
    EXPECT_THAT(report.error.text, HasSubstr("UPDATE emp SET name = 'Bobby'"));
    EXPECT_THAT(db.query(storedRows), ElementsAre("1|Ann|100", "2|Bob|200.5", "3|null|300"));
    EXPECT_EQ(report.send(ZTM_DELETEDCOUNT), 1);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 2);

    // The handler holds the flag by reference, so this switches it off. The second update has to
    // connect again, since its session is gone, and then sends the same three edits.
    stopServer = false;
    EXPECT_EQ(report.update(), 0);
    EXPECT_THAT(db.query(storedRows), ElementsAre("1|Anna|100", "2|Bobby|200.5"));
}

TEST_P(Updating, AKeyChangedInTheReportIsReselectedByItsOriginalValue) {
    WatchedReport report{staff(), db};
    ASSERT_EQ(report.retrieve(), 3);
    report.set(2, "id", 20);
    report.set(2, "name", "Rob");
    report.takeStatements();
    // The WHERE clause uses the original key 2, not the edited 20, which the table does not hold.
    // The row read replaces both edits, and nothing is left to update.
    EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 2), 1);
    EXPECT_THAT(report.statements, ElementsAre("SELECT id, name, sal FROM emp WHERE id = 2"));
    EXPECT_EQ(report.number(2, "id"), 2);
    EXPECT_EQ(report.text(2, "name"), "Bob");
    EXPECT_EQ(report.status(2), ZT_STATUS_UNCHANGED);
    report.takeStatements();
    EXPECT_EQ(report.update(), 0);
    EXPECT_TRUE(report.statements.empty());
}

TEST_P(Updating, AReportWithoutAnUpdateTableCannotUpdate) {
    WatchedReport report{table(column("id", "long", "key=yes"), "", "retrieve='select id from emp'"), db, {.style = 0}};
    ASSERT_EQ(report.retrieve(), 3);
    report.set(1, "id", 7);
    std::string shown;
    const fixtures::NextDialog user{[&](HWND dialog) {
        // The callback can capture nothing, as it has to convert to a plain function pointer, so
        // the string reaches it through the LPARAM. The bars let the check below match the message
        // as the whole text of one control.
        EnumChildWindows(
            dialog,
            [](HWND child, LPARAM text) {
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
    EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 1), -1);
}

}  // namespace

TEST_P(Editings, DecimalsDatesAndTimesGoBothWays) {
    db.run(
        "create table pay (id integer primary key, amount decimal(9,2), day date, at timestamp);"
        "insert into pay values (1, 12.5, '1996-06-04', '1996-06-04 10:20:30')");
    // SQLite compares times as texts, and a bound one has another form than the literal: it is not compared.
    WatchedReport report{table(column("id", "long", "key=yes") + column("amount", "decimal(2)") +
                                   column("day", "date") + column("at", "datetime", "updatewhereclause=no"),
                               "",
                               "retrieve='select id, amount, day, at from pay' update='pay' updatewhere=2 " +
                                   std::string{std::get<1>(GetParam()).storage}),
                         db};
    ASSERT_EQ(report.retrieve(), 1);
    SHDEC amount{};
    ASSERT_EQ(ztGetItemDecimal(report, 1, 2, &amount, ZT_BUFFER_PRIMARY, 0), ZT_OK);
    char digits[40] = {};
    ConvDecimalToAscii(digits, &amount);
    // SQLite keeps a decimal as a double.
    EXPECT_THAT(digits, testing::AnyOf(testing::StrEq("12.50"), testing::StrEq("12.5")));
    ShDateTime day{}, at{};
    ASSERT_EQ(ztGetItemDateTime(report, 1, 3, &day, ZT_BUFFER_PRIMARY, 0), ZT_OK);
    ASSERT_EQ(ztGetItemDateTime(report, 1, 4, &at, ZT_BUFFER_PRIMARY, 0), ZT_OK);
    EXPECT_EQ(support::fullYear(day), 1996);
    EXPECT_EQ(at.hour, 10);
    EXPECT_EQ(at.second, 30);

    ztSetItemDecimal(report, 1, 2, ConvAsciiToDecimal(&amount, "1234.75"));
    const ShDateTime newDay = support::makeDate(1999, 12, 31);
    const ShDateTime newAt = support::makeDateTime(2000, 2, 29, 23, 59, 58);
    ztSetItemDateTime(report, 1, 3, &newDay);
    ztSetItemDateTime(report, 1, 4, &newAt);
    EXPECT_EQ(report.update(), 0) << report.error.text;
    DBI_Commit(db);
    // Multiplying by 100 turns 1234.75 into the integer 123475, which reads the same whether the
    // database keeps a decimal or a double. StartsWith leaves room for digits after the seconds.
    EXPECT_THAT(db.query("select cast(amount * 100 as integer), day, at from pay"),
                ElementsAre(StartsWith("123475|1999-12-31|2000-02-29 23:59:58")));
}

// The digits of a decimal item of the primary buffer.
std::string decimalDigits(const WatchedReport& report, int row, int16_t column) {
    SHDEC value{};
    if (ztGetItemDecimal(report, row, column, &value, ZT_BUFFER_PRIMARY, 0) != ZT_OK) return "<none>";
    char digits[40] = {};
    ConvDecimalToAscii(digits, &value);
    return digits;
}

// However the database writes a decimal or floating type, the reselect reads the column as the retrieve does.
TEST_P(Updating, AReselectReadsDecimalColumnsOfEveryDeclaredForm) {
    for (const char* declared : {"decimal(10, 2)", "decimal(10,2)", "numeric(10,2)", "numeric(10, 2)", "decimal(10)",
                                 "decimal", "numeric(5, 1)", "decimal(30, 10)", "real"}) {
        SCOPED_TRACE(declared);
        db.run(std::string{"drop table if exists pay; create table pay (id integer primary key, amount "} + declared +
               ", note varchar(10)); insert into pay values (1, 12.5, 'a'), (2, 7.25, 'b')");
        const std::string pay =
            table(column("id", "long", "key=yes") + column("amount", "decimal(2)") + column("note", "char(10)"), "",
                  "retrieve='select id, amount, note from pay order by id' update='pay'") +
            cell(1, 10) + cell(2, 20) + cell(3, 30);
        WatchedReport report{pay, db};
        ASSERT_EQ(report.retrieve(), 2);
        report.set(2, "note", "c");
        // Not all the types keep 8.75: PostgreSQL rounds it to 8.8 for numeric(5, 1) and to 9 for
        // decimal(10). Hence the comparison with a fresh retrieve, while the check against 7.25
        // shows that the old value is gone.
        db.run("update pay set amount = 8.75 where id = 2");

        EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 2), 1) << report.error.text;
        WatchedReport retrieved{pay, db};
        ASSERT_EQ(retrieved.retrieve(), 2);
        EXPECT_EQ(decimalDigits(report, 2, 2), decimalDigits(retrieved, 2, 2));
        EXPECT_NE(decimalDigits(report, 2, 2), "7.25");
        EXPECT_EQ(report.text(2, "note"), "b");
        EXPECT_EQ(report.status(2), ZT_STATUS_UNCHANGED);
    }
}

TEST_P(Updating, BoundStatementsOfDifferentTextsEachGetTheirOwnValues) {
    DbiTransaction* binding = db.connect("DelimitIdentifier='No'");
    WatchedReport report{staff("updatewhere=2"), binding};
    ASSERT_EQ(report.retrieve(), 3);
    report.set(1, "name", "Anna");
    report.set(2, "sal", 222);
    report.set(3, "name", "Cid");
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs& event) {
        // Recorded before the replacement, so the list below shows the statement that the report
        // made for row 2, not the one sent.
        report.statements.push_back(fixtures::textArgument(event, 2));
        // The new text keeps three markers in the same order, as the values stay those of the
        // report: 222, 2 and the original 200.5, for which sal >= 200.5 holds.
        if (event.words[4] == 2) ztSQLSetSyntax(report, "UPDATE emp SET sal = ? WHERE id = ? AND sal >= ?");
        return 0;
    });
    report.takeStatements();
    EXPECT_EQ(report.update(), 0) << report.error.text;
    // Row 3's original name is null, and name = NULL would match no row, so its clause is IS NULL
    // and has one value fewer to bind.
    EXPECT_THAT(report.statements, ElementsAre("UPDATE emp SET name = ? WHERE id = ? AND name = ? ",
                                               "UPDATE emp SET sal = ? WHERE id = ? AND sal = ? ",
                                               "UPDATE emp SET name = ? WHERE id = ? AND name IS NULL "));
    DBI_Commit(binding);
    EXPECT_THAT(stored(), ElementsAre("1|Anna|100", "2|Bob|222", "3|Cid|300"));
    DBI_Disconnect(binding);
}
