// The DBX calls: a transaction of this layer behind a handle in the manner of ODBC.
#include "db/dbi/sql_cursor.h"
#include "db/dbi/transaction.h"
#include "resources/dbi_ids.h"
#include "support/os/module.h"

#include <zentable/dbx.h>

using namespace db;

namespace {

struct IsolationLevel {
    uint32_t option;
    const char* lock;
};

constexpr IsolationLevel isolationLevels[] = {
    {DbxReadUncommitted, "RU"}, {DbxReadCommitted, "RC"}, {DbxRepeatableRead, "RR"},
    {DbxSerializable, "TS"},    {DbxVersioning, "TV"},
};

const char* lockFor(uint32_t option) {
    for (const IsolationLevel& level : isolationLevels)
        if (level.option == option) return level.lock;
    return nullptr;
}

uint32_t optionFor(std::string_view lock) {
    for (const IsolationLevel& level : isolationLevels)
        if (sameSqlName(level.lock, lock)) return level.option;
    return 0;
}

int16_t refuse(DbxConnection& connection, UINT message) {
    connection.errorCode = DbiResultRefused;
    copyText(connection.message, support::loadString(message));
    return DbxError;
}

// Makes the outcome of the transaction's last operation the handle's.
int16_t takeOutcome(DbxConnection& connection, const DbiTransaction& transaction) {
    connection.errorCode = 0;
    if (!failed(transaction)) return DbxSuccess;
    connection.errorCode = transaction.resultCode;
    copyText(connection.message, {transaction.message, strnlen(transaction.message, DBI_MESSAGE_SIZE)});
    return DbxError;
}

int16_t startTransaction(DbxConnection& connection) {
    DBI_StartTran(connection.transaction);
    return takeOutcome(connection, *connection.transaction);
}

// A DBPARM may hold a quoted connect string, which has ';' of its own.
void skipToItemEnd(SqlCursor& cursor, bool isDbParm) {
    while (!cursor.atEnd() && cursor.current() != ';') {
        if (isDbParm && cursor.current() == '\'')
            cursor.skipQuoted();
        else
            cursor.advance();
    }
}

std::string DBX_GetKeyword(std::string_view keyword, std::string_view text) {
    SqlCursor cursor{text};
    do {
        cursor.skipBlanks();
        const bool isDbParm = cursor.at("DBPARM");
        if (!cursor.at(keyword)) {
            skipToItemEnd(cursor, isDbParm);
            continue;
        }
        cursor.moveTo(text.find('=', cursor.position()));
        cursor.advance();
        cursor.skipBlanks();
        const size_t start = cursor.position();
        skipToItemEnd(cursor, isDbParm);
        return std::string{cursor.since(start)};
    } while (cursor.take(';'));
    return {};
}

// Null after a failure, which becomes the handle's error.
DbiTransaction* connectTransaction(DbxConnection& connection, std::string_view text) {
    const auto value = [text](std::string_view keyword) { return DBX_GetKeyword(keyword, text); };
    DbiTransaction* transaction = DBI_LogIn(connection.heap, value("DBMS").c_str(), value("SERVER").c_str(),
                                            value("UID").c_str(), value("PWD").c_str(), value("DBPARM").c_str());
    const bool loggedIn = !failed(*transaction);
    if (loggedIn)
        DBI_Connect(transaction, value("DATABASE").c_str(), value("USERID").c_str(), value("USERPWD").c_str(),
                    lockFor(connection.isolation));
    if (takeOutcome(connection, *transaction) == DbxSuccess) return transaction;

    (loggedIn && transaction->connectionValue.pointer ? DBI_Disconnect : DBI_TerminateSQL)(transaction);
    return nullptr;
}

void setIsolation(DbxConnection& connection, uint32_t option) {
    if (connection.transaction) {
        refuse(connection, IDS_DBX_SET_BEFORE_CONNECTING);
    } else if (!lockFor(option)) {
        refuse(connection, IDS_DBX_VALUE_NOT_SUPPORTED);
    } else {
        connection.isolation = option;
        connection.errorCode = 0;
    }
}

void setAutoCommit(DbxConnection& connection, uint32_t value) {
    if (value == connection.autoCommit) connection.errorCode = 0;
    if (value == connection.autoCommit || !connection.transaction) return;

    if (value > 1) {
        refuse(connection, IDS_DBX_VALUE_NOT_SUPPORTED);
    } else if (value == 0) {
        if (startTransaction(connection) == DbxSuccess) connection.autoCommit = 0;
    } else if (!connection.canAutoCommit) {
        refuse(connection, IDS_DBX_DRIVER_NOT_CAPABLE);
    } else {
        connection.autoCommit = 1;
        DBX_Transact(nullptr, &connection, DbxCommit);
    }
}

int16_t getFetchDirections(DbiTransaction& transaction, void* value, int16_t* length) {
    uint32_t directions = DbxFetchNext;
    if (ask(transaction, DbiOpFetchFirstSupport).number == 1) directions |= DbxFetchFirst;
    if (ask(transaction, DbiOpFetchLastSupport).number == 1) directions |= DbxFetchLast;
    if (ask(transaction, DbiOpFetchPrevSupport).number == 1) directions |= DbxFetchPrevious;
    if (value) std::memcpy(value, &directions, sizeof directions);
    if (length) *length = sizeof directions;
    return DbxSuccess;
}

int16_t getProcedureSupport(DbxConnection& connection, char* value, int16_t size, int16_t* length) {
    const bool supported = ask(*connection.transaction, DbiOpProcedureSupport).number == 1;
    if (length) *length = 1;
    if (value && size > 0) value[0] = supported ? 'Y' : 'N';
    if (value && size > 1) {
        value[1] = '\0';
        return DbxSuccess;
    }
    refuse(connection, IDS_DBX_TRUNCATED);
    return DbxSuccessWithInfo;
}

}  // namespace

