// Loading the database's tables with their columns, indexes and keys, and freeing them.
#include "db/dbi/column_list.h"
#include "db/dbi/table_cache.h"
#include "db/dbi/transaction.h"

namespace db {
namespace {

// Any result code but success gives null, even when the answer holds a list.
ShList* askList(DbiTransaction& transaction, DbiOpCode question) {
    ShList* list = ask(transaction, question).list;
    return transaction.resultCode == DbiResultSuccess ? list : nullptr;
}

ShList* loadTables(DbiTransaction& transaction, TableList kind, ShList* oldList) {
    // On a cache hit no question is sent, so the result code, SQL code and result value are filled
    // in here, and the caller finds the transaction as after a successful load.
    if (ShList* cached = DBI_TableCacheRead(transaction, kind, oldList)) {
        setResult(transaction, DbiResultSuccess, "");
        transaction.sqlCode = DbiSqlCodeSuccess;
        return transaction.resultValue.list = cached;
    }
    transaction.argText = {};
    if (kind == TableList::System) transaction.argPointer.list = oldList;
    ShList* tables = askList(transaction, kind == TableList::User ? DbiOpDatabaseLoad : DbiOpSystemDatabaseLoad);
    // Only a successful answer enters the cache, and a cache life of 0 turns writing off.
    if (transaction.resultCode == DbiResultSuccess && transaction.tableCacheLife != 0)
        DBI_TableCacheWrite(transaction, kind, tables);
    return tables;
}

// Overwrites argText, argPointer and argNumber but leaves argNumber2 and argPointer2 alone, so
// callers can set those two beforehand.
DbiSlot askAbout(DbiTransaction& transaction, DbiCatalogTable& table, DbiOpCode question) {
    transaction.tableOwner = table.owner;
    transaction.argText.pointer = transaction.argPointer.pointer = &table;
    transaction.argNumber.number = 1;
    return ask(transaction, question);
}

// Builds the key as a heap block of its own, so freeing the index list later leaves it intact. The
// whole column array is copied; columnCount tells how much of it counts.
DbiPrimaryKey* newPrimaryKey(QxstgHeap* heap, const DbiIndex& index) {
    auto* key = newRecord<DbiPrimaryKey>(heap);
    copyText(key->name, index.name);
    key->columnCount = index.columnCount;
    std::memcpy(key->columns, index.columns, sizeof key->columns);
    key->table = index.table;
    copyText(key->owner, index.owner);
    key->clustered = index.clustered & 1;
    return key;
}

// False on failure.
bool loadIndexes(DbiTransaction& transaction, DbiCatalogTable& table, bool& primaryKeyKnown) {
    // Cleared before the question because the answer may set it: a nonzero value means the key is
    // already known. It is read at once, before further questions are sent.
    transaction.argNumber2.number = 0;
    ShList* indexes = askAbout(transaction, table, DbiOpTableIndexes).list;
    if (failed(transaction)) return false;
    // Attached before the loop, so that when a later question fails DBI_DeleteDir still finds the
    // list and frees it.
    table.indexes = indexes;
    primaryKeyKnown = transaction.argNumber2.number != 0;

    bool anyUnique = false;
    DbiPrimaryKey* keyFromIndex = nullptr;
    for (DbiIndex* index : ListItems<DbiIndex>{indexes}) {
        anyUnique |= index->unique != 0;
        ++table.indexCount;
        transaction.argText.pointer = &table;
        transaction.argPointer.pointer = index;
        // Asked before the primary key is built, since newPrimaryKey copies the column count and
        // columns out of the index.
        send(transaction, DbiOpIndexColumns);
        if (failed(transaction)) return false;
        if (index->isPrimaryKey != 'Y') continue;
        // If several indexes are marked 'Y', the last one wins and the key made from an earlier
        // one is freed. On the first pass the pointer is null and is ignored.
        freeBlocks(transaction.heap, keyFromIndex);
        table.primaryKey = keyFromIndex = newPrimaryKey(transaction.heap, *index);
        primaryKeyKnown = true;
    }
    // The extra question is sent only when no index is unique. Its failure just leaves the flag
    // unset and does not fail the load.
    if (!anyUnique && askAbout(transaction, table, DbiOpTableKeyCheck).number != 0 && !failed(transaction))
        table.flags |= DbiTableHasPrimaryKey;
    return true;
}

// A DBMS that cannot tell its keys has none.
void loadKeys(DbiTransaction& transaction, DbiCatalogTable& table, bool primaryKeyKnown) {
    transaction.argPointer2.list = table.columns;
    // Skipped when loadIndexes already knows the key, so the block it stored in the table is not
    // overwritten.
    if (!primaryKeyKnown) table.primaryKey = askAbout(transaction, table, DbiOpPrimaryKey).as<DbiPrimaryKey>();
    table.foreignKeys = askAbout(transaction, table, DbiOpForeignKeys).list;
    // Clears a failure of either question, so missing keys do not make the whole load count as
    // failed.
    transaction.resultCode = DbiResultSuccess;
}

}  // namespace
}  // namespace db

using namespace db;

ShList* ZTAPI DBI_DatabaseLoad(DbiTransaction* transaction) {
    return loadTables(*transaction, TableList::User, nullptr);
}

ShList* ZTAPI DBI_SystemDatabaseLoad(DbiTransaction* transaction, ShList* tables) {
    return loadTables(*transaction, TableList::System, tables);
}

ShList* ZTAPI DBI_TableLoad(DbiTransaction* transaction) { return askList(*transaction, DbiOpTableLoad); }

ShList* ZTAPI DBI_PrimaryKeyReferences(DbiTransaction* transaction, const char* table, const char* owner,
                                       ShList* list) {
    transaction->argText.text = table;
    transaction->tableOwner = owner;
    transaction->argPointer.list = list;
    return askList(*transaction, DbiOpPrimaryKeyReferences);
}

// Columns come first because loadKeys passes them on with its questions. A view stops after them
// and returns 1. A table returns 1 only if it ends with an index list, so a null list gives 0 even
// without an error.
int32_t ZTAPI DBI_TableExplode(DbiTransaction* transaction, DbiCatalogTable* table, int32_t withKeys) {
    if (!transaction || !table) return 0;
    ShList* columns = askAbout(*transaction, *table, DbiOpTableColumns).list;
    if (failed(*transaction)) return 0;
    table->columns = columns;
    if (table->flags & DbiTableView) return 1;

    bool primaryKeyKnown = false;
    if (!loadIndexes(*transaction, *table, primaryKeyKnown)) return 0;
    if (withKeys) loadKeys(*transaction, *table, primaryKeyKnown);
    return table->indexes != nullptr;
}

// Whatever hangs on a table is freed while the table can still be read; the last call then frees
// the table records and their list. Parts that were not loaded are null and are skipped.
void ZTAPI DBI_DeleteDir(QxstgHeap* heap, ShList* tables) {
    for (DbiCatalogTable* table : ListItems<DbiCatalogTable>{tables}) {
        freeCatalogColumns(heap, table->columns);
        freeList(heap, table->indexes);
        freeList(heap, table->foreignKeys);
        freeBlocks(heap, table->owner, table->comment, table->callerText, table->primaryKey);
    }
    freeList(heap, tables);
}
