// What the page on databases says of the settings file: which section holds a driver's settings, and how a key that
// the database numbers comes back into the report.
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/dbi.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

std::string settingsPath() {
    char library[MAX_PATH] = {};
    GetModuleFileNameA(GetModuleHandleA("QXZTX050.dll"), library, MAX_PATH);
    return std::string{library}.replace(std::string{library}.size() - 3, 3, "ini");
}

// The settings file beside the library, for as long as it lives. The tests of this program run alone on their bed,
// so no other program reads it meanwhile. Every other program of the build reads it too, so none is left behind: a
// crash removes it before the program ends, and a file that a run killed for its time left is removed before this
// program's first test and before each of these.
class SettingsFile {
public:
    explicit SettingsFile(const std::string& text) {
        std::remove(path().c_str());
        if (!text.empty()) std::ofstream{path(), std::ios::binary} << text;
        previous = SetUnhandledExceptionFilter(removeOnCrash);
    }
    ~SettingsFile() {
        SetUnhandledExceptionFilter(previous);
        std::remove(path().c_str());
    }
    SettingsFile(const SettingsFile&) = delete;

private:
    static const std::string& path() {
        static const std::string file = settingsPath();
        return file;
    }
    static LONG WINAPI removeOnCrash(EXCEPTION_POINTERS* exception) {
        DeleteFileA(path().c_str());
        return previous ? previous(exception) : EXCEPTION_CONTINUE_SEARCH;
    }
    static inline LPTOP_LEVEL_EXCEPTION_FILTER previous = nullptr;
};

class NoSettingsFile : public testing::Environment {
public:
    void SetUp() override { std::remove(settingsPath().c_str()); }
    void TearDown() override { std::remove(settingsPath().c_str()); }
};

[[maybe_unused]] const testing::Environment* const noSettingsFile =
    testing::AddGlobalTestEnvironment(new NoSettingsFile);

const std::string items =
    "detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\" key=yes identity=yes)"
    " column=(type=char(20) name=name dbname=\"name\" update=yes)"
    " retrieve=\"select id, name from items order by id\" update=\"items\")"
    "column(band=detail id=1 x=\"0\" y=\"2\" width=\"60\" height=\"16\")"
    "column(band=detail id=2 x=\"64\" y=\"2\" width=\"160\" height=\"16\")";

struct Settings {
    const char* name;
    Dbms dbms;
    std::string file;
    bool readsKey;
};

// A file whose SECTION names the syntax section that holds the GetIdentity STATEMENT, after the sections BEFORE.
std::string identityIn(const std::string& section, const std::string& statement, const std::string& before = "") {
    return before + "[" + section + "]\r\nQXSyntax=IDS\r\n[IDS]\r\nGetIdentity=" + statement + "\r\n";
}

class Identity : public testing::TestWithParam<Settings> {};

