/*
 * Keeps up to two statements for a connection, the current one and a cursor set aside behind a
 * positioned one, and decides how each ends. odbcFreeStmt takes the current statement out and
 * moves the saved one up in its place. A handle without a cache entry is dropped, while a cached
 * one is closed and handed back as long as the cache exists. Columns are unbound before their
 * handle is closed or dropped.
 */
#include "db/odbc/statement.h"

#include "db/odbc/errors.h"

namespace db {
namespace {

void forget(OdbcStatement& statement, const DbiSqlCacheEntry* entry) {
    if (statement.cacheEntry != entry) return;
    unbindColumns(statement);
    statement = {};
}

}  // namespace

void vacateStatement(OdbcConnection& connection, bool positioned) {
    if (connection.statement.positioned) odbcFreeStmt(connection);
    // A positioned statement freed above has brought its cursor back here, and the cursor is set
    // aside again for the next one.
    if (positioned && connection.statement.isCursor)
        connection.savedStatement = std::exchange(connection.statement, {});
    else
        odbcFreeStmt(connection);
    connection.statement.positioned = positioned;
}

SQLHSTMT odbcAllocStmt(OdbcConnection& connection, bool positioned) {
    vacateStatement(connection, positioned);
    SQLHSTMT handle = nullptr;
    checkConnection(connection, odbc.allocStmt(connection.handle, &handle));
    return connection.statement.handle = handle;
}

void odbcFreeStmt(OdbcConnection& connection) {
    // The saved statement moves up even when the current one has no handle.
    OdbcStatement statement = std::exchange(connection.statement, std::exchange(connection.savedStatement, {}));
    if (!statement.handle) return;
    unbindColumns(statement);
    DbiTransaction& owner = cacheOwner(connection);
    if (!statement.cacheEntry) {
        odbc.freeStmt(statement.handle, SQL_DROP);
        DBI_ReleaseInputParms(&connection.transaction, &statement.parameters);
    } else if (owner.sqlCache) {
        // SQL_CLOSE ends the open result but keeps the handle for the next use of the entry.
        odbc.freeStmt(statement.handle, SQL_CLOSE);
        DBI_SQLCacheMakeSQLStatementAvailable(&owner, statement.cacheEntry, owner.sqlCache);
    } else {
        DBI_SQLCacheDiscardEntry(&owner, statement.cacheEntry, 1);
    }
}

void closeStatements(OdbcConnection& connection) {
    if (connection.savedStatement.handle) odbcFreeStmt(connection);
    odbcFreeStmt(connection);
}

void discardIfCached(OdbcConnection& connection) {
    DbiSqlCacheEntry* entry = connection.statement.cacheEntry;
    if (!entry) return;
    // Forgetting comes first, so that odbcFreeStmt finds no handle to give back to the cache and
    // only brings the saved statement up.
    forget(connection.statement, entry);
    odbcFreeStmt(connection);
    DBI_SQLCacheDiscardEntry(&cacheOwner(connection), entry, 1);
}

void odbcDiscardCacheEntry(DbiTransaction& transaction) {
    auto* entry = transaction.argPointer.as<DbiSqlCacheEntry>();
    if (!entry || (transaction.parent ? *transaction.parent : transaction).argNumber.number != 0) return;
    if (OdbcConnection* connection = connectionOf(transaction)) {
        // Both places let go of the entry before its handle is dropped, or a later odbcFreeStmt
        // would use a dead handle.
        forget(connection->statement, entry);
        forget(connection->savedStatement, entry);
    }
    if (const auto* cached = static_cast<CachedStatement*>(entry->statement)) odbc.freeStmt(cached->handle, SQL_DROP);
    ShList* parameters = entry->interfaceList;
    DBI_ReleaseInputParms(&transaction, &parameters);
    freeBlocks(transaction.heap, entry->statement);
    entry->interfaceList = nullptr;
    entry->statement = nullptr;
}

void unbindColumns(OdbcStatement& statement) {
    statement.columns.clear();
    statement.rowset.reset();
}

SideStatement::SideStatement(OdbcConnection& connection) : connection_{connection} {
    checkConnection(connection, odbc.allocStmt(connection.handle, &handle_));
}

void SideStatement::run(const std::string& sql) const { require(odbc.execDirect(handle_, sqlText(sql), SQL_NTS)); }

void SideStatement::require(SQLRETURN code) const { check(connection_, code, handle_); }

}  // namespace db
