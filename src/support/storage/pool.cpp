#include "support/storage/pool.h"

#include <algorithm>

namespace support {

size_t Pool::indexBytes() const {
    return sizeof *this + members.capacity() * sizeof(Block*) + largestFree.capacity() * sizeof(uint16_t);
}

void Pool::add(Block& block) {
    block.pool = this;
    block.index = static_cast<uint32_t>(members.size());
    members.push_back(&block);
    if (members.size() > leaves()) growIndex();
    record(block.index, block.largestFree);
    if (block.largestFree > 0) lastUsed = &block;
}

void Pool::remove(Block& block) {
    Block& last = *members.back();
    members[block.index] = &last;
    record(block.index, last.largestFree);
    record(last.index, 0);
    last.index = block.index;
    members.pop_back();
    if (lastUsed == &block) lastUsed = nullptr;
}

void* Pool::allocate(uint32_t request) {
    const uint32_t chunkSize = Chunk::sizeFor(request);
    Block* block = lastUsed && lastUsed->largestFree >= chunkSize ? lastUsed : firstWithRoom(chunkSize);
    for (; block; block = firstWithRoom(chunkSize)) {
        if (void* memory = block->allocate(request)) {
            lastUsed = block;
            return memory;
        }
        record(block->index, block->largestFree);
    }
    return nullptr;
}

void Pool::free(Chunk& chunk) {
    Block& block = chunk.block();
    const uint32_t before = block.largestFree;
    block.free(chunk);
    if (block.largestFree != before) record(block.index, block.largestFree);
}

Block* Pool::firstWithRoom(uint32_t chunkSize) const {
    if (members.empty() || largestFree[1] < chunkSize) return nullptr;
    size_t node = 1;
    while (node < leaves()) node = 2 * node + (largestFree[2 * node] < chunkSize);
    return members[node - leaves()];
}

void Pool::record(uint32_t index, uint32_t largest) {
    auto value = static_cast<uint16_t>(largest);
    for (size_t node = leaves() + index; node > 0 && largestFree[node] != value; node /= 2) {
        largestFree[node] = value;
        value = std::max(value, largestFree[node ^ 1]);
    }
}

void Pool::growIndex() {
    largestFree.assign(std::max<size_t>(8, 2 * largestFree.size()), 0);
    for (const Block* block : members) record(block->index, block->largestFree);
}

}  // namespace support