INSTANTIATE_TEST_SUITE_P(
    , Identity,
    testing::Values(
        Settings{"PostgreSQLWithout", Dbms::PostgreSQL, "", false},
        // The page's file.
        Settings{
            "PostgreSQLByDbms", Dbms::PostgreSQL,
            "[PostgreSQL]\r\nQXSyntax=POSTGRESQL_SYNTAX\r\n[POSTGRESQL_SYNTAX]\r\nGetIdentity=select lastval()\r\n",
            true},
        Settings{"PostgreSQLByDriver", Dbms::PostgreSQL, identityIn("PostgreSQL psqlodbca", "select lastval()"), true},
        // The data source's section comes first.
        Settings{"PostgreSQLByDataSource", Dbms::PostgreSQL,
                 identityIn("zt_postgres", "select lastval()", "[PostgreSQL]\r\nQXSyntax=NONE\r\n"), true},
        // A driver's section without a key is no section; one with a key hides the DBMS's own.
        Settings{"PostgreSQLByDbmsBesideAnEmptyDriverSection", Dbms::PostgreSQL,
                 identityIn("PostgreSQL", "select lastval()", "[PostgreSQL psqlodbca]\r\n"), true},
        Settings{"PostgreSQLByDbmsHiddenByTheDriverSection", Dbms::PostgreSQL,
                 identityIn("PostgreSQL", "select lastval()", "[PostgreSQL psqlodbca]\r\nNote=none\r\n"), false},
        // The names stand for the update table and the identity column, as names, and only outside quotes.
        Settings{"PostgreSQLByNames", Dbms::PostgreSQL,
                 identityIn("PostgreSQL", "select max(&ColumnName) from &TableName"), true},
        Settings{"PostgreSQLByNamesInQuotes", Dbms::PostgreSQL,
                 identityIn("PostgreSQL", "select currval(pg_get_serial_sequence('&TableName', '&ColumnName'))"),
                 false},
        Settings{"PostgreSQLByNamesAsTexts", Dbms::PostgreSQL,
                 identityIn("PostgreSQL", "select currval(pg_get_serial_sequence(&TableName, &ColumnName))"), false},
        Settings{"SQLiteWithout", Dbms::SQLite, "", false},
        Settings{"SQLiteByDbms", Dbms::SQLite,
                 "[SQLite]\r\nQXSyntax=SQLITE_SYNTAX\r\n[SQLITE_SYNTAX]\r\nGetIdentity=select last_insert_rowid()\r\n",
                 true},
        Settings{"SQLiteByDriver", Dbms::SQLite, identityIn("SQLite sqlite3odbc", "select last_insert_rowid()"), true},
        Settings{"SQLiteByNames", Dbms::SQLite, identityIn("SQLite", "select max(&ColumnName) from &TableName"), true}),
    [](const auto& info) { return std::string{info.param.name}; });

// Without the template the key stays null, and the next update of the row finds no row by it.
TEST_P(Identity, TheSettingsFileReadsTheNewKeyBack) {
    const Settings& settings = GetParam();
    const SettingsFile file{settings.file};
    const Database db{settings.dbms, settings.dbms == Dbms::SQLite
                                         ? "create table items (id integer primary key, name varchar(20))"
                                         : "create table items (id serial primary key, name varchar(20))"};
    Report report{items, hidden};
    ztSetTrans(report, db);
    std::string error;
    report.on(ZT_EVENT_DB_ERROR, [&](const ZtNotifyArgs& event) { return error = textArgument(event, 1), 1; });
    ASSERT_EQ(report.retrieve(), 0);
    const int row = static_cast<int>(report.insertRow());
    report.set(row, "name", "Ann");
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(report.text(row, "id"), settings.readsKey ? "1" : null);

    report.set(row, "name", "Anna");
    EXPECT_EQ(report.update(), settings.readsKey ? 0 : -1);
    EXPECT_EQ(error.starts_with("Row changed between retrieve and update."), !settings.readsKey) << error;
    EXPECT_EQ(db.query("select id, name from items"), QueryRows{settings.readsKey ? "1|Anna" : "1|Ann"});
}

std::string lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const std::string notes =
    "detail(height=20)"
    "table(column=(type=char(36) name=id dbname=\"id\" key=yes identity=yes)"
    " column=(type=char(20) name=name dbname=\"name\" update=yes)"
    " retrieve=\"select id, name from notes order by name\" update=\"notes\")"
    "column(band=detail id=2 x=\"0\" y=\"2\" width=\"160\" height=\"16\")";

// The key is made by a default that is no sequence; a serial column beside it lets GetIdentity find the new row.
TEST(DefaultKeys, AreReadBackThroughAHelperSerialColumn) {
    const SettingsFile file{
        "[PostgreSQL]\r\nQXSyntax=PG\r\n[PG]\r\n"
        "GetIdentity=select id from &TableName where n = lastval()\r\n"};
    const Database db{Dbms::PostgreSQL,
                      "create table notes (id uuid primary key default gen_random_uuid(), n serial, name varchar(20))"};
    Report report{notes, hidden};
    ztSetTrans(report, db);
    std::string error;
    report.on(ZT_EVENT_DB_ERROR, [&](const ZtNotifyArgs& event) { return error = textArgument(event, 1), 1; });
    ASSERT_EQ(report.retrieve(), 0);
    for (const char* name : {"Ann", "Bob"}) report.set(static_cast<int>(report.insertRow()), "name", name);
    EXPECT_EQ(report.update(), 0) << error;
    const QueryRows keys = db.query("select id::text from notes order by name");
    ASSERT_EQ(keys.size(), 2u);
    // In the driver's upper case.
    EXPECT_EQ(lower(report.text(1, "id")), keys[0]);
    EXPECT_NE(report.text(1, "id"), keys[0]);
    EXPECT_EQ(lower(report.text(2, "id")), keys[1]);

    // The key in the row finds the row again: an identity column needs no update=yes.
    report.set(2, "name", "Bo");
    EXPECT_EQ(report.update(), 0) << error;
    EXPECT_EQ(db.query("select id::text, name from notes order by name"),
              (QueryRows{keys[0] + "|Ann", keys[1] + "|Bo"}));
}

}  // namespace

