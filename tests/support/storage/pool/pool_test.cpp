#include "support/storage/pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using support::Block;
using support::Chunk;
using support::Pool;

namespace {

// A pool with blocks of its own making, which frees a block as soon as it holds nothing, as the heap does.
struct Fixture {
    Pool pool{nullptr, 1};
    std::vector<std::unique_ptr<char[]>> memory;

    Block& newBlock(size_t size) {
        memory.push_back(std::make_unique<char[]>(size));
        Block& block = *new (memory.back().get()) Block{size};
        block.formatShared();
        pool.add(block);
        return block;
    }
};

// Through any mix of allocations and frees, a request goes to the block freed in last when it has room, else to the
// block taken from last when it has room, else to the first block in the pool's order that has room: a block chosen
// by a stale index would break the order, and with it the reuse of the space that frees leave.
TEST(Pool, EveryRequestGoesToTheFirstBlockWithRoomAfterTheLastFreedAndTaken) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        Fixture fixture;
        Pool& pool = fixture.pool;
        std::mt19937 random{seed};
        std::vector<void*> live;
        Block *lastFreed = nullptr, *lastTaken = nullptr;
        const auto expectedFor = [&](uint32_t chunkSize) -> Block* {
            if (lastFreed && lastFreed->room() >= chunkSize) return lastFreed;
            if (lastTaken && lastTaken->room() >= chunkSize) return lastTaken;
            for (Block* block : pool.blocks()) {
                if (block->room() >= chunkSize) return lastTaken = block;
            }
            return nullptr;
        };
        for (int step = 0; step < 60'000; ++step) {
            const bool growing = step / 10'000 % 2 == 0;
            if (live.empty() || random() % 100 < (growing ? 65u : 35u)) {
                const unsigned kind = random() % 100;
                const uint32_t request = kind < 60 ? random() % 40 : kind < 90 ? random() % 300 : random() % 5000;
                const uint32_t chunkSize = Chunk::sizeFor(request);
                Block* expected = expectedFor(chunkSize);
                void* memory = pool.allocate(request);
                if (!expected) {
                    ASSERT_EQ(memory, nullptr) << "seed " << seed << ", step " << step;
                    lastTaken = expected =
                        &fixture.newBlock(std::max<size_t>(4096u << random() % 3, Block::sizeFor(chunkSize)));
                    memory = pool.allocate(request);
                }
                ASSERT_NE(memory, nullptr) << "seed " << seed << ", step " << step;
                ASSERT_EQ(&Chunk::of(memory).block(), expected) << "seed " << seed << ", step " << step;
                live.push_back(memory);
            } else {
                const size_t at = random() % live.size();
                Chunk& chunk = Chunk::of(live[at]);
                Block& block = chunk.block();
                live[at] = live.back();
                live.pop_back();
                pool.free(chunk);
                lastFreed = &block;
                if (block.allocations == 0) {
                    pool.remove(block);
                    if (lastTaken == &block) lastTaken = nullptr;
                    lastFreed = nullptr;
                }
            }
        }
    }
}

}  // namespace
