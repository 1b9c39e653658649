#include "support/containers/list.h"

#include <span>

#include "support/containers/heap_sort.h"
#include "support/storage/pool_resource.h"

namespace {

enum class Side { Before, After };

void* moveCursor(ShList& list, ShListNode* node) {
    list.cursor = node;
    return node ? node->item : nullptr;
}

// Links a node in beside the cursor, which moves to it; a node that has no place is freed.
bool link(ShList& list, ShListNode* node, Side side) {
    if (!list.first) {
        list.first = list.last = node->previous = node->next = node;
    } else if (!list.cursor) {
        qxstg_free(list.heap, node);
        return false;
    } else {
        node->previous = side == Side::After ? list.cursor : list.cursor->previous;
        node->next = node->previous->next;
        node->previous->next = node->next->previous = node;
        if (side == Side::After && list.cursor == list.last) list.last = node;
        if (side == Side::Before && list.cursor == list.first) list.first = node;
    }
    list.cursor = node;
    ++list.count;
    return true;
}

bool add(ShList* list, void* item, Side side) {
    if (!list) return false;
    auto* node = support::allocateZeroed<ShListNode>(list->heap, list->pool);
    node->item = item;
    return link(*list, node, side);
}

void clear(ShList& list) {
    for (list.cursor = list.first; list.cursor;) shlist_remove(&list);
}

template <class Compare>
void** sort(ShList* list, uint32_t flags, Compare compare) {
    if (shlist_get_count(list) == 0) return nullptr;
    support::HeapPtr<void*> array{support::allocateZeroed<void*>(list->heap, list->pool, list->count), {list->heap}};
    const std::span items{array.get(), list->count};
    auto slot = items.begin();
    for (void* item : support::ListItems<void>{list}) *slot++ = item;

    support::heapSort(items, compare);

    if (flags & (SHLIST_SORT_REBUILD | SHLIST_SORT_EMPTY)) clear(*list);
    if (flags & SHLIST_SORT_REBUILD) {
        for (void* item : items) shlist_insert(list, item);
    }
    return flags & SHLIST_SORT_NO_ARRAY ? nullptr : array.release();
}

int32_t ZTAPI compareTexts(const void* a, const void* b) {
    return lstrcmpA(static_cast<const char*>(a), static_cast<const char*>(b));
}

}  // namespace

ShList* ZTAPI shlist_new(QxstgHeap* heap, uint32_t pool) {
    auto* list = support::allocateZeroed<ShList>(heap, pool);
    list->heap = heap;
    list->pool = pool;
    return list;
}

void ZTAPI shlist_delete(ShList* list) {
    if (!list) return;
    clear(*list);
    qxstg_free(list->heap, list);
}

void ZTAPI shlist_deleteFree(ShList* list) {
    for (void* item : support::ListItems<void>{list}) qxstg_free(list->heap, item);
    shlist_delete(list);
}

uint32_t ZTAPI shlist_get_count(const ShList* list) { return list ? list->count : 0; }

void* ZTAPI shlist_get_first(ShList* list) { return list ? moveCursor(*list, list->first) : nullptr; }

void* ZTAPI shlist_get_last(ShList* list) { return list ? moveCursor(*list, list->last) : nullptr; }

void* ZTAPI shlist_get_next(ShList* list) { return list ? moveCursor(*list, list->after(list->cursor)) : nullptr; }

void* ZTAPI shlist_get_prev(ShList* list) { return list ? moveCursor(*list, list->before(list->cursor)) : nullptr; }

void* ZTAPI shlist_get_curr(const ShList* list) { return list && list->cursor ? list->cursor->item : nullptr; }

ShListNode* ZTAPI shlist_curr_node(const ShList* list) { return list ? list->cursor : nullptr; }

ShListNode* ZTAPI shlist_get_handle(const ShList* list) { return shlist_curr_node(list); }

void ZTAPI shlist_set_current(ShList* list, ShListNode* node) {
    if (list) list->cursor = node;
}

void* ZTAPI shlist_update(ShList* list, void* item) {
    return list && list->cursor ? std::exchange(list->cursor->item, item) : nullptr;
}

int32_t ZTAPI shlist_insert(ShList* list, void* item) {
    shlist_get_last(list);
    return add(list, item, Side::After);
}

int32_t ZTAPI shlist_insert_at_curr(ShList* list, void* item) { return add(list, item, Side::After); }

int32_t ZTAPI shlist_addafter(ShList* list, void* item) { return add(list, item, Side::After); }

int32_t ZTAPI shlist_addbefore(ShList* list, void* item) { return add(list, item, Side::Before); }

int32_t ZTAPI shlist_putafter(ShList* list, ShListNode* node) { return list && link(*list, node, Side::After); }

void* ZTAPI shlist_remove(ShList* list) {
    ShListNode* node = shlist_curr_node(list);
    if (!node) return nullptr;
    list->cursor = list->after(node);
    if (node == list->last) list->last = list->before(node);
    if (node == list->first) list->first = list->cursor;
    node->previous->next = node->next;
    node->next->previous = node->previous;
    --list->count;

    void* item = node->item;
    qxstg_free(list->heap, node);
    return item;
}

int32_t ZTAPI shlist_traversal(ShList* list, void* context, ShVisit visit) {
    int32_t result = 1;
    for (void* item : support::ListItems<void>{list}) {
        if ((result = visit(item, context)) == 0) break;
    }
    return result;
}

void** ZTAPI shlist_sort(ShList* list, ShCompare compare, uint32_t flags) {
    return sort(list, flags, compare ? compare : compareTexts);
}

void** ZTAPI shlist_sort_param(ShList* list, void* context, ShCompareWith compare, uint32_t flags) {
    if (!compare) return shlist_sort(list, nullptr, flags);
    return sort(list, flags, [&](void* a, void* b) { return compare(context, a, b); });
}
