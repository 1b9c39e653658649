// What the page on databases says of the settings file: which section holds a driver's settings, and how a key that
// the database numbers comes back into the report.
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/dbi.h>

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
