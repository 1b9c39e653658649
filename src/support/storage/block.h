// One block of a storage heap: a run of chunks, each either an allocation or free, or one large allocation.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace support {

class Pool;
class Block;

// The four bytes before every allocation.
struct Chunk {
    static constexpr uint32_t granule = 8;
    static constexpr uint32_t largestRequest = 63996;  // what is larger gets a block of its own, with a wide size
    static constexpr uint16_t largeMark = 64001;

    uint16_t size;           // with this header, or `largeMark`
    uint16_t position : 15;  // from the start of the block
    uint16_t sizedText : 1;  // the last two bytes hold the size that was asked for

    static Chunk& of(const void* memory) { return const_cast<Chunk*>(static_cast<const Chunk*>(memory))[-1]; }
    // The size of the chunk that holds a request.
    static uint32_t sizeFor(uint32_t request);

    char* memory() { return reinterpret_cast<char*>(this + 1); }
    Block& block() { return *reinterpret_cast<Block*>(reinterpret_cast<char*>(this) - position); }
    bool isLarge() const { return size == largeMark; }
    uint32_t usableSize();
};

class alignas(Chunk::granule) Block {
public:
    static constexpr size_t largestShared = 16384;

    // The bytes that a block needs to hold chunks of this many bytes.
    static constexpr size_t sizeFor(size_t chunkBytes) { return firstPosition() + chunkBytes + sizeof(Chunk); }
    // The same for a large allocation; 0 when there can be no such block.
    static size_t sizeForLarge(uint64_t request);

    explicit Block(size_t size) : size{size} {}

    // Starts the block as one free chunk, or as one large allocation.
    void formatShared();
    void* formatLarge(uint32_t request);

    // A free chunk of just the request's size; else the chunk freed last, which is still in the cache, when it holds
    // the request; else the smallest one of the small sizes that does, or the first larger one. Null when none does.
    void* allocate(uint32_t request);
    // Merges the chunk with its free neighbours.
    void free(Chunk& chunk);

    bool isLarge() { return allocations == 1 && chunkAt(firstPosition()).isLarge(); }
    size_t usedBytes();
    // The size of its largest free chunk; 0 when it has none.
    uint32_t room() {
        if (largeFree.count == 0) return static_cast<uint32_t>(std::bit_width(smallSizes)) * Chunk::granule;
        if (!largeFree.largestKnown) findLargest();
        return largeFree.largest;
    }

    Pool* pool = nullptr;
    size_t size;
    uint32_t index = 0;  // in its pool
    uint32_t allocations = 0;
    uint32_t freeBytes = 0;
    uint32_t largeSize = 0;  // the request behind a large allocation

private:
    static constexpr size_t firstPosition() { return sizeof(Block) + Chunk::granule - sizeof(Chunk); }
    static constexpr uint32_t wordBits = 64;
    static constexpr uint32_t words = largestShared / Chunk::granule / wordBits;
    using FreeSize = uint16_t;
    // Free chunks are linked by the granule where they start.
    using Link = uint16_t;
    static constexpr Link none = UINT16_MAX;
    static constexpr size_t nextLink = sizeof(Chunk);
    static constexpr size_t previousLink = nextLink + sizeof(Link);

    Chunk& chunkAt(size_t position) { return *reinterpret_cast<Chunk*>(reinterpret_cast<char*>(this) + position); }
    Chunk& chunkOfBit(uint32_t bit) { return chunkAt(bit * Chunk::granule + sizeof(Chunk)); }
    static uint32_t bitOf(const Chunk& chunk) { return chunk.position / Chunk::granule; }
    static Link linkAt(const Chunk& chunk, size_t offset);
    static void setLink(Chunk& chunk, size_t offset, Link link);
    static uint32_t listOf(uint32_t freeSize);
    void markFree(size_t position, uint32_t chunkSize);
    void unmark(const Chunk& chunk);
    bool isFree(size_t position) const;
    Chunk* freeChunkEndingAt(size_t position);
    void* take(Chunk& chunk, uint32_t request);
    void count(uint32_t freeSize);
    void uncount(uint32_t freeSize);
    void findLargest();

    // Free chunks up to this size have a list for each size; the larger ones share one list, whose largest the
    // block knows.
    static constexpr uint32_t smallFree = 256;
    static constexpr uint32_t largeList = smallFree / Chunk::granule;
    uint32_t smallSizes = 0;  // a bit for each size whose list is not empty
    Link lastFreed = none;    // where the chunk freed last starts; tried while it is still free
    std::array<Link, largeList + 1> heads = filledWith(none);
    // Taking the last of the largest leaves `largest` too large and unknown until it is asked for.
    struct LargeFree {
        uint16_t count = 0;
        uint16_t largest = 0;
        uint16_t largestCount = 0;
        bool largestKnown = true;
    } largeFree;
    // A bit for each granule, set where a free chunk starts, which tells whether a neighbour is free.
    std::array<uint64_t, words> freeStarts{};

    static constexpr std::array<Link, largeList + 1> filledWith(Link link) {
        std::array<Link, largeList + 1> links{};
        links.fill(link);
        return links;
    }
};

}  // namespace support
