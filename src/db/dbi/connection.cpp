// The life of a transaction record: log-in, connect, cursor transactions, disconnect and release.
#include "db/dbi/dictionaries.h"
#include "db/dbi/interface_library.h"
#include "db/dbi/statement_cache.h"
#include "db/dbi/table_cache.h"
#include "db/dbi/transaction.h"
#include "support/os/module.h"

#include <optional>

namespace db {
namespace {

DbiTransaction& newTransaction(QxstgHeap* heap, uint32_t callerOptions) {
    DbiTransaction& transaction = *newRecord<DbiTransaction>(heap);
    transaction.heap = heap;
    transaction.callerOptions = callerOptions;
    return transaction;
}

DbiTransaction& DBI_AllocTransaction(QxstgHeap* heap, std::string_view dbmsName, const char* serverName,
                                     const char* logId, const char* logPass, const char* dbParm,
                                     uint32_t callerOptions) {
    DbiTransaction& transaction = newTransaction(heap, callerOptions);
    if (!loadInterface(transaction, dbmsName)) {
        refuseDbms(transaction, dbmsName);
        return transaction;
    }
    copyText(transaction.dbmsName, dbmsName);
    transaction.logPass = newText(heap, orEmpty(logPass));
    transaction.logId = newText(heap, orEmpty(logId));
    transaction.serverName = newText(heap, orEmpty(serverName));
    transaction.dbParm = newTextOrNull(heap, dbParm);
    return transaction;
}

void sendAndStartCache(DbiTransaction& transaction, DbiOpCode operation) {
    send(transaction, operation);
    if (!failed(transaction)) DBI_SQLCacheCreate(transaction);
}

// The new text when there is one, which may be the old one itself.
char* replaced(QxstgHeap* heap, char* old, const char* text) {
    if (!text) return old;
    char* copy = newText(heap, text);
    freeBlocks(heap, old);
    return copy;
}

DbiTransaction& DBI_CloneForCursor(DbiTransaction& parent) {
    QxstgHeap* heap = parent.heap;
    DbiTransaction& clone = *newCopy(heap, parent);
    clone.tableCacheFile = clone.quotedText = nullptr;
    clone.describeList = clone.syntaxList = nullptr;
    clone.formatHash = clone.validationHash = clone.editStyleHash = nullptr;
    clone.selectArg2 = {};
    clone.infoText = nullptr;
    clone.sqlCache = nullptr;
    clone.lock = newTextOrNull(heap, parent.lock);
    clone.userId = newTextOrNull(heap, parent.userId);
    clone.dbPass = newTextOrNull(heap, parent.dbPass);
    clone.dbParm = newTextOrNull(heap, parent.dbParm);
    clone.logPass = newText(heap, orEmpty(parent.logPass));
    clone.logId = newText(heap, orEmpty(parent.logId));
    clone.serverName = newText(heap, orEmpty(parent.serverName));
    clone.database = newText(heap, orEmpty(parent.database));
    clone.dataSourceName = newText(heap, orEmpty(parent.dataSourceName));
    clone.module = support::moduleHandle();  // so that releasing the clone never unloads the parent's library
    clone.parent = &parent;
    return clone;
}

// A record that shares the parent's connection if the interface allows it, else one with a log-in of its own.
DbiTransaction& logInBeside(DbiTransaction& parent, DbiOpCode shareQuestion) {
    if (!answersYes(parent, shareQuestion))
        return *DBI_LogIn(parent.heap, parent.dbmsName, parent.serverName, parent.logId, parent.logPass, parent.dbParm);

    DbiTransaction& clone = DBI_CloneForCursor(parent);
    clone.argPointer.pointer = &parent;
    send(clone, DbiOpCursorAttach);
    if (clone.interfaceRecord == parent.interfaceRecord) clone.interfaceRecord = nullptr;  // not the clone's to free
    return clone;
}

void connectLike(DbiTransaction& cursor, const DbiTransaction& parent) {
    DBI_Connect(&cursor, parent.database, parent.userId, parent.dbPass, parent.lock);
}

}  // namespace
}  // namespace db

using namespace db;

DbiTransaction* ZTAPI DBI_LogIn(QxstgHeap* heap, const char* dbmsName, const char* serverName, const char* logId,
                                const char* logPass, const char* dbParm) {
    DbiTransaction& transaction = DBI_AllocTransaction(heap, orEmpty(dbmsName), serverName, logId, logPass, dbParm, 0);
    if (!failed(transaction)) sendAndStartCache(transaction, DbiOpLogIn);
    return &transaction;
}

