// Statement handles: the connection's current one, which may belong to the statement cache, and ones beside it.
#pragma once

#include "db/odbc/connection.h"

namespace db {

// What a cache entry keeps as its statement.
struct CachedStatement {
    SQLHSTMT handle;
    bool asynchronous;
};

// A cursor transaction uses the cache of its parent.
inline DbiTransaction& cacheOwner(const OdbcConnection& connection) {
    return connection.transaction.parent ? *connection.transaction.parent : connection.transaction;
}

// Makes room for a new current statement. A positioned one sets the cursor aside until it is freed.
void vacateStatement(OdbcConnection& connection, bool positioned);
// The same, and gives it a handle.
SQLHSTMT odbcAllocStmt(OdbcConnection& connection, bool positioned = false);
// Drops the current statement, or hands it back to the cache.
void odbcFreeStmt(OdbcConnection& connection);
// The same, and the cursor behind it too.
void closeStatements(OdbcConnection& connection);
// Drops a current statement that is cached, so that a broken one is not used again.
void discardIfCached(OdbcConnection& connection);
void odbcDiscardCacheEntry(DbiTransaction& transaction);
void unbindColumns(OdbcStatement& statement);

// A statement that leaves the current one alone.
class SideStatement {
public:
    explicit SideStatement(OdbcConnection& connection);
    ~SideStatement() { odbc.freeStmt(handle_, SQL_DROP); }
    SideStatement(const SideStatement&) = delete;
    SideStatement& operator=(const SideStatement&) = delete;

    operator SQLHSTMT() const { return handle_; }
    void run(const std::string& sql) const;
    void require(SQLRETURN code) const;

private:
    OdbcConnection& connection_;
    SQLHSTMT handle_ = nullptr;
};

// A statement for the length of one operation, which ends the current one: many drivers allow only one open result.
class SoleStatement : public SideStatement {
public:
    explicit SoleStatement(OdbcConnection& connection) : SideStatement{(odbcFreeStmt(connection), connection)} {}
};

}  // namespace db
