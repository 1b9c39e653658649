#include "zentable/persistence/image/blocks.h"

#include "zentable/model/table.h"
#include "zentable/model/value_codec.h"

namespace zentable::image {
namespace {

constexpr size_t headerSize = 12;

// Answers the block count.
uint32_t readHeader(support::ByteReader& reader, std::string_view magic) {
    require(reader.bytes(magic.size()) == magic);
    reader.setBigEndian(reader.u8() != 0);
    return reader.u32();
}

}  // namespace

Blocks::Blocks(std::string_view bytes, std::string_view magic) : isRead{true} {
    support::ByteReader reader{bytes};
    count = readHeader(reader, magic);
    require(count > 0 && count <= reader.remaining() / 4);
    swapped = bytes[magic.size()] != 0;
    allowance = 64 * uint64_t{bytes.size()} + 4'000'000;
    blocks.resize(count);
    for (Block& block : blocks) block.bytes = reader.bytes(reader.u32());
    require(reader.ok());
}

// Before a size is taken, everything before it must be plausible, so that a damaged size is refused before it can
// lead the reading out of the image: the block before it holds exactly the record that the reading found there, the
// first block has the one size of the instance record, a text ends where its block does, and no count or size is
// beyond what a report could need. Nothing is copied: the records are read where they lie.
constexpr uint32_t greatestBlockCount = 1 << 24;
constexpr uint32_t greatestBlockSize = 1 << 24;
constexpr uint32_t greatestSmallRecord = 4096;  // a band, an object, a font, an edit style or a value
constexpr uint32_t greatestPassedOver = 1 << 16;

uint32_t greatestSize(BlockType type) {
    switch (type) {
    case BlockType::Instance: return instanceRecordSize;
    case BlockType::Table: return 252 + 64 * (maxTableColumns + 1);
    case BlockType::Row: return 4 * (maxTableColumns + 1);
    case BlockType::Band:
    case BlockType::Dependency:
    case BlockType::Object:
    case BlockType::Font:
    case BlockType::EditStyle:
    case BlockType::OleLink:
    case BlockType::RowValue: return greatestSmallRecord;
    case BlockType::Unused: return greatestPassedOver;
    default: return greatestBlockSize;
    }
}

// A text's size, found by its end: no further than the end of the text that the block holds.
bool endsAtItsSize(const char* bytes, uint32_t size, BlockType type) {
    const size_t start = type == BlockType::CountedText ? 4 : 0;
    if (type != BlockType::Text && type != BlockType::CountedText) return true;
    if (size <= start) return false;
    const std::string_view text{bytes + start, size - start};
    return text.find('\0') == text.size() - 1;
}

Blocks::Blocks(const void* image, std::string_view magic) : isRead{true}, allowance{4'000'000} {
    const char* start = static_cast<const char*>(image);
    require(std::strncmp(start, magic.data(), magic.size()) == 0);
    support::ByteReader reader{start, headerSize};
    count = readHeader(reader, magic);
    require(count > 0 && count <= greatestBlockCount);
    swapped = start[magic.size()] != 0;
    unread = start + headerSize;
}

std::string Blocks::bytes(std::string_view magic) const {
    support::ByteWriter writer;
    writer.bytes(magic);
    writer.u8(0);
    writer.u32(static_cast<uint32_t>(blocks.size()));
    for (const Block& block : blocks) {
        writer.u32(static_cast<uint32_t>(block.bytes.size()));
        writer.bytes(block.bytes);
    }
    return writer.take();
}

Fields Blocks::first() { return isRead ? claim(1, BlockType::Instance) : add(); }

void Blocks::spend(size_t work) {
    require(work <= allowance);
    allowance -= work;
}

Fields Blocks::add() {
    blocks.emplace_back();
    count = static_cast<uint32_t>(blocks.size());
    return {*this, count};
}

// A record that the reading has left holds as many bytes as its fields take. (Texts and the blocks that the reading
// passes over were measured when they were taken.)
bool Blocks::isSettled(const Block& block) {
    const bool measured =
        block.type == BlockType::Unused || block.type == BlockType::Text || block.type == BlockType::CountedText;
    return measured || block.used == block.view().size();
}

bool Blocks::has(uint32_t number, BlockType type) {
    if (number > count) return false;
    // The reading meets the blocks in their order. It passes over the few that no reference leads to, which another
    // writer may leave, and which are not larger than a record.
    constexpr uint32_t greatestStep = 4096;
    require(!unread || number <= blocks.size() + greatestStep);
    while (unread && blocks.size() < number) {
        require(blocks.empty() || isSettled(blocks.back()));
        support::ByteReader sizeField{unread, 4};
        sizeField.setBigEndian(swapped);
        const uint32_t size = sizeField.u32();
        const BlockType expected = blocks.empty()                ? BlockType::Instance
                                   : blocks.size() + 1 == number ? type
                                                                 : BlockType::Unused;
        require(expected == BlockType::Instance ? size == instanceRecordSize : size <= greatestSize(expected));
        require(endsAtItsSize(unread + 4, size, expected));
        blocks.emplace_back().inImage = {unread + 4, size};
        unread += 4 + size;
        allowance += 64 * (4 + uint64_t{size});
    }
    return true;
}

Fields Blocks::claim(uint32_t number, BlockType type) {
    require(has(number, type));
    Block& block = blocks[number - 1];
    require(block.type == BlockType::Unused || (block.type == type && type >= BlockType::Text));
    block.type = type;
    spend(block.view().size());
    return {*this, number};
}

std::string_view Fields::view(uint64_t end) const {
    Blocks::Block& held = record();
    const std::string_view bytes = held.view();
    require(end <= bytes.size());
    held.used = std::max(held.used, end);
    return bytes;
}

void Fields::size(uint64_t size) const {
    if (reading()) return (void)view(base + size);
    if (base + size > bytes().size()) bytes().resize(static_cast<size_t>(base + size));
}

size_t Fields::count(size_t at, size_t held, size_t first, size_t entrySize) const {
    require(held <= UINT16_MAX);
    size(first);
    field<uint16_t>(at, held);
    size(first + held * entrySize);
    return held;
}

support::ByteReader Fields::readerAt(size_t at, size_t size) const {
    support::ByteReader reader{view(base + at + size).data() + base + at, size};
    reader.setBigEndian(blocks->swapped);
    return reader;
}

void Fields::value(size_t at, ValueView& value, FixedForm form) const {
    if (reading()) {
        support::ByteReader reader = readerAt(at, form.size);
        value = readFixedValue(reader, form.index);
    } else {
        support::ByteWriter writer;
        writeFixedValue(writer, value);
        store(at, writer.data());
    }
}

void Fields::dateTime(size_t at, ShDateTime& dateTime) const {
    ValueView held = dateTime;
    value(at, held, formOf<ShDateTime>);
    dateTime = std::get<ShDateTime>(held);
}

std::optional<Fields> Fields::link(size_t at, BlockType type, bool present) const {
    if (reading()) {
        const auto number = get<uint32_t>(at);
        return number ? std::optional{blocks->claim(number, type)} : std::nullopt;
    }
    if (!present) return std::nullopt;
    const Fields added = blocks->add();
    put<uint32_t>(at, added.block);
    return added;
}

Fields Fields::requiredLink(size_t at, BlockType type) const {
    const std::optional<Fields> linked = link(at, type);
    require(linked.has_value());
    return *linked;
}

void Fields::backLink(size_t at, uint32_t number) const {
    put<uint32_t>(at, number);
    require(get<uint32_t>(at) <= blocks->count);
}

std::optional<Fields> Fields::peek(size_t at, BlockType type, size_t size) const {
    const auto number = get<uint32_t>(at);
    if (number == 0 || !blocks->has(number, type)) return std::nullopt;
    const Blocks::Block& target = blocks->blocks[number - 1];
    if ((target.type != type && target.type != BlockType::Unused) || target.view().size() < size) return std::nullopt;
    return Fields{*blocks, number};
}

// A counted text begins with the number of its holders. Here every holder has its own.
void Fields::text(size_t at, Text& text, BlockType type) const {
    const std::optional<Fields> held = link(at, type, text.has_value());
    if (!held) return text.reset();
    const size_t start = type == BlockType::CountedText ? 4 : 0;
    if (reading()) {
        const std::string_view bytes = held->view(start);
        const size_t end = bytes.find('\0', start);
        require(end != std::string::npos);
        text = bytes.substr(start, end - start);
        return;
    }
    held->size(start + text->size() + 1);
    if (start > 0) held->put<uint32_t>(0, 1);
    held->store(start, *text);
}

void Fields::name(size_t at, std::string& name) const {
    Text held = name.empty() ? Text{} : name;
    text(at, held);
    if (reading()) name = held.value_or("");
}

}  // namespace zentable::image