int16_t ZTAPI DBX_AllocConnect(void*, DbxConnection** connection) {
    QxstgHeap* heap = connection ? qxstg_begin(0) : nullptr;
    if (!heap) return DbxError;
    *connection = newRecord<DbxConnection>(heap);
    (*connection)->heap = heap;
    return DbxSuccess;
}

int16_t ZTAPI DBX_XAllocConnect(void* environment, DbxConnection** connection) {
    return DBX_AllocConnect(environment, connection);
}

int16_t ZTAPI DBX_FreeConnect(DbxConnection* connection) {
    if (!connection) return DbxInvalidHandle;
    if (connection->transaction) return refuse(*connection, IDS_DBX_SEQUENCE_ERROR);
    qxstg_end(connection->heap);
    return DbxSuccess;
}

int16_t ZTAPI DBX_DriverConnect(DbxConnection* connection, HWND, const char* text, uint16_t) {
    if (!connection) return DbxInvalidHandle;
    if (connection->transaction) return refuse(*connection, IDS_DBX_IN_USE);
    connection->transaction = connectTransaction(*connection, orEmpty(text));
    if (!connection->transaction) return DbxError;

    connection->dbParm = newText(connection->heap, DBX_GetKeyword("DBPARM", orEmpty(text)));
    connection->canAutoCommit = answersYes(*connection->transaction, DbiOpDriverConnectSupport);
    if (!connection->canAutoCommit) connection->autoCommit = 0;
    if (!connection->autoCommit) startTransaction(*connection);

    const uint32_t granted = optionFor(orEmpty(connection->transaction->lock));
    if (connection->isolation != 0 && connection->errorCode == 0 && granted != connection->isolation) {
        refuse(*connection, IDS_DBX_VALUE_CHANGED);
        connection->isolation = granted;
    }
    return DbxSuccess;
}

int16_t ZTAPI DBX_Disconnect(DbxConnection* connection) {
    if (!connection) return DbxInvalidHandle;
    DBI_Disconnect(connection->transaction);
    freeBlocks(connection->heap, connection->dbParm);
    QxstgHeap* heap = connection->heap;
    *connection = {};
    connection->heap = heap;
    return DbxSuccess;
}

int16_t ZTAPI DBX_GetConnectOption(DbxConnection* connection, uint16_t option, uint32_t* value) {
    if (!connection) return DbxInvalidHandle;
    if (option != DbxOptionIsolation && option != DbxOptionAutoCommit)
        return refuse(*connection, IDS_DBX_OPTION_NOT_SUPPORTED);
    if (value) *value = option == DbxOptionIsolation ? connection->isolation : connection->autoCommit;
    connection->errorCode = 0;
    return DbxSuccess;
}

int16_t ZTAPI DBX_SetConnectOption(DbxConnection* connection, uint16_t option, uint32_t value) {
    if (!connection) return DbxInvalidHandle;
    switch (option) {
    case DbxOptionIsolation: setIsolation(*connection, value); break;
    case DbxOptionAutoCommit: setAutoCommit(*connection, value); break;
    default: refuse(*connection, IDS_DBX_OPTION_NOT_SUPPORTED);
    }
    return connection->errorCode ? DbxError : DbxSuccess;
}

int16_t ZTAPI DBX_Transact(void*, DbxConnection* connection, uint16_t type) {
    if (!connection) return DbxInvalidHandle;
    if (!connection->transaction) return refuse(*connection, IDS_DBX_NOT_IN_USE);
    if (type != DbxCommit && type != DbxRollBack) return refuse(*connection, IDS_DBX_VALUE_NOT_SUPPORTED);
    send(*connection->transaction, type == DbxCommit ? DbiOpCommit : DbiOpRollBack);
    const int16_t outcome = takeOutcome(*connection, *connection->transaction);
    return outcome == DbxSuccess && !connection->autoCommit ? startTransaction(*connection) : outcome;
}

int16_t ZTAPI DBX_GetInfo(DbxConnection* connection, uint16_t type, void* value, int16_t size, int16_t* length) {
    if (!connection) return DbxInvalidHandle;
    if (!connection->transaction) return refuse(*connection, IDS_DBX_NOT_IN_USE);
    switch (type) {
    case DbxInfoFetchDirections: return getFetchDirections(*connection->transaction, value, length);
    case DbxInfoProcedures: return getProcedureSupport(*connection, static_cast<char*>(value), size, length);
    default: return refuse(*connection, IDS_DBX_VALUE_NOT_SUPPORTED);
    }
}

int16_t ZTAPI DBX_Error(void*, DbxConnection* connection, DbxStatement* statement, char*, int32_t* nativeCode,
                        char* message, int16_t size, int16_t* length) {
    if (!statement && !connection) return DbxInvalidHandle;
    const int32_t code = statement ? statement->errorCode : connection->errorCode;
    if (code == 0) return DbxNoData;
    if (nativeCode) *nativeCode = code;

    const std::string_view text = statement ? statement->message : connection->message;
    size_t copied = 0;
    if (message && size > 0) {
        copied = text.copy(message, static_cast<size_t>(size - 1));
        message[copied] = '\0';
    }
    if (length) *length = static_cast<int16_t>(copied);

    const bool cut = copied < text.size();
    if (connection) connection->errorCode = 0;
    if (connection && cut) refuse(*connection, IDS_DBX_TRUNCATED);
    return cut ? DbxSuccessWithInfo : DbxSuccess;
}
