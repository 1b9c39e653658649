// Paths that no driver of the test bed takes: a stand-in changes a few of the real driver's answers.
#include "../requests.h"
#include "db/odbc/driver.h"
#include "db/odbc/settings.h"
#include "fixtures/files.h"
#include "resources/odbc_ids.h"
#include "support/os/module.h"
#include "support/text/ascii.h"

using namespace fixtures;
using db::succeeded;
using support::copyText;
using testing::ElementsAre;
using testing::StartsWith;

namespace {

db::OdbcDriver real;
int stillExecuting = 0;
bool cancelled = false;
bool failsRow = false;
bool rowBroke = false;
bool lacksDriverConnect = false;
bool reportsOdbc1 = false;
bool listsOwnTables = false;
std::string qualifierAsked, ownerAsked;
const char* uniqueIndexes = nullptr;
std::vector<std::string> optionsSet;  // the options of the DBPARM that reached the driver, as number=value
SQLUSMALLINT completionAsked = 99;    // the rows that the driver lists, as a SELECT

SQLRETURN SQL_API brokenSecondRow(SQLHSTMT statement, SQLUSMALLINT direction, SQLLEN row, SQLULEN* fetched,
                                  SQLUSMALLINT* status) {
    const SQLRETURN code = real.extendedFetch(statement, direction, row, fetched, status);
    if (!succeeded(code) || *fetched < 2 || !std::exchange(failsRow, false)) return code;
    status[1] = SQL_ROW_ERROR;
    rowBroke = true;
    return SQL_SUCCESS_WITH_INFO;
}

SQLRETURN SQL_API diagnostic(SQLHENV environment, SQLHDBC connection, SQLHSTMT statement, SQLCHAR* state,
                             SQLINTEGER* native, SQLCHAR* text, SQLSMALLINT size, SQLSMALLINT* length) {
    if (lacksDriverConnect && !statement) {
        std::strcpy(reinterpret_cast<char*>(state), "IM001");
        *native = 0;
        *length = static_cast<SQLSMALLINT>(copyText(reinterpret_cast<char*>(text), size, "not supported"));
        lacksDriverConnect = false;
        return SQL_SUCCESS;
    }
    if (std::exchange(rowBroke, false) || cancelled) {
        std::strcpy(reinterpret_cast<char*>(state), cancelled ? "HY008" : "22018");
        *native = 7;
        *length = static_cast<SQLSMALLINT>(
            copyText(reinterpret_cast<char*>(text), size, cancelled ? "cancelled" : "that row is broken"));
        return SQL_SUCCESS;
    }
    return real.error(environment, connection, statement, state, native, text, size, length);
}

SQLRETURN SQL_API noDriverConnect(SQLHDBC connection, SQLHWND window, SQLCHAR* text, SQLSMALLINT length,
                                  SQLCHAR* completed, SQLSMALLINT size, SQLSMALLINT* completedLength,
                                  SQLUSMALLINT completion) {
    completionAsked = completion;
    if (!lacksDriverConnect)
        return real.driverConnect(connection, window, text, length, completed, size, completedLength, completion);
    return SQL_ERROR;
}

SQLRETURN SQL_API connectOption(SQLHDBC connection, SQLUSMALLINT option, SQLULEN value) {
    if (option == SQL_OPT_TRACEFILE)
        optionsSet.push_back(std::to_string(option) + '=' + reinterpret_cast<const char*>(value));
    else if (option == SQL_OPT_TRACE || (option >= 1202 && option <= 1204))
        optionsSet.push_back(std::to_string(option) + '=' + std::to_string(value));
    else
        return real.setConnectOption(connection, option, value);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API slowExecDirect(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
    if (cancelled) return SQL_ERROR;
    if (stillExecuting > 0 && --stillExecuting > 0) return SQL_STILL_EXECUTING;
    return real.execDirect(statement, text, length);
}

SQLULEN rowsetAsked = 0;

SQLRETURN SQL_API asynchronousOption(SQLHSTMT statement, SQLUSMALLINT option, SQLULEN value) {
    if (option == SQL_ROWSET_SIZE) rowsetAsked = value;
    return option == SQL_ASYNC_ENABLE ? SQL_SUCCESS : real.setStmtOption(statement, option, value);
}

SQLRETURN SQL_API noteCancel(SQLHSTMT statement) {
    cancelled = true;
    return real.cancel(statement);
}

// A DBMS whose tables are "Base Table"s, listed with a qualifier that stands for their owner and padded names.
SQLRETURN SQL_API ownTables(SQLHSTMT statement, SQLCHAR* qualifier, SQLSMALLINT qualifierLength, SQLCHAR* owner,
                            SQLSMALLINT ownerLength, SQLCHAR* name, SQLSMALLINT nameLength, SQLCHAR* type,
                            SQLSMALLINT typeLength) {
    if (!listsOwnTables)
        return real.tables(statement, qualifier, qualifierLength, owner, ownerLength, name, nameLength, type,
                           typeLength);
    const auto asked = [](const SQLCHAR* text, SQLSMALLINT length) {
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length)) : "null";
    };
    qualifierAsked = asked(qualifier, qualifierLength);
    ownerAsked = asked(owner, ownerLength);
    return real.execDirect(statement,
                           db::sqlText("select 'main  ', 'x', 'emp  ', 'BASE TABLE'"
                                       " union all select null, 'x', 'syn', 'SYNONYM'"
                                       " union all select 'main', 'x', 'ix', 'INDEX'"
                                       " union all select 'main', 'x', 'sv', 'SYSTEM VIEW'"
                                       " union all select 'main', 'x', 'a.b', 'TABLE'"),
                           SQL_NTS);
}

