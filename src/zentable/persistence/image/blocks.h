// The container of an object image, and the fields of one block. Every record is described once, by code that moves
// its members to their offsets when the image is being written and back from there when it is being read.
#pragma once

#include <initializer_list>
#include <vector>

#include "support/storage/bytes.h"
#include "zentable/model/forward.h"
#include "zentable/persistence/stored_values.h"

namespace zentable::image {

struct BadImage {};

// Block 1.
constexpr size_t instanceRecordSize = 852;

inline void require(bool condition) {
    if (!condition) throw BadImage{};
}

// A block has no tag: the first field that refers to it fixes its type.
enum class BlockType : uint8_t {
    Unused,
    // Each of these has one owner, so a second one would be a cycle.
    Instance,
    Table,
    Band,
    Group,
    Object,
    Dependency,
    Row,
    // These may be shared.
    Text,
    CountedText,
    Expression,
    Node,
    Font,
    NodeArray,
    ResultArray,
    SortList,
    DistinctList,
    EditStyle,
    OleLink,
    ValueList,
    NumberArray,
    TextArray,
    RowArray,
    RowValue,
};

class Fields;

class Blocks {
public:
    // An image to be written.
    Blocks() = default;
    // An image to be read. Throws BadImage, as all reading does.
    Blocks(std::string_view bytes, std::string_view magic);
    // An image in memory whose end nobody gives. Its blocks are taken as the reading reaches them, so that no count or
    // size leads further into memory than the references of the blocks before it do.
    Blocks(const void* image, std::string_view magic);

    std::string bytes(std::string_view magic) const;

    bool reading() const { return isRead; }
    bool bigEndian() const { return swapped; }
    // Block 1.
    Fields first();
    // Sharing lets a small image stand for any amount of work, so reading has an allowance by the image's size.
    void spend(size_t work);

private:
    friend Fields;
    struct Block {
        std::string bytes;
        std::string_view inImage;  // in place of `bytes`, in a memory image
        BlockType type = BlockType::Unused;
        uint64_t used = 0;  // the end of the last field that the reading has asked for

        std::string_view view() const { return inImage.data() ? inImage : std::string_view{bytes}; }
    };

    Fields add();
    Fields claim(uint32_t number, BlockType type);
    // Whether the image has the block; a memory image is read on as far as it, with `type` for the block itself.
    bool has(uint32_t number, BlockType type);
    static bool isSettled(const Block& block);

    std::vector<Block> blocks;
    uint32_t count = 0;
    const char* unread = nullptr;  // in a memory image: the size of the next block not yet taken
    bool isRead = false;
    bool swapped = false;
    uint64_t allowance = 0;
};

struct Flag {
    uint32_t mask;
    bool& value;
};

// A block, or the part of one that begins at some offset.
class Fields {
public:
    Fields(Blocks& blocks, uint32_t number, size_t base = 0) : blocks{&blocks}, block{number}, base{base} {}

    bool reading() const { return blocks->reading(); }
    uint32_t number() const { return block; }
    Fields part(size_t at) const { return {*blocks, block, base + at}; }

    // Comes before the fields: gives the block this size, or checks that it has it.
    void size(uint64_t bytes) const;
    // The 16-bit count of an array whose entries begin at `first`; sizes the block for them.
    size_t count(size_t at, size_t held, size_t first, size_t entrySize) const;

    template <class Stored>
    Stored get(size_t at) const {
        support::ByteReader reader = readerAt(at, sizeof(Stored));
        return reader.read<Stored>();
    }
    // A field that the reader has no use for.
    template <class Stored>
    void put(size_t at, std::type_identity_t<Stored> value) const {
        if (!reading()) store(at, {reinterpret_cast<const char*>(&value), sizeof value});
    }
    template <class Stored, class Member>
    void field(size_t at, Member& member) const {
        if (reading()) member = static_cast<Member>(get<Stored>(at));
        put<Stored>(at, static_cast<Stored>(member));
    }
    // Other bits of the word are left as they are.
    template <class Stored>
    void flags(size_t at, std::initializer_list<Flag> bits) const {
        for (const Flag& flag : bits) {
            if (reading()) flag.value = get<Stored>(at) & flag.mask;
            if (flag.value) put<Stored>(at, static_cast<Stored>(get<Stored>(at) | flag.mask));
        }
    }
    // Bit flags travel in a word of their own, from its top bit down, and again at `rawAt` from the bottom up.
    template <class Stored>
    void packedFlags(size_t at, size_t rawAt, std::initializer_list<Flag> bits) const {
        for (const Flag& flag : bits) {
            const int bit = std::countr_zero(flag.mask);
            flags<Stored>(at, {{1u << (8 * sizeof(Stored) - 1 - bit), flag.value}});
            if (!reading()) flags<uint8_t>(rawAt + bit / 8, {{1u << bit % 8, flag.value}});
        }
    }
    void value(size_t at, ValueView& value, FixedForm form) const;
    void dateTime(size_t at, ShDateTime& value) const;

    // The block that a field refers to; the writer adds one if the record is `present`.
    std::optional<Fields> link(size_t at, BlockType type, bool present = true) const;
    Fields requiredLink(size_t at, BlockType type) const;
    // A further reference to a block, which says nothing that the reader does not know.
    void backLink(size_t at, uint32_t number) const;
    // Whether the field refers to a block that could be of this type; for fields that may hold anything.
    std::optional<Fields> peek(size_t at, BlockType type, size_t size) const;

    void text(size_t at, Text& text, BlockType type = BlockType::Text) const;
    // The empty name is stored as none.
    void name(size_t at, std::string& name) const;

private:
    Blocks::Block& record() const { return blocks->blocks[block - 1]; }
    std::string& bytes() const { return record().bytes; }
    // What the reading finds there, which it may take up to `end`.
    std::string_view view(uint64_t end) const;
    support::ByteReader readerAt(size_t at, size_t size) const;
    void store(size_t at, std::string_view field) const { bytes().replace(base + at, field.size(), field); }

    Blocks* blocks;
    uint32_t block;
    size_t base;
};

}  // namespace zentable::image
