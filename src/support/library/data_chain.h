// The data of one entry: a chain of blocks, read or written from front to back.
#pragma once

#include <unordered_set>

#include "support/library/free_space.h"

namespace support {

class ChainReader {
public:
    ChainReader(LibraryFile& file, uint32_t first, uint32_t length, uint32_t readAhead = 0);

    // Fewer bytes only at the end.
    uint32_t read(char* buffer, uint32_t count);
    std::string read(uint32_t count);
    // Walks to the end; answers the offsets of all blocks.
    std::vector<uint32_t> blocks();

private:
    void nextBlock();

    LibraryFile& file;
    uint32_t next;
    uint32_t unloaded;  // bytes in the blocks from `next` on
    uint32_t readAhead;
    std::string payload;
    size_t consumed = 0;
    std::unordered_set<uint32_t> visited;
};

class ChainWriter {
public:
    // Blocks are placed this many at a time.
    ChainWriter(LibraryFile& file, FreeSpace& space, uint32_t batchBlocks);

    void append(std::string_view bytes);
    // Writes what is waiting.
    void flush();
    // Gives back the blocks written so far.
    void abandon() { space.release(std::exchange(written, {})); }

    uint32_t firstBlock() const { return written.empty() ? 0 : written.front(); }
    uint32_t length() const { return total; }

private:
    LibraryFile& file;
    FreeSpace& space;
    size_t batchBytes;
    std::string waiting;
    std::string lastPayload;  // of the last block written, which gets its link with the next batch
    std::vector<uint32_t> written;
    uint32_t total = 0;
};

}  // namespace support