namespace {

const std::string towns =
    "detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
    " column=(type=char(20) name=name dbname=\"name\" update=yes)"
    " retrieve=\"select id, name from towns order by id\" update=\"towns\")"
    "column(band=detail id=1 x=\"0\" y=\"2\" width=\"60\" height=\"16\")"
    "column(band=detail id=2 x=\"64\" y=\"2\" width=\"160\" height=\"16\")";

}  // namespace

// The bed's PostgreSQL server keeps LATIN1 texts and hands them over as UTF-8 by default, while a report's texts are
// in the ANSI code page: the connect string's ConnSettings sets the client encoding to LATIN1, beside the schema.
TEST(Encodings, TheTestBedsPostgreSqlGivesAnsiTextsWithLatinOne) {
    const Database db{Dbms::PostgreSQL,
                      "create table towns (id integer primary key, name varchar(20));"
                      "insert into towns values (1, 'Malm' || chr(246))"};
    Report asIs{towns, hidden};
    ztSetTrans(asIs, db);
    ASSERT_EQ(asIs.retrieve(), 1);
    EXPECT_EQ(asIs.text(1, "name"), "Malm\xC3\xB6");
    // An ANSI text sent back is no UTF-8: the server refuses it.
    std::string error;
    asIs.on(ZT_EVENT_DB_ERROR, [&](const ZtNotifyArgs& event) { return error = textArgument(event, 1), 1; });
    asIs.set(1, "name",
             "Gie\xDF"
             "en");
    EXPECT_EQ(asIs.update(), -1);
    EXPECT_NE(error.find("22021"), std::string::npos) << error;

    const std::string connect = "ConnectString='DSN=zt_postgres;ConnSettings={set search_path to " + db.owner() +
                                ";set client_encoding to LATIN1}'";
    DbiTransaction* latin = DBI_LogIn(db.heap(), "ODBC", "", "", "", connect.c_str());
    DBI_Connect(latin, nullptr, db.owner().c_str(), nullptr, nullptr);
    ASSERT_FALSE(DBI_ErrorSQL(latin)) << latin->message;
    {
        Report report{towns, hidden};
        ztSetTrans(report, latin);
        ASSERT_EQ(report.retrieve(), 1);
        EXPECT_EQ(report.text(1, "name"), "Malm\xF6");
        report.set(1, "name",
                   "Gie\xDF"
                   "en");
        EXPECT_EQ(report.update(), 0);
    }
    DBI_Disconnect(latin);
    EXPECT_EQ(db.query("select ascii(substr(name, 4, 1)), length(name) from towns"), QueryRows{"223|6"});

    // The server converts nothing between its LATIN1 and the Windows code page: the log-in fails.
    DbiTransaction* windows = DBI_LogIn(db.heap(), "ODBC", "", "", "",
                                        "ConnectString='DSN=zt_postgres;ConnSettings=set client_encoding to WIN1252'");
    DBI_Connect(windows, nullptr, "", nullptr, nullptr);
    EXPECT_TRUE(DBI_ErrorSQL(windows));
    EXPECT_NE(std::string{windows->message}.find("Conversion between WIN1252 and LATIN1 is not supported"),
              std::string::npos)
        << windows->message;
    DBI_Disconnect(windows);
}

