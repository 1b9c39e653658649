// Which blocks of a library are in use. Where blocks are placed is part of the format: always the first that fit.
#pragma once

#include <unordered_set>
#include <vector>

#include "support/library/library_file.h"

namespace support {

class FreeSpace {
public:
    explicit FreeSpace(LibraryFile& file) : file{file} {}

    enum class Placement { Anywhere, Contiguous };

    // The offsets of blocks that are now marked as used. The caller writes them before it takes more.
    std::vector<uint32_t> take(uint32_t count, Placement placement);
    void release(const std::vector<uint32_t>& offsets);

    // These bytes are known to be in use: a bitmap that offers them is damaged.
    void protect(uint32_t offset, uint32_t size);

    // Once an entry has met the end of the library, it takes all its blocks there.
    void beginEntry() { appending = false; }
    // Writes the bitmaps that have changed.
    void flush();
    // After blocks were released: cuts the file behind the last one in use.
    void trim();
    // Once a module has its trailer back, nothing may be cut off it.
    void forgetTrim() { released = false; }

private:
    static constexpr uint32_t bitmapBytes = 504;
    static constexpr uint32_t blocksPerRange = 8 * bitmapBytes;

    struct Range {
        uint32_t offset;  // of its free-space block
        std::string bitmap = std::string(bitmapBytes, '\0');
        bool changed = false;
    };

    void load();
    bool isUsed(uint32_t block) const;
    void mark(uint32_t block, bool used);
    std::vector<uint32_t> findFree(uint32_t count, Placement placement, uint32_t end);
    std::vector<uint32_t> append(uint32_t count, uint32_t end);

    LibraryFile& file;
    std::vector<Range> ranges;  // read on first need
    std::unordered_set<uint32_t> protectedOffsets;
    uint32_t lowestFree = 0;  // no block below it is free
    bool appending = false;
    bool released = false;
};

}  // namespace support
