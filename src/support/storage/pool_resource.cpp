#include "support/storage/pool_resource.h"

#include "support/storage/heap.h"

namespace support {

// A block that must be aligned more strictly than the heap does it has the heap's own pointer right before it.
void* PoolResource::do_allocate(size_t size, size_t alignment) {
    const size_t padding = alignment > QXSTG_ALIGNMENT ? alignment : 0;
    if (size > UINT32_MAX - padding) throw std::bad_alloc{};
    void* memory = qxstg_alloc(owner, static_cast<uint32_t>(size + padding), id);
    if (padding == 0) return memory;

    auto* aligned = reinterpret_cast<void**>((reinterpret_cast<uintptr_t>(memory) + alignment) & ~(alignment - 1));
    aligned[-1] = memory;
    return aligned;
}

void PoolResource::do_deallocate(void* memory, size_t, size_t alignment) {
    qxstg_free(owner, alignment > QXSTG_ALIGNMENT ? static_cast<void**>(memory)[-1] : memory);
}

void freeAllocation(void* memory) { Chunk::of(memory).block().pool->heap->free(memory); }

char* allocateText(QxstgHeap* heap, uint32_t pool, std::string_view text) {
    if (text.size() >= UINT32_MAX) throw std::bad_alloc{};
    auto* copy = static_cast<char*>(qxstg_alloc(heap, static_cast<uint32_t>(text.size() + 1), pool));
    copy[text.copy(copy, text.size())] = '\0';
    return copy;
}

}  // namespace support
