#include "db/odbc/capabilities.h"

#include "db/dbi/sql_cursor.h"
#include "db/odbc/errors.h"
#include "db/odbc/options.h"
#include "db/odbc/settings.h"
#include "db/odbc/statement.h"
#include "db/odbc/templates.h"

namespace db {
namespace {

char* replacedText(const DbiTransaction& transaction, char* old, const char* text) {
    freeBlocks(transaction.heap, old);
    return newTextOrNull(transaction.heap, text);
}

bool reportsOdbc1(const OdbcConnection& connection, SQLUSMALLINT type) {
    const std::string version = textInfo(connection, type);
    return version.empty() || version.starts_with("01");
}

void readVersions(OdbcConnection& connection) {
    const bool oldManager = reportsOdbc1(connection, SQL_ODBC_VER);
    if (oldManager) connection.cursorLibrary = SQL_CUR_USE_DRIVER;
    connection.isOdbc1 = oldManager || reportsOdbc1(connection, SQL_DRIVER_ODBC_VER);
}

void readNames(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    connection.dataSourceName = requiredInfo(connection, SQL_DATA_SOURCE_NAME);
    transaction.dataSourceName =
        replacedText(transaction, transaction.dataSourceName, connection.dataSourceName.c_str());

    connection.dbmsName = requiredInfo(connection, SQL_DBMS_NAME);
    copyText(connection.dbmsInfo, connection.dbmsName);
    const std::string driver = requiredInfo(connection, SQL_DRIVER_NAME);
    connection.dbmsDriverSection =
        connection.dbmsName + (connection.dbmsName.empty() ? "" : " ") + driver.substr(0, driver.find('.'));

    std::string database, server;
    const bool hasDatabase = succeeded(readTextInfo(connection, SQL_DATABASE_NAME, database));
    const bool hasServer = succeeded(readTextInfo(connection, SQL_SERVER_NAME, server));
    if (server == database) server.clear();
    transaction.database = replacedText(transaction, transaction.database, hasDatabase ? database.c_str() : nullptr);
    transaction.serverName = replacedText(transaction, transaction.serverName, hasServer ? server.c_str() : nullptr);
}

void readNamingRules(OdbcConnection& connection) {
    connection.qualifierIsOwner = settingIsOn(connection, "QXQualifierIsOwner");
    if (connection.qualifierIsOwner) connection.maxQualifierLength = shortInfo(connection, SQL_MAX_QUALIFIER_NAME_LEN);
    if (!settingIsOff(connection, "QXTableOwner"))
        connection.maxOwnerLength = shortInfo(connection, SQL_MAX_OWNER_NAME_LEN);
    connection.maxTableNameLength = shortInfo(connection, SQL_MAX_TABLE_NAME_LEN);
    connection.listsDottedTables = odbcGetSettingInt(connection, "QXTableDot") != 0;

    connection.identifierCase = odbcGetSettingInt(connection, "IdentifierCase");
    if (!connection.identifierCase)
        connection.identifierCase =
            shortInfo(connection, connection.isOdbc1 ? SQL_IDENTIFIER_CASE : SQL_QUOTED_IDENTIFIER_CASE);
    if (!settingIsOff(connection, "QXEscapeChar"))
        connection.escapeChar = textInfo(connection, SQL_SEARCH_PATTERN_ESCAPE)[0];

    constexpr size_t mostCharacters = 128;
    connection.nonStandardChars = odbcGetSetting(connection, "QXNonStdChars", mostCharacters);
    if (connection.nonStandardChars.empty() && !connection.isOdbc1)
        connection.nonStandardChars = textInfo(connection, SQL_SPECIAL_CHARACTERS).substr(0, mostCharacters);
}

bool isAutoCommitOn(const OdbcConnection& connection) {
    SQLULEN value = SQL_AUTOCOMMIT_OFF;
    return succeeded(odbc.getConnectOption(connection.handle, SQL_AUTOCOMMIT, &value)) && value != SQL_AUTOCOMMIT_OFF;
}

void startAutoCommit(OdbcConnection& connection) {
    connection.transactionCapable = shortInfo(connection, SQL_TXN_CAPABLE) != SQL_TC_NONE;
    if (!connection.transactionCapable) return;
    if (!shortInfo(connection, SQL_ODBC_API_CONFORMANCE) && !driverHas(connection, SQL_API_SQLSETCONNECTOPTION)) return;
    if (!isAutoCommitOn(connection)) odbc.setConnectOption(connection.handle, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_ON);
    connection.autoCommits = isAutoCommitOn(connection);
}

void readTuning(OdbcConnection& connection) {
    if (connection.catalogOwner.empty()) connection.catalogOwner = odbcGetSetting(connection, "QXCatalogOwner");
    connection.systemOwner = odbcGetSetting(connection, "QXSystemOwner");
    connection.tableListType = odbcGetSetting(connection, "TableListType");
    connection.describesQualifiedNames = settingIsOn(connection, "QXQualifiersOnDesc");
    connection.trimsCharacters = settingIsOn(connection, "QXTrimCharColumns");
    connection.trimsCatalogTexts = settingIsOn(connection, "QXTrimCatCharColumns");
    if (const uint16_t size = odbcGetSettingInt(connection, "BlobSegmentSize")) connection.blobSegmentSize = size;
    connection.maxBlobSize = leadingNumber(odbcGetSetting(connection, "QXMaxBlobSize"));
    connection.maxTextSize = leadingNumber(odbcGetSetting(connection, "QXMaxTextSize"));
    connection.syntaxQualifiers = static_cast<int16_t>(odbcGetSettingInt(connection, "SQLSyntaxQualifiers"));
    connection.hasIdentityTemplate = hasTemplate(connection, "GetIdentity");
    connection.hasCatalogIdentityTemplate = hasTemplate(connection, "GetCatalogIdentity");
    connection.hasDefaultTemplate = hasTemplate(connection, "SelectDefault");
}

int32_t timestampPrecision(OdbcConnection& connection) {
    int32_t precision = 0;
    quietly(connection, [&] {
        const SideStatement statement{connection};
        check(connection, odbc.getTypeInfo(statement, SQL_TIMESTAMP), statement);
        Rowset rows{connection, statement};
        const Rowset::Field field = rows.bindLong(3);
        while (rows.nextDespiteWarnings()) precision = std::max(precision, field.number());
    });
    return precision;
}

// A timestamp of 19 characters ends with its seconds.
void fitFraction(std::string& format, int32_t precision) {
    constexpr std::string_view fraction = ".ffffff";
    constexpr int32_t fullPrecision = 26;
    const size_t start = format.find(fraction);
    if (precision < 1 || precision >= fullPrecision || start == std::string::npos) return;
    const size_t end = start + fraction.size();
    const auto surplus = static_cast<size_t>(fullPrecision - precision);
    if (surplus <= end) format.erase(end - surplus, surplus);
}

void readDateTimeFormats(OdbcConnection& connection) {
    const std::string named = odbcGetSetting(connection, "QXDateTime", 32);
    const bool asksPrecision = named.empty() && connection.dateTimeFormat.empty();
    const auto read = [&](std::string& format, const char* key, std::string_view standard) {
        if (format.empty()) format = odbcProfileString(named.empty() ? "DEFAULT_DATETIME" : named, key);
        if (format.empty()) format = standard;
    };
    read(connection.dateFormat, "QXDateFmt", R"('{d '\'yyyy-mm-dd\'' }')");
    read(connection.timeFormat, "QXTimeFmt", R"('{t '\'hh:mm:ss\''}')");
    read(connection.dateTimeFormat, "QXDateTimeFmt", R"('{ts '\'yyyy-mm-dd hh:mm:ss.ffffff\''}')");
    if (asksPrecision) fitFraction(connection.dateTimeFormat, timestampPrecision(connection));
}

void readAccessRights(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    if (settingIsOn(connection, "QXNoCatalog")) transaction.catalogFlags |= DbiCatalogNoExtendedAttributes;
    if (textInfo(connection, SQL_DATA_SOURCE_READ_ONLY) == "Y") transaction.catalogFlags |= DbiCatalogReadOnly;
    if (transaction.catalogFlags & DbiCatalogReadOnly || !settingIsOn(connection, "QXReadOnly")) return;
    transaction.catalogFlags |= DbiCatalogReadOnly;
    if (transaction.callerOptions && !(transaction.callerOptions & callerWantsReadOnly))
        odbc.setConnectOption(connection.handle, SQL_ACCESS_MODE, SQL_MODE_READ_ONLY);
}

bool acceptsAsynchronous(OdbcConnection& connection) {
    bool accepted = false;
    quietly(connection, [&] {
        const SideStatement statement{connection};
        accepted = odbc.setStmtOption(statement, SQL_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON) == SQL_SUCCESS;
    });
    return accepted;
}

bool needsOwnConnection(const OdbcConnection& connection, const char* key) {
    if (settingIsOn(connection, key)) return true;
    return !settingIsOff(connection, key) && shortInfo(connection, SQL_CURSOR_COMMIT_BEHAVIOR) != SQL_CB_PRESERVE;
}

}  // namespace

void odbcReadDbmsSettings(OdbcConnection& connection) {
    readVersions(connection);
    readNames(connection);
    readNamingRules(connection);
    connection.sqlConformance = shortInfo(connection, SQL_ODBC_SQL_CONFORMANCE);
    startAutoCommit(connection);
    connection.scrollConcurrency = longInfo(connection, SQL_SCROLL_CONCURRENCY);
    connection.scrollOptions = longInfo(connection, SQL_SCROLL_OPTIONS);
    settleDelimiting(connection, true);
    readTuning(connection);
    readDateTimeFormats(connection);
    readAccessRights(connection);
    connection.async = connection.async && acceptsAsynchronous(connection);
}

void settleDelimiting(OdbcConnection& connection, bool atLogIn) {
    if (!connection.delimitsIdentifiers) connection.wantsDelimiting = settingIsOn(connection, "DelimitIdentifier");
    if (!connection.wantsDelimiting) {
        connection.quoteChar = 0;
    } else if (!connection.quoteChar) {
        std::string quote = odbcGetSetting(connection, "IdentifierQuoteChar");
        if (quote.empty())
            quote = atLogIn ? requiredInfo(connection, SQL_IDENTIFIER_QUOTE_CHAR)
                            : textInfo(connection, SQL_IDENTIFIER_QUOTE_CHAR);
        if (quote[0] != ' ') connection.quoteChar = quote[0];
    }
    connection.delimitsIdentifiers = connection.quoteChar != 0;
    connection.transaction.connectFlags &= ~DbiConnectNoQuotes;
    if (!connection.quoteChar) connection.transaction.connectFlags |= DbiConnectNoQuotes;
}

bool cursorsNeedOwnConnection(OdbcConnection& connection) {
    return once(connection.cursorsNeedConnection, [&] { return needsOwnConnection(connection, "QXZTDynamic"); });
}

bool blobsNeedOwnConnection(OdbcConnection& connection) {
    return once(connection.blobsNeedConnection, [&] { return needsOwnConnection(connection, "QXBlobDynamic"); });
}

int32_t blockSetting(OdbcConnection& connection) {
    return once(connection.block, [&] { return odbcGetSettingInt(connection, "Block"); });
}

int32_t maxCursorNameLength(OdbcConnection& connection) {
    return once(connection.maxCursorNameLength, [&] { return shortInfo(connection, SQL_MAX_CURSOR_NAME_LEN); });
}

void odbcUserName(DbiTransaction& transaction) {
    if (!orEmpty(transaction.userId).empty()) return;
    const OdbcConnection& connection = requireConnection(transaction);
    std::string name;
    if (!succeeded(readTextInfo(connection, SQL_USER_NAME, name))) return;
    name = shownName(connection, name.empty() ? "public" : name.substr(0, DBI_NAME_SIZE - 1));
    transaction.userId = replacedText(transaction, transaction.userId, name.c_str());
}

}  // namespace db
