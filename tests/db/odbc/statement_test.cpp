/*
 * Runs statements through the database interface and compares the rows, codes and messages that
 * come back with what was stored. The parameterised tests start from a database holding the three
 * `emp` rows; the others build their own database or heap. A test fills the transaction's arg
 * fields, sends an operation and reads the result fields before another call replaces them. Where
 * settings matter, a `SettingsCopy` is loaded and the log-in, operations and disconnect go through
 * that copy. Several tests keep a second connection or an unfinished selection open, so the order
 * of fetches, commits and disconnects is part of what they check.
 */
#include "requests.h"
#include "settings_copy.h"

#include <zentable/dbx.h>

using namespace fixtures;
using testing::ElementsAre;
using testing::StartsWith;

namespace {

// The name column is 1000 wide because the bound insert below stores names of up to exactly that
// length. Row 3 supplies a null.
constexpr const char* people =
    "create table emp (id integer primary key, name varchar(1000));"
    "insert into emp values (1, 'Ann'), (2, 'Bob'), (3, null)";

class Statements : public testing::TestWithParam<Dbms> {
protected:
    bool onSqlite() const { return GetParam() == Dbms::SQLite; }

    Database db{GetParam(), people};
};

INSTANTIATE_TEST_SUITE_P(, Statements, everyDbms(), testing::PrintToStringParamName());

TEST_P(Statements, EveryBlockSizeDeliversTheStoredValues) {
    // Every third row is null apart from `n`. As 3 and 7 share no factor, nulls fall on each
    // position of a seven-row block in turn.
    db.run(
        "create table t (n integer, s varchar(20), d decimal(9,2), day date, at timestamp, b boolean, memo text);"
        "insert into t with recursive c(n) as (select 1 union all select n + 1 from c where n < 2500)"
        " select n, 'v' || n, n + 0.25, '1996-06-04', '1996-06-04 10:20:30.25', true, 'memo' || n from c;"
        "update t set s = null, d = null, day = null, at = null, b = null, memo = null where n % 3 = 0");
    QueryRows expected;
    for (int row = 1; row <= 2500; ++row) {
        const std::string n = std::to_string(row);
        expected.push_back(row % 3 ? n + "|v" + n + "|" + n + ".25|1996-6-4|1996-6-4 10:20:30.250000|1|memo" + n
                                   : n + "|null|null|null|null|null|null");
    }
    // 2500 rows make 357 blocks of seven and one row over, so the last block is nearly empty.
    for (const char* options : {"Block=1", "Block=7", ""}) {
        DbiTransaction* transaction = db.connect(options);
        EXPECT_EQ(Selection(transaction, "select * from t order by n").rest(), expected) << options;
        // Index 2498 is row 2499, which is divisible by 3 and therefore null; it also closes the
        // last full block of seven.
        EXPECT_EQ(Selection(transaction, "select n, b from t order by n").rest().at(2498), "2499|null") << options;
        DBI_Disconnect(transaction);
    }
}

TEST_P(Statements, ADriversErrorIsNeverTakenForSuccess) {
    DBI_Prepare(db, "select * from missing", 1);
    EXPECT_EQ(resultOf(db), 999);
    EXPECT_EQ(sqlCodeOf(db), -1);
    EXPECT_THAT(db->message, StartsWith("SQLSTATE = "));
    // "SQLSTATE = " takes 11 characters and the state five, so the line break has to stand at
    // index 16.
    EXPECT_EQ(std::string(db->message + 16, 2), "\r\n");

    DBI_NewDBParm(db, "MsgTerse='yes'");
    DBI_Step(db, "insert into emp values (1, 'again')");
    // The result is read after this release, so releasing the input must not wipe out the failure
    // of the insert.
    sendOperation(db, DbiOpReleaseInput);
    // 19 is SQLite's own code for a violated constraint, here the duplicate key 1.
    EXPECT_EQ(resultOf(db), onSqlite() ? 19 : 999);
    EXPECT_THAT(db->message, testing::Not(StartsWith("SQLSTATE")));
    EXPECT_THAT(Selection(db, "select * from emp order by id").rest(), ElementsAre("1|Ann", "2|Bob", "3|null"));
}

TEST_P(Statements, ATransactionEndsWithCommitRollbackOrDisconnect) {
    // `DBI_Rows` leaves the number of changed rows in `resultValue`. The transaction stays open,
    // and the caller chooses how it ends.
    const auto change = [](DbiTransaction* transaction, const char* sql) {
        DBI_StartTran(transaction);
        DBI_Step(transaction, sql);
        DBI_Rows(transaction);
        return intptr_t{transaction->resultValue.number};
    };
    EXPECT_EQ(change(db, "update emp set name = 'x'"), 3);
    // Besides restoring the names, this gives up the locks that would stand in the way of the
    // second connection's delete.
    DBI_RollBack(db);
    DbiTransaction* other = db.connect();
    change(other, "delete from emp");
    DBI_Disconnect(other);
    // Two rows can be deleted only if the disconnect undid the other connection's delete. That Ann
    // keeps her name at the end shows that the rollback worked as well.
    EXPECT_EQ(change(db, "delete from emp where id > 1"), 2);
    DBI_Commit(db);
    EXPECT_THAT(db.query("select * from emp"), ElementsAre("1|Ann"));
}

TEST_P(Statements, AutoCommitReturnsAfterAFailedCommit) {
    // A deferred reference is checked at commit, so inserting 9, which `emp` lacks, succeeds and
    // the commit is what fails.
    db.run("create table child (id integer references emp deferrable initially deferred)");
    EXPECT_EQ(DBI_Command_Tran(db, "insert into child values (9)"), 1);
    DBI_RollBack(db);
    // No transaction is started or committed around this insert, so the row is stored by
    // auto-commit or not at all.
    DBI_Step(db, "insert into child values (2)");
    EXPECT_THAT(db.query("select id from child"), ElementsAre("2"));
}

TEST_P(Statements, TheCacheReusesStatementsAndLeavesNothingBehind) {
    // Taken before the connect and compared after the disconnect, so whatever the connection
    // allocates on this heap in between has to be released.
    const uint32_t before = liveAllocations(db.heap());
    DbiTransaction* transaction = db.connect("SQLCache=2");
    // The third text equals the first: two misses, then one hit, with both places of the cache
    // taken.
    for (const char* sql : {"select id from emp", "select id, name from emp", "select id from emp"})
        EXPECT_EQ(Selection(transaction, sql).rest().size(), 3u);
    EXPECT_STREQ(DBI_SQLCacheStatistics(transaction, 0), "1 Cache Hits,2 Cache Misses,2 entries in Cache");

    // The cache is already full, so the new texts for 1, 2 and 3 compete for two places, while the
    // second "2" repeats a text just used.
    for (const std::string id : {"1", "2", "2", "3"}) {
        // The parameter, its text and its list come from the shared heap and are not freed here.
        // The final count matches only if the library releases them.
        auto* name = static_cast<ZtBindParam*>(qxstg_alloc(db.heap(), sizeof(ZtBindParam), 0));
        *name = boundValue(DBI_TYPEVCHAR, qxstg_strdup(db.heap(), "Bob", 0), 3);
        ShList* parameters = shlist_new(db.heap(), 0);
        shlist_insert(parameters, name);
        DBI_PrepareWithParms(transaction, ("select id + " + id + " from emp where name = ?").c_str(), parameters);
        // Bob has id 2, so "select id + 3" gives 5. One row is fetched and the end is never asked
        // for, which leaves the statement unfinished when the next one is prepared.
        EXPECT_EQ(Selection{transaction}.next(), std::to_string(2 + std::stoi(id)));
    }
    DBI_Disconnect(transaction);
    EXPECT_EQ(liveAllocations(db.heap()), before);
}

TEST_P(Statements, OnePreparedInsertStoresEveryBoundValue) {
    db.run("delete from emp");
    EXPECT_EQ(sendOperation(db, DbiOpBindUpdateSupport).number, 2);
    DBI_StartTran(db);
    prepareBound(db, "insert into emp values (?, ?)");
    QueryRows expected;
    for (int32_t id = 1; id <= 1000; ++id) {
        // The length equals the id: 1 gives a lone quote, 3 gives "nn'", 1000 fills the column.
        // The quote would break the statement if the value were pasted into its text.
        const std::string name = std::string(id - 1, 'n') + '\'';
        const double sameId = id;
        // Every seventh name is null but still carries a length, so the indicator has to decide.
        ZtBindParam text = boundValue(DBI_TYPEVCHAR, id % 7 ? name.c_str() : nullptr, name.size());
        // The declared size stays at 1000 while the actual length grows from 1 to 1000, so the two
        // must be kept apart.
        text.storageLength = 1000;
        // Ids 100, 200 and so on arrive as doubles, so the type of a parameter changes between
        // executions of one prepared statement.
        executeWith(db, {id % 100 ? boundValue(DBI_LONG, &id) : boundValue(DBI_TYPEFLOAT, &sameId), text});
        ASSERT_EQ(resultOf(db), 0) << db->message;
        expected.push_back(std::to_string(id) + '|' + (id % 7 ? name : "null"));
    }
    DBI_Commit(db);
    EXPECT_EQ(db.query("select * from emp order by id"), expected);

    prepareBound(db, "update emp set name = ?");
    ZtBindParam tooLong = boundValue(DBI_TYPEVCHAR, "abcdef", 6);
    // Six bytes against a declared five must be refused, not cut. The ":1" in the message is the
    // name that `boundValue` gives.
    tooLong.storageLength = 5;
    executeWith(db, {tooLong});
    EXPECT_STREQ(db->message, "The value of parameter :1 is too long (6 bytes).");
}

TEST_P(Statements, BoundDatesAndDecimalsArriveAsTheyAre) {
    db.run("create table t (at timestamp, day date, d decimal(9,2))");
    // June 4, 1996 without a time. The minute and second hold 9 on purpose: under `SH_NO_TIME`
    // they must be ignored, so the timestamp comes back as 0:0:0.0.
    const ShDateTime dateOnly{0, 96, 5, 4, SH_NO_TIME, 9, 9};
    SHDEC decimal;
    ConvAsciiToDecimal(&decimal, "-12.75");
    prepareBound(db, "insert into t values (?, ?, ?)");
    executeWith(db, {boundValue(DBI_TYPEDATETIME, &dateOnly), boundValue(DBI_TYPEDATE, &dateOnly),
                     boundValue(DBI_TYPEDECIMAL, &decimal)});
    EXPECT_DONE(db);
    EXPECT_THAT(Selection(db, "select * from t").rest(), ElementsAre("1996-6-4 0:0:0.0|1996-6-4|-12.75"));
}

TEST_P(Statements, ABlobTravelsWholeBesideAnOpenFetch) {
    // The table's name contains "where", so a search for the keyword must not stop inside it. The
    // clauses below also follow the keyword with a bracket or a line break instead of a space.
    db.run(std::string{"create table nowhere (id integer, data "} + (onSqlite() ? "blob" : "bytea") +
           "); insert into nowhere values (1, null), (2, null)");
    // Four bytes of length precede the million bytes of data. Two of every three data bytes stay
    // zero, so handling the blob as text would cut it short.
    std::string blob(4 + 1'000'000, '\0');
    for (size_t at = 4; at < blob.size(); at += 3) blob[at] = static_cast<char>(at % 251);
    *reinterpret_cast<uint32_t*>(blob.data()) = 1'000'000;
    const auto transfer = [&](DbiOpCode operation, const char* clause) {
        db->argText.text = clause;
        db->argPointer.buffer = blob.data();
        db->argPointer2.text = "data";
        db->argPointer3.text = "nowhere";
        db->argNumber2.pointer = db.heap();
        db->argNumber3.number = 0;
        return sendOperation(db, operation).text;
    };
    transfer(DbiOpWriteBlob, "from nowhere WHERE(id = 2)");
    EXPECT_DONE(db);
    transfer(DbiOpWriteBlob, "from nowhere where\r\nid = 3");
    // No row has id 3, so the write finds nothing to update and says so with 100, the same code as
    // the end of a fetch.
    EXPECT_EQ(sqlCodeOf(db), 100);

    // Left open after its first row while blobs are read on the same transaction; rows 2 and 3
    // must still follow.
    Selection selection{db, "select id from emp order by id"};
    EXPECT_EQ(selection.next(), "1");
    const char* read = transfer(DbiOpReadBlob, "from nowhere where id = 2");
    ASSERT_TRUE(read) << db->message;
    EXPECT_TRUE(std::string_view(read, 4 + valueAt<uint32_t>(read)) == blob);
    // A null blob and a missing row both come without data. The result code tells them apart: 0
    // here, 1 for id 3 below.
    EXPECT_FALSE(transfer(DbiOpReadBlob, "from nowhere where id = 1"));
    EXPECT_DONE(db);
    transfer(DbiOpReadBlob, "from nowhere where id = 3");
    EXPECT_EQ(resultOf(db), 1);
    EXPECT_THAT(selection.rest(), ElementsAre("2", "3"));
}

TEST_P(Statements, ABlobIsReadOverASecondConnectionWhenTheSettingsAskForOne) {
    // The three bytes begin with a zero, so a reader that stops at a terminator would return
    // nothing.
    db.run(std::string{"create table pictures (id integer, data "} + (onSqlite() ? "blob" : "bytea") +
           "); insert into pictures values (1, " + (onSqlite() ? "x'00ff01'" : "'\\x00ff01'") + ")");
    const std::string section = onSqlite() ? "[zt_sqlite]" : "[zt_postgres]";
    fixtures::SettingsCopy library{section + "\r\nQXBlobDynamic=YES\r\n"};
    DbiTransaction* transaction = library.logIn(db.dbParm(), db.owner());
    ASSERT_EQ(transaction->resultCode, 0) << transaction->message;
    const auto read = [&](const char* clause) {
        transaction->argText.text = clause;
        transaction->argPointer2.text = "data";
        transaction->argNumber2.pointer = library.heap();
        transaction->argNumber3.number = 0;
        const char* blob = library.send(transaction, DbiOpReadBlob).text;
        // Built with the length from the prefix, which keeps the zero byte; "none" stands for a
        // null pointer, not for an empty blob.
        return blob ? std::string(blob + 4, valueAt<uint32_t>(blob)) : std::string{"none"};
    };
    EXPECT_EQ(read("from pictures where id = 1"), std::string("\0\xff\1", 3)) << transaction->message;
    EXPECT_EQ(read("from pictures where id = 2"), "none");
    EXPECT_EQ(resultOf(transaction), 1);
    EXPECT_EQ(read("from missing where id = 1"), "none");
    // The failure has to reach the caller's own transaction, code and message alike, although the
    // settings ask for another connection to read the blob.
    EXPECT_EQ(resultOf(transaction), 999);
    EXPECT_THAT(transaction->message, StartsWith("SQLSTATE = "));
    // Must come before `library` goes out of scope, since its destructor ends the heap and unloads
    // the code.
    library.function<decltype(&DBI_Disconnect)>("DBI_Disconnect")(transaction);
}

TEST_P(Statements, AReportsCursorLeavesItsParentWorking) {
    DbiTransaction* cursor = DBI_ZTCursorConnect(db);
    ASSERT_TRUE(cursor);
    Selection selection{cursor, "select id from emp order by id"};
    EXPECT_EQ(selection.next(), "1");
    // A statement on the parent between two fetches of the cursor must disturb neither.
    EXPECT_EQ(Selection(db, "select name from emp where id = 2").next(), "Bob");
    EXPECT_EQ(selection.next(), "2");
    // Set by hand, so that the cursor is disconnected as if in the middle of a fetch. The parent
    // must still deliver its three rows afterwards.
    cursor->asyncState = DbiAsyncFetching;
    DBI_Disconnect(cursor);
    EXPECT_EQ(Selection(db, "select id from emp").rest().size(), 3u);
}

TEST_P(Statements, AConnectionHandleStoresARowWhenItsTransactionIsCommitted) {
    DbxConnection* handle = nullptr;
    ASSERT_EQ(DBX_AllocConnect(nullptr, &handle), DbxSuccess);
    const std::string text = "DBMS=ODBC;DBPARM=" + db.dbParm() + ";UID=" + db.owner();
    ASSERT_EQ(DBX_DriverConnect(handle, nullptr, text.c_str(), 0), DbxSuccess) << handle->message;
    ASSERT_TRUE(handle->transaction);
    DBI_Step(handle->transaction, "insert into emp values (4, 'Dan')");
    EXPECT_EQ(handle->transaction->resultCode, DbiResultSuccess) << handle->transaction->message;
    // The insert succeeded without an explicit start of a transaction, yet stays unseen until
    // `DBX_Transact`. The commit has to precede the disconnect for the row to last.
    EXPECT_TRUE(db.query("select name from emp where id = 4").empty());
    EXPECT_EQ(DBX_Transact(nullptr, handle, DbxCommit), DbxSuccess);
    EXPECT_EQ(DBX_Disconnect(handle), DbxSuccess);
    EXPECT_EQ(DBX_FreeConnect(handle), DbxSuccess);
    EXPECT_THAT(db.query("select name from emp where id = 4"), ElementsAre("Dan"));
}

}  // namespace

