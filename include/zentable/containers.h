/* Lists, hash tables, growable blocks, sorting and searching. Containers hold pointers and do not own their items. */
#pragma once

#include <zentable/storage.h>

ZT_BEGIN_C

/* Compares answer negative, 0 or positive; a visitor answers 0 to stop the walk. */
typedef int32_t(ZTAPI* ShCompare)(const void* a, const void* b);
typedef int32_t(ZTAPI* ShCompareWith)(void* context, const void* a, const void* b);
typedef int32_t(ZTAPI* ShVisit)(void* item, void* context);

/* Lists. A list has one cursor, which every get, insert and remove moves. */
typedef struct ShList ShList;

typedef struct ShListNode {
    struct ShListNode* previous;
    struct ShListNode* next;
    void* item;
} ShListNode;
ZT_ASSERT_SIZE32(ShListNode, 12);

/* The gets move the cursor and answer its item: null past either end, and for a null list. */
ShList* ZTAPI shlist_new(QxstgHeap* heap, uint32_t pool);
void ZTAPI shlist_delete(ShList* list);
/* Also frees the items, in the list's heap. */
void ZTAPI shlist_deleteFree(ShList* list);
uint32_t ZTAPI shlist_get_count(const ShList* list);
void* ZTAPI shlist_get_first(ShList* list);
void* ZTAPI shlist_get_last(ShList* list);
void* ZTAPI shlist_get_next(ShList* list);
void* ZTAPI shlist_get_prev(ShList* list);
void* ZTAPI shlist_get_curr(const ShList* list);
ShListNode* ZTAPI shlist_curr_node(const ShList* list);
ShListNode* ZTAPI shlist_get_handle(const ShList* list);
void ZTAPI shlist_set_current(ShList* list, ShListNode* node);
/* Replaces the current item and answers the old one. */
void* ZTAPI shlist_update(ShList* list, void* item);
/* Appends, and makes the new item current. The inserts answer 1, or 0. */
int32_t ZTAPI shlist_insert(ShList* list, void* item);
/* These insert beside the cursor; 0 when a list that has items has no cursor. */
int32_t ZTAPI shlist_insert_at_curr(ShList* list, void* item);
int32_t ZTAPI shlist_addafter(ShList* list, void* item);
int32_t ZTAPI shlist_addbefore(ShList* list, void* item);
int32_t ZTAPI shlist_putafter(ShList* list, ShListNode* node);
/* Removes the current item and answers it; the cursor goes to the next. */
void* ZTAPI shlist_remove(ShList* list);
/* Visits each item in order until a visitor answers 0; answers the last visitor's answer, 1 for an empty list. */
int32_t ZTAPI shlist_traversal(ShList* list, void* context, ShVisit visit);

#define SHLIST_SORT_REBUILD 1  /* the list itself ends up sorted */
#define SHLIST_SORT_NO_ARRAY 2 /* answer null in place of the sorted array, which the caller would have to free */
#define SHLIST_SORT_EMPTY 4    /* the list ends up empty */

/* Without a compare the items are texts, sorted in the user's collation. */
void** ZTAPI shlist_sort(ShList* list, ShCompare compare, uint32_t flags);
void** ZTAPI shlist_sort_param(ShList* list, void* context, ShCompareWith compare, uint32_t flags);

/* Hash tables. A key is a text or, with list keys, a list of texts; without a key callback an item is its own key. */
typedef struct ShHash ShHash;
typedef void*(ZTAPI* ShHashKey)(void* item);

typedef struct ShHashStatistics {
    double load; /* items for each bucket, at least 1 */
    double averageLength;
    uint32_t longest;
} ShHashStatistics;
ZT_ASSERT_OFFSET(ShHashStatistics, longest, 16);
ZT_ASSERT_SIZE(ShHashStatistics, 24);

#define SHHASH_INSERTED 1
#define SHHASH_DUPLICATE 2

/* With uniqueKeys, an insert of a key that is there answers SHHASH_DUPLICATE and adds nothing; else SHHASH_INSERTED,
 * or 0 for a null table. A search answers the first item of the key, or null, and searchNext the next one. The walk
 * of get_first and get_next, and a traversal (answered as a list's), go bucket by bucket. */
