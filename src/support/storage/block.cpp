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
    freeBytes = largestFree = static_cast<uint32_t>(size - sizeFor(0));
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
    uint32_t largestSeen = 0;
    for (uint32_t step = 0; step < words; ++step) {
        const uint32_t word = (rover + step) % words;
        for (uint64_t bits = freeStarts[word]; bits != 0; bits &= bits - 1) {
            Chunk& chunk = chunkOfBit(word * wordBits + std::countr_zero(bits));
            if (chunk.size >= needed) {
                rover = word;
                return take(chunk, request);
            }
            largestSeen = std::max<uint32_t>(largestSeen, chunk.size);
        }
    }
    largestFree = largestSeen;
    return nullptr;
}

void* Block::take(Chunk& chunk, uint32_t request) {
    const uint32_t needed = Chunk::sizeFor(request);
    unmark(chunk.position);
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
        unmark(end);
        end += chunkAt(end).size;
    }
    if (const Chunk* before = freeChunkBefore(start); before && size_t{before->position} + before->size == start) {
        start = before->position;
    }
    const auto merged = static_cast<uint32_t>(end - start);
    markFree(start, merged);
    largestFree = std::max(largestFree, merged);
}

size_t Block::usedBytes() {
    return isLarge() ? largeSize : size - sizeFor(0) - allocations * sizeof(Chunk) - freeBytes;
}

void Block::markFree(size_t position, uint32_t chunkSize) {
    chunkAt(position) = {static_cast<uint16_t>(chunkSize), static_cast<uint16_t>(position), false};
    const size_t bit = position / Chunk::granule;
    freeStarts[bit / wordBits] |= uint64_t{1} << bit % wordBits;
}

void Block::unmark(size_t position) {
    const size_t bit = position / Chunk::granule;
    freeStarts[bit / wordBits] &= ~(uint64_t{1} << bit % wordBits);
}

bool Block::isFree(size_t position) const {
    const size_t bit = position / Chunk::granule;
    return bit / wordBits < words && (freeStarts[bit / wordBits] >> bit % wordBits & 1) != 0;
}

Chunk* Block::freeChunkBefore(size_t position) {
    const auto bit = static_cast<uint32_t>(position / Chunk::granule);
    uint32_t word = bit / wordBits;
    uint64_t bits = freeStarts[word] & ((uint64_t{1} << bit % wordBits) - 1);
    while (bits == 0) {
        if (word == 0) return nullptr;
        bits = freeStarts[--word];
    }
    return &chunkOfBit(word * wordBits + static_cast<uint32_t>(std::bit_width(bits)) - 1);
}

}  // namespace support
