// The exported face of the storage heaps.
#include <cstring>

#include "support/storage/heap.h"
#include "support/storage/pool_resource.h"

using support::Chunk;

namespace {

using StoredSize = uint16_t;

// The size sits in the last two usable bytes, not right behind the text, so it can be found again
// from the chunk alone, without knowing how much was requested.
char* storedSizeOf(Chunk& chunk) { return chunk.memory() + chunk.usableSize() - sizeof(StoredSize); }

}  // namespace

QxstgHeap* ZTAPI qxstg_begin(uint16_t blockSize) { return new QxstgHeap{blockSize, GMEM_MOVEABLE}; }

QxstgHeap* ZTAPI qxstg_begin_allocflags(uint16_t blockSize, uint32_t globalFlags) {
    return new QxstgHeap{blockSize, globalFlags};
}

void ZTAPI qxstg_end(QxstgHeap* heap) { delete heap; }

// Hands out the current number and steps the counter; no pool is set up here.
uint32_t ZTAPI qxstg_new_pool(QxstgHeap* heap) { return heap->nextPool++; }

void ZTAPI qxstg_set_next_pool(QxstgHeap* heap, uint32_t pool) { heap->nextPool = pool; }

void ZTAPI qxstg_free_pool(QxstgHeap* heap, uint32_t pool) { heap->freePool(pool); }

// Answers the former default pool, so a caller can put it back later.
uint32_t ZTAPI qxstg_default_pool(QxstgHeap* heap, uint32_t pool) { return std::exchange(heap->defaultPool, pool); }

uint32_t ZTAPI qxstg_sos(QxstgHeap* heap, uint32_t reserve) { return std::exchange(heap->reserve, reserve); }

void* ZTAPI qxstg_alloc(QxstgHeap* heap, uint32_t size, uint32_t pool) { return heap->allocate(size, pool); }

void* ZTAPI qxstg_realloc(QxstgHeap* heap, void* memory, uint32_t size, uint32_t pool) {
    return heap->resize(memory, size, pool);
}

void ZTAPI qxstg_free(QxstgHeap* heap, void* memory) {
    if (memory) heap->free(memory);
}

// The heap argument goes unused: the chunk is found from the address, which must therefore be one
// that an allocation gave.
uint32_t ZTAPI qxstg_size(QxstgHeap*, const void* memory) { return Chunk::of(memory).usableSize(); }

uint32_t ZTAPI qxstg_get_pointer_subpool(QxstgHeap*, const void* memory) { return Chunk::of(memory).block().pool->id; }

char* ZTAPI qxstg_strdup(QxstgHeap* heap, const char* text, uint32_t pool) {
    return text ? support::allocateText(heap, pool, text) : nullptr;
}

char* ZTAPI qxstg_allocstring(QxstgHeap* heap, uint32_t size, uint32_t pool) {
    // Near the largest request there is no place for the two extra bytes, so the text gets a plain
    // allocation and no mark. Subtracting from the limit, instead of adding to `size`, keeps a
    // huge size from wrapping round.
    if (size > Chunk::largestRequest - sizeof(StoredSize)) return static_cast<char*>(heap->allocate(size, pool));
    Chunk& chunk = Chunk::of(heap->allocate(size + sizeof(StoredSize), pool));
    // For a size of 6, 8 bytes are requested and 6 is stored; `qxstg_allocstringlen` then answers
    // 5, because the size includes the terminator.
    chunk.sizedText = true;
    const auto stored = static_cast<StoredSize>(size);
    std::memcpy(storedSizeOf(chunk), &stored, sizeof stored);
    return chunk.memory();
}

uint32_t ZTAPI qxstg_allocstringlen(const char* text) {
    Chunk& chunk = Chunk::of(text);
    // Without the mark the text must be terminated, as its bytes are counted. With it the text is
    // not read, so the answer stays the allocated length even when a shorter text was written.
    if (!chunk.sizedText) return static_cast<uint32_t>(std::strlen(text));
    StoredSize stored;
    std::memcpy(&stored, storedSizeOf(chunk), sizeof stored);
    return stored - 1;
}

void ZTAPI qxstg_stat(QxstgHeap* heap, QxstgStatistics* statistics) { *statistics = heap->statistics(); }

int32_t ZTAPI qxstg_write_debug(QxstgHeap* heap, uint32_t pool, const char* fileName) {
    return heap->dump(pool, fileName);
}

int32_t ZTAPI qxstg_validate(QxstgHeap*) { return 1; }

void* ZTAPI qxstg_alloc_align(QxstgHeap*, uint32_t, uint32_t, uint32_t) { return nullptr; }

void* ZTAPI qxstg_realloc_align(QxstgHeap*, void*, uint32_t, uint32_t, uint32_t) { return nullptr; }