SQLRETURN SQL_API statisticsOf(SQLHSTMT statement, SQLCHAR* qualifier, SQLSMALLINT qualifierLength, SQLCHAR* owner,
                               SQLSMALLINT ownerLength, SQLCHAR* name, SQLSMALLINT nameLength, SQLUSMALLINT unique,
                               SQLUSMALLINT accuracy) {
    if (!uniqueIndexes)
        return real.statistics(statement, qualifier, qualifierLength, owner, ownerLength, name, nameLength, unique,
                               accuracy);
    return real.execDirect(statement, db::sqlText(uniqueIndexes), SQL_NTS);
}

SQLRETURN SQL_API oldDriver(SQLHDBC connection, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT size,
                            SQLSMALLINT* length) {
    if (listsOwnTables && type == SQL_TABLE_TERM) {
        *length = static_cast<SQLSMALLINT>(copyText(static_cast<char*>(value), size, "Base Table"));
        return SQL_SUCCESS;
    }
    if (listsOwnTables && type == SQL_MAX_QUALIFIER_NAME_LEN) {
        *static_cast<SQLUSMALLINT*>(value) = 128;
        return SQL_SUCCESS;
    }
    if (!reportsOdbc1 || type != SQL_DRIVER_ODBC_VER) return real.getInfo(connection, type, value, size, length);
    copyText(static_cast<char*>(value), size, "01.00");
    return SQL_SUCCESS;
}

class StandIn : public testing::Test {
protected:
    StandIn() {
        real = db::odbc;
        db::odbc.extendedFetch = brokenSecondRow;
        db::odbc.error = diagnostic;
        db::odbc.execDirect = slowExecDirect;
        db::odbc.setStmtOption = asynchronousOption;
        db::odbc.cancel = noteCancel;
        db::odbc.getInfo = oldDriver;
        db::odbc.driverConnect = noDriverConnect;
        db::odbc.tables = ownTables;
        db::odbc.statistics = statisticsOf;
        db::odbc.setConnectOption = connectOption;
    }
    ~StandIn() override {
        db::odbc = real;
        stillExecuting = 0;
        uniqueIndexes = nullptr;
        cancelled = failsRow = rowBroke = reportsOdbc1 = lacksDriverConnect = listsOwnTables = false;
    }

    Database db{Dbms::SQLite,
                "create table emp (id integer primary key, name varchar(20));"
                "insert into emp values (1, 'Ann'), (2, 'Bob'), (3, 'Cy'), (4, 'Di')"};
};

