/*
 * Hands out chunks of one block of memory and takes them back. Free chunks are in doubly linked
 * lists by size, and a bit in freeStarts marks where each begins. allocate() picks a free chunk
 * and take() splits off what is not needed; free() merges a chunk with its free neighbours and
 * lists the result. A block formatted as large holds a single allocation and uses none of the
 * lists.
 */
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
// At least one canary byte and the byte with the length.
constexpr uint32_t leastCanary = guarded ? 2 : 0;
constexpr char canary = '\xFD';
constexpr char poison = '\xDD';

uint32_t canaryLength(Chunk& chunk) { return guarded ? reinterpret_cast<const uint8_t*>(&chunk)[chunk.size - 1] : 0; }

void writeCanary(Chunk& chunk, uint32_t request) {
    // What rounding to granules adds goes to the canary. With a length of 5, four bytes hold the
    // canary value and the last one holds 5.
    const uint32_t length = chunk.size - sizeof(Chunk) - request;
    std::memset(chunk.memory() + request, canary, length - 1);
    chunk.memory()[request + length - 1] = static_cast<char>(length);
}

void checkCanary(const char* first, uint32_t length) {
    if (!std::all_of(first, first + length, [](char byte) { return byte == canary; })) __builtin_trap();
}

void checkAndPoison(Chunk& chunk) {
    const uint32_t length = canaryLength(chunk);
    // The length is checked first, because the start of the canary is derived from it.
    if (length < leastCanary || length >= leastCanary + Chunk::granule) __builtin_trap();
    checkCanary(chunk.memory() + chunk.usableSize(), length - 1);
    std::memset(chunk.memory(), poison, chunk.size - sizeof(Chunk));
}

}  // namespace

uint32_t Chunk::sizeFor(uint32_t request) {
    return (request + sizeof(Chunk) + leastCanary + granule - 1) / granule * granule;
}

// The size field of a large chunk is only a mark, so its length is kept in the block.
uint32_t Chunk::usableSize() { return isLarge() ? block().largeSize : size - sizeof(Chunk) - canaryLength(*this); }

size_t Block::sizeForLarge(uint64_t request) {
    // Summed in 64 bits, since the total can be more than a size_t of 32 bits holds; the result is
    // then 0.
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
    // Bit 0 of fitting stands for chunks of exactly the needed size, higher bits for larger ones.
    // For three granules, which is list 2, a smallSizes of binary 10010 shifts to 100: no exact
    // fit, but list 4 has a chunk of five granules.
    const uint32_t fitting = needed <= smallFree ? smallSizes >> listOf(needed) : 0;
    if ((fitting & 1) != 0) return take(chunkOfBit(heads[listOf(needed)]), request);
    // The chunk may have been taken or merged into another since it was freed.
    if (lastFreed != none && isFree(lastFreed * Chunk::granule + sizeof(Chunk))) {
        Chunk& chunk = chunkOfBit(lastFreed);
        if (chunk.size >= needed) return take(chunk, request);
    }
    if (fitting != 0) return take(chunkOfBit(heads[listOf(needed) + std::countr_zero(fitting)]), request);
    // This list is in no order of size, so the first chunk that is large enough is taken.
    for (Link bit = heads[largeList]; bit != none;) {
        Chunk& chunk = chunkOfBit(bit);
        if (chunk.size >= needed) return take(chunk, request);
        bit = linkAt(chunk, nextLink);
    }
    return nullptr;
}

void* Block::take(Chunk& chunk, uint32_t request) {
    const uint32_t needed = Chunk::sizeFor(request);
    // Must come before the size changes, because unmark() finds the list by it.
    unmark(chunk);
    // Both sizes are multiples of a granule, so any rest has room for a header and links.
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
    // Free chunks never touch, so one look at each side is enough. Freeing two granules between
    // free chunks of one and three leaves one of six.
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
    lastFreed = static_cast<Link>(start / Chunk::granule);
}

size_t Block::usedBytes() {
    // Rounding and canaries count as used; chunk headers do not.
    return isLarge() ? largeSize : size - sizeFor(0) - allocations * sizeof(Chunk) - freeBytes;
}

Block::Link Block::linkAt(const Chunk& chunk, size_t offset) {
    Link link;
    std::memcpy(&link, reinterpret_cast<const char*>(&chunk) + offset, sizeof link);
    return link;
}

void Block::setLink(Chunk& chunk, size_t offset, Link link) {
    std::memcpy(reinterpret_cast<char*>(&chunk) + offset, &link, sizeof link);
}

