/*
 * Keeps one bit per block of the library in a chain of bitmaps, and hands out, frees and cuts off
 * blocks by them. The chain is loaded on first need; taking and releasing change only the bitmaps
 * in memory, apart from a new range, which is written at once. The caller flushes when the bits
 * must reach the file, and trims after a release to drop empty ranges and the free end of the
 * file.
 */
#include "support/library/free_space.h"

#include <numeric>

namespace support {
namespace {

constexpr std::string_view tag = "FRE*";

// The highest bit stands for the first block. Block 5003 lies in range 1 as number 971, which is
// byte 121, bit 0x10; since 4032 is a multiple of 8, the block number itself gives the same bit.
uint8_t bitOf(uint32_t block) { return 0x80 >> block % 8; }

}  // namespace

void FreeSpace::load() {
    if (!ranges.empty()) return;
    // Built aside, so that a damaged chain leaves nothing loaded and the next call starts over.
    std::vector<Range> chain;
    for (uint32_t offset = file.firstFreeSpaceBlock(); offset != 0;) {
        if (!chain.empty()) file.linkedBlock(offset);
        // An offset met twice means the chain runs in a circle and would not end.
        requireSound(std::ranges::find(chain, offset, &Range::offset) == chain.end());
        ByteReader reader = file.readRecord(offset, libraryBlockSize, tag);
        const uint32_t next = reader.u32();
        chain.push_back({offset, std::string{reader.bytes(bitmapBytes)}});
        protect(offset, libraryBlockSize);
        offset = next;
    }
    ranges = std::move(chain);
}

void FreeSpace::protect(uint32_t offset, uint32_t size) {
    for (uint32_t at = 0; at < size; at += libraryBlockSize) protectedOffsets.insert(offset + at);
}

bool FreeSpace::isUsed(uint32_t block) const {
    return ranges[block / blocksPerRange].bitmap[block % blocksPerRange / 8] & bitOf(block);
}

void FreeSpace::mark(uint32_t block, bool used) {
    Range& range = ranges[block / blocksPerRange];
    char& byte = range.bitmap[block % blocksPerRange / 8];
    byte = static_cast<char>(used ? byte | bitOf(block) : byte & ~bitOf(block));
    range.changed = true;
    if (!used) lowestFree = std::min(lowestFree, block);
}

std::vector<uint32_t> FreeSpace::take(uint32_t count, Placement placement) {
    load();
    const uint32_t end = file.blockCount();
    const auto described = static_cast<uint32_t>(std::min<uint64_t>(end, uint64_t{blocksPerRange} * ranges.size()));
    std::vector<uint32_t> blocks;
    if (!appending) blocks = findFree(count, placement, described);
    // No bitmap tells which blocks past the described ones are used: of 5000 blocks, a single
    // range describes 4032. Such a library is not extended.
    if (blocks.empty() && described < end) throw LibraryError{LMI_NO_FREE_BLOCKS};
    if (blocks.empty()) blocks = append(count, end);

    std::vector<uint32_t> offsets;
    for (const uint32_t block : blocks) {
        offsets.push_back(file.offsetOf(block));
        file.linkedBlock(offsets.back());
        // All blocks are checked before the first is marked.
        requireSound(!protectedOffsets.contains(offsets.back()));
    }
    for (const uint32_t block : blocks) mark(block, true);
    return offsets;
}

// All of them, or none.
std::vector<uint32_t> FreeSpace::findFree(uint32_t count, Placement placement, uint32_t end) {
    while (lowestFree < end && isUsed(lowestFree)) ++lowestFree;
    // With only block 1 in use, three blocks Anywhere are 0, 2 and 3, while three Contiguous ones
    // are 2, 3 and 4.
    std::vector<uint32_t> found;
    for (uint32_t block = lowestFree; block < end; ++block) {
        if (!isUsed(block)) {
            found.push_back(block);
            if (found.size() == count) return found;
        } else if (placement == Placement::Contiguous) {
            found.clear();
        }
    }
    return {};
}

// The free-space block of a new range takes the first of these blocks, which may lie in the range before.
std::vector<uint32_t> FreeSpace::append(uint32_t count, uint32_t end) {
    appending = true;
    file.offsetOf(end + count);
    // With one range, end 4030 and count 4, the last block would be past 4032. The new free-space
    // block takes 4030 and the caller gets 4031 to 4034.
    if (end + count > blocksPerRange * ranges.size()) {
        // Its link to the new range has to be written.
        ranges.back().changed = true;
        ranges.push_back({.offset = file.offsetOf(end), .changed = true});
        mark(end++, true);
        flush();
    }
    std::vector<uint32_t> blocks(count);
    std::iota(blocks.begin(), blocks.end(), end);
    return blocks;
}

void FreeSpace::release(const std::vector<uint32_t>& offsets) {
    if (offsets.empty()) return;
    load();
    // A first pass checks every offset, so that a bad one frees nothing.
    for (const uint32_t offset : offsets) requireSound(file.linkedBlock(offset) / blocksPerRange < ranges.size());
    for (const uint32_t offset : offsets) mark(file.linkedBlock(offset), false);
    released = true;
}

// From the last, so that no link leads to a block that is not yet there.
void FreeSpace::flush() {
    for (size_t index = ranges.size(); index-- > 0;) {
        Range& range = ranges[index];
        if (!range.changed) continue;
        ByteWriter block;
        block.bytes(tag);
        block.u32(index + 1 < ranges.size() ? ranges[index + 1].offset : 0);
        block.bytes(range.bitmap);
        file.write(range.offset, block.data());
        range.changed = false;
    }
}

void FreeSpace::trim() {
    if (!std::exchange(released, false)) return;
    while (ranges.size() > 1 && ranges.back().bitmap.find_first_not_of('\0') == std::string::npos) {
        const uint32_t ownBlock = file.linkedBlock(ranges.back().offset);
        protectedOffsets.erase(ranges.back().offset);
        ranges.pop_back();
        // Its link must become 0. Freeing the dropped range's own block may empty this range as
        // well, and then the loop drops it too.
        ranges.back().changed = true;
        if (ownBlock / blocksPerRange < ranges.size()) mark(ownBlock, false);
    }
    // Before the cut, so that the chain in the file no longer leads to blocks that the cut
    // removes.
    flush();

    auto end = static_cast<uint32_t>(blocksPerRange * ranges.size());
    while (end > 0 && !isUsed(end - 1) && !protectedOffsets.contains(file.offsetOf(end - 1))) --end;
    file.cutAt(std::max(file.offsetOf(end), file.endOfFixedArea()));
}

}  // namespace support