TEST_F(StandIn, AnErrorRowOfABlockIsAnErrorAndTheRestArrives) {
    DbiTransaction* transaction = db.connect("Block=3");
    failsRow = true;
    Selection selection{transaction, "select id from emp order by id"};
    EXPECT_EQ(selection.next(), "1");
    EXPECT_EQ(selection.next(), "");
    EXPECT_EQ(resultOf(transaction), 999);
    EXPECT_THAT(transaction->message, testing::HasSubstr("that row is broken"));
    EXPECT_EQ(selection.next(), "3");
    EXPECT_EQ(selection.next(), "4");
    DBI_Disconnect(transaction);
}

DbiTransaction* waiting = nullptr;
int32_t refusedWhileWaiting = 0;

void CALLBACK hostCode(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    DBI_Prepare(waiting, "select 1", 1);
    refusedWhileWaiting = resultOf(waiting);
    DBI_Cancel(waiting);
}

TEST_F(StandIn, AHostThatCancelsDuringTheWaitEndsTheStatement) {
    waiting = db.connect("Async=1");
    waiting->asyncRetrieve = 1;
    stillExecuting = 1'000'000;
    SetTimer(nullptr, 0, 1, hostCode);
    PostQuitMessage(5);
    DBI_Prepare(waiting, "select id from emp", 1);
    EXPECT_EQ(refusedWhileWaiting, 999);
    EXPECT_EQ(resultOf(waiting), 999);
    EXPECT_EQ(waiting->asyncState, uint32_t{DbiAsyncIdle});
    MSG message{};
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 5u);

    cancelled = false;
    stillExecuting = 3;
    EXPECT_THAT(Selection(waiting, "select id from emp where id < 3").rest(), ElementsAre("1", "2"));
    DBI_Disconnect(waiting);
}

TEST_F(StandIn, AnOdbc1DriverBindsFetchesAndNamesItsKeys) {
    reportsOdbc1 = true;
    DbiTransaction* transaction = db.connect("Block=3");
    prepareBound(transaction, "insert into emp values (?, ?)");
    const int32_t id = 5;
    executeWith(transaction, {boundValue(DBI_LONG, &id), boundValue(DBI_TYPEVCHAR, "Ed", 2)});
    EXPECT_DONE(transaction);
    EXPECT_EQ(Selection(transaction, "select name from emp order by id").rest().size(), 5u);

    transaction->argText.text = "emp";
    transaction->tableOwner = nullptr;
    ShList* tables = DBI_TableLoad(transaction);
    auto* emp = static_cast<DbiCatalogTable*>(shlist_get_first(tables));
    ASSERT_TRUE(emp);
    DBI_TableExplode(transaction, emp, 1);
    ASSERT_TRUE(emp->primaryKey) << transaction->message;
    EXPECT_EQ(std::string{emp->primaryKey->name}, support::loadString(IDS_ODBC_PRIMARY_KEY_NAME));
    DBI_DeleteDir(db.heap(), tables);
    DBI_Disconnect(transaction);
}

TEST_F(StandIn, TheTableListTakesTheQualifierAsOwnerAndTheTypesThatTheSettingsName) {
    struct Settings {
        std::string file = db::odbcSettingsFileName();
        ~Settings() { DeleteFileA(file.c_str()); }
    } settings;
    writeFile(settings.file,
              "[zt_sqlite]\r\nQXQualifierIsOwner=YES\r\nTableListType=ALIAS, SYNONYM\r\nQXTrimCatCharColumns=YES\r\n");
    listsOwnTables = true;
    DbiTransaction* transaction = db.connect();
    transaction->argText.text = "emp";
    transaction->tableOwner = "main";
    ShList* tables = DBI_TableLoad(transaction);
    EXPECT_DONE(transaction);
    EXPECT_EQ(qualifierAsked, "main");
    EXPECT_EQ(ownerAsked, "null");

    std::vector<std::string> listed;
    for (const DbiCatalogTable* table : support::ListItems<DbiCatalogTable>{tables})
        listed.push_back(std::string{table->owner} + '|' + table->name + '|' + std::to_string(table->flags));
    const std::string user = transaction->userId ? transaction->userId : "";
    EXPECT_THAT(listed, ElementsAre("main|emp|0", user + "|syn|0", "main|sv|3"));
    DBI_DeleteDir(db.heap(), tables);
    DBI_Disconnect(transaction);
}

