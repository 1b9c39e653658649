// The directory of a library: a search tree of nodes that is never rebalanced, since its shape is part of the format.
#pragma once

#include <functional>
#include <unordered_map>

#include "support/library/directory_node.h"
#include "support/library/free_space.h"

namespace support {

class Directory {
public:
    Directory(LibraryFile& file, FreeSpace& space) : file{file}, space{space} {}

    std::optional<LmiEntryRecord> find(std::string_view name);
    // Writes the record over the one of its name, or adds it.
    void store(const LmiEntryRecord& entry);
    // Each node's entries as they are stored, then its left and its right subtree.
    void forEachEntry(const std::function<void(const LmiEntryRecord&)>& visit);

private:
    // Where a search ends.
    struct Place {
        LmiNode* node;
        LmiNode* parent;
    };

    LmiNode& node(uint32_t offset);
    Place search(std::string_view name);
    void insert(const LmiEntryRecord& entry);
    LmiNode& addChild(LmiNode& parent, Side side);
    LmiNode& makeRoom(const Place& place, const LmiEntryRecord& entry);
    bool passOn(LmiNode& from, Side side, LmiNode& to, size_t needed);
    bool spill(LmiNode& from, Side side, LmiNode& to, const LmiEntryRecord& entry);
    void moveOutermost(LmiNode& from, Side side, LmiNode& to);

    LibraryFile& file;
    FreeSpace& space;
    std::unordered_map<uint32_t, LmiNode> nodes;  // as they are in the file
};

}  // namespace support
