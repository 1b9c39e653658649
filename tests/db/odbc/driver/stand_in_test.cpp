// Paths that no driver of the test bed takes: a stand-in changes a few of the real driver's answers.
#include "../requests.h"
#include "db/odbc/driver.h"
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
    if (!lacksDriverConnect)
        return real.driverConnect(connection, window, text, length, completed, size, completedLength, completion);
    return SQL_ERROR;
}

SQLRETURN SQL_API slowExecDirect(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
    if (cancelled) return SQL_ERROR;
    if (stillExecuting > 0 && --stillExecuting > 0) return SQL_STILL_EXECUTING;
    return real.execDirect(statement, text, length);
}

SQLRETURN SQL_API asynchronousOption(SQLHSTMT statement, SQLUSMALLINT option, SQLULEN value) {
    return option == SQL_ASYNC_ENABLE ? SQL_SUCCESS : real.setStmtOption(statement, option, value);
}

SQLRETURN SQL_API noteCancel(SQLHSTMT statement) {
    cancelled = true;
    return real.cancel(statement);
}

SQLRETURN SQL_API oldDriver(SQLHDBC connection, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT size,
                            SQLSMALLINT* length) {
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
    }
    ~StandIn() override {
        db::odbc = real;
        stillExecuting = 0;
        cancelled = failsRow = rowBroke = reportsOdbc1 = lacksDriverConnect = false;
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

TEST_F(StandIn, ADriverWithoutDriverConnectIsReachedByItsDataSourceName) {
    lacksDriverConnect = true;
    DbiTransaction* transaction = db.connect();
    EXPECT_DONE(transaction);
    EXPECT_THAT(Selection(transaction, "select 7").rest(), ElementsAre("7"));
    DBI_Disconnect(transaction);
}

}  // namespace