namespace {

const std::string orderHeads =
    "detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\" key=yes identity=yes)"
    " column=(type=char(20) name=buyer dbname=\"buyer\" update=yes)"
    " retrieve=\"select id, buyer from orders order by id\" update=\"orders\")"
    "column(band=detail id=1 x=\"0\" y=\"2\" width=\"60\" height=\"16\")";

const std::string orderLines =
    "detail(height=20)"
    "table(column=(type=long name=order_id dbname=\"order_id\" key=yes update=yes)"
    " column=(type=long name=line dbname=\"line\" key=yes update=yes)"
    " column=(type=long name=quantity dbname=\"quantity\" update=yes)"
    " retrieve=\"select order_id, line, quantity from lines\" update=\"lines\")"
    "column(band=detail id=1 x=\"0\" y=\"2\" width=\"60\" height=\"16\")";

const char* const ordersAndLines =
    "create table orders (id serial primary key, buyer varchar(20));"
    "create table lines (order_id integer references orders (id), line integer,"
    " quantity integer check (quantity > 0), primary key (order_id, line))";

// An order and its lines in one transaction, as retrieve.md writes them: the order first, keeping its state, its new
// key copied into the lines, then one commit, or one rollback that takes the order back too.
class OrderAndLines : public testing::Test {
protected:
    void SetUp() override {
        ztSetTrans(head, db);
        ztSetTrans(lines, db);
        lines.on(ZT_EVENT_DB_ERROR, [this](const ZtNotifyArgs& event) {
            failedRow = event.words[4];
            return 1;
        });
        const int order = static_cast<int>(head.insertRow());
        head.set(order, "buyer", "Ann");
        for (const int quantity : {2, 3}) {
            const int row = static_cast<int>(lines.insertRow());
            lines.set(row, "line", row);
            lines.set(row, "quantity", quantity);
        }
    }

    int save() {
        DBI_StartTran(db);
        const bool saved = head.send(ZTM_UPDATE, 0, 1) == 0 && (copyKey(), lines.send(ZTM_UPDATE, 0, 1) == 0);
        if (!saved) return DBI_RollBack(db), -1;
        DBI_Commit(db);
        ztClearOriginalValues(head);
        ztClearOriginalValues(lines);
        return 0;
    }

    void copyKey() const {
        for (int row = 1; row <= lines.rowCount(); ++row) lines.set(row, "order_id", head.number(1, "id"));
    }

    const SettingsFile file{identityIn("PostgreSQL", "select lastval()")};
    const Database db{Dbms::PostgreSQL, ordersAndLines};
    Report head{orderHeads, hidden};
    Report lines{orderLines, hidden};
    int64_t failedRow = 0;
};

TEST_F(OrderAndLines, TheNewKeyIsInTheRowAfterAnUpdateThatKeepsTheStates) {
    EXPECT_EQ(head.send(ZTM_UPDATE, 0, 1), 0);
    EXPECT_EQ(head.text(1, "id"), "1");
    EXPECT_EQ(head.status(1), ZT_STATUS_NEW_MODIFIED);
    // So the next update inserts it again.
    EXPECT_EQ(head.update(), 0);
    EXPECT_EQ(db.query("select id, buyer from orders order by id"), (QueryRows{"1|Ann", "2|Ann"}));
    EXPECT_EQ(head.text(1, "id"), "2");
}

TEST_F(OrderAndLines, AreCommittedTogether) {
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(db.query("select id, buyer from orders"), QueryRows{"1|Ann"});
    EXPECT_EQ(db.query("select order_id, line, quantity from lines order by line"), (QueryRows{"1|1|2", "1|2|3"}));
    EXPECT_EQ(head.status(1), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(lines.status(2), ZT_STATUS_UNCHANGED);
}

TEST_F(OrderAndLines, AFailingLineTakesTheOrderBackAndSaysWhichRow) {
    lines.set(2, "quantity", 0.0);
    EXPECT_EQ(save(), -1);
    EXPECT_EQ(failedRow, 2);
    EXPECT_EQ(db.query("select count(*) from orders"), QueryRows{"0"});
    EXPECT_EQ(db.query("select count(*) from lines"), QueryRows{"0"});
    // Every row stays new, so the same save can be sent again once the line is mended.
    EXPECT_EQ(head.status(1), ZT_STATUS_NEW_MODIFIED);
    lines.set(2, "quantity", 4);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(db.query("select order_id, line, quantity from lines order by line"), (QueryRows{"2|1|2", "2|2|4"}));
}

}  // namespace

namespace {

// A schema beside the test's own, whose tables a report names with the schema; it goes with the test.
class OtherSchema {
public:
    explicit OtherSchema(const Database& db) : db{db}, name{db.owner() + "sales"} { db.run("create schema " + name); }
    ~OtherSchema() { db.run("drop schema " + name + " cascade"); }
    OtherSchema(const OtherSchema&) = delete;

