// A storage heap: its pools, and the global memory that their blocks are made of.
#pragma once

#include <zentable/storage.h>

#include <unordered_map>

#include "support/storage/pool.h"

// Not copyable: the destructor frees the blocks, and each block's pool points back to its heap.
struct QxstgHeap {
    QxstgHeap(uint16_t blockSize, uint32_t globalFlags);
    QxstgHeap(const QxstgHeap&) = delete;
    ~QxstgHeap();

    void* allocate(uint32_t request, uint32_t pool);
    void* resize(void* memory, uint32_t request, uint32_t pool);
    void free(void* memory);
    void freePool(uint32_t pool);

    QxstgStatistics statistics() const;
    bool dump(uint32_t pool, const char* fileName) const;

    // The pool that a request for pool 0 gets.
    uint32_t defaultPool = 1;
    uint32_t nextPool = 2;
    uint32_t reserve = 0;

private:
    support::Pool& poolOf(uint32_t id);
    void* allocateLarge(uint32_t request, support::Pool& pool);
    void* resizeLarge(support::Block& block, uint32_t request);
    support::Block& newSharedBlock(uint32_t chunkSize);
    support::Block& newBlock(size_t size);
    void release(support::Block& block);
    void* obtain(size_t size, void* resized = nullptr);

    std::unordered_map<uint32_t, support::Pool> pools;
    // The pool used last, or null; it points into `pools`, so erasing a pool must clear it.
    support::Pool* lastPool = nullptr;
    // At most one empty block of the smallest size, in no pool and not counted in `blocks`.
    void* spareBlock = nullptr;
    uint32_t globalFlags;
    // The size chosen for the latest shared block; until there is one, the constructor's value.
    size_t blockSize;
    // Live allocations in all pools, large ones included.
    size_t allocations = 0;
    size_t blocks = 0;
    // Never falls, even when blocks are released.
    size_t peakBlocks = 0;
};
