/*
 * Translates the parts that the mask languages share, such as literals, quotes, brackets and
 * sections, into code bytes. The language supplies the codes and rules that differ, while a
 * derived compiler reads the mask and calls the method for each special character. The first error
 * sticks and stops further output, though reading may go on. finish comes last, and once, since it
 * closes the open section and moves the bytes out.
 */
#include "support/format/mask_compiler.h"

#include "support/text/ascii.h"

namespace support {
namespace {

constexpr size_t longestName = 19;

struct NamedColor {
    std::string_view name;
    COLORREF value;
};
constexpr NamedColor namedColors[] = {
    {"black", RGB(0, 0, 0)},       {"blue", RGB(0, 0, 255)},      {"cyan", RGB(0, 255, 255)},
    {"green", RGB(0, 255, 0)},     {"magenta", RGB(255, 0, 255)}, {"red", RGB(255, 0, 0)},
    {"white", RGB(255, 255, 255)}, {"yellow", RGB(255, 255, 0)},
};

}  // namespace

bool MaskCompiler::skip(std::string_view text) {
    if (!std::string_view{source_}.substr(position_).starts_with(text)) return false;
    position_ += text.size();
    return true;
}

void MaskCompiler::fail(int error) {
    if (error_ == SH_FORMAT_OK) error_ = error;
}

void MaskCompiler::write(std::initializer_list<int> bytes) {
    // Checked before appending, so the bytes never grow past the size.
    if (bytes_.size() + bytes.size() > size_) fail(SH_FORMAT_TOO_LARGE);
    if (error_ != SH_FORMAT_OK) return;
    for (const int byte : bytes) bytes_ += static_cast<char>(byte);
}

void MaskCompiler::writeLiteral(char c) {
    const auto byte = static_cast<uint8_t>(c);
    // A control byte may be a literal only if its bit is set, or the formatter would take it for a
    // code. Tab is byte 9, so bit 9 decides.
    if (byte < 32 && (language_.unusedCodes >> byte & 1) == 0) fail(SH_FORMAT_BAD_CHARACTER);
    write({byte});
}

void MaskCompiler::failIfOpenEnded() {
    if (!language_.mayEndOpen) fail(SH_FORMAT_UNEXPECTED_END);
}

void MaskCompiler::compileEscape() { more() ? writeLiteral(next()) : failIfOpenEnded(); }

// Expects the opening quote to be consumed. A backslash has no special meaning inside.
void MaskCompiler::compileQuoted(char quote) {
    while (more()) {
        const char c = next();
        if (c == quote) return;
        writeLiteral(c);
    }
    failIfOpenEnded();
}

void MaskCompiler::compileColorNumber() {
    write({language_.color});
    while (more()) {
        const char c = next();
        if (c == ']') return write({language_.colorEnd});
        isDigit(c) ? write({c}) : fail(SH_FORMAT_BAD_COLOR);
    }
    failIfOpenEnded();
}

// Expects the "[" to be consumed. Returns a name in lower case for the caller to interpret, or
// nothing if a color was written or the bracket never closed.
std::optional<std::string> MaskCompiler::compileBracket() {
    if (isDigit(peek())) {
        compileColorNumber();
        return std::nullopt;
    }

    std::string name;
    while (more() && peek() != ']') {
        name += lower(next());
        if (name.size() > longestName) fail(SH_FORMAT_UNKNOWN_KEY);
    }
    if (!more()) {
        failIfOpenEnded();
        return std::nullopt;
    }
    next();

    for (const NamedColor& color : namedColors) {
        if (color.name != name) continue;
        write({language_.color});
        // Named colors are stored as decimal numbers, so [red] compiles to the same bytes as
        // [255].
        for (const char digit : std::to_string(color.value)) write({digit});
        write({language_.colorEnd});
        return std::nullopt;
    }
    return name;
}

void MaskCompiler::startSection() {
    if (sections_ > 0) write({language_.sectionEnd});
    // With 29 to 31 as section bytes, a fourth section would get 32 and fails.
    const int section = language_.firstSection + sections_++;
    section > language_.lastSection ? fail(SH_FORMAT_TOO_MANY_SECTIONS) : write({section});
}

CompiledMask MaskCompiler::finish() {
    write({language_.sectionEnd});
    // Equal is too large as well, because the terminator needs a byte: three bytes need a size of
    // 4.
    if (bytes_.size() >= size_) fail(SH_FORMAT_TOO_LARGE);
    if (error_ != SH_FORMAT_OK) return {{}, error_};
    return {std::move(bytes_)};
}

}  // namespace support
