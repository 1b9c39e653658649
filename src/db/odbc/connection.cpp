#include "db/odbc/connection.h"

#include "db/dbi/sql_cursor.h"
#include "db/odbc/errors.h"

namespace db {
namespace {

template <class Number>
Number numberInfo(const OdbcConnection& connection, SQLUSMALLINT type) {
    uint64_t value = 0;  // with room for a driver that mistakes the width
    const SQLRETURN code = odbc.getInfo(connection.handle, type, &value, sizeof(Number), nullptr);
    return succeeded(code) ? static_cast<Number>(value) : 0;
}

}  // namespace

OdbcConnection& requireConnection(DbiTransaction& transaction) {
    if (!transaction.interfaceRecord) refuse(transaction, IDS_ODBC_NOT_CONNECTED);
    return *connectionOf(transaction);
}

uint16_t shortInfo(const OdbcConnection& connection, SQLUSMALLINT type) {
    return numberInfo<uint16_t>(connection, type);
}

uint32_t longInfo(const OdbcConnection& connection, SQLUSMALLINT type) {
    return numberInfo<uint32_t>(connection, type);
}

SQLRETURN readTextInfo(const OdbcConnection& connection, SQLUSMALLINT type, std::string& text) {
    char buffer[300] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN code = odbc.getInfo(connection.handle, type, buffer, sizeof buffer - 1, &length);
    text = succeeded(code) ? buffer : "";
    return code;
}

std::string textInfo(const OdbcConnection& connection, SQLUSMALLINT type) {
    std::string text;
    readTextInfo(connection, type, text);
    return text;
}

std::string requiredInfo(OdbcConnection& connection, SQLUSMALLINT type) {
    std::string text;
    checkConnection(connection, readTextInfo(connection, type, text));
    return text;
}

bool driverHas(const OdbcConnection& connection, SQLUSMALLINT function) {
    SQLUSMALLINT exists = 0;
    return succeeded(odbc.getFunctions(connection.handle, function, &exists)) && exists;
}

std::string shownName(const OdbcConnection& connection, std::string_view name) {
    return connection.identifierCase == SQL_IC_MIXED ? lowerSqlName(name) : std::string{name};
}

}  // namespace db
