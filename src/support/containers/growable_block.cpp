// Arrays that grow by a fixed step inside a pool.
#include <zentable/containers.h>

#include <algorithm>
#include <cstring>

#include "support/storage/pool_resource.h"

namespace {

uint64_t stepOf(const ShGrwblk& block) { return std::max(static_cast<int32_t>(block.step), 1); }

// False when no allocation can be that large.
bool reserve(QxstgHeap* heap, ShGrwblk& block, uint64_t capacity, uint32_t pool) {
    if (capacity > UINT32_MAX / std::max(block.itemSize, 1u)) return false;
    block.capacity = static_cast<uint32_t>(capacity);
    block.data = qxstg_realloc(heap, block.data, block.capacity * block.itemSize, pool);
    return true;
}

void store(ShGrwblk& block, uint32_t index, const void* items, uint32_t count) {
    if (count == 0) return;
    std::memcpy(static_cast<char*>(block.data) + index * block.itemSize, items, count * block.itemSize);
    block.count = std::max(block.count, index + count);
}

}  // namespace

void ZTAPI sh_grwblk_init(ShGrwblk* block, uint32_t step, uint32_t itemSize) {
    *block = {.step = step, .itemSize = itemSize};
}

ShGrwblk* ZTAPI sh_new_grwblk(QxstgHeap* heap, uint32_t step, uint32_t itemSize, uint32_t pool) {
    auto* block = support::allocateZeroed<ShGrwblk>(heap, pool);
    sh_grwblk_init(block, step, itemSize);
    return block;
}

void ZTAPI sh_set_grwblk_item(QxstgHeap* heap, ShGrwblk* block, uint32_t index, const void* item, uint32_t pool) {
    if (index < block->capacity || reserve(heap, *block, index + stepOf(*block), pool)) store(*block, index, item, 1);
}

uint32_t ZTAPI sh_add_to_grwblk(QxstgHeap* heap, ShGrwblk* block, const void* item, uint32_t pool) {
    const uint32_t index = block->count;
    sh_set_grwblk_item(heap, block, index, item, pool);
    return index;
}

void ZTAPI sh_append_to_grwblk(QxstgHeap* heap, ShGrwblk* block, const void* items, uint32_t count, uint32_t pool) {
    const uint64_t needed = uint64_t{block->count} + count;
    if (needed > block->capacity) {
        const uint64_t steps = (needed - block->capacity) / stepOf(*block) + 1;
        if (!reserve(heap, *block, block->capacity + steps * stepOf(*block), pool)) return;
    }
    store(*block, block->count, items, count);
}

void ZTAPI sh_grwblk_delete(QxstgHeap* heap, ShGrwblk* block) {
    qxstg_free(heap, block->data);
    qxstg_free(heap, block);
}

void* ZTAPI sh_grwblk_close(QxstgHeap* heap, ShGrwblk* block, uint32_t* count) {
    void* data = block->data;
    if (count) *count = block->count;
    qxstg_free(heap, block);
    return data;
}