    const Database& db;
    const std::string name;
};

std::string buyersFrom(const std::string& select, const std::string& updateTable) {
    return "detail(height=20)"
           "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
           " column=(type=char(20) name=buyer dbname=\"buyer\" update=yes)"
           " retrieve=\"" +
           select + "\" update=\"" + updateTable +
           "\")"
           "column(band=detail id=1 x=\"0\" y=\"2\" width=\"60\" height=\"16\")";
}

// The search path finds the test's own orders; the other schema's orders are reached only by their qualified name.
class SchemaQualified : public testing::Test {
protected:
    SchemaQualified() {
        db.run("create table " + sales.name +
               ".orders (id integer primary key, buyer varchar(20));"
               "insert into " +
               sales.name + ".orders values (1, 'Ann'), (2, 'Bob')");
    }
    QueryRows salesOrders() const { return db.query("select id, buyer from " + sales.name + ".orders order by id"); }
    QueryRows ownOrders() const { return db.query("select id, buyer from orders order by id"); }

    const Database db{Dbms::PostgreSQL,
                      "create table orders (id integer primary key, buyer varchar(20));"
                      "insert into orders values (1, 'own'), (2, 'own')"};
    const OtherSchema sales{db};
};

// The definition's update table is written into the statements as it stands.
TEST_F(SchemaQualified, TheDefinitionsUpdateTableKeepsItsSchema) {
    const std::string table = sales.name + ".orders";
    Report report{buyersFrom("select id, buyer from " + table + " order by id", table), hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    report.set(2, "buyer", "Bea");
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(salesOrders(), (QueryRows{"1|Ann", "2|Bea"}));
    db.run("update " + table + " set buyer = 'Cy' where id = 1");
    EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 1), 1);
    EXPECT_EQ(report.text(1, "buyer"), "Cy");
    report.deleteRow(1);
    const int row = static_cast<int>(report.insertRow());
    report.set(row, "id", 3);
    report.set(row, "buyer", "Di");
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(salesOrders(), (QueryRows{"2|Bea", "3|Di"}));
    EXPECT_EQ(ownOrders(), (QueryRows{"1|own", "2|own"}));
}

// A new SELECT makes the table that its FROM names, as it writes it, the one that updates write to.
TEST_F(SchemaQualified, ANewSelectUpdatesTheTableItsFromNames) {
    const std::string plain = sales.name + ".orders";
    const std::string quoted = "\"" + sales.name + "\".\"orders\"";
    for (const auto& [from, answer] :
         {std::pair{plain, plain}, std::pair{quoted, "~\"" + sales.name + "~\".~\"orders~\""}}) {
        SCOPED_TRACE(from);
        Report report{buyersFrom("select id, buyer from orders order by id", "orders"), hidden};
        ztSetTrans(report, db);
        std::string select = "select id, buyer from " + from + " order by id";
        ASSERT_EQ(report.send(ZTM_SETSQLSELECT, 0, select.data()), 1);
        EXPECT_EQ(report.describe("zentable.table.updatetable"), answer);
        ASSERT_EQ(report.retrieve(), 2);
        report.set(2, "buyer", from == plain ? "Bea" : "Bel");
        EXPECT_EQ(report.update(), 0);
        EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 2), 1);
        EXPECT_EQ(report.status(2), ZT_STATUS_UNCHANGED);
    }
    EXPECT_EQ(salesOrders(), (QueryRows{"1|Ann", "2|Bel"}));
    EXPECT_EQ(ownOrders(), (QueryRows{"1|own", "2|own"}));

    // The same table again, in any case, keeps the definition's name; a FROM of two tables leaves none.
    Report report{buyersFrom("select id, buyer from " + plain + " order by id", plain), hidden};
    ztSetTrans(report, db);
    std::string same = "select id, buyer from " + plain + " where id > 0";
    ASSERT_EQ(report.send(ZTM_SETSQLSELECT, 0, same.data()), 1);
    EXPECT_EQ(report.describe("zentable.table.updatetable"), plain);
    std::string upper = same;
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    ASSERT_EQ(report.send(ZTM_SETSQLSELECT, 0, upper.data()), 1);
    EXPECT_EQ(report.describe("zentable.table.updatetable"), plain);
    // A JOIN reads as its first table: the words after it look like that table's correlation name.
    std::string joined = "select o.id, o.buyer from " + plain + " o join orders p on o.id = p.id";
    ASSERT_EQ(report.send(ZTM_SETSQLSELECT, 0, joined.data()), 1);
    EXPECT_EQ(report.describe("zentable.table.updatetable"), plain);
    // Once none is left, a SELECT of one table leaves none too.
    std::string two = "select o.id, o.buyer from " + plain + " o, orders p where o.id = p.id";
    ASSERT_EQ(report.send(ZTM_SETSQLSELECT, 0, two.data()), 1);
    EXPECT_EQ(report.describe("zentable.table.updatetable"), "?");
    ASSERT_EQ(report.send(ZTM_SETSQLSELECT, 0, same.data()), 1);
    EXPECT_EQ(report.describe("zentable.table.updatetable"), "?");

    // A Modify names the table again, as a quoted text.
    EXPECT_EQ(report.modify("zentable.table.updatetable='" + plain + "'"), "");
    EXPECT_EQ(report.describe("zentable.table.updatetable"), plain);
    ASSERT_EQ(report.retrieve(), 2);
    report.set(1, "buyer", "Al");
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(salesOrders(), (QueryRows{"1|Al", "2|Bel"}));
}

}  // namespace

