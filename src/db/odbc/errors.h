// How a driver's return code, or a refusal of the interface's own, becomes the record's result.
#pragma once

#include "db/odbc/connection.h"
#include "resources/odbc_ids.h"
#include "support/os/module.h"

#include <cstdio>

namespace db {

// Ends an operation whose result is already in the record; the entry routine catches it.
struct OdbcFailure {};

// False when the work ended that way.
template <class Work>
bool attempt(Work work) {
    try {
        work();
        return true;
    } catch (const OdbcFailure&) {
        return false;
    }
}

// For work whose failure is not reported.
template <class Work>
void quietly(OdbcConnection& connection, Work work) {
    const KeptResult result{connection.transaction};
    attempt(work);
}

// Stores the first diagnostic of the statement, or of the connection when that is null. A warning is stored as an
// error.
void odbcSetError(OdbcConnection& connection, SQLRETURN code, SQLHSTMT statement);
void clearResult(DbiTransaction& transaction);

// Each ends the operation unless the call succeeded.
void check(OdbcConnection& connection, SQLRETURN code, SQLHSTMT statement);
inline void check(OdbcConnection& connection, SQLRETURN code) { check(connection, code, connection.statement.handle); }
inline void checkConnection(OdbcConnection& connection, SQLRETURN code) { check(connection, code, nullptr); }

[[noreturn]] void refuseWith(DbiTransaction& transaction, std::string_view message);

template <class... Arguments>
[[noreturn]] void refuse(DbiTransaction& transaction, UINT id, Arguments... arguments) {
    char message[DBI_MESSAGE_SIZE];
    std::snprintf(message, sizeof message, support::loadString(id).c_str(), arguments...);
    refuseWith(transaction, message);
}

}  // namespace db
