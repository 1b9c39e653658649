// The list that hosts receive and hand in, and a way to walk one without moving its cursor.
#pragma once

#include <zentable/containers.h>

#include "support/os/owners.h"

// The nodes form a ring, so the first node's `previous` is the last.
struct ShList {
    ShListNode* first;
    ShListNode* last;
    ShListNode* cursor;
    QxstgHeap* heap;
    uint32_t pool;
    uint32_t count;

    ShListNode* after(const ShListNode* node) const { return node && node != last ? node->next : nullptr; }
    ShListNode* before(const ShListNode* node) const { return node && node != first ? node->previous : nullptr; }
};

namespace support {

ZT_CLOSER(DeleteList, shlist_delete);
using OwnedList = Owned<ShList*, DeleteList>;

// `for (Column* column : ListItems<Column>{list})`; a null list has no items.
template <class Item>
struct ListItems {
    struct Iterator {
        const ShList* list;
        const ShListNode* node;

        Item* operator*() const { return static_cast<Item*>(node->item); }
        void operator++() { node = list->after(node); }
        bool operator==(const Iterator&) const = default;
    };

    Iterator begin() const { return {list, list ? list->first : nullptr}; }
    Iterator end() const { return {list, nullptr}; }

    const ShList* list;
};

}  // namespace support
