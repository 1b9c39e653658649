#include "db/dbi/sql_cursor.h"
#include "db/odbc/attributes.h"

namespace db {

std::string catalogOwnerText(const OdbcConnection* connection) {
    if (!connection || connection->maxOwnerLength == 0) return {};
    if (!connection->catalogOwner.empty()) return connection->catalogOwner;
    return std::string{orEmpty(connection->transaction.userId)};
}

std::string catalogTableName(const OdbcConnection* connection, std::string_view table) {
    const std::string owner = catalogOwnerText(connection);
    if (owner.empty()) return std::string{table};
    const char quote = connection->quoteChar;
    const std::string qualifier = quote ? quote + withQuotesDoubled(owner, quote) + quote : owner;
    return qualifier + "." + std::string{table};
}

std::string sqlString(std::string_view text) { return "'" + withQuotesDoubled(text) + "'"; }

std::string inNameCase(const OdbcConnection* connection, std::string_view sql, bool lowersToo) {
    const uint16_t nameCase = connection ? connection->identifierCase : 0;
    if (nameCase == SQL_IC_UPPER) return upperSqlName(sql);
    if (nameCase == SQL_IC_LOWER && lowersToo) return lowerSqlName(sql);
    return std::string{sql};
}

const char* odbcCatalogOwner(OdbcConnection& connection) {
    if (connection.maxOwnerLength == 0) return nullptr;
    return connection.catalogOwner.empty() ? connection.transaction.userId : connection.catalogOwner.c_str();
}

bool odbcCatalogNameCase(OdbcConnection& connection) {
    return connection.identifierCase != SQL_IC_LOWER && connection.identifierCase != SQL_IC_MIXED;
}

}  // namespace db
