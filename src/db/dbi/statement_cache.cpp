/*
 * Keeps prepared statements under their SQL text so that a repeated text can use one again. A
 * registered entry belongs to no list until it is made available, which puts it at the front; a
 * request that finds it takes it out again. An entry in use is therefore not in the list and
 * cannot be pushed out. When room is needed, entries go from the end, where those stand that were
 * given back longest ago. Discarding tells the DBMS interface first and frees the memory
 * afterwards.
 */
#include "db/dbi/statement_cache.h"

#include "db/dbi/column_list.h"
#include "db/dbi/dbparm.h"
#include "db/dbi/sql_cursor.h"
#include "db/dbi/transaction.h"

namespace db {
namespace {

// What the DBMS said about the column, without buffers or extended attributes.
DbiColumnDesc* newDescribeCopy(const DbiTransaction& transaction, const DbiColumnDesc& column) {
    // The copy gets texts of its own, so it does not depend on the life of the column it came
    // from.
    auto* copy = newRecord<DbiColumnDesc>(transaction.heap, transaction.pool);
    copy->name = newTextOrNull(transaction.heap, column.name, transaction.pool);
    copy->typeName = newTextOrNull(transaction.heap, column.typeName, transaction.pool);
    copy->length = column.length;
    copy->typeCode = column.typeCode;
    copy->dataType = column.dataType;
    copy->interfaceValue1 = column.interfaceValue1;
    copy->scale = column.scale;
    copy->number = column.number;
    copy->nullMode = column.nullMode;
    copy->mustDelimit = column.mustDelimit;
    copy->takesLength = column.takesLength;
    copy->indicatorSize = column.indicatorSize;
    copy->interfaceValue2 = column.interfaceValue2;
    copy->precision = column.precision;
    copy->isIdentity = column.isIdentity;
    return copy;
}

// Null for an empty list.
ShList* newDescribeCopies(const DbiTransaction& transaction, ShList* columns) {
    if (shlist_get_count(columns) == 0) return nullptr;
    ShList* copies = shlist_new(transaction.heap, transaction.pool);
    for (const DbiColumnDesc* column : ListItems<DbiColumnDesc>{columns})
        shlist_insert(copies, newDescribeCopy(transaction, *column));
    return copies;
}

// Takes the entry at the list's cursor out first, so that the interface never meets it half discarded.
void discardCurrent(DbiTransaction* transaction, DbiSqlCache& cache) {
    // The list's cursor must stand on the entry: the callers set it with shlist_get_first or
    // shlist_get_last just before.
    DBI_SQLCacheDiscardEntry(transaction, static_cast<DbiSqlCacheEntry*>(shlist_remove(cache.entries)), 1);
}

}  // namespace

void DBI_SQLCacheCreate(DbiTransaction& transaction) {
    // An existing cache keeps its entries; only its capacity is read again. The cache must exist
    // first, since the sizing does nothing without one.
    if (!transaction.sqlCache) transaction.sqlCache = DBI_SQLCacheBegin(&transaction, 0);
    DBI_SQLCacheSetSelectCacheSize(&transaction);
}

void DBI_SQLCacheRelease(DbiTransaction& transaction) {
    DBI_SQLCacheEnd(&transaction, transaction.sqlCache);
    // Cleared so that a second release finds null and does nothing.
    transaction.sqlCache = nullptr;
}

}  // namespace db

using namespace db;

DbiSqlCache* ZTAPI DBI_SQLCacheBegin(DbiTransaction* transaction, uint32_t capacity) {
    auto* cache = newRecord<DbiSqlCache>(transaction->heap, transaction->pool);
    cache->entries = shlist_new(transaction->heap, transaction->pool);
    cache->capacity = capacity;
    return cache;
}

void ZTAPI DBI_SQLCacheEnd(DbiTransaction* transaction, DbiSqlCache* cache) {
    if (!cache) return;
    // The entries must go while the list still exists, because each is taken out of it and shown
    // to the interface.
    DBI_SQLCacheFlushEntries(transaction, cache);
    shlist_delete(cache->entries);
    freeBlocks(transaction->heap, cache);
}

void ZTAPI DBI_SQLCacheSetSelectCacheSize(DbiTransaction* transaction) {
    if (!transaction->sqlCache) return;
    for (const DbParmItem& item : parseDbParm(orEmpty(transaction->dbParm))) {
        if (!sameSqlName(item.name, "SQLCache")) continue;
        // The first SQLCache item decides, and without one the capacity stays. A smaller capacity
        // discards nothing yet; the next entry that is made available does that.
        transaction->sqlCache->capacity = static_cast<uint32_t>(item.number);
        return;
    }
}

