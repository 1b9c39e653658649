/*
 * Runs SQL text on the connection's current statement, and keeps the cursors, the statement cache
 * and the transaction state in step with it. A text is first checked, then tied to the cursor's
 * current row where a cursor transaction asks for it, and then found in the cache, prepared on a
 * new handle or run directly. What one call leaves for the next is in connection.statement: its
 * handle, whether it came from the cache, whether it is positioned and whether it already ran.
 * Failures leave as exceptions, so scope guards release parameters, drop a failed cached statement
 * and bring the cursor back. Ending a transaction closes the statements and may empty the cache.
 */
#include "db/odbc/execution.h"

#include "db/dbi/sql_cursor.h"
#include "db/odbc/capabilities.h"
#include "db/odbc/errors.h"
#include "db/odbc/options.h"
#include "db/odbc/parameters.h"
#include "db/odbc/procedures.h"
#include "db/odbc/settings.h"
#include "db/odbc/statement.h"
#include "support/os/scope.h"

namespace db {
namespace {

// Holds a quit message back: it is for the host's own loop, once the wait is over.
void pumpMessages(std::optional<WPARAM>& quitCode) {
    // One call pumps for about a second at most, so a steady stream of messages cannot keep the
    // caller from polling the driver or looking at its deadline.
    constexpr DWORD longestPump = 1000;
    const DWORD start = GetTickCount();
    MSG message;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32.
    while (GetTickCount() - start <= longestPump && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) quitCode = message.wParam;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Host code runs during the wait, and may cancel the statement.
template <class Call>
SQLRETURN odbcRunAsync(OdbcConnection& connection, Call call) {
    DbiTransaction& transaction = connection.transaction;
    const InnerCall inner{transaction};
    // The timeout counts in seconds. With 0 the deadline is already past, but the loop tests for 0
    // first and so waits without limit.
    const ULONGLONG deadline = GetTickCount64() + ULONGLONG{1000} * connection.asyncTimeout;
    std::optional<WPARAM> quitCode;
    // Set before the first call, so that odbcCancel, reached from a dispatched message, sees a
    // running wait and leaves the handles open.
    transaction.asyncState = DbiAsyncRunning;
    SQLRETURN code = call();
    // ODBC has an asynchronous function polled by calling it again with the same arguments until
    // it answers something other than SQL_STILL_EXECUTING.
    for (; code == SQL_STILL_EXECUTING; code = call()) {
        // Past the deadline the driver is asked to cancel, and asked again in the next round if
        // that fails. Once the cancel is accepted the loop only polls, because the handle stays
        // busy until the driver ends the call.
        if (!connection.asyncTimeout || GetTickCount64() <= deadline)
            pumpMessages(quitCode);
        else if (transaction.asyncState != DbiAsyncCancelled && succeeded(odbc.cancel(connection.statement.handle)))
            transaction.asyncState = DbiAsyncCancelled;
    }
    if (quitCode) PostQuitMessage(static_cast<int>(*quitCode));

    // Read before the state goes back to idle, which would lose the answer.
    const bool cancelled = transaction.asyncState == DbiAsyncCancelled;
    transaction.asyncState = DbiAsyncIdle;
    clearResult(transaction);  // of the requests that were refused meanwhile
    // After a cancel the last code is dropped, even a success: the statements are closed and the
    // caller gets a refusal instead.
    if (!cancelled) return code;
    closeStatements(connection);
    refuse(transaction, IDS_ODBC_CANCELLED);
}

template <class Call>
void runStep(OdbcConnection& connection, bool mayWait, Call call) {
    // Waiting takes both the caller's consent and a handle that accepted asynchronous mode. Either
    // way the call may run several times, so it must be repeatable and must not change what it
    // captures.
    check(connection, mayWait && connection.statement.asynchronous ? odbcRunAsync(connection, call) : untilDone(call));
}

// A null text counts as empty and is refused like one. The result is a copy without leading
// blanks, which the callers may extend or rewrite.
std::string requireText(DbiTransaction& transaction, const char* text) {
    const std::string_view sql = withoutLeadingBlanks(orEmpty(text));
    if (sql.empty()) refuse(transaction, IDS_ODBC_EMPTY_STATEMENT);
    if (!allowsProcedures(transaction) && isProcedureCall(sql)) refuse(transaction, IDS_ODBC_NO_PROCEDURES);
    return std::string{sql};
}

// In a cursor transaction, whatever is no SELECT works on the cursor's current row.
bool positionOnCursor(const OdbcConnection& connection, std::string& sql) {
    // The caller's text is changed in place, and the answer tells whether it was. With a cursor
    // named C1, "DELETE FROM t" becomes "DELETE FROM t WHERE CURRENT OF C1".
    if (!connection.isCursorTransaction || support::startsWithNoCase(sql, "select")) return false;
    const std::string_view name = orEmpty(connection.transaction.runtimeArg.text);
    // Without a cursor name the clause is still added, since a DELETE or UPDATE without it would
    // reach beyond the current row.
    sql.append(" WHERE CURRENT OF ").append(name.empty() ? "no_current_cursor" : name);
    return true;
}

void setCursorOption(OdbcConnection& connection, SQLUSMALLINT option, int32_t value) {
    // Zero means that nothing was chosen, and the driver keeps its own default.
    if (!value) return;
    const SQLRETURN code = odbc.setStmtOption(connection.statement.handle, option, value);
    if (code == SQL_SUCCESS) return;
    odbcSetError(connection, code, connection.statement.handle);
    // 01S02 says that the driver put a similar value in place of the one asked for, and 01000 is a
    // general warning. Both are passed on as a notice and then cleared, so that the statement goes
    // on; other states end it.
    if (connection.sqlState != "01S02" && connection.sqlState != "01000") throw OdbcFailure{};
    sendNotice(connection.transaction, connection.transaction.message);
    clearResult(connection.transaction);
}

// Has to run between allocating the handle and preparing or executing on it, since the cursor's
// name, type and concurrency must be known when it opens.
void setUpCursor(OdbcConnection& connection) {
    const SQLHSTMT handle = connection.statement.handle;
    if (const char* name = connection.transaction.runtimeArg.text; name && *name)
        check(connection, odbc.setCursorName(handle, sqlText(name), SQL_NTS));
    // Only an ODBC 1 driver that uses its own cursors takes the older scroll options call, and
    // only if it offers it. In the other cases the cursor is described by statement options.
    if (!connection.isOdbc1 || connection.cursorLibrary != SQL_CUR_USE_DRIVER) {
        setCursorOption(connection, SQL_CURSOR_TYPE, connection.cursorType);
        setCursorOption(connection, SQL_CONCURRENCY, connection.concurrency);
    } else if (offersScrollOptions(connection)) {
        const auto concurrency = static_cast<SQLUSMALLINT>(connection.concurrency);
        check(connection, odbc.setScrollOptions(handle, concurrency, connection.keysetSize, 1));
    }
}

// A name the host gave is kept. Otherwise the driver's own name is stored in runtimeArg, where
// positionOnCursor finds it for later updates and deletes.
void learnCursorName(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    if (!orEmpty(transaction.runtimeArg.text).empty()) return;
    // The driver takes the buffer size as a signed 16-bit number. A reported maximum of 0 gives
    // DBI_NAME_SIZE + 1 bytes, and one of 40000 gives 32767.
    std::string name(std::clamp<size_t>(maxCursorNameLength(connection), DBI_NAME_SIZE, INT16_MAX - 1) + 1, '\0');
    SQLSMALLINT length = 0;
    const auto size = static_cast<SQLSMALLINT>(name.size());
    if (succeeded(odbc.getCursorName(connection.statement.handle, sqlText(name), size, &length)))
        transaction.runtimeArg.text = newText(transaction.heap, name.c_str());
}

bool takeFromCache(OdbcConnection& connection, const std::string& sql, bool positioned) {
    // The current statement makes room before the lookup, so it is gone after a miss too, and
    // openStatement follows.
    vacateStatement(connection, positioned);
    DbiTransaction& owner = cacheOwner(connection);
    // The key is the text after positionOnCursor, so the same UPDATE on two differently named
    // cursors makes two entries.
    DbiSqlCacheEntry* entry = DBI_SQLCacheRequestSqlStatement(&owner, owner.sqlCache, sql.c_str());
    if (!entry) return false;
    const auto* cached = static_cast<CachedStatement*>(entry->statement);
    OdbcStatement& statement = connection.statement;
    statement.cacheEntry = entry;
    statement.handle = cached->handle;
    statement.asynchronous = cached->asynchronous;
    statement.fromCache = true;
    statement.isCursor = connection.isCursorTransaction && !positioned;
    return true;
}

void registerInCache(OdbcConnection& connection, const std::string& sql) {
    OdbcStatement& statement = connection.statement;
    DbiTransaction& owner = cacheOwner(connection);
    // The entry and its handle record belong to the cache's owner, which may be another
    // transaction than this one, so they come from the owner's heap.
    auto* cached = newCopy(owner.heap, CachedStatement{statement.handle, statement.asynchronous}, owner.pool);
    statement.cacheEntry = DBI_SQLCacheRegisterSQLStatement(&owner, sql.c_str(), cached);
}

SQLHSTMT openStatement(OdbcConnection& connection, bool positioned, bool asynchronous) {
    const SQLHSTMT handle = odbcAllocStmt(connection, positioned);
    OdbcStatement& statement = connection.statement;
    // Asynchronous mode is only a wish: if the driver refuses the option, the statement runs
    // synchronously and no error is raised.
    statement.asynchronous =
        asynchronous && succeeded(odbc.setStmtOption(handle, SQL_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON));
    statement.isCursor = connection.isCursorTransaction && !positioned;
    if (statement.isCursor) setUpCursor(connection);
    return handle;
}

// The cursor becomes current again at the end of the scope.
auto returningToCursor(OdbcConnection& connection) {
    // The flag is read when the scope ends, not when the guard is made, so the guard can be set up
    // before the statement is opened. The result must be kept in a variable, or it acts at once.
    return support::OnExit{[&connection] {
        if (connection.statement.positioned) odbcFreeStmt(connection);
    }};
}

// The driver is asked once for each kind of ending, and the answer is kept on the connection.
// SQL_CB_DELETE means that prepared statements are lost along with the cursors, which makes cached
// handles useless.
bool deletesCursors(OdbcConnection& connection, SQLUSMALLINT kind) {
    const bool commit = kind == SQL_COMMIT;
    return once(commit ? connection.commitDeletesCursors : connection.rollBackDeletesCursors, [&] {
        return shortInfo(connection, commit ? SQL_CURSOR_COMMIT_BEHAVIOR : SQL_CURSOR_ROLLBACK_BEHAVIOR) ==
               SQL_CB_DELETE;
    });
}

}  // namespace

void odbcPrepare(OdbcConnection& connection, const char* text, Preparation preparation) {
    connection.statement.parametersPending = false;
    std::string sql = requireText(connection.transaction, text);
    // A procedure call runs here instead of being prepared. The flag set afterwards makes the next
    // odbcExecute skip it, so that it does not run twice.
    if (beginsWithExecute(sql)) {
        odbcExecDirect(connection, text);
        connection.statement.alreadyRan = true;
        return;
    }

    const DbiSqlCache* cache = cacheOwner(connection).sqlCache;
    const bool usesCache = preparation != Preparation::Uncached && cache && cache->capacity != 0;
    // Must come before the lookup, because the added clause is part of the cache key.
    const bool positioned = positionOnCursor(connection, sql);
    if (usesCache && takeFromCache(connection, sql, positioned)) return;

    auto cursorReturns = returningToCursor(connection);
    const SQLHSTMT handle =
        openStatement(connection, positioned, connection.transaction.asyncRetrieve && connection.async);
    // With no cache to keep the statement, preparing would gain nothing, so it runs directly. The
    // guard stays armed here and makes the cursor current again on return.
    if (preparation == Preparation::CachedOrRunAtOnce && !usesCache) {
        if (connection.maxTextSize) odbc.setStmtOption(handle, SQL_MAX_LENGTH, connection.maxTextSize);
        return runStep(connection, true, [&] { return odbc.execDirect(handle, sqlText(sql), SQL_NTS); });
    }
    runStep(connection, true, [&] { return odbc.prepare(handle, sqlText(sql), SQL_NTS); });
    // A prepared positioned statement must stay current for odbcExecute, which has a guard of its
    // own. If preparing throws, this line is not reached and the cursor returns.
    cursorReturns.dismiss();
    // Registered only after a successful prepare, so a text that the driver rejected does not
    // enter the cache.
    if (usesCache) registerInCache(connection, sql);
}

void odbcExecute(OdbcConnection& connection, bool mayWait) {
    // Declared first so that the input parameters are released on each way out, the early return
    // and exceptions included.
    const support::OnExit release{[&] { releaseInputParms(connection); }};
    OdbcStatement& statement = connection.statement;
    // The flag is used up here, so a second execute does run the statement.
    if (std::exchange(statement.alreadyRan, false)) return;

    const auto cursorReturns = returningToCursor(connection);
    // Guards run in reverse order: on failure the cached statement is discarded while it is still
    // the current one, and only then does the cursor return.
    support::OnExit discard{[&] { discardIfCached(connection); }};
    statement.fromCache = statement.parametersPending = false;
    runStep(connection, mayWait, [handle = statement.handle] { return odbc.execute(handle); });
    discard.dismiss();
}

void odbcExecDirect(OdbcConnection& connection, const char* text) {
    std::string sql = requireText(connection.transaction, text);
    const bool isCall = beginsWithExecute(sql);
    const bool wasCursorTransaction = connection.isCursorTransaction;
    if (isCall) {
        // A procedure call opens no cursor and gets no WHERE CURRENT OF. The flag is cleared
        // before the statement is opened, as both positionOnCursor and openStatement read it.
        connection.isCursorTransaction = false;
        sql = odbcExecuteToCall(sql);
    }
    const auto cursorReturns = returningToCursor(connection);
    // positionOnCursor may extend the text, so it has to run before the text goes to the driver
    // below.
    const SQLHSTMT handle = openStatement(connection, positionOnCursor(connection, sql), false);
    check(connection, odbc.execDirect(handle, sqlText(sql), SQL_NTS));
    // In a cursor transaction a call has run in full here, and the odbcExecute that follows must
    // not repeat it.
    connection.statement.alreadyRan = isCall && wasCursorTransaction;
    if (connection.statement.isCursor) learnCursorName(connection);
}

// The text is only prepared, on a statement of its own, and not executed. With QXParseProcs off a
// procedure call passes once requireText accepts it.
void odbcParse(OdbcConnection& connection) {
    const SoleStatement statement{connection};
    std::string sql = requireText(connection.transaction, connection.transaction.argText.text);
    if (beginsWithExecute(sql)) {
        if (settingIsOff(connection, "QXParseProcs")) return;
        sql = odbcExecuteToCall(sql);
    }
    statement.require(odbc.prepare(statement, sqlText(sql), SQL_NTS));
}

// Covers the current statement and the one set aside during a positioned statement. Closing them
// during a wait would take the handle away from the loop in odbcRunAsync, which still polls it.
void odbcCancel(OdbcConnection& connection) {
    for (const SQLHSTMT handle : {connection.statement.handle, connection.savedStatement.handle})
        if (handle) odbc.cancel(handle);
    // A statement that is being waited for is released by the wait.
    if (connection.transaction.asyncState != DbiAsyncRunning) closeStatements(connection);
}

intptr_t odbcRowCount(OdbcConnection& connection) {
    if (!connection.statement.handle) return 0;
    SQLLEN rows = 0;
    const SQLRETURN code = odbc.rowCount(connection.statement.handle, &rows);
    // A driver answers -1 when it does not know the count. It is reported as 1, so that it is not
    // mistaken for a statement that touched no row.
    if (succeeded(code)) return rows == -1 ? 1 : rows;
    odbcSetError(connection, code, connection.statement.handle);
    // IM001 means that the driver lacks this function, which is no failure of the statement. Other
    // errors stay recorded in the transaction, and the answer is 0 as well.
    if (connection.sqlState == "IM001") clearResult(connection.transaction);
    return 0;
}

void odbcMoreResults(OdbcConnection& connection) {
    const SQLHSTMT handle = connection.statement.handle;
    // Having no statement counts as having no further results, not as an error.
    const SQLRETURN code = handle ? untilDone([&] { return odbc.moreResults(handle); }) : SQL_NO_DATA_FOUND;
    if (code == SQL_NO_DATA_FOUND)
        connection.transaction.resultCode = DbiResultNoMoreResultSets;
    else
        check(connection, code);
}

void odbcStartTran(OdbcConnection& connection) {
    if (!connection.transactionCapable) return;
    connection.transactionOpen = true;
    // A connection that does not commit by itself is already in manual mode and needs no switch.
    if (connection.autoCommits)
        checkConnection(connection, odbc.setConnectOption(connection.handle, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
}

void odbcTransact(OdbcConnection& connection, SQLUSMALLINT kind) {
    // Without an open transaction on an autocommitting connection there is nothing to end. A
    // connection in manual mode goes on even if odbcStartTran was not called, because its driver
    // opens transactions implicitly.
    if (!connection.transactionCapable || (!connection.transactionOpen && connection.autoCommits))
        return closeStatements(connection);

    checkConnection(connection, odbc.transact(connection.environment, connection.handle, kind));
    // Cleared only after success: if the call above throws, the transaction still counts as open.
    connection.transactionOpen = false;
    closeStatements(connection);
    DbiTransaction& owner = cacheOwner(connection);
    if (owner.sqlCache && shlist_get_count(owner.sqlCache->entries) != 0 && deletesCursors(connection, kind))
        DBI_SQLCacheFlushEntries(&owner, owner.sqlCache);
    // Comes last, since in ODBC switching autocommit on commits whatever is still open, which
    // would defeat a rollback.
    if (connection.autoCommits)
        checkConnection(connection, odbc.setConnectOption(connection.handle, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_ON));
}

}  // namespace db