namespace {

const char* const customersAndAudit =
    "create table customers (id integer primary key, name varchar(20));"
    "insert into customers values (1, 'Ann'), (2, 'Bob');"
    "create table audit (customer_id integer not null, note varchar(20) not null)";

const std::string customerNames =
    "detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\" key=yes)"
    " column=(type=char(20) name=name dbname=\"name\" update=yes)"
    " retrieve=\"select id, name from customers order by id\" update=\"customers\")"
    "column(band=detail id=2 x=\"0\" y=\"2\" width=\"160\" height=\"16\")";

// Never retrieved: it only inserts. A table without a key column takes inserts alone.
const std::string auditRows =
    "detail(height=20)"
    "table(column=(type=long name=customer_id dbname=\"customer_id\" update=yes)"
    " column=(type=char(20) name=note dbname=\"note\" update=yes)"
    " retrieve=\"select customer_id, note from audit\" update=\"audit\")"
    "column(band=detail id=2 x=\"0\" y=\"2\" width=\"160\" height=\"16\")";

QueryRows customersIn(const Database& db) { return db.query("select id, name from customers order by id"); }

}  // namespace

// DBI_Step runs a statement on the connection and commits nothing itself: after DBI_StartTran it is one of the
// transaction's, which DBI_RollBack takes back with the report's update; without one the connection commits it as it
// runs. A statement that fails leaves the transaction open, and the next one runs in it, on both databases.
TEST(SameTransaction, AStepBelongsToTheHostsTransaction) {
    for (const Dbms dbms : {Dbms::PostgreSQL, Dbms::SQLite}) {
        SCOPED_TRACE(dbms == Dbms::SQLite ? "SQLite" : "PostgreSQL");
        const Database db{dbms, customersAndAudit};
        Report customers{customerNames, hidden};
        ztSetTrans(customers, db);
        ASSERT_EQ(customers.retrieve(), 2);

        ASSERT_EQ(DBI_StartTran(db), 0);
        customers.set(1, "name", "Anne");
        EXPECT_EQ(customers.send(ZTM_UPDATE, 0, 1), 0);
        DBI_Step(db, "insert into audit values (1, 'renamed')");
        EXPECT_FALSE(DBI_ErrorSQL(db)) << static_cast<DbiTransaction*>(db)->message;
        DBI_RollBack(db);
        EXPECT_EQ(db.query("select count(*) from audit"), QueryRows{"0"});
        EXPECT_EQ(customersIn(db), (QueryRows{"1|Ann", "2|Bob"}));
        EXPECT_EQ(customers.status(1), ZT_STATUS_MODIFIED);

        ASSERT_EQ(DBI_StartTran(db), 0);
        EXPECT_EQ(customers.send(ZTM_UPDATE, 0, 1), 0);
        DBI_Step(db, "insert into audit values (1, 'renamed')");
        DBI_Commit(db);
        ztClearOriginalValues(customers);
        EXPECT_EQ(db.query("select customer_id, note from audit"), QueryRows{"1|renamed"});
        EXPECT_EQ(customersIn(db), (QueryRows{"1|Anne", "2|Bob"}));

        // Outside a transaction the statement is written at once.
        DBI_Step(db, "insert into audit values (2, 'at once')");
        DBI_RollBack(db);
        EXPECT_EQ(db.query("select count(*) from audit"), QueryRows{"2"});

        ASSERT_EQ(DBI_StartTran(db), 0);
        DBI_Step(db, "insert into audit values (3, null)");
        EXPECT_TRUE(DBI_ErrorSQL(db));
        DBI_Step(db, "insert into audit values (3, 'after')");
        EXPECT_FALSE(DBI_ErrorSQL(db)) << static_cast<DbiTransaction*>(db)->message;
        DBI_Commit(db);
        EXPECT_EQ(db.query("select count(*) from audit"), QueryRows{"3"});
    }
}