uint32_t Block::listOf(uint32_t freeSize) { return freeSize <= smallFree ? freeSize / Chunk::granule - 1 : largeList; }

// A free chunk holds its header, the links of its list and, when there is room after them, its size at its end.
void Block::markFree(size_t position, uint32_t chunkSize) {
    // One store for the whole header, which is read again soon.
    Chunk& chunk = chunkAt(position);
    const Chunk header{static_cast<uint16_t>(chunkSize), static_cast<uint16_t>(position), false};
    std::memcpy(&chunk, &header, sizeof header);
    const auto size = static_cast<FreeSize>(chunkSize);
    // A chunk of one granule has no room for its size; freeChunkEndingAt() finds it by its bit
    // instead.
    if (chunkSize > Chunk::granule)
        std::memcpy(reinterpret_cast<char*>(&chunk) + chunkSize - sizeof size, &size, sizeof size);

    const auto bit = static_cast<uint32_t>(position / Chunk::granule);
    freeStarts[bit / wordBits] |= uint64_t{1} << bit % wordBits;
    Link& head = heads[listOf(size)];
    setLink(chunk, nextLink, head);
    setLink(chunk, previousLink, none);
    if (head != none) setLink(chunkOfBit(head), previousLink, static_cast<Link>(bit));
    head = static_cast<Link>(bit);
    count(size);
}

void Block::count(uint32_t size) {
    if (size <= smallFree) {
        smallSizes |= 1u << listOf(size);
        return;
    }
    // While the largest is unknown, every large chunk is smaller than `largest`.
    LargeFree& large = largeFree;
    ++large.count;
    // Once the last chunk of 800 bytes is gone, largest stays 800 with largestKnown false. One of
    // 600 then changes only the count, while a new one of 800 is surely the largest again.
    if (large.count == 1 || size > large.largest || (size == large.largest && !large.largestKnown)) {
        large = {large.count, static_cast<uint16_t>(size), 1, true};
    } else if (size == large.largest) {
        ++large.largestCount;
    }
}

void Block::unmark(const Chunk& chunk) {
    const uint32_t bit = bitOf(chunk);
    freeStarts[bit / wordBits] &= ~(uint64_t{1} << bit % wordBits);
    const Link next = linkAt(chunk, nextLink);
    const Link previous = linkAt(chunk, previousLink);
    if (previous != none) {
        setLink(chunkOfBit(previous), nextLink, next);
    } else {
        heads[listOf(chunk.size)] = next;
    }
    if (next != none) setLink(chunkOfBit(next), previousLink, previous);
    uncount(chunk.size);
}

void Block::uncount(uint32_t size) {
    if (size <= smallFree) {
        // The chunk must be out of its list by now, or the bit would stay set.
        if (heads[listOf(size)] == none) smallSizes &= ~(1u << listOf(size));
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
    for (Link bit = heads[largeList]; bit != none;) {
        const Chunk& chunk = chunkOfBit(bit);
        // A larger chunk restarts the count and the next line counts it: sizes 500, 800 and 800
        // end as 800 and 2.
        if (chunk.size > largeFree.largest) largeFree.largest = chunk.size, largeFree.largestCount = 0;
        largeFree.largestCount += chunk.size == largeFree.largest;
        bit = linkAt(chunk, nextLink);
    }
    largeFree.largestKnown = true;
}

bool Block::isFree(size_t position) const {
    const size_t bit = position / Chunk::granule;
    // True only at the start of a free chunk, not inside one. free() may ask about the end of the
    // block, hence the bound.
    return bit / wordBits < words && (freeStarts[bit / wordBits] >> bit % wordBits & 1) != 0;
}

// A free chunk of one granule starts right before; a larger one ends with its size. Where the chunk before is not
// free, those bytes are a caller's or left over, so the size is believed only when a free chunk of it starts there.
Chunk* Block::freeChunkEndingAt(size_t position) {
    if (position - Chunk::granule >= firstPosition() && isFree(position - Chunk::granule)) {
        return &chunkAt(position - Chunk::granule);
    }
    FreeSize size;
    std::memcpy(&size, reinterpret_cast<char*>(this) + position - sizeof size, sizeof size);
    // Checked before the chunk is read, so that a stray value does not lead outside the block. At
    // the first position no chunk lies before, and any size is refused.
    if (size == 0 || size % Chunk::granule != 0 || size > position - firstPosition()) return nullptr;
    Chunk& before = chunkAt(position - size);
    return isFree(position - size) && before.size == size ? &before : nullptr;
}

}  // namespace support
