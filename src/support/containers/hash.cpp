#include "support/containers/hash.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "support/containers/list.h"
#include "support/storage/pool_resource.h"

// The position of a search or walk is the current bucket together with that bucket's cursor.
struct ShHash {
    QxstgHeap* heap;
    uint32_t pool;
    std::span<ShList*> buckets;  // each null until its first item
    ShHashKey keyCallback;
    size_t current;
    uint32_t count;
    bool uniqueKeys;
    bool listKeys;

    const void* keyOf(void* item) const { return keyCallback ? keyCallback(item) : item; }
    ShList* currentBucket() const { return buckets[current]; }
};

namespace {

using Texts = support::ListItems<const char>;

size_t bucketOf(const ShHash& table, const void* key) {
    uint32_t hash = 0;
    if (table.listKeys) {
        auto* texts = static_cast<ShList*>(const_cast<void*>(key));
        for (const char* text : Texts{texts}) hash = support::hashText(text, hash);
        shlist_set_current(texts, nullptr);
    } else {
        hash = support::hashText(static_cast<const char*>(key));
    }
    return support::bucketOf(hash, static_cast<uint32_t>(table.buckets.size()));
}

bool sameTexts(const ShList* a, const ShList* b) {
    if (shlist_get_count(a) != shlist_get_count(b)) return false;
    auto other = Texts{b}.begin();
    for (const char* text : Texts{a}) {
        if (std::strcmp(text, *other) != 0) return false;
        ++other;
    }
    return true;
}

bool hasKey(const ShHash& table, void* item, const void* key) {
    const void* own = table.keyOf(item);
    if (table.listKeys) return sameTexts(static_cast<const ShList*>(own), static_cast<const ShList*>(key));
    return std::strcmp(static_cast<const char*>(own), static_cast<const char*>(key)) == 0;
}

// Moves the current bucket's cursor on from `item` until it rests on the key.
void* searchFrom(ShHash& table, void* item, const void* key) {
    while (item && !hasKey(table, item, key)) item = shlist_get_next(table.currentBucket());
    return item;
}

void* firstItemFrom(ShHash& table, size_t bucket) {
    for (; bucket < table.buckets.size(); ++bucket) {
        if (void* item = shlist_get_first(table.buckets[bucket])) {
            table.current = bucket;
            return item;
        }
    }
    return nullptr;
}

void deleteBuckets(ShHash& table) {
    for (ShList*& bucket : table.buckets) shlist_delete(std::exchange(bucket, nullptr));
    table.count = 0;
}

}  // namespace

ShHash* ZTAPI shhash_new(int32_t buckets, ShHashKey keyOf, uint32_t uniqueKeys, uint32_t listKeys, QxstgHeap* heap,
                         uint32_t pool) {
    const size_t count = std::max(buckets, 1);
    return new (qxstg_alloc(heap, sizeof(ShHash), pool)) ShHash{
        .heap = heap,
        .pool = pool,
        .buckets = {support::allocateZeroed<ShList*>(heap, pool, count), count},
        .keyCallback = keyOf,
        .uniqueKeys = uniqueKeys != 0,
        .listKeys = listKeys != 0,
    };
}

void ZTAPI shhash_delete(ShHash* table) {
    if (!table) return;
    deleteBuckets(*table);
    qxstg_free(table->heap, table->buckets.data());
    qxstg_free(table->heap, table);
}

void ZTAPI shhash_clear(ShHash* table) {
    if (table && table->count > 0) deleteBuckets(*table);
}

int32_t ZTAPI shhash_insert(ShHash* table, void* item) {
    if (!table) return 0;
    const void* key = table->keyOf(item);
    if (table->uniqueKeys && shhash_search(table, key)) return SHHASH_DUPLICATE;
    if (!shhash_searchSlot(table, key)) table->buckets[table->current] = shlist_new(table->heap, table->pool);
    shlist_insert(table->currentBucket(), item);
    ++table->count;
    return SHHASH_INSERTED;
}

void* ZTAPI shhash_search(ShHash* table, const void* key) {
    return table ? searchFrom(*table, shlist_get_first(shhash_searchSlot(table, key)), key) : nullptr;
}

void* ZTAPI shhash_searchNext(ShHash* table, const void* key) {
    if (!table || table->uniqueKeys) return nullptr;
    return searchFrom(*table, shlist_get_next(table->currentBucket()), key);
}

void* ZTAPI shhash_search_unique(ShHash* table, const void* key) {
    if (!table || table->listKeys) return shhash_search(table, key);
    for (void* item : support::ListItems<void>{table->buckets[bucketOf(*table, key)]}) {
        if (hasKey(*table, item, key)) return item;
    }
    return nullptr;
}

ShList* ZTAPI shhash_searchSlot(ShHash* table, const void* key) {
    if (!table) return nullptr;
    table->current = bucketOf(*table, key);
    return table->currentBucket();
}

void* ZTAPI shhash_remove(ShHash* table) {
    if (!table || !shlist_curr_node(table->currentBucket())) return nullptr;
    --table->count;
    return shlist_remove(table->currentBucket());
}

void* ZTAPI shhash_get_first(ShHash* table) { return table ? firstItemFrom(*table, 0) : nullptr; }

void* ZTAPI shhash_get_next(ShHash* table) {
    if (!table) return nullptr;
    void* item = shlist_get_next(table->currentBucket());
    return item ? item : firstItemFrom(*table, table->current + 1);
}

int32_t ZTAPI shhash_traversal(ShHash* table, void* context, ShVisit visit) {
    int32_t result = 1;
    if (!table) return result;
    for (ShList* bucket : table->buckets) {
        if (shlist_get_count(bucket) > 0 && (result = shlist_traversal(bucket, context, visit)) == 0) break;
    }
    return result;
}

ShHashStatistics* ZTAPI shhash_statistics(const ShHash* table, ShHashStatistics* statistics) {
    const double items = table->count;
    const auto used = std::ranges::count_if(table->buckets, [](const ShList* bucket) { return bucket != nullptr; });
    statistics->load = std::max(items / table->buckets.size(), 1.0);
    statistics->averageLength = used ? items / used : 0.0;
    statistics->longest = 0;
    for (const ShList* bucket : table->buckets) {
        statistics->longest = std::max(statistics->longest, shlist_get_count(bucket));
    }
    return statistics;
}
