/*
 * Converts one directory node between its bytes in the library file and an LmiNode, and answers
 * questions about the names and the room in it. Reading takes the links and the entries; writing
 * works out the free count and the outermost name places anew from those entries. Entry reader,
 * entry writer and storedSize share one layout and must change together, or positions and free
 * space no longer match the bytes.
 */
#include "support/library/directory_node.h"

#include <numeric>

namespace support {
namespace {

constexpr std::string_view nodeTag = "NOD*";
constexpr std::string_view entryTag = "ENT*";
constexpr size_t nodeHeaderSize = 32;
constexpr size_t entryHeaderSize = 24;

LmiEntryRecord readEntry(ByteReader& reader) {
    requireSound(reader.bytes(entryTag.size()) == entryTag);
    // Braced initializers are evaluated from left to right, so the order of the fields here is the
    // order in the file.
    LmiEntryRecord entry{.version = std::string{reader.bytes(4)},
                         .firstBlock = reader.u32(),
                         .length = reader.u32(),
                         .time = reader.u32(),
                         .commentLength = reader.u16()};
    const uint16_t nameSize = reader.u16();
    entry.name = reader.text(nameSize);
    // The stored name size counts the terminator: "abc" has 4. A comment longer than the entry
    // would make contentSize wrap around.
    requireSound(reader.ok() && entry.name.size() + 1 == nameSize && entry.commentLength <= entry.length);
    return entry;
}

void writeEntry(ByteWriter& out, const LmiEntryRecord& entry) {
    out.bytes(entryTag);
    out.bytes(entry.version);
    out.u32(entry.firstBlock);
    out.u32(entry.length);
    out.u32(entry.time);
    out.u16(entry.commentLength);
    out.u16(static_cast<uint16_t>(entry.name.size() + 1));
    out.text(entry.name);
}

// Where the entry of that index begins within the node; for the count, where the entries end.
size_t positionOf(const LmiNode& node, size_t index) {
    // With the names "a" and "abc" the entries take 26 and 28 bytes, so index 0 gives 32, index 1
    // gives 58 and index 2, the count, gives 86.
    return std::transform_reduce(node.entries.begin(), node.entries.begin() + index, nodeHeaderSize, std::plus{},
                                 std::mem_fn(&LmiEntryRecord::storedSize));
}

}  // namespace

size_t LmiEntryRecord::storedSize() const { return entryHeaderSize + name.size() + 1; }

// The free count and the places of the outermost names follow from the entries, and so are not believed.
LmiNode LmiNode::read(LibraryFile& file, uint32_t offset) {
    ByteReader reader = file.readRecord(offset, file.nodeSize(), nodeTag);
    LmiNode node{offset, file.nodeSize()};
    node.child[Left] = reader.u32();
    node.parent = reader.u32();
    node.child[Right] = reader.u32();
    reader.skip(2 * sizeof(uint16_t));
    const uint16_t count = reader.u16();
    reader.seek(nodeHeaderSize);
    while (node.entries.size() < count) node.entries.push_back(readEntry(reader));
    return node;
}

void LmiNode::write(LibraryFile& file) const {
    const auto placeOfName = [&](Side side) {
        // Points at the name itself, past the entry's header: a single entry gives 32 + 24 = 56
        // for both sides.
        return static_cast<uint16_t>(entries.empty() ? 0 : positionOf(*this, outermost(side)) + entryHeaderSize);
    };
    ByteWriter out;
    out.bytes(nodeTag);
    out.u32(child[Left]);
    out.u32(parent);
    out.u32(child[Right]);
    out.u16(static_cast<uint16_t>(freeBytes()));
    out.u16(placeOfName(Right));
    out.u16(static_cast<uint16_t>(entries.size()));
    out.u16(placeOfName(Left));
    out.padTo(nodeHeaderSize);
    for (const LmiEntryRecord& entry : entries) writeEntry(out, entry);
    out.padTo(size);
    file.write(offset, out.data());
}

size_t LmiNode::outermost(Side side) const {
    const auto [smallest, largest] = std::ranges::minmax_element(entries, {}, &LmiEntryRecord::name);
    return (side == Left ? smallest : largest) - entries.begin();
}

bool LmiNode::isBeyond(Side side, std::string_view name) const {
    // Without the first test an empty node would count every name as beyond it, on both sides. An
    // equal name is not beyond.
    return !entries.empty() && std::ranges::all_of(entries, [&](const LmiEntryRecord& entry) {
        return side == Left ? name < entry.name : name > entry.name;
    });
}

size_t LmiNode::freeBytes() const { return size - positionOf(*this, entries.size()); }

}  // namespace support
