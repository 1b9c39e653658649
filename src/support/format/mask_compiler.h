// What the compilers of the three mask languages share: reading, writing, sections, brackets and the first error.
#pragma once

#include "support/format/format.h"

#include <initializer_list>
#include <optional>

namespace support {

struct MaskLanguage {
    uint8_t firstSection;
    uint8_t lastSection;
    uint8_t sectionEnd;
    uint8_t color;
    uint8_t colorEnd;
    uint32_t unusedCodes;  // bit n: the byte n, although below 32, can be a literal
    bool mayEndOpen;       // inside a quote or a bracket, or after a backslash
};

class MaskCompiler {
protected:
    MaskCompiler(const MaskLanguage& language, std::string_view mask, size_t size)
        : source_{mask.substr(0, mask.find('\0'))}, language_{language}, size_{size} {}

    // False at the end of the mask and after an error.
    bool more() const { return error_ == SH_FORMAT_OK && position_ < source_.size(); }
    char peek(size_t ahead = 0) const { return position_ + ahead < source_.size() ? source_[position_ + ahead] : '\0'; }
    char next() { return source_[position_++]; }
    bool skip(std::string_view text);

    // Only the first error counts, and nothing is written after it.
    void fail(int error);
    void write(std::initializer_list<int> bytes);
    void writeLiteral(char c);

    // These three start behind the opening character.
    void compileEscape();
    void compileQuoted(char quote);
    // Compiles a colour itself, and answers any other name in lower case.
    std::optional<std::string> compileBracket();

    // Ends the open section, if there is one, and starts the next.
    void startSection();
    int sectionIndex() const { return sections_ - 1; }
    // Ends the last section.
    CompiledMask finish();

    std::string source_;
    size_t position_ = 0;
    std::string bytes_;

private:
    void failIfOpenEnded();
    void compileColorNumber();

    const MaskLanguage& language_;
    const size_t size_;
    int sections_ = 0;
    int error_ = SH_FORMAT_OK;
};

}  // namespace support
