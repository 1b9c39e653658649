/*
 * Exercises the heap through its C functions: long random runs check that chunks never overlap and
 * that all memory is given back, and short cases pin merging, reuse, pool ids, statistics and
 * sized strings. The random runs fill each chunk with a pattern and look for foreign bytes later.
 * Their seeds are fixed, so a failure comes back on the next run.
 */
#include <gtest/gtest.h>

#include <random>

#include "fixtures/files.h"
#include "fixtures/heap.h"

using fixtures::Heap;

namespace {

// One chunk and the byte that fills it. If another chunk overlaps it, `intact` finds a byte that
// differs; a chunk of size 0 is always intact.
struct Allocation {
    char* memory;
    uint32_t size;
    uint32_t pool;
    char pattern;

    void fill() const { std::memset(memory, pattern, size); }
    bool intact() const { return std::string_view{memory, size}.find_first_not_of(pattern) == std::string_view::npos; }
};

QxstgStatistics statisticsOf(QxstgHeap* heap) {
    QxstgStatistics statistics;
    qxstg_stat(heap, &statistics);
    return statistics;
}

}  // namespace

TEST(Heap, AllocationsSurviveResizesFreesAndTheReleaseOfAnotherPool) {
    const Heap heap;
    std::mt19937 random{1};
    std::vector<Allocation> all;
    const auto allocate = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // One request in 500 may reach 19,999 bytes and the others stay below 90, spread over
            // pools 2 to 4.
            const uint32_t size = random() % (i % 500 ? 90 : 20000), pool = 2 + random() % 3;
            all.push_back({static_cast<char*>(qxstg_alloc(heap, size, pool)), size, pool, static_cast<char>(i)});
            all.back().fill();
        }
    };
    allocate(250'000);
    for (size_t i = 0; i < all.size(); i += 997) {
        // Each chosen chunk grows and shrinks through all these sizes, and each step may also move
        // it between pools 2 and 3.
        for (const uint32_t size : {63996u, 63997u, 200'000u, 200'100u, 64'000u, 10u}) {
            Allocation& one = all[i];
            one.pool = 2 + random() % 2;
            one.memory = static_cast<char*>(qxstg_realloc(heap, one.memory, size, one.pool));
            // Only the bytes that both sizes share must survive, so they are checked before the
            // chunk is filled to its new size.
            one.size = std::min(one.size, size);
            ASSERT_TRUE(one.intact());
            one.size = size;
            one.fill();
        }
    }
    // Shuffled, so that chunks are freed in an order unrelated to that of their allocation. The
    // next 50,000 allocations then meet a heap full of gaps.
    std::ranges::shuffle(all, random);
    for (; all.size() > 125'000; all.pop_back()) qxstg_free(heap, all.back().memory);
    allocate(50'000);
    qxstg_free_pool(heap, 3);
    // The pool's chunks went with it, so their entries must be dropped before the loop below reads
    // any memory.
    std::erase_if(all, [](const Allocation& one) { return one.pool == 3; });

    EXPECT_EQ(heap.live(), all.size());
    for (const Allocation& one : all) {
        ASSERT_TRUE(one.intact());
        ASSERT_EQ(reinterpret_cast<uintptr_t>(one.memory) % 8, 0u);
        ASSERT_GE(qxstg_size(heap, one.memory), one.size);
        ASSERT_EQ(qxstg_get_pointer_subpool(heap, one.memory), one.pool);
    }
    qxstg_free_pool(heap, 2);
    qxstg_free_pool(heap, 4);
    EXPECT_EQ(heap.live(), 0u);
    EXPECT_EQ(statisticsOf(heap).totalBytes, 0u);
}

TEST(Heap, FreedNeighboursMerge) {
    const Heap heap;
    void* chunks[4];
    for (void*& chunk : chunks) chunk = qxstg_alloc(heap, 900, 0);
    // The middle chunk goes last, when both its neighbours are free. Only all three merged can
    // hold 2700 bytes, and the fourth stays in use behind them.
    for (const int index : {0, 2, 1}) qxstg_free(heap, chunks[index]);
    EXPECT_EQ(qxstg_alloc(heap, 2700, 0), chunks[0]);
}

// A chunk of one granule has no room for its size at its end, so its neighbour finds it another way.
TEST(Heap, OneGranuleChunksMergeWithEitherNeighbour) {
    for (const bool tinyFirstInBlock : {false, true}) {
        for (const bool tinyFreedFirst : {false, true}) {
            const Heap heap;
            if (!tinyFirstInBlock) qxstg_alloc(heap, 100, 0);
            void* tiny = qxstg_alloc(heap, 1, 0);
            void* after = qxstg_alloc(heap, 100, 0);
            // Stays in use, so that `after` cannot merge with the free space behind it.
            qxstg_alloc(heap, 100, 0);
            // The whole tiny chunk, with whatever the heap keeps beside it, takes 8 bytes.
            ASSERT_EQ(static_cast<char*>(after) - static_cast<char*>(tiny), 8);
            qxstg_free(heap, tinyFreedFirst ? tiny : after);
            qxstg_free(heap, tinyFreedFirst ? after : tiny);
            EXPECT_EQ(qxstg_alloc(heap, qxstg_size(heap, after) + 1, 0), tiny) << tinyFirstInBlock << tinyFreedFirst;
        }
    }
}

TEST(Heap, ChurnKeepsEveryChunkApartAndGivesBackEveryBlock) {
    const Heap heap;
    std::mt19937 random{7};
    std::vector<Allocation> live(20'000);
    // Checks and frees what the slot held, then fills it anew. Slots start with a null pointer, so
    // the first use skips the check. A failed ASSERT leaves only this lambda, not the test.
    const auto replace = [&](Allocation& one, int serial) {
        if (one.memory) {
            ASSERT_TRUE(one.intact());
            qxstg_free(heap, one.memory);
        }
        one.size = random() % 16 ? 1 + random() % 300 : random() % 6000;
        one.memory = static_cast<char*>(qxstg_alloc(heap, one.size, 0));
        one.pattern = static_cast<char>(serial);
        one.fill();
    };
    for (int serial = 0; serial < 400'000; ++serial) replace(live[random() % live.size()], serial);
    for (const Allocation& one : live) {
        // A slot that the random choice never hit is still null.
        if (!one.memory) continue;
        ASSERT_TRUE(one.intact());
        qxstg_free(heap, one.memory);
    }
    const QxstgStatistics statistics = statisticsOf(heap);
    EXPECT_EQ(statistics.allocations, 0u);
    // Free bytes count too: an empty block that the heap kept would show up here.
    EXPECT_EQ(statistics.usedBytes + statistics.freeBytes, 0u);
}

TEST(Heap, FreedSpaceIsReusedByRequestsThatFit) {
    const Heap heap;
    std::vector<void*> chunks;
    for (int i = 0; i < 1000; ++i) chunks.push_back(qxstg_alloc(heap, 300, 0));
    const uint32_t held = statisticsOf(heap).totalBytes;
    // Each freed chunk lies between two that stay in use, so the holes cannot merge. The 500
    // requests that follow need no more than 300 bytes each and must fit into them.
    for (size_t i = 0; i < chunks.size(); i += 2) qxstg_free(heap, chunks[i]);
    for (int i = 0; i < 500; ++i) qxstg_alloc(heap, i % 2 ? 300 : 100, 0);
    EXPECT_EQ(statisticsOf(heap).totalBytes, held);
}

TEST(Heap, PoolIdsMovePastThoseThatTheCallerChose) {
    const Heap heap;
    EXPECT_EQ(qxstg_new_pool(heap), 2u);
    qxstg_alloc(heap, 0, 57);
    EXPECT_EQ(qxstg_new_pool(heap), 58u);
    // From here on pool 0 in a call means pool 57, as the next check shows.
    EXPECT_EQ(qxstg_default_pool(heap, 57), 1u);
    EXPECT_EQ(qxstg_get_pointer_subpool(heap, qxstg_strdup(heap, "text", 0)), 57u);
    // The chunk belongs to another heap than the one asked to resize it.
    EXPECT_EQ(qxstg_realloc(Heap{}, qxstg_alloc(heap, 1, 0), 2, 0), nullptr);
}

TEST(Heap, StatisticsAndTheDumpShowWhatIsHeld) {
    const Heap heap;
    qxstg_alloc(heap, 100'000, 2);
    EXPECT_EQ(statisticsOf(heap).usedBytes, 100'000u);
    qxstg_strdup(heap, "needle", 3);
    const QxstgStatistics statistics = statisticsOf(heap);
    // Less than the 100,000 bytes in use, so the peak does not count the large allocation.
    EXPECT_EQ(statistics.peakBytes, 2 * 4096u);
    EXPECT_GT(statistics.totalBytes, statistics.usedBytes + statistics.freeBytes);

    const fixtures::TempFolder folder;
    EXPECT_EQ(qxstg_write_debug(heap, 3, (folder / "dump").c_str()), 1);
    const std::string dump = fixtures::readFile(folder / "dump");
    EXPECT_EQ(dump.size(), 4076u);
    EXPECT_NE(dump.find("needle"), std::string::npos);
    EXPECT_EQ(qxstg_write_debug(heap, 0, (folder / "missing\\dump").c_str()), 0);
}

TEST(Heap, SizedStringsKnowTheirLengthUntilTheyAreLarge) {
    const Heap heap;
    // Writes a shorter text over the string first. A recorded length is still the allocated size
    // less one, while a string without one is measured up to its terminator and gives 3.
    const auto lengthOf = [](char* text) { return qxstg_allocstringlen(std::strcpy(text, "abc")); };
    EXPECT_EQ(lengthOf(qxstg_allocstring(heap, 10, 0)), 9u);
    EXPECT_EQ(lengthOf(qxstg_allocstring(heap, 63994, 0)), 63993u);
    EXPECT_EQ(lengthOf(qxstg_allocstring(heap, 63995, 0)), 3u);
    EXPECT_EQ(lengthOf(qxstg_strdup(heap, "longer", 0)), 3u);
}