namespace {

TEST_P(Statements, AStructuredOuterJoinRunsAsTheDriversEscape) {
    // `emp` is the outer table, so employee 2 appears with a null, while department 30, which
    // refers to a missing employee 9, is left out.
    db.run("create table dept (id integer, emp integer); insert into dept values (10, 1), (20, 3), (30, 9)");
    char* sql = DBI_QXToSQL(
        "QXSELECT(TABLE(NAME='emp') TABLE(NAME='dept') COLUMN(NAME='emp.id') COLUMN(NAME='dept.id') "
        "JOIN(LEFT='emp.id' OP='=' RIGHT='dept.emp' OUTER1='emp.id')) ORDER(NAME='emp.id' ASC=yes)",
        db.heap(), 0, db);
    ASSERT_TRUE(sql);
    EXPECT_THAT(sql, testing::HasSubstr("{oj")) << sql;
    EXPECT_THAT(Selection(db, sql).rest(), ElementsAre("1|10", "2|null", "3|20"));
    // The text was allocated on the heap passed to `DBI_QXToSQL`, so it is given back there.
    qxstg_free(db.heap(), sql);

    // The outer table comes first in the escape, so the comparison turns round with it.
    sql = DBI_QXToSQL(
        "QXSELECT(TABLE(NAME='emp') TABLE(NAME='dept') COLUMN(NAME='emp.id') COLUMN(NAME='dept.id') "
        "JOIN(LEFT='dept.emp' OP='<' RIGHT='emp.id' OUTER1='emp.id')) ORDER(NAME='emp.id' ASC=yes)",
        db.heap(), 0, db);
    ASSERT_TRUE(sql);
    // Employee 2 gets department 10 because 1 < 2. Employee 3 gets just 10 too, since 3 < 3 fails.
    // Swapping the sides but keeping '<' would pair employee 1 with 20 and 30 instead of null.
    EXPECT_THAT(Selection(db, sql).rest(), ElementsAre("1|null", "2|10", "3|10")) << sql;
    qxstg_free(db.heap(), sql);
}

TEST_P(Statements, TheFromListOfAnEscapeNamesEveryTableAndStopsAtADepthNoTextReaches) {
    const auto tables = [&](const std::string& text) {
        db->argText.text = text.c_str();
        sendOperation(db, DbiOpParseFrom);
        std::vector<std::string> names;
        for (const DbiFromTable* table : support::ListItems<DbiFromTable>{db->argPointer.list})
            names.push_back(std::string{table->name} + (table->alias[0] ? ' ' + std::string{table->alias} : ""));
        // The names are copied into strings first, because this call frees the list they are read
        // from.
        DBI_FreePrepList(db);
        return names;
    };
    EXPECT_THAT(tables("select * from {oj a LEFT OUTER JOIN b ON a.x = b.x}, c x where a.y = 1"),
                ElementsAre("a", "b", "c x"));
    EXPECT_EQ(db->argNumber.number, 1);

    std::string nested = "a";
    // Each turn wraps the whole text in another escape, 200 deep. The parser must give up with 0
    // and no tables, not with the part it had read.
    for (int depth = 0; depth < 200; ++depth) nested = "{oj " + nested + " LEFT OUTER JOIN b ON a.x = b.x}";
    EXPECT_THAT(tables("select * from " + nested), ElementsAre());
    EXPECT_EQ(db->argNumber.number, 0);
}

// A report's definition brings the format, so it is given the two parts of the number and nothing else.
TEST_P(Statements, ANumericFormatTakesTheTwoPartsOfTheNumberAndNothingElse) {
    // The number is rewritten in its own buffer, so a refused format shows as an unchanged
    // "12.50".
    const auto written = [&](const char* format) {
        DBI_NewDBParm(db, (std::string{"NumericFormat='"} + format + "'").c_str());
        char number[32] = "12.50";
        db->argPointer.buffer = number;
        db->argNumber2.number = sizeof number;
        sendOperation(db, DbiOpNumericFormatString);
        return std::string{number};
    };
    EXPECT_EQ(written("%s,%s"), "12,50");
    // "%%" is a literal percent sign and uses up no part, so this format still takes exactly two.
    EXPECT_EQ(written("%s%%%s"), "12%50");
    EXPECT_EQ(written("%s %d"), "12.50");
    EXPECT_EQ(written("%s,%s,%s"), "12.50");
    EXPECT_EQ(written("%n%s"), "12.50");
}

// The identity arrives in the form of the type that the caller asks for.
TEST_P(Statements, AnIdentityValueArrivesAsTheAskedType) {
    const std::string section = onSqlite() ? "[zt_sqlite]" : "[zt_postgres]";
    // The largest id is 3, so the template yields 3.5. The half would be lost if the value passed
    // through an integer on its way to the asked type.
    fixtures::SettingsCopy library{
        section + "\r\nQXSyntax=TESTS\r\n[TESTS]\r\nGetIdentity=select max(id) + 0.5 from &TableName\r\n"};
    DbiTransaction* transaction = library.logIn(db.dbParm(), db.owner());
    ASSERT_EQ(transaction->resultCode, 0) << transaction->message;
    const auto identity = [&](int32_t dataType, void* buffer, size_t size) {
        transaction->argPointer.pointer = buffer;
        transaction->argNumber2.number = static_cast<intptr_t>(size);
        transaction->argNumber3.number = dataType;
        transaction->argPointer2.text = "emp";
        transaction->argPointer3.text = "id";
        return library.send(transaction, DbiOpGetIdentityValue).number;
    };
    double number = 0;
    EXPECT_EQ(identity(DBI_TYPEFLOAT, &number, sizeof number), 1);
    EXPECT_EQ(number, 3.5);
    float real = 0;
    EXPECT_EQ(identity(DBI_FLOAT4, &real, sizeof real), 1);
    // Exact comparison works because 3.5 has an exact binary form in both float sizes.
    EXPECT_EQ(real, 3.5f);
    SHDEC decimal{};
    EXPECT_EQ(identity(DBI_TYPEDECIMAL, &decimal, sizeof decimal), 1);
    char text[SHDEC_TEXT_SIZE];
    EXPECT_STREQ(ConvDecimalToAscii(text, &decimal), "3.5");
    library.function<decltype(&DBI_Disconnect)>("DBI_Disconnect")(transaction);
}

// A repeat group names its placeholder once more; one that names another makes the template unusable.
TEST_P(Statements, ATemplatesRepeatGroupMustRepeatItsOwnPlaceholder) {
    const std::string section = onSqlite() ? "[zt_sqlite]" : "[zt_postgres]";
    // The first group differs from its placeholder in case alone and is accepted. The second names
    // another placeholder, and the third lacks the closing dots.
    for (const auto& [group, found] : {std::pair{"[,&tablename]...", 1}, {"[,&Other]...", 0}, {"[,&TableName]", 0}}) {
        fixtures::SettingsCopy library{
            section + "\r\nQXSyntax=TESTS\r\n[TESTS]\r\nGetIdentity=select max(id) from &TableName" + group + "\r\n"};
        DbiTransaction* transaction = library.logIn(db.dbParm(), db.owner());
        ASSERT_EQ(transaction->resultCode, 0) << transaction->message;
        int32_t id = 0;
        transaction->argPointer.pointer = &id;
        transaction->argNumber2.number = sizeof id;
        transaction->argNumber3.number = DBI_TYPEINT;
        transaction->argPointer2.text = "emp";
        transaction->argPointer3.text = "id";
        EXPECT_EQ(library.send(transaction, DbiOpGetIdentityValue).number, found) << group;
        // A refused template must leave the caller's buffer untouched, so `id` keeps its 0.
        EXPECT_EQ(id, found ? 3 : 0) << group;
        library.function<decltype(&DBI_Disconnect)>("DBI_Disconnect")(transaction);
    }
}

}  // namespace

