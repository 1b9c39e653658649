// Texts, records and lists as the database layer hands them across the DLL boundary: blocks of a storage heap.
#pragma once

#include "support/containers/list.h"
#include "support/storage/pool_resource.h"
#include "support/text/ascii.h"

#include <zentable/dbi.h>

#include <string_view>
#include <vector>

namespace db {

using support::copyText;
using support::ListItems;
using support::orEmpty;

// A zeroed record, followed by `extra` zero bytes.
template <class Record>
Record* newRecord(QxstgHeap* heap, uint32_t pool = 0, size_t extra = 0) {
    return reinterpret_cast<Record*>(support::allocateZeroed<char>(heap, pool, sizeof(Record) + extra));
}

template <class Record>
Record* newCopy(QxstgHeap* heap, const Record& record, uint32_t pool = 0) {
    return &(*newRecord<Record>(heap, pool) = record);
}

inline char* newText(QxstgHeap* heap, std::string_view text, uint32_t pool = 0) {
    return support::allocateText(heap, pool, text);
}

inline char* newTextOrNull(QxstgHeap* heap, const char* text, uint32_t pool = 0) {
    return text ? newText(heap, text, pool) : nullptr;
}

// Null blocks are ignored.
template <class... Blocks>
void freeBlocks(QxstgHeap* heap, Blocks*... blocks) {
    (qxstg_free(heap, blocks), ...);
}

// The items of a list that may be null, for the standard algorithms.
template <class Item>
std::vector<Item*> itemsOf(const ShList* list) {
    std::vector<Item*> items;
    for (Item* item : ListItems<Item>{list}) items.push_back(item);
    return items;
}

// The records are byte-packed, and a pointer to a member forgets that.
template <class Record, class Block>
Block* blockOf(const Record* record, Block* Record::*member) {
    Block* block = nullptr;
    std::memcpy(&block, static_cast<const void*>(&(record->*member)), sizeof block);
    return block;
}

// Frees a list that may be null with its items, and the blocks that the given members of each item point to.
template <class Item = void, class... Members>
void freeList(QxstgHeap* heap, ShList* list, Members... members) {
    if (!list) return;
    for (Item* item : ListItems<Item>{list}) freeBlocks(heap, blockOf(item, members)..., item);
    shlist_delete(list);
}

}  // namespace db
