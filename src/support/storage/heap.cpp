/*
 * Serves memory from pools of blocks, which are made of global memory. A request goes to its pool;
 * when no block there has room, the heap adds one and asks the pool again, while a request above
 * the chunk limit gets a block to itself. Freeing goes the other way, from the chunk's header to
 * its block and pool, and a block left empty is kept as the spare or given back. The counts of
 * allocations and blocks must follow every one of these steps, since they set the size of new
 * blocks and feed the statistics.
 */
#include "support/storage/heap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "support/os/owners.h"

using support::Block;
using support::Chunk;
using support::Pool;

namespace {

constexpr size_t firstBlockSize = 4088;
constexpr size_t smallestBlock = 4096;
constexpr size_t dumpedBytes = 4076;

// Blocks grow with the heap, so that a large report needs fewer of them, and their headers stay in the cache.
size_t blockSizeFor(size_t allocations) {
    // The 5,000th live allocation is the turning point from 4096 to 8192 bytes, the 20,000th the
    // one to 16384.
    if (allocations >= 20'000) return Block::largestShared;
    return allocations >= 5'000 ? 2 * smallestBlock : smallestBlock;
}

uint32_t saturated(uint64_t value) { return static_cast<uint32_t>(std::min<uint64_t>(value, UINT32_MAX)); }

}  // namespace

// Blocks never move while they are in use, and a process has only 65,535 moveable handles.
QxstgHeap::QxstgHeap(uint16_t blockSize, uint32_t globalFlags)
    : globalFlags{globalFlags & ~(GMEM_MOVEABLE | GMEM_DISCARDABLE)},
      blockSize{blockSize ? blockSize : firstBlockSize} {}

QxstgHeap::~QxstgHeap() {
    for (const auto& [id, pool] : pools) {
        for (Block* block : pool.blocks()) GlobalFree(block);
    }
    // The spare block belongs to no pool, so the loop above does not reach it.
    if (spareBlock) GlobalFree(spareBlock);
}

void* QxstgHeap::allocate(uint32_t request, uint32_t poolId) {
    // Keeps `nextPool` above the pool numbers that callers choose themselves: a request for pool 7
    // raises it to at least 8.
    if (poolId >= nextPool) nextPool = poolId + 1;
    Pool& pool = poolOf(poolId);
    if (request > Chunk::largestRequest) return allocateLarge(request, pool);

    void* memory = pool.allocate(request);
    if (!memory) {
        // The new block is made large enough for this very chunk, so the second attempt finds
        // room.
        pool.add(newSharedBlock(Chunk::sizeFor(request)));
        memory = pool.allocate(request);
    }
    ++allocations;
    return memory;
}

void* QxstgHeap::resize(void* memory, uint32_t request, uint32_t poolId) {
    if (!memory) return allocate(request, poolId);
    Chunk& chunk = Chunk::of(memory);
    Block& block = chunk.block();
    // Memory of another heap is refused and left as it was.
    if (block.pool->heap != this) return nullptr;

    // Pool 0 stands for the default pool, as in `poolOf`.
    const bool samePool = block.pool->id == (poolId ? poolId : defaultPool);
    if (samePool && chunk.isLarge() && request > Chunk::largestRequest) return resizeLarge(block, request);

    // The old memory is freed only after the copy, and the copy stops at the smaller of the two
    // sizes.
    void* moved = allocate(request, poolId);
    std::memcpy(moved, memory, std::min(request, chunk.usableSize()));
    free(memory);
    return moved;
}

void QxstgHeap::free(void* memory) {
    Chunk& chunk = Chunk::of(memory);
    Block& block = chunk.block();
    block.pool->free(chunk);
    --allocations;
    // `release` also subtracts the block's own allocations; these are 0 by now, so the one just
    // freed is not counted twice.
    if (block.allocations > 0) return;
    block.pool->remove(block);
    release(block);
}

void QxstgHeap::freePool(uint32_t poolId) {
    const auto found = pools.find(poolId);
    if (found == pools.end()) return;
    for (Block* block : found->second.blocks()) release(*block);
    pools.erase(found);
    // `lastPool` may point to the pool just erased.
    lastPool = nullptr;
}

QxstgStatistics QxstgHeap::statistics() const {
    uint64_t total = 0, used = 0, unused = 0;
    for (const auto& [id, pool] : pools) {
        total += pool.indexBytes();
        for (Block* block : pool.blocks()) {
            total += block->size;
            used += block->usedBytes();
            unused += block->freeBytes;
        }
    }
    // The second figure is an estimate: the latest block size times the highest number of blocks,
    // whatever size each of them had.
    return {saturated(allocations), saturated(uint64_t{blockSize} * peakBlocks),
            saturated(total),       saturated(total),
            saturated(used),        saturated(unused)};
}

bool QxstgHeap::dump(uint32_t poolId, const char* fileName) const {
    const support::KernelHandle file{CreateFileA(fileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)};
    if (!file) return false;
    for (const auto& [id, pool] : pools) {
        if (poolId != 0 && id != poolId) continue;
        for (const Block* block : pool.blocks()) {
            DWORD written = 0;
            if (!WriteFile(file, block, dumpedBytes, &written, nullptr) || written != dumpedBytes) return true;
        }
    }
    return true;
}

Pool& QxstgHeap::poolOf(uint32_t id) {
    if (id == 0) id = defaultPool;
    // Saves the lookup when requests for one pool follow each other. The pointer survives later
    // insertions, because an `unordered_map` does not move its elements when it grows.
    if (!lastPool || lastPool->id != id) lastPool = &pools.try_emplace(id, this, id).first->second;
    return *lastPool;
}

void* QxstgHeap::allocateLarge(uint32_t request, Pool& pool) {
    // An impossible size arrives here as 0, which `obtain` treats like a lack of memory.
    Block& block = newBlock(Block::sizeForLarge(request));
    pool.add(block);
    ++allocations;
    return block.formatLarge(request);
}

// A block that grows takes half as much again, so that growing by small steps does not copy every time.
void* QxstgHeap::resizeLarge(Block& block, uint32_t request) {
    const size_t needed = Block::sizeForLarge(request);
    // The block stays where it is while the request fits and needs more than half of it. In a
    // block of 200,000 bytes that means a need of 100,001 to 200,000.
    if (needed != 0 && needed <= block.size && needed > block.size / 2) return block.formatLarge(request);

    // A request of 100,000 that outgrows its block gets room for 150,000; one that shrinks gets
    // just what it needs.
    size_t size = needed > block.size ? Block::sizeForLarge(uint64_t{request} + request / 2) : needed;
    void* memory = size ? GlobalReAlloc(&block, size, GMEM_MOVEABLE | (globalFlags & GMEM_ZEROINIT)) : nullptr;
    // A failed reallocation leaves the old block intact, so the exact size can still be tried,
    // without the extra half.
    if (!memory) memory = obtain(size = needed, &block);

    // The block may have moved, so `block` must not be used from here on, and the pool has to
    // learn the new address.
    Block& resized = *static_cast<Block*>(memory);
    resized.size = size;
    resized.pool->moved(resized);
    return resized.formatLarge(request);
}

Block& QxstgHeap::newSharedBlock(uint32_t chunkSize) {
    const size_t needed = Block::sizeFor(chunkSize);
    // `newBlock` takes the spare only for exactly this size, so a chunk that fits is steered to it
    // even when the heap would otherwise use larger blocks.
    blockSize = spareBlock && needed <= smallestBlock ? smallestBlock : blockSizeFor(allocations);
    Block& block = newBlock(std::max(blockSize, needed));
    block.formatShared();
    return block;
}

Block& QxstgHeap::newBlock(size_t size) {
    void* memory = size == smallestBlock && spareBlock ? std::exchange(spareBlock, nullptr) : obtain(size);
    peakBlocks = std::max(peakBlocks, ++blocks);
    // Constructing the block anew also resets the header of a reused spare.
    return *new (memory) Block{size};
}

void QxstgHeap::release(Block& block) {
    allocations -= block.allocations;
    --blocks;
    // One empty block is held back, so that freeing and allocating by turns does not go to global
    // memory each time.
    if (!spareBlock && block.size == smallestBlock) {
        spareBlock = &block;
    } else {
        GlobalFree(&block);
    }
}

// Global memory, or the end of the process. Size 0 stands for a request that cannot be met.
void* QxstgHeap::obtain(size_t size, void* resized) {
    // Returns only with memory, so callers need no test for null. Retry starts another attempt;
    // any other answer ends the process.
    for (;;) {
        if (size != 0) {
            if (void* memory = resized ? GlobalReAlloc(resized, size, GMEM_MOVEABLE) : GlobalAlloc(globalFlags, size)) {
                return memory;
            }
        }
        if (MessageBoxA(nullptr, "Out of Memory", nullptr, MB_TASKMODAL | MB_ICONSTOP | MB_RETRYCANCEL) != IDRETRY) {
            delete this;
            FatalAppExitA(0, "Insufficient memory to continue.");
            ExitProcess(1);
        }
    }
}
