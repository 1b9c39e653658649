// What the interface knows about one transaction's connection, and the simple questions that it asks the driver.
#pragma once

#include "db/dbi/transaction.h"
#include "db/odbc/driver.h"
#include "db/odbc/rowset.h"
#include "db/odbc/types.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace db {

// A described column and the field of the rowset that its values come from.
struct BoundColumn {
    DbiColumnDesc* column;
    Rowset::Field field;
};

struct OdbcStatement {
    SQLHSTMT handle = nullptr;
    DbiSqlCacheEntry* cacheEntry = nullptr;
    ShList* parameters = nullptr;  // binding records; those of a cached statement stay with its entry
    std::unique_ptr<Rowset> rowset;
    std::vector<BoundColumn> columns;
    const ShList* boundList = nullptr;  // the describe list that `columns` point into
    bool asynchronous = false;
    bool fromCache = false;
    bool parametersPending = false;
    bool alreadyRan = false;  // a procedure call, which runs when it is prepared
    bool isCursor = false;    // the SELECT of a cursor transaction
    bool positioned = false;  // works on the current row of that SELECT
};

// What a cursor transaction takes over from its parent.
struct OdbcSharedState {
    SQLHDBC handle = nullptr;
    std::shared_ptr<const std::vector<OdbcTypeInfo>> types = std::make_shared<std::vector<OdbcTypeInfo>>();
    std::string connectString;  // once connected, as the driver completed it
    std::string dateFormat, timeFormat, dateTimeFormat, numericFormat;
    bool isOdbc1 = false;  // the driver or the driver manager
    bool autoCommits = false;
    bool trimsCharacters = false;
    bool describesTypeNames = false;
    bool describesQualifiedNames = false;
    bool bindsStatically = true;
    bool hasIdentityTemplate = false;
    bool hasCatalogIdentityTemplate = false;
    char outerJoinStyle = 0;
    int32_t cursorLibrary = SQL_CUR_USE_DRIVER;
    int32_t keysetSize = 0, cursorType = 0, concurrency = 0;
    uint32_t scrollConcurrency = 0, scrollOptions = 0;
    int32_t maxBlobSize = 0, maxTextSize = 0;

    // Worked out on first use.
    std::optional<int32_t> block, insertBlock, maxCursorNameLength;
    std::optional<std::string> identitySyntax, catalogIdentitySyntax;
    std::optional<bool> bindsSelect, bindsUpdate, bindsArguments, hasExtendedFetch;
    std::optional<bool> commitDeletesCursors, rollBackDeletesCursors, blobsNeedConnection, cursorsNeedConnection;
    std::optional<bool> delimitsIdentifiers, usesProcedureOwner;
    std::optional<bool> namesTimestamp, quotesTimestamp, delimitsTimestamp;
};

struct OdbcConnection : OdbcSharedState {
    explicit OdbcConnection(DbiTransaction& owner) : transaction{owner} {}

    DbiTransaction& transaction;
    SQLHENV environment = nullptr;
    bool usesSharedEnvironment = false;
    bool ownsHandle = false;
    bool isCursorTransaction = false;
    bool transactionCapable = false;
    bool transactionOpen = false;

    OdbcStatement statement;
    OdbcStatement savedStatement;  // the cursor, while a positioned statement is current
    ShList* inputParms = nullptr;  // the caller's list, kept until the statement has run

    // These three name the sections of the settings file.
    std::string dataSourceName, dbmsDriverSection, dbmsName;
    std::string catalogOwner, systemOwner, tableListType, tableTerm, nonStandardChars;
    std::array<std::string, 4> tableCriteria;  // name, owner, qualifier, type
    std::optional<std::string> timestampPrefix;
    int32_t maxQualifierLength = 0, maxOwnerLength = 0, maxTableNameLength = 0;
    int32_t asyncTimeout = 0, loginTimeout = 0;  // seconds
    int32_t packetSize = 0, blobSegmentSize = 4096;
    uint16_t sqlConformance = 0, identifierCase = 0;
    int16_t syntaxQualifiers = 0;
    char quoteChar = 0, escapeChar = 0;
    bool async = false;
    bool wantsDelimiting = false;
    bool terseMessages = false;
    bool qualifierIsOwner = false;
    bool trimsCatalogTexts = false;
    bool listsDottedTables = false;
    bool hasDefaultTemplate = false;

    std::string sqlState;  // of the last error

    // The record points into these.
    char dbmsInfo[300] = {};
    char literal[257] = {};
};

inline OdbcConnection* connectionOf(const DbiTransaction& transaction) {
    return static_cast<OdbcConnection*>(transaction.interfaceRecord);
}

// Refuses the operation when the record has no connection.
OdbcConnection& requireConnection(DbiTransaction& transaction);

template <class Answer, class Question>
const Answer& once(std::optional<Answer>& answer, Question question) {
    if (!answer) answer = question();
    return *answer;
}

// SQLGetInfo. A failure gives 0 or the empty text, unless the answer is required.
uint16_t shortInfo(const OdbcConnection& connection, SQLUSMALLINT type);
uint32_t longInfo(const OdbcConnection& connection, SQLUSMALLINT type);
SQLRETURN readTextInfo(const OdbcConnection& connection, SQLUSMALLINT type, std::string& text);
std::string textInfo(const OdbcConnection& connection, SQLUSMALLINT type);
std::string requiredInfo(OdbcConnection& connection, SQLUSMALLINT type);

bool driverHas(const OdbcConnection& connection, SQLUSMALLINT function);

// Names of a DBMS that ignores their case are handed out in lower case.
std::string shownName(const OdbcConnection& connection, std::string_view name);

inline char* newText(const DbiTransaction& transaction, std::string_view text) {
    return newText(transaction.heap, text, transaction.pool);
}

inline ShList* newList(const DbiTransaction& transaction) { return shlist_new(transaction.heap, transaction.pool); }

}  // namespace db
