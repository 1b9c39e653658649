// The one table through which the interface calls the ODBC driver manager, so that a test can stand in for a driver.
#pragma once

#include <windows.h>

#include <odbcinst.h>
#include <sqlext.h>

#include <string>

namespace db {

// Each member takes its exact type, calling convention included, from the declaration in the ODBC
// headers, so a replacement with another signature does not compile. The defaults point at the
// real functions, which means that nothing has to be set up before the first call.
struct OdbcDriver {
    decltype(&SQLAllocConnect) allocConnect = SQLAllocConnect;
    decltype(&SQLAllocEnv) allocEnv = SQLAllocEnv;
    decltype(&SQLAllocStmt) allocStmt = SQLAllocStmt;
    decltype(&SQLBindCol) bindCol = SQLBindCol;
    decltype(&SQLBindParameter) bindParameter = SQLBindParameter;
    decltype(&SQLCancel) cancel = SQLCancel;
    decltype(&SQLColAttributes) colAttributes = SQLColAttributes;
    decltype(&SQLColumns) columns = SQLColumns;
    // Belongs to the ODBC installer, not the driver manager, and returns a BOOL: 1 is success
    // here, so its answer must not go through succeeded.
    decltype(&SQLConfigDataSource) configDataSource = SQLConfigDataSource;
    decltype(&SQLConnect) connect = SQLConnect;
    decltype(&SQLDataSources) dataSources = SQLDataSources;
    decltype(&SQLDescribeCol) describeCol = SQLDescribeCol;
    decltype(&SQLDescribeParam) describeParam = SQLDescribeParam;
    decltype(&SQLDisconnect) disconnect = SQLDisconnect;
    decltype(&SQLDriverConnect) driverConnect = SQLDriverConnect;
    // Each call takes one diagnostic off the handle, so a message that has been read cannot be
    // read again.
    decltype(&SQLError) error = SQLError;
    decltype(&SQLExecDirect) execDirect = SQLExecDirect;
    decltype(&SQLExecute) execute = SQLExecute;
    decltype(&SQLExtendedFetch) extendedFetch = SQLExtendedFetch;
    decltype(&SQLFetch) fetch = SQLFetch;
    decltype(&SQLFreeConnect) freeConnect = SQLFreeConnect;
    decltype(&SQLFreeStmt) freeStmt = SQLFreeStmt;
    decltype(&SQLGetConnectOption) getConnectOption = SQLGetConnectOption;
    decltype(&SQLGetCursorName) getCursorName = SQLGetCursorName;
    decltype(&SQLGetData) getData = SQLGetData;
    decltype(&SQLGetFunctions) getFunctions = SQLGetFunctions;
    decltype(&SQLGetInfo) getInfo = SQLGetInfo;
    decltype(&SQLGetStmtOption) getStmtOption = SQLGetStmtOption;
    decltype(&SQLGetTypeInfo) getTypeInfo = SQLGetTypeInfo;
    decltype(&SQLMoreResults) moreResults = SQLMoreResults;
    decltype(&SQLNumResultCols) numResultCols = SQLNumResultCols;
    decltype(&SQLParamData) paramData = SQLParamData;
    decltype(&SQLPrepare) prepare = SQLPrepare;
    decltype(&SQLPrimaryKeys) primaryKeys = SQLPrimaryKeys;
    decltype(&SQLProcedureColumns) procedureColumns = SQLProcedureColumns;
    decltype(&SQLPutData) putData = SQLPutData;
    decltype(&SQLRowCount) rowCount = SQLRowCount;
    decltype(&SQLSetConnectOption) setConnectOption = SQLSetConnectOption;
    decltype(&SQLSetCursorName) setCursorName = SQLSetCursorName;
    decltype(&SQLSetParam) setParam = SQLSetParam;
    decltype(&SQLSetScrollOptions) setScrollOptions = SQLSetScrollOptions;
    decltype(&SQLSetStmtOption) setStmtOption = SQLSetStmtOption;
    decltype(&SQLStatistics) statistics = SQLStatistics;
    decltype(&SQLTables) tables = SQLTables;
    decltype(&SQLTransact) transact = SQLTransact;
};

// One object for the whole program, as it is inline; replacing a member changes the call for every
// user of the table.
inline OdbcDriver odbc;

// SQL_NO_DATA_FOUND, SQL_NEED_DATA and SQL_STILL_EXECUTING are not successes here. A caller for
// whom one of them is normal must test for it first, as odbcDataSources does.
constexpr bool succeeded(SQLRETURN code) { return code == SQL_SUCCESS || code == SQL_SUCCESS_WITH_INFO; }

// ODBC declares its input texts as writable.
inline SQLCHAR* sqlText(const char* text) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text)); }
// The pointer is good only while the string lives and is not changed, so a text bound for later
// use needs an owner that lasts.
inline SQLCHAR* sqlText(const std::string& text) { return sqlText(text.c_str()); }

// Repeats a call on an asynchronous statement until the driver has its answer.
template <class Call>
SQLRETURN untilDone(Call call) {
    // ODBC wants the same function with the same arguments on the same statement each time, so the
    // call must be repeatable without side effects of its own. The loop does not pause between
    // tries and holds the thread until the driver is done.
    SQLRETURN code = call();
    while (code == SQL_STILL_EXECUTING) code = call();
    // May still be a failure; the caller has to check it.
    return code;
}

}  // namespace db
