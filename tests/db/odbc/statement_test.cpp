#include "requests.h"

using namespace fixtures;
using testing::ElementsAre;
using testing::StartsWith;

namespace {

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
    for (const char* options : {"Block=1", "Block=7", ""}) {
        DbiTransaction* transaction = db.connect(options);
        EXPECT_EQ(Selection(transaction, "select * from t order by n").rest(), expected) << options;
        EXPECT_EQ(Selection(transaction, "select n, b from t order by n").rest().at(2498), "2499|null") << options;
        DBI_Disconnect(transaction);
    }
}

TEST_P(Statements, ADriversErrorIsNeverTakenForSuccess) {
    DBI_Prepare(db, "select * from missing", 1);
    EXPECT_EQ(resultOf(db), 999);
    EXPECT_EQ(sqlCodeOf(db), -1);
    EXPECT_THAT(db->message, StartsWith("SQLSTATE = "));
    EXPECT_EQ(std::string(db->message + 16, 2), "\r\n");

    DBI_NewDBParm(db, "MsgTerse='yes'");
    DBI_Step(db, "insert into emp values (1, 'again')");
    sendOperation(db, DbiOpReleaseInput);
    EXPECT_EQ(resultOf(db), onSqlite() ? 19 : 999);
    EXPECT_THAT(db->message, testing::Not(StartsWith("SQLSTATE")));
    EXPECT_THAT(Selection(db, "select * from emp order by id").rest(), ElementsAre("1|Ann", "2|Bob", "3|null"));
}

TEST_P(Statements, ATransactionEndsWithCommitRollbackOrDisconnect) {
    const auto change = [](DbiTransaction* transaction, const char* sql) {
        DBI_StartTran(transaction);
        DBI_Step(transaction, sql);
        DBI_Rows(transaction);
        return intptr_t{transaction->resultValue.number};
    };
    EXPECT_EQ(change(db, "update emp set name = 'x'"), 3);
    DBI_RollBack(db);
    DbiTransaction* other = db.connect();
    change(other, "delete from emp");
    DBI_Disconnect(other);
    EXPECT_EQ(change(db, "delete from emp where id > 1"), 2);
    DBI_Commit(db);
    EXPECT_THAT(db.query("select * from emp"), ElementsAre("1|Ann"));
}

TEST_P(Statements, AutoCommitReturnsAfterAFailedCommit) {
    db.run("create table child (id integer references emp deferrable initially deferred)");
    EXPECT_EQ(DBI_Command_Tran(db, "insert into child values (9)"), 1);
    DBI_RollBack(db);
    DBI_Step(db, "insert into child values (2)");
    EXPECT_THAT(db.query("select id from child"), ElementsAre("2"));
}

TEST_P(Statements, TheCacheReusesStatementsAndLeavesNothingBehind) {
    const uint32_t before = liveAllocations(db.heap());
    DbiTransaction* transaction = db.connect("SQLCache=2");
    for (const char* sql : {"select id from emp", "select id, name from emp", "select id from emp"})
        EXPECT_EQ(Selection(transaction, sql).rest().size(), 3u);
    EXPECT_STREQ(DBI_SQLCacheStatistics(transaction, 0), "1 Cache Hits,2 Cache Misses,2 entries in Cache");

    for (const std::string id : {"1", "2", "2", "3"}) {
        auto* name = static_cast<ZtBindParam*>(qxstg_alloc(db.heap(), sizeof(ZtBindParam), 0));
        *name = boundValue(DBI_TYPEVCHAR, qxstg_strdup(db.heap(), "Bob", 0), 3);
        ShList* parameters = shlist_new(db.heap(), 0);
        shlist_insert(parameters, name);
        DBI_PrepareWithParms(transaction, ("select id + " + id + " from emp where name = ?").c_str(), parameters);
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
        const std::string name = std::string(id - 1, 'n') + '\'';
        const double sameId = id;
        ZtBindParam text = boundValue(DBI_TYPEVCHAR, id % 7 ? name.c_str() : nullptr, name.size());
        text.storageLength = 1000;
        executeWith(db, {id % 100 ? boundValue(DBI_LONG, &id) : boundValue(DBI_TYPEFLOAT, &sameId), text});
        ASSERT_EQ(resultOf(db), 0) << db->message;
        expected.push_back(std::to_string(id) + '|' + (id % 7 ? name : "null"));
    }
    DBI_Commit(db);
    EXPECT_EQ(db.query("select * from emp order by id"), expected);

    prepareBound(db, "update emp set name = ?");
    ZtBindParam tooLong = boundValue(DBI_TYPEVCHAR, "abcdef", 6);
    tooLong.storageLength = 5;
    executeWith(db, {tooLong});
    EXPECT_STREQ(db->message, "The value of parameter :1 is too long (6 bytes).");
}

TEST_P(Statements, BoundDatesAndDecimalsArriveAsTheyAre) {
    db.run("create table t (at timestamp, day date, d decimal(9,2))");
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
    db.run(std::string{"create table nowhere (id integer, data "} + (onSqlite() ? "blob" : "bytea") +
           "); insert into nowhere values (1, null), (2, null)");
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
    EXPECT_EQ(sqlCodeOf(db), 100);

    Selection selection{db, "select id from emp order by id"};
    EXPECT_EQ(selection.next(), "1");
    const char* read = transfer(DbiOpReadBlob, "from nowhere where id = 2");
    ASSERT_TRUE(read) << db->message;
    EXPECT_TRUE(std::string_view(read, 4 + valueAt<uint32_t>(read)) == blob);
    EXPECT_FALSE(transfer(DbiOpReadBlob, "from nowhere where id = 1"));
    EXPECT_DONE(db);
    transfer(DbiOpReadBlob, "from nowhere where id = 3");
    EXPECT_EQ(resultOf(db), 1);
    EXPECT_THAT(selection.rest(), ElementsAre("2", "3"));
}

TEST_P(Statements, AReportsCursorLeavesItsParentWorking) {
    DbiTransaction* cursor = DBI_ZTCursorConnect(db);
    ASSERT_TRUE(cursor);
    Selection selection{cursor, "select id from emp order by id"};
    EXPECT_EQ(selection.next(), "1");
    EXPECT_EQ(Selection(db, "select name from emp where id = 2").next(), "Bob");
    EXPECT_EQ(selection.next(), "2");
    cursor->asyncState = DbiAsyncFetching;
    DBI_Disconnect(cursor);
    EXPECT_EQ(Selection(db, "select id from emp").rest().size(), 3u);
}

}  // namespace

namespace {

TEST_P(Statements, AStructuredOuterJoinRunsAsTheDriversEscape) {
    db.run("create table dept (id integer, emp integer); insert into dept values (10, 1), (20, 3), (30, 9)");
    char* sql = DBI_QXToSQL(
        "QXSELECT(TABLE(NAME='emp') TABLE(NAME='dept') COLUMN(NAME='emp.id') COLUMN(NAME='dept.id') "
        "JOIN(LEFT='emp.id' OP='=' RIGHT='dept.emp' OUTER1='emp.id')) ORDER(NAME='emp.id' ASC=yes)",
        db.heap(), 0, db);
    ASSERT_TRUE(sql);
    EXPECT_THAT(sql, testing::HasSubstr("{oj")) << sql;
    EXPECT_THAT(Selection(db, sql).rest(), ElementsAre("1|10", "2|null", "3|20"));
    qxstg_free(db.heap(), sql);
}

}  // namespace
