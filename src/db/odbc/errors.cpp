/*
 * Writes outcomes into the transaction's record and ends failed operations. A return code either
 * gets a message of the interface's own or, for real errors and warnings, the driver's diagnostic.
 * The checking and refusing functions store the result first and then throw OdbcFailure, which
 * carries nothing itself.
 */
#include "db/odbc/errors.h"

namespace db {
namespace {

void setOwnError(DbiTransaction& transaction, int32_t code, UINT id) {
    setResult(transaction, code, support::loadString(id));
}

void setDriverError(OdbcConnection& connection, SQLHSTMT statement) {
    char state[SQL_SQLSTATE_SIZE + 1] = {};
    char text[514] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    odbc.error(connection.environment, connection.handle, statement, sqlText(state), &native, sqlText(text),
               sizeof text - 1, &length);
    // The length is limited in case the driver fills all five characters without a closing zero.
    connection.sqlState.assign(state, strnlen(state, SQL_SQLSTATE_SIZE));
    if (!text[0]) return setOwnError(connection.transaction, DbiResultRefused, IDS_ODBC_NO_DRIVER_TEXT);

    // The lowest numbers mean success and the end of the data to every caller.
    const bool reserved = native >= DbiResultSuccess && native <= DbiResultNoMoreResultSets;
    // For example "SQLSTATE = 42000" and a line break before the driver's text, unless the
    // connection wants short messages.
    const std::string prefix = connection.terseMessages ? "" : "SQLSTATE = " + connection.sqlState + "\r\n";
    setResult(connection.transaction, reserved ? SQLINTEGER{DbiResultRefused} : native, prefix + text);
}

}  // namespace

void odbcSetError(OdbcConnection& connection, SQLRETURN code, SQLHSTMT statement) {
    DbiTransaction& transaction = connection.transaction;
    // Cleared first, so that a case without a driver diagnostic does not leave the state of an
    // earlier error behind.
    connection.sqlState.clear();
    switch (code) {
    case SQL_SUCCESS: return clearResult(transaction);
    case SQL_INVALID_HANDLE: return setOwnError(transaction, DbiResultRefused, IDS_ODBC_INVALID_HANDLE);
    case SQL_NO_DATA_FOUND: return setOwnError(transaction, code, IDS_ODBC_NO_DATA);
    case SQL_NEED_DATA: return setOwnError(transaction, code, IDS_ODBC_NEED_DATA);
    default: return setDriverError(connection, statement);
    }
}

void clearResult(DbiTransaction& transaction) {
    transaction.resultCode = DbiResultSuccess;
    transaction.message[0] = '\0';
}

void check(OdbcConnection& connection, SQLRETURN code, SQLHSTMT statement) {
    // A success leaves the record as it is; it does not clear an earlier result.
    if (succeeded(code)) return;
    odbcSetError(connection, code, statement);
    throw OdbcFailure{};
}

void refuseWith(DbiTransaction& transaction, std::string_view message) {
    // Must precede the throw, since the handler in dispatch only catches and adds nothing.
    setResult(transaction, DbiResultRefused, message);
    throw OdbcFailure{};
}

}  // namespace db
