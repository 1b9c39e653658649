// Extracting the retrieval arguments that a stored SELECT declares.
#include "db/dbi/blocks.h"
#include "db/dbi/structured_reader.h"
#include "support/text/ascii.h"

namespace db {
namespace {

constexpr size_t capacityStep = 6;
// The largest multiple of 6 that a uint16_t holds, 65532. A count up to this can be rounded up to
// a full step and still fit the block's fields.
constexpr size_t mostArguments = UINT16_MAX / capacityStep * capacityStep;

// In the order of DbiArgType.
constexpr std::string_view typeWords[] = {"number",       "numberlist", "string",   "stringlist", "datetime",
                                          "datetimelist", "date",       "datelist", "time",       "timelist"};

uint8_t readType(StructuredReader& reader) {
    // The place in the table gives the type: "string", at index 2, becomes DbiArgNumber + 2.
    for (size_t index = 0; index < std::size(typeWords); ++index)
        if (reader.accept(typeWords[index])) return static_cast<uint8_t>(DbiArgNumber + index);
    throw MalformedSelect{};
}

DbiSelectArg readArgument(StructuredReader& reader) {
    require(reader.openItem("ARG"));
    DbiSelectArg argument{};
    std::optional<std::string> name;
    // The attributes may come in any order, and a repeated one replaces the earlier value. Any
    // other keyword throws.
    while (reader.atKeyword()) {
        if (reader.attribute("TYPE"))
            argument.type = readType(reader);
        else
            require(reader.readText("NAME", name));
    }
    reader.closeItem();
    // The name must be shorter than its field, to leave room for the final zero. A type of 0 means
    // that no TYPE was read.
    require(name && name->size() < sizeof argument.name && argument.type != 0);
    copyText(argument.name, *name);
    return argument;
}

// Empty when there are none. SQL text ends, from now on, where its declarations began.
std::string_view findDeclarations(char* text) {
    const std::string_view whole = text;
    // The structured form stays unchanged. When it has no "ARG(", the start is held to the length
    // of the text, which gives an empty view.
    if (whole.starts_with("QXSELECT")) return whole.substr(std::min(support::findNoCase(whole, "ARG("), whole.size()));
    // In SQL text this mark stands before the declarations. It is overwritten with a zero, so a
    // second call on the same text finds none.
    char* mark = std::strchr(text, '\x01');
    if (!mark) return {};
    *mark = '\0';
    return mark + 1;
}

DbiSelectArgs* newArgumentBlock(const std::vector<DbiSelectArg>& arguments, QxstgHeap* heap, uint32_t pool) {
    // Rounds up to a full step: 6 arguments get 6 places, 7 get 12.
    const size_t capacity = (arguments.size() + capacityStep - 1) / capacityStep * capacityStep;
    // The record already contains ANYSIZE_ARRAY items, so only the others are added. The list must
    // not be empty, or this difference would wrap.
    auto* block = newRecord<DbiSelectArgs>(heap, pool, (capacity - ANYSIZE_ARRAY) * sizeof(DbiSelectArg));
    block->capacity = static_cast<uint16_t>(capacity);
    block->count = static_cast<uint16_t>(arguments.size());
    std::ranges::copy(arguments, &block->items[0]);
    return block;
}

}  // namespace
}  // namespace db

DbiSelectArgs* ZTAPI DBI_QXToArgs(char* text, QxstgHeap* heap, uint32_t pool) {
    if (!text) return nullptr;
    db::StructuredReader reader{db::findDeclarations(text)};
    std::vector<DbiSelectArg> arguments;
    // One malformed declaration drops all arguments, and the exception ends here instead of
    // leaving the export. SQL text has been cut at its mark even then.
    try {
        while (!reader.atEnd()) arguments.push_back(db::readArgument(reader));
    } catch (const db::MalformedSelect&) {
        return nullptr;
    }
    if (arguments.empty() || arguments.size() > db::mostArguments) return nullptr;
    return db::newArgumentBlock(arguments, heap, pool);
}