DbiSqlCacheEntry* ZTAPI DBI_SQLCacheRegisterSQLStatement(DbiTransaction* transaction, const char* text,
                                                         void* statement) {
    // The entry is not yet in the cache: the caller holds it until it makes it available or
    // discards it. Leading blanks are cut here as in a request, so that both texts compare alike.
    auto* entry = newRecord<DbiSqlCacheEntry>(transaction->heap, transaction->pool);
    entry->text = newText(transaction->heap, withoutLeadingBlanks(orEmpty(text)), transaction->pool);
    entry->statement = statement;
    return entry;
}

void ZTAPI DBI_SQLCacheRegisterDescribe(DbiTransaction* transaction, DbiSqlCacheEntry* entry, ShList* describeList) {
    // An empty list leaves earlier copies in place.
    if (!entry || shlist_get_count(describeList) == 0) return;
    // The old copies go before the new ones are made, so describeList must not be the entry's own
    // list.
    freeColumns(transaction->heap, entry->describeCopies);
    entry->describeCopies = newDescribeCopies(*transaction, describeList);
}

DbiSqlCacheEntry* ZTAPI DBI_SQLCacheRequestSqlStatement(DbiTransaction*, DbiSqlCache* cache, const char* text) {
    if (!cache) return nullptr;
    const std::string_view wanted = withoutLeadingBlanks(orEmpty(text));
    for (void* item = shlist_get_first(cache->entries); item; item = shlist_get_next(cache->entries)) {
        auto* entry = static_cast<DbiSqlCacheEntry*>(item);
        // An exact comparison but for leading blanks: "  SELECT 1" finds "SELECT 1", while "select
        // 1" does not.
        if (orEmpty(entry->text) != wanted) continue;
        // Removes at the list's cursor, which the loop has left on this entry. The caller now
        // holds it and has to give it back or discard it.
        shlist_remove(cache->entries);
        ++entry->hits;
        ++cache->hits;
        return entry;
    }
    ++cache->misses;
    return nullptr;
}

ShList* ZTAPI DBI_SQLCacheRequestDescribe(DbiTransaction* transaction, DbiSqlCacheEntry* entry) {
    // The caller gets new copies, so the entry can serve its own again at the next request.
    return entry ? newDescribeCopies(*transaction, entry->describeCopies) : nullptr;
}

void ZTAPI DBI_SQLCacheMakeSQLStatementAvailable(DbiTransaction* transaction, DbiSqlCacheEntry* entry,
                                                 DbiSqlCache* cache) {
    // Without a cache, the entry stays with the caller.
    if (!cache) return;
    if (!entry) {
        sendNotice(*transaction, "assertion failed! pEntry && pListqxdbi6");
        return;
    }
    // Makes room before the insert: with capacity 3 and three entries, one goes. With capacity 0
    // the first test always holds, so the second ends the loop at an empty list, and the new entry
    // is then the only one.
    while (shlist_get_count(cache->entries) >= cache->capacity && shlist_get_last(cache->entries))
        discardCurrent(transaction, *cache);
    // Moves the cursor to the front, since the new entry goes in before it.
    shlist_get_first(cache->entries);
    shlist_addbefore(cache->entries, entry);
}

void ZTAPI DBI_SQLCacheDiscardEntry(DbiTransaction* transaction, DbiSqlCacheEntry* entry, int32_t freeEntry) {
    if (!entry) return;
    const InnerCall inner{*transaction};
    const KeptResult result{*transaction};
    transaction->argNumber.number = 0;
    transaction->argPointer.pointer = entry;
    // The interface gets the entry while its text and column copies are still there.
    send(*transaction, DbiOpSQLCacheDiscardEntry);

    freeBlocks(transaction->heap, entry->text);
    freeColumns(transaction->heap, entry->describeCopies);
    *entry = {};
    // When the record is kept, it has been cleared, so it holds no pointer to freed memory.
    if (freeEntry) freeBlocks(transaction->heap, entry);
}

// Ends because each round takes the first entry out. The capacity and the counts of hits and
// misses stay.
void ZTAPI DBI_SQLCacheFlushEntries(DbiTransaction* transaction, DbiSqlCache* cache) {
    while (cache && shlist_get_first(cache->entries)) discardCurrent(transaction, *cache);
}

const char* ZTAPI DBI_SQLCacheStatistics(DbiTransaction* transaction, int32_t setInfo) {
    // One buffer serves all calls, so a returned text, and an infoText that points to it, changes
    // with the next call. Three numbers of ten digits and the words need 73 characters.
    static char text[96];
    const DbiSqlCache* cache = transaction->sqlCache;
    text[0] = '\0';
    // Before the first request is counted, the text stays empty.
    if (cache && (cache->hits || cache->misses))
        wsprintfA(text, "%lu Cache Hits,%lu Cache Misses,%lu entries in Cache", cache->hits, cache->misses,
                  shlist_get_count(cache->entries));
    if (setInfo) transaction->infoText = text;
    return text;
}
