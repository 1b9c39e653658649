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

    // The first fit from where the last chunk was taken or freed; null when no free chunk holds the request.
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

    Chunk& chunkAt(size_t position) { return *reinterpret_cast<Chunk*>(reinterpret_cast<char*>(this) + position); }
    Chunk& chunkOfBit(uint32_t bit) { return chunkAt(bit * Chunk::granule + sizeof(Chunk)); }
    void markFree(size_t position, uint32_t chunkSize);
    void unmark(const Chunk& chunk);
    bool isFree(size_t position) const;
    Chunk* freeChunkEndingAt(size_t position);
    void* take(Chunk& chunk, uint32_t request);
    void count(uint32_t freeSize);
    void uncount(uint32_t freeSize);
    void findLargest();

    uint32_t rover = 0;  // where the next search starts: the last chunk taken or freed
    // Free chunks up to this size are counted by size; of the larger ones, the block knows the largest.
    static constexpr uint32_t smallFree = 256;
    uint32_t smallSizes = 0;  // a bit for each size that has a free chunk
    std::array<uint16_t, smallFree / Chunk::granule> smallCounts{};
    // Taking the last of the largest leaves `largest` too large and unknown until it is asked for.
    struct LargeFree {
        uint16_t count = 0;
        uint16_t largest = 0;
        uint16_t largestCount = 0;
        bool largestKnown = true;
    } largeFree;
    // A bit for each granule, set where a free chunk starts: the free list in address order, without links to chase.
    std::array<uint64_t, words> freeStarts{};
};

}  // namespace support
