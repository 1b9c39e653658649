/*
 * Finds room for an allocation by trying two remembered blocks first and then a tree of the
 * largest rooms. A block's index ties together its place in `members`, its leaf at `leaves() +
 * index` and the pending `takenUnrecorded`. Frees write the new room to the tree at once, while
 * allocations may leave one block's leaf out of date, so `recordTaken` has to run before the tree
 * is searched or a block changes its index.
 */
#include "support/storage/pool.h"

#include <algorithm>
#include <utility>

namespace support {

size_t Pool::indexBytes() const {
    return sizeof *this + members.capacity() * sizeof(Block*) + rooms.capacity() * sizeof(uint16_t);
}

void Pool::add(Block& block) {
    block.pool = this;
    block.index = static_cast<uint32_t>(members.size());
    members.push_back(&block);
    // The first block finds no leaves and gets an array of 8, which is 4 leaves; the fifth doubles
    // it to 16 and 8.
    if (members.size() > leaves()) growIndex();
    record(block.index, block.room());
    if (block.room() > 0) lastTaken = &block;
}

void Pool::remove(Block& block) {
    // The pending index must be settled first, since it may soon belong to another block or lie
    // past the end.
    recordTaken();
    Block& last = *members.back();
    members[block.index] = &last;
    record(block.index, last.room());
    // This needs the old index, so it comes before the next line. When the block is itself the
    // last one, it also clears the leaf that was just written.
    record(last.index, 0);
    last.index = block.index;
    members.pop_back();
    if (lastTaken == &block) lastTaken = nullptr;
    if (lastFreed == &block) lastFreed = nullptr;
}

// Every free, and every allocation by the time the tree is next asked, tells the tree the block's new room, so that
// the block it offers always has room.
void* Pool::allocate(uint32_t request) {
    const uint32_t chunkSize = Chunk::sizeFor(request);
    if (lastFreed && lastFreed->room() >= chunkSize) return allocateFrom(*lastFreed, request);
    if (lastTaken && lastTaken->room() >= chunkSize) return allocateFrom(*lastTaken, request);
    Block* block = firstWithRoom(chunkSize);
    if (!block) return nullptr;
    lastTaken = block;
    return allocateFrom(*block, request);
}

void* Pool::allocateFrom(Block& block, uint32_t request) {
    void* memory = block.allocate(request);
    if (takenUnrecorded != block.index) recordTaken();
    takenUnrecorded = block.index;
    return memory;
}

void Pool::recordTaken() {
    if (const std::optional<uint32_t> index = std::exchange(takenUnrecorded, std::nullopt))
        record(*index, members[*index]->room());
}

void Pool::free(Chunk& chunk) {
    Block& block = chunk.block();
    block.free(chunk);
    // The room recorded next already includes what was taken, so nothing is pending for this
    // block.
    if (takenUnrecorded == block.index) takenUnrecorded.reset();
    record(block.index, block.room());
    lastFreed = &block;
}

Block* Pool::firstWithRoom(uint32_t chunkSize) {
    recordTaken();
    if (members.empty() || rooms[1] < chunkSize) return nullptr;
    // Goes left when the left half has enough room, else right, which gives the lowest index that
    // fits. With 100 on the left, 500 on the right and 200 wanted, it goes right.
    size_t node = 1;
    while (node < leaves()) node = 2 * node + (rooms[2 * node] < chunkSize);
    return members[node - leaves()];
}

void Pool::record(uint32_t index, uint32_t room) {
    auto value = static_cast<uint16_t>(room);
    // Climbs from the leaf, taking the larger of the node and its sibling (`node ^ 1`) to the
    // parent. A node that already holds the value ends the climb, because nothing above it can
    // change.
    for (size_t node = leaves() + index; node > 0 && rooms[node] != value; node /= 2) {
        rooms[node] = value;
        value = std::max(value, rooms[node ^ 1]);
    }
}

void Pool::growIndex() {
    rooms.assign(std::max<size_t>(8, 2 * rooms.size()), 0);
    for (Block* block : members) record(block->index, block->room());
}

}  // namespace support