namespace {

// The driver writes a timestamp of its own size; the caller's value has room for the system's.
TEST(OnPostgreSQL, ARemoteCallAnswersInTheCallersOwnValues) {
    Database db{Dbms::PostgreSQL,
                "create function later(t timestamp, n integer) returns timestamp"
                " as $$ select t + n * interval '1 day' $$ language sql"};
    // February 3, 2001, 4:05:06.25, with the month counted from 0. Two days later is "2001-2-5
    // 4:5:6.250000".
    ShDateTime start{250000, 101, 1, 3, 4, 5, 6, 0};
    int32_t days = 2;
    DbiRemoteValue moment{}, count{};
    moment.value = &start;
    moment.indicator = sizeof start;
    moment.bufferSize = sizeof start;
    moment.dataType = DBI_TYPEDATETIME;
    count.value = &days;
    count.indicator = sizeof days;
    count.bufferSize = sizeof days;
    count.dataType = DBI_TYPEINT;
    const support::OwnedList arguments{shlist_new(db.heap(), 0)};
    shlist_insert(arguments, &moment);
    shlist_insert(arguments, &count);

    // `after` follows the value directly, so an answer written past the end of `value` would spoil
    // "intact".
    struct {
        ShDateTime value;
        char after[8];
    } answer{{}, "intact"};
    DBI_RPC_DoCall(db, "later", arguments, DBI_TYPEDATETIME, &answer.value, sizeof answer.value);
    EXPECT_DONE(db);
    const ShDateTime& value = answer.value;
    EXPECT_EQ(std::to_string(value.year + SH_YEAR_BASE) + '-' + std::to_string(value.month + 1) + '-' +
                  std::to_string(value.day) + ' ' + std::to_string(value.hour) + ':' + std::to_string(value.minute) +
                  ':' + std::to_string(value.second) + '.' + std::to_string(value.microseconds),
              "2001-2-5 4:5:6.250000");
    EXPECT_STREQ(answer.after, "intact");
}

}  // namespace

