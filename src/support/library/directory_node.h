// One node of a library's directory: a set of entries, and links to the nodes of the names below and above them.
#pragma once

#include <vector>

#include "support/library/library_file.h"

namespace support {

struct LmiEntryRecord {
    size_t storedSize() const;
    uint32_t contentSize() const { return length - commentLength; }

    std::string name;
    std::string version = "0500";
    uint32_t firstBlock = 0;
    uint32_t length = 0;  // with the comment, which is the start of the data
    uint32_t time = 0;
    uint16_t commentLength = 0;
};

enum Side { Left, Right };

constexpr Side opposite(Side side) { return side == Left ? Right : Left; }

struct LmiNode {
    static LmiNode read(LibraryFile& file, uint32_t offset);
    void write(LibraryFile& file) const;

    // The entry with the smallest name, or the largest; the node must have one.
    size_t outermost(Side side) const;
    // Whether a name lies beyond all entries on that side.
    bool isBeyond(Side side, std::string_view name) const;
    size_t freeBytes() const;

    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t parent = 0;
    uint32_t child[2] = {};
    std::vector<LmiEntryRecord> entries;  // as they were added
};

}  // namespace support