DbiTransaction* ZTAPI DBI_SetLogIn(QxstgHeap* heap, const char* dbmsName, const char* dbParm, void* environment,
                                   void* connection) {
    DbiTransaction& transaction = DBI_AllocTransaction(heap, orEmpty(dbmsName), "", "", "", dbParm, 0);
    if (failed(transaction)) return &transaction;
    transaction.connectFlags |= DbiConnectExternal;
    transaction.connectionValue.pointer = connection;
    transaction.argPointer.pointer = environment;
    sendAndStartCache(transaction, DbiOpLogIn);
    return &transaction;
}

DbiTransaction* ZTAPI DBI_DummyConnect(QxstgHeap* heap, uint32_t callerOptions, const char* dbmsName) {
    DbiTransaction& transaction = newTransaction(heap, callerOptions);
    copyText(transaction.dbmsName, orEmpty(dbmsName));
    transaction.module = support::moduleHandle();
    transaction.entryRoutine = DBI_ResolveEntry(interfaceLibraryName(transaction.dbmsName), transaction.module);
    return &transaction;
}

int32_t ZTAPI DBI_DialogConnect(intptr_t, intptr_t) { return 0; }

void ZTAPI DBI_Connect(DbiTransaction* transaction, const char* database, const char* userId, const char* dbPass,
                       const char* lock) {
    // A record whose log-in failed has nothing to connect with; the host reads that failure after the connect.
    const bool logInFailed = transaction->opCode == DbiOpLogIn || transaction->opCode == DbiOpDialogLogIn;
    if (failed(*transaction) && logInFailed) return;
    QxstgHeap* heap = transaction->heap;
    transaction->database = replaced(heap, transaction->database, database);
    transaction->userId = replaced(heap, transaction->userId, userId);
    transaction->dbPass = replaced(heap, transaction->dbPass, dbPass);
    transaction->lock = replaced(heap, transaction->lock, lock);
    sendAndStartCache(*transaction, DbiOpConnect);
}

void ZTAPI DBI_SetConnect(DbiTransaction* transaction, const char* database, const char* userId, const char* dbPass,
                          const char* lock) {
    DBI_Connect(transaction, database, userId, dbPass, lock);
}

DbiTransaction* ZTAPI DBI_ZTCursorConnect(DbiTransaction* transaction) {
    if (!answersYes(*transaction, DbiOpZTCursorConnect)) return nullptr;
    DbiTransaction& cursor = logInBeside(*transaction, DbiOpZTCursorShare);
    if (cursor.resultCode != DbiResultSuccess) {
        const bool loggedIn = !failed(cursor);  // with a warning
        (loggedIn ? DBI_Disconnect : DBI_TerminateSQL)(&cursor);
        return nullptr;
    }
    connectLike(cursor, *transaction);
    return &cursor;
}

DbiTransaction* ZTAPI DBI_CursorConnect(DbiTransaction* transaction) {
    send(*transaction, DbiOpCursorConnect);
    if (failed(*transaction)) return nullptr;
    DbiTransaction& cursor = logInBeside(*transaction, DbiOpCursorShare);
    if (failed(cursor)) {
        DBI_TerminateSQL(&cursor);
        return nullptr;
    }
    connectLike(cursor, *transaction);
    std::optional<KeptResult> failure;
    if (failed(cursor)) failure.emplace(cursor);
    send(cursor, DbiOpCursorConnected);
    return &cursor;
}

void ZTAPI DBI_Disconnect(DbiTransaction* transaction) {
    if (!transaction) return;
    if (const uint32_t state = transaction->asyncState; state != DbiAsyncIdle) {
        DBI_Cancel(transaction);
        if (state != DbiAsyncFetching) return;  // the interface is still waiting, further up the stack
    }
    DBI_SQLCacheRelease(*transaction);
    DBI_TableCacheDelete(*transaction);
    send(*transaction, DbiOpDisconnect);
    DBI_TerminateSQL(transaction);
}

void ZTAPI DBI_TerminateSQL(DbiTransaction* transaction) {
    if (!transaction) return;
    DbiTransaction& record = *transaction;
    DBI_SQLCacheRelease(record);
    if (record.module) {
        send(record, DbiOpTerminateSQL);
        unloadInterface(record);
    }
    DBI_DeleteSyntaxList(transaction);
    for (ShHash* dictionary : {record.validationHash, record.editStyleHash, record.formatHash})
        freeDictionary(record.heap, dictionary);
    freeBlocks(record.heap, record.database, record.userId, record.dbPass, record.logId, record.logPass,
               record.serverName, record.lock, record.dbParm, record.dataSourceName, record.quotedText,
               record.interfaceRecord, transaction);
}