// database.md's audit trail: a hidden second report on the same transaction inserts the audit rows, so their values
// go in as values; one commit writes both reports, one rollback takes both back.
TEST(SameTransaction, ASecondReportWritesTheAuditRows) {
    const Database db{Dbms::PostgreSQL, customersAndAudit};
    Report customers{customerNames, hidden};
    Report audit{auditRows, hidden};
    ztSetTrans(customers, db);
    ztSetTrans(audit, db);
    audit.on(ZT_EVENT_DB_ERROR, [](const ZtNotifyArgs&) { return 1; });
    ASSERT_EQ(customers.retrieve(), 2);

    const auto save = [&](const char* note) {
        customers.set(2, "name", "Bo");
        const int row = static_cast<int>(audit.insertRow());
        audit.set(row, "customer_id", 2);
        if (note) audit.set(row, "note", note);
        DBI_StartTran(db);
        if (customers.send(ZTM_UPDATE, 0, 1) != 0 || audit.send(ZTM_UPDATE, 0, 1) != 0) return DBI_RollBack(db), -1;
        DBI_Commit(db);
        ztClearOriginalValues(customers);
        ztClearOriginalValues(audit);
        return 0;
    };
    EXPECT_EQ(save(nullptr), -1);  // the note is null, which the table refuses
    EXPECT_EQ(customersIn(db), (QueryRows{"1|Ann", "2|Bob"}));
    EXPECT_EQ(db.query("select count(*) from audit"), QueryRows{"0"});
    EXPECT_EQ(customers.status(2), ZT_STATUS_MODIFIED);
    ASSERT_EQ(audit.rowCount(), 1);
    EXPECT_EQ(audit.status(1), ZT_STATUS_NEW_MODIFIED);
    audit.deleteRow(1);
    EXPECT_EQ(save("it's renamed"), 0);
    EXPECT_EQ(customersIn(db), (QueryRows{"1|Ann", "2|Bo"}));
    EXPECT_EQ(db.query("select customer_id, note from audit"), QueryRows{"2|it's renamed"});
    EXPECT_EQ(audit.status(1), ZT_STATUS_UNCHANGED);
}