namespace {

// Host code runs while a report fetches, and while it waits for a statement.
TEST(TheStateGate, LetsOnlyFetchingAndCancellingThroughWhileARetrieveRuns) {
    Database db{Dbms::SQLite, people};
    // Prepared and executed while the state is still idle, since the gate refuses a prepare once a
    // fetch is marked as running.
    Selection selection{db, "select id from emp order by id"};
    db->asyncState = DbiAsyncFetching;
    EXPECT_EQ(selection.next(), "1");
    DBI_Prepare(db, "select 1", 1);
    EXPECT_EQ(resultOf(db), 999);
    EXPECT_STRNE(db->message, "");
    // The refusal brings a message but leaves the SQL code at 0, unlike the driver's error above,
    // which sets -1.
    EXPECT_EQ(sqlCodeOf(db), 0);

    db->asyncState = DbiAsyncCancelled;
    // Marker values: the cancelled fetch must clear the result value and the message but leave the
    // SQL code as it was.
    db->sqlCode = 7;
    db->resultValue.number = 5;
    sendOperation(db, DbiOpFetchNext);
    EXPECT_EQ(resultOf(db), 0);
    EXPECT_EQ(db->resultValue.number, 0);
    EXPECT_STREQ(db->message, "");
    EXPECT_EQ(sqlCodeOf(db), 7);

    db->asyncState = DbiAsyncIdle;
    // Getting row 2 shows that neither the refused prepare nor the cancelled fetch consumed a row
    // or closed the cursor.
    EXPECT_EQ(selection.next(), "2");
}

}  // namespace

namespace {

// A host that checks only after the connect must still see that the log-in failed.
TEST(LogIn, AConnectAfterAFailedLogInKeepsTheFailure) {
    QxstgHeap* heap = qxstg_begin(0);
    DbiTransaction* transaction = DBI_LogIn(heap, "ODBC", "", "", "", "ConnectString='DSN=no such source'");
    ASSERT_TRUE(DBI_ErrorSQL(transaction));
    // A copy, because comparing the transaction's buffer with itself after the connect would prove
    // nothing.
    const std::string message = transaction->message;
    // IM002 is the ODBC state for a data source name that cannot be found.
    EXPECT_THAT(message, testing::HasSubstr("IM002"));

    DBI_Connect(transaction, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(DBI_ErrorSQL(transaction));
    EXPECT_EQ(transaction->message, message);
    // Even a failed log-in returns a transaction, which has to be ended before its heap.
    DBI_TerminateSQL(transaction);
    qxstg_end(heap);
}

}  // namespace
