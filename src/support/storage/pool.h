// The blocks of one pool, indexed so that a block with room is found without looking at the others.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "support/storage/block.h"

struct QxstgHeap;

namespace support {

class Pool {
public:
    Pool(QxstgHeap* heap, uint32_t id) : heap{heap}, id{id} {}

    std::span<Block* const> blocks() const { return members; }
    size_t indexBytes() const;

    void add(Block& block);
    void remove(Block& block);
    // Follows a block that was resized to another address.
    void moved(Block& block) { members[block.index] = &block; }

    // From the block freed in or taken from last, else from the first that has room; null when none has.
    void* allocate(uint32_t request);
    void free(Chunk& chunk);

    QxstgHeap* const heap;
    const uint32_t id;

private:
    size_t leaves() const { return rooms.size() / 2; }
    void* allocateFrom(Block& block, uint32_t request);
    Block* firstWithRoom(uint32_t chunkSize);
    void record(uint32_t index, uint32_t room);
    void recordTaken();
    void growIndex();

    std::vector<Block*> members;
    // A binary tree in an array: the leaves are the blocks' rooms, each other node the larger of its children.
    std::vector<uint16_t> rooms;
    // Where the last chunk was freed, and where one was last taken that the tree had to find.
    Block* lastFreed = nullptr;
    Block* lastTaken = nullptr;
    // The block that chunks were last taken from, whose room the tree may still show as larger. Filling one block
    // after another, as a large retrieve does, would otherwise walk the tree to its root at every allocation.
    std::optional<uint32_t> takenUnrecorded;
};

}  // namespace support
