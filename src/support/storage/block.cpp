#include "support/storage/block.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace support {
namespace {

// The checked build fills the end of a chunk with canary bytes, the last of which says how many there are.
#ifdef ZT_CHECKED
constexpr bool guarded = true;
#else
constexpr bool guarded = false;
#endif
constexpr uint32_t leastCanary = guarded ? 2 : 0;
constexpr char canary = '\xFD';
constexpr char poison = '\xDD';

uint32_t canaryLength(Chunk& chunk) { return guarded ? reinterpret_cast<const uint8_t*>(&chunk)[chunk.size - 1] : 0; }

void writeCanary(Chunk& chunk, uint32_t request) {
    const uint32_t length = chunk.size - sizeof(Chunk) - request;
    std::memset(chunk.memory() + request, canary, length - 1);
    chunk.memory()[request + length - 1] = static_cast<char>(length);
}

void checkCanary(const char* first, uint32_t length) {
    if (!std::all_of(first, first + length, [](char byte) { return byte == canary; })) __builtin_trap();
}

void checkAndPoison(Chunk& chunk) {
    const uint32_t length = canaryLength(chunk);
    if (length < leastCanary || length >= leastCanary + Chunk::granule) __builtin_trap();
    checkCanary(chunk.memory() + chunk.usableSize(), length - 1);
    std::memset(chunk.memory(), poison, chunk.size - sizeof(Chunk));
}

}  // namespace

uint32_t Chunk::sizeFor(uint32_t request) {
    return (request + sizeof(Chunk) + leastCanary + granule - 1) / granule * granule;
}

uint32_t Chunk::usableSize() { return isLarge() ? block().largeSize : size - sizeof(Chunk) - canaryLength(*this); }

size_t Block::sizeForLarge(uint64_t request) {
    const uint64_t total = sizeFor(0) + request + leastCanary;
    return total <= SIZE_MAX ? static_cast<size_t>(total) : 0;
}

void Block::formatShared() {
    freeBytes = static_cast<uint32_t>(size - sizeFor(0));
    markFree(firstPosition(), freeBytes);
}

void* Block::formatLarge(uint32_t request) {
    allocations = 1;
    largeSize = request;
    Chunk& chunk = chunkAt(firstPosition());
    chunk = {Chunk::largeMark, firstPosition(), false};
    std::memset(chunk.memory() + request, canary, leastCanary);
    return chunk.memory();
}

void* Block::allocate(uint32_t request) {
    const uint32_t needed = Chunk::sizeFor(request);
    const uint32_t start = rover / wordBits;
    const uint64_t fromRover = ~uint64_t{0} << rover % wordBits;
    for (uint32_t step = 0; step <= words; ++step) {
        const uint32_t word = (start + step) % words;
        uint64_t bits = freeStarts[word];
        if (step == 0) bits &= fromRover;
        if (step == words) bits &= ~fromRover;
        for (; bits != 0; bits &= bits - 1) {
            const auto bit = word * wordBits + static_cast<uint32_t>(std::countr_zero(bits));
            Chunk& chunk = chunkOfBit(bit);
            if (chunk.size >= needed) {
                rover = bit;
                return take(chunk, request);
            }
        }
    }
    return nullptr;
}

void* Block::take(Chunk& chunk, uint32_t request) {
    const uint32_t needed = Chunk::sizeFor(request);
    unmark(chunk);
    if (chunk.size > needed) markFree(chunk.position + needed, chunk.size - needed);
    chunk.size = static_cast<uint16_t>(needed);
    if (guarded) writeCanary(chunk, request);
    freeBytes -= needed;
    ++allocations;
    return chunk.memory();
}

void Block::free(Chunk& chunk) {
    --allocations;
    if (chunk.isLarge()) return checkCanary(chunk.memory() + largeSize, leastCanary);
    if (guarded) checkAndPoison(chunk);

    size_t start = chunk.position;
    size_t end = start + chunk.size;
    freeBytes += chunk.size;
    if (isFree(end)) {
        const Chunk& next = chunkAt(end);
        unmark(next);
        end += next.size;
    }
    if (const Chunk* before = freeChunkEndingAt(start)) {
        unmark(*before);
        start = before->position;
    }
    markFree(start, static_cast<uint32_t>(end - start));
    rover = static_cast<uint32_t>(start / Chunk::granule);
}

size_t Block::usedBytes() {
    return isLarge() ? largeSize : size - sizeFor(0) - allocations * sizeof(Chunk) - freeBytes;
}

void Block::markFree(size_t position, uint32_t chunkSize) {
    chunkAt(position) = {static_cast<uint16_t>(chunkSize), static_cast<uint16_t>(position), false};
    const auto size = static_cast<FreeSize>(chunkSize);
    std::memcpy(reinterpret_cast<char*>(this) + position + chunkSize - sizeof size, &size, sizeof size);
    const size_t bit = position / Chunk::granule;
    freeStarts[bit / wordBits] |= uint64_t{1} << bit % wordBits;
    count(size);
}

void Block::count(uint32_t size) {
    if (size <= smallFree) {
        const uint32_t index = size / Chunk::granule - 1;
        ++smallCounts[index];
        smallSizes |= 1u << index;
        return;
    }
    // While the largest is unknown, every large chunk is smaller than `largest`.
    LargeFree& large = largeFree;
    ++large.count;
    if (large.count == 1 || size > large.largest || (size == large.largest && !large.largestKnown)) {
        large = {large.count, static_cast<uint16_t>(size), 1, true};
    } else if (size == large.largest) {
        ++large.largestCount;
    }
}

void Block::unmark(const Chunk& chunk) {
    const size_t bit = chunk.position / Chunk::granule;
    freeStarts[bit / wordBits] &= ~(uint64_t{1} << bit % wordBits);
    uncount(chunk.size);
}

void Block::uncount(uint32_t size) {
    if (size <= smallFree) {
        const uint32_t index = size / Chunk::granule - 1;
        if (--smallCounts[index] == 0) smallSizes &= ~(1u << index);
        return;
    }
    LargeFree& large = largeFree;
    if (--large.count == 0) {
        large = {};
    } else if (size == large.largest && large.largestKnown && --large.largestCount == 0) {
        large.largestKnown = false;
    }
}

void Block::findLargest() {
    largeFree.largest = largeFree.largestCount = 0;
    for (uint32_t word = 0; word < words; ++word) {
        for (uint64_t bits = freeStarts[word]; bits != 0; bits &= bits - 1) {
            const uint16_t size = chunkOfBit(word * wordBits + static_cast<uint32_t>(std::countr_zero(bits))).size;
            if (size > largeFree.largest) largeFree.largest = size, largeFree.largestCount = 0;
            largeFree.largestCount += size == largeFree.largest;
        }
    }
    largeFree.largestKnown = true;
}

bool Block::isFree(size_t position) const {
    const size_t bit = position / Chunk::granule;
    return bit / wordBits < words && (freeStarts[bit / wordBits] >> bit % wordBits & 1) != 0;
}

// Every free chunk ends with its size, which leads from a chunk to a free one right before it. Where that chunk is
// not free, the bytes are a caller's or left over, so the size is believed only when a free chunk of it starts there.
Chunk* Block::freeChunkEndingAt(size_t position) {
    FreeSize size;
    std::memcpy(&size, reinterpret_cast<char*>(this) + position - sizeof size, sizeof size);
    if (size == 0 || size % Chunk::granule != 0 || size > position - firstPosition()) return nullptr;
    Chunk& before = chunkAt(position - size);
    return isFree(position - size) && before.size == size ? &before : nullptr;
}

}  // namespace support