// Columns 6, 7 and 9: index name, kind and column.
TEST_F(StandIn, TheUniqueKeyIsTheFirstUniqueIndexOrElseThePrimaryKey) {
    const auto uniqueKey = [&] {
        db->argText.text = "emp";
        db->tableOwner = nullptr;
        DBI_UniqueKey(db);
        const char* key = db->resultValue.text;
        std::string names;
        for (const char* name = key; name && *name; name += std::strlen(name) + 1) names += std::string{name} + ' ';
        qxstg_free(db.heap(), db->resultValue.buffer);
        return names;
    };
    uniqueIndexes =
        "select 1, 2, 3, 4, 5, null, 0, 8, null union all select 1, 2, 3, 4, 5, 'u1', 3, 8, 'name'"
        " union all select 1, 2, 3, 4, 5, 'U1', 3, 8, 'id' union all select 1, 2, 3, 4, 5, 'u2', 3, 8, 'x'";
    EXPECT_EQ(uniqueKey(), "name id ");
    uniqueIndexes = "select 1, 2, 3, 4, 5, null, 0, 8, null";
    EXPECT_EQ(uniqueKey(), "id ");
}

TEST_F(StandIn, ConnectOptionsReachTheDriverPairByPair) {
    optionsSet.clear();
    DbiTransaction* transaction = db.connect(
        "ConnectOption='SQL_OPT_TRACEFILE,trace.log;  sql_opt_trace , SQL_OPT_TRACE_ON ;SQL_NOPE,SQL_IS_ON;"
        "SQL_PRESERVE_CURSORS,SQL_NOPE;SQL_DRIVER_CONNECT,SQL_DRIVER_NOPROMPT'");
    EXPECT_DONE(transaction);
    EXPECT_THAT(optionsSet, ElementsAre("105=trace.log", "104=1"));
    EXPECT_EQ(completionAsked, SQL_DRIVER_NOPROMPT);
    DBI_Disconnect(transaction);

    // A pair that begins with its comma ends the list.
    optionsSet.clear();
    transaction = db.connect("ConnectOption='SQL_PRESERVE_CURSORS,SQL_PC_ON;,SQL_OPT_TRACE,SQL_OPT_TRACE_ON'");
    EXPECT_DONE(transaction);
    EXPECT_THAT(optionsSet, ElementsAre("1204=1"));
    EXPECT_EQ(completionAsked, SQL_DRIVER_COMPLETE);
    DBI_Disconnect(transaction);
}

// No column array of a block passes 32767 bytes.
TEST_F(StandIn, TheRowsOfABlockFitTheWidestColumnArray) {
    db.run("create table shapes (code varchar(39), size double precision); insert into shapes values ('a', 1.5)");
    const auto rowsetFor = [&](const char* options, const char* sql) {
        DbiTransaction* transaction = db.connect(options);
        rowsetAsked = 0;
        Selection selection{transaction, sql};
        EXPECT_FALSE(selection.next().empty()) << transaction->message;
        DBI_Disconnect(transaction);
        return rowsetAsked;
    };
    EXPECT_EQ(rowsetFor("", "select code from shapes"), 819u);
    EXPECT_EQ(rowsetFor("", "select size from shapes"), 1000u);
    EXPECT_EQ(rowsetFor("Block=5000", "select size from shapes"), 4095u);
    EXPECT_EQ(rowsetFor("Block=5000", "select size, code from shapes"), 819u);
    EXPECT_EQ(rowsetFor("Block=1", "select size, code from shapes"), 0u);
}

TEST_F(StandIn, ADriverWithoutDriverConnectIsReachedByItsDataSourceName) {
    lacksDriverConnect = true;
    DbiTransaction* transaction = db.connect();
    EXPECT_DONE(transaction);
    EXPECT_THAT(Selection(transaction, "select 7").rest(), ElementsAre("7"));
    DBI_Disconnect(transaction);
}

}  // namespace
