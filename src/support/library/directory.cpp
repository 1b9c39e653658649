#include "support/library/directory.h"

#include <unordered_set>

#include "support/os/scope.h"

namespace support {
namespace {

LmiEntryRecord* entryIn(LmiNode& node, std::string_view name) {
    const auto found = std::ranges::find(node.entries, name, &LmiEntryRecord::name);
    return found == node.entries.end() ? nullptr : &*found;
}

std::optional<Side> sideOf(const LmiNode& node, std::string_view name) {
    if (node.isBeyond(Left, name)) return Left;
    return node.isBeyond(Right, name) ? std::optional{Right} : std::nullopt;
}

}  // namespace

LmiNode& Directory::node(uint32_t offset) {
    if (const auto known = nodes.find(offset); known != nodes.end()) return known->second;
    if (offset != file.rootNode()) file.linkedBlock(offset);
    space.protect(offset, file.nodeSize());
    return nodes.emplace(offset, LmiNode::read(file, offset)).first->second;
}

Directory::Place Directory::search(std::string_view name) {
    Place place{&node(file.rootNode()), nullptr};
    for (size_t depth = 0;; ++depth) {
        // A path longer than all the nodes that have been read has met one of them twice.
        requireSound(depth < nodes.size());
        const std::optional<Side> side = sideOf(*place.node, name);
        if (!side || place.node->child[*side] == 0) return place;
        place = {&node(place.node->child[*side]), place.node};
    }
}

std::optional<LmiEntryRecord> Directory::find(std::string_view name) {
    const LmiEntryRecord* entry = entryIn(*search(name).node, name);
    return entry ? std::optional{*entry} : std::nullopt;
}

void Directory::store(const LmiEntryRecord& entry) {
    // After a failure only the file knows what it holds.
    OnExit forget{[&] { nodes.clear(); }};
    LmiNode& holder = *search(entry.name).node;
    if (LmiEntryRecord* old = entryIn(holder, entry.name)) {
        *old = entry;
        holder.write(file);
    } else {
        insert(entry);
    }
    forget.dismiss();
}

void Directory::insert(const LmiEntryRecord& entry) {
    if (entry.storedSize() > LmiNode{.size = file.nodeSize()}.freeBytes()) throw LibraryError{LMI_BAD_NAME};
    const Place place = search(entry.name);
    LmiNode* target = place.node;
    if (target->freeBytes() < entry.storedSize()) {
        const std::optional<Side> side = sideOf(*target, entry.name);
        target = side ? &addChild(*target, *side) : &makeRoom(place, entry);
    }
    // Very long names can fill the new node; the name then lies beyond it, and gets a node of its own.
    if (target->freeBytes() < entry.storedSize()) target = &addChild(*target, Right);
    target->entries.push_back(entry);
    target->write(file);
    if (target != place.node) place.node->write(file);
}

// A subtree that hung on that side now hangs on the same side of the new node.
LmiNode& Directory::addChild(LmiNode& parent, Side side) {
    const uint32_t subtree = parent.child[side];
    LmiNode* below = subtree ? &node(subtree) : nullptr;
    const uint32_t offset = space.take(file.nodeSize() / libraryBlockSize, FreeSpace::Placement::Contiguous).front();
    space.protect(offset, file.nodeSize());
    LmiNode& added = nodes[offset] = {offset, file.nodeSize(), parent.offset};
    added.child[side] = subtree;
    // A search stops at an empty node, so one with a subtree is linked only when it has its first entry.
    added.write(file);
    space.flush();
    parent.child[side] = offset;
    if (below) {
        below->parent = offset;
        below->write(file);
    } else {
        parent.write(file);
    }
    return added;
}

// The name lies within the range of a full node; answers the node that it goes into.
LmiNode& Directory::makeRoom(const Place& place, const LmiEntryRecord& entry) {
    LmiNode& full = *place.node;
    const size_t needed = entry.storedSize();
    if (place.parent) {
        const Side towardsParent = place.parent->child[Left] == full.offset ? Right : Left;
        if (full.child[towardsParent] == 0 && passOn(full, towardsParent, *place.parent, needed)) return full;
    }
    for (const Side side : {Left, Right}) {
        LmiNode* child = full.child[side] ? &node(full.child[side]) : nullptr;
        if (child && child->child[opposite(side)] == 0 && passOn(full, side, *child, needed)) return full;
    }
    for (const Side side : {Left, Right}) {
        if (full.child[side] == 0 && spill(full, side, addChild(full, side), entry)) return full;
    }
    LmiNode& between = addChild(full, Left);
    return spill(full, Left, between, entry) ? full : between;
}

// Moves one entry to a neighbour, if that has room for it and the move frees enough.
bool Directory::passOn(LmiNode& from, Side side, LmiNode& to, size_t needed) {
    const size_t size = from.entries[from.outermost(side)].storedSize();
    if (&from == &to || to.freeBytes() < size || from.freeBytes() + size < needed) return false;
    moveOutermost(from, side, to);
    return true;
}

// Moves entries to a new child until there is room; false when the new name turns out to lie beyond those that stay.
bool Directory::spill(LmiNode& from, Side side, LmiNode& to, const LmiEntryRecord& entry) {
    while (from.freeBytes() < entry.storedSize()) {
        if (from.isBeyond(side, entry.name)) return false;
        moveOutermost(from, side, to);
    }
    return true;
}

// The receiver is written first: a failure between the two writes leaves the entry twice, not lost.
void Directory::moveOutermost(LmiNode& from, Side side, LmiNode& to) {
    const auto moved = from.entries.begin() + from.outermost(side);
    to.entries.push_back(*moved);
    to.write(file);
    from.entries.erase(moved);
    from.write(file);
}

void Directory::forEachEntry(const std::function<void(const LmiEntryRecord&)>& visit) {
    std::unordered_set<uint32_t> visited;
    for (std::vector<uint32_t> waiting{file.rootNode()}; !waiting.empty();) {
        const uint32_t offset = waiting.back();
        waiting.pop_back();
        requireSound(visited.insert(offset).second);
        if (file.read(offset, 1).empty()) return;
        const LmiNode& current = node(offset);
        for (const LmiEntryRecord& entry : current.entries) visit(entry);
        for (const Side side : {Right, Left}) {
            if (current.child[side] != 0) waiting.push_back(current.child[side]);
        }
    }
}

}  // namespace support