ShHash* ZTAPI shhash_new(int32_t buckets, ShHashKey keyOf, uint32_t uniqueKeys, uint32_t listKeys, QxstgHeap* heap,
                         uint32_t pool);
void ZTAPI shhash_delete(ShHash* table);
void ZTAPI shhash_clear(ShHash* table);
int32_t ZTAPI shhash_insert(ShHash* table, void* item);
void* ZTAPI shhash_search(ShHash* table, const void* key);
void* ZTAPI shhash_searchNext(ShHash* table, const void* key);
/* Leaves the position of a walk alone. */
void* ZTAPI shhash_search_unique(ShHash* table, const void* key);
ShList* ZTAPI shhash_searchSlot(ShHash* table, const void* key);
/* Removes the item last found or walked to, and answers it. A walk then passes over the item that followed it. */
void* ZTAPI shhash_remove(ShHash* table);
void* ZTAPI shhash_get_first(ShHash* table);
void* ZTAPI shhash_get_next(ShHash* table);
int32_t ZTAPI shhash_traversal(ShHash* table, void* context, ShVisit visit);
ShHashStatistics* ZTAPI shhash_statistics(const ShHash* table, ShHashStatistics* statistics);

/* Growable blocks: arrays that grow by a fixed number of items. */
typedef struct ShGrwblk {
    void* data;
    uint32_t step;
    uint32_t capacity;
    uint32_t count;
    uint32_t itemSize;
} ShGrwblk;
ZT_ASSERT_SIZE32(ShGrwblk, 20);

/* Empties a record of the caller's, or makes one in the heap; a step of 0 grows by 1. */
void ZTAPI sh_grwblk_init(ShGrwblk* block, uint32_t step, uint32_t itemSize);
ShGrwblk* ZTAPI sh_new_grwblk(QxstgHeap* heap, uint32_t step, uint32_t itemSize, uint32_t pool);
/* Copies the item to that index, growing the block to index + step when it is too small; the count becomes
 * index + 1 when that is more, and the items skipped over hold what the heap gave. An index whose block would pass
 * 4 GB stores nothing. */
void ZTAPI sh_set_grwblk_item(QxstgHeap* heap, ShGrwblk* block, uint32_t index, const void* item, uint32_t pool);
/* Answers the item's index. */
uint32_t ZTAPI sh_add_to_grwblk(QxstgHeap* heap, ShGrwblk* block, const void* item, uint32_t pool);
void ZTAPI sh_append_to_grwblk(QxstgHeap* heap, ShGrwblk* block, const void* items, uint32_t count, uint32_t pool);
void ZTAPI sh_grwblk_delete(QxstgHeap* heap, ShGrwblk* block);
/* Frees the record and hands its data to the caller. */
void* ZTAPI sh_grwblk_close(QxstgHeap* heap, ShGrwblk* block, uint32_t* count);

/* Sorts pointer-sized items, which the compare receives by value. Not stable. */
void ZTAPI sh_heapsort(void** items, int32_t count, ShCompare compare);
void ZTAPI sh_hugeheapsort(void** items, int32_t count, ShCompare compare);
void ZTAPI sh_heapsort_param(void* context, void** items, int32_t count, ShCompareWith compare);
void ZTAPI sh_hugeheapsort_param(void* context, void** items, int32_t count, ShCompareWith compare);

/* The compare receives the key and an item's address. The first answers -1 for a miss, the second the index of the
   last item below the key. */
int32_t ZTAPI sh_binary_search(const void* key, const void* items, uint32_t itemSize, int32_t count, ShCompare compare);
int32_t ZTAPI sh_bin_search(const void* key, const void* items, uint32_t itemSize, int32_t count, ShCompare compare,
                            int32_t* found);

typedef struct ShNamedValue {
    const char* name;
    int32_t value;
} ShNamedValue;
ZT_ASSERT_SIZE32(ShNamedValue, 8);

/* The value of a name in a sorted table, or -1; the second without regard to case. */
int32_t ZTAPI shBinSrch(const char* name, const ShNamedValue* table, int32_t count);
int32_t ZTAPI shBinSrchi(const char* name, const ShNamedValue* table, int32_t count);

ZT_END_C
