// The two ends of a formatter: reading a compiled mask that may be damaged, and writing text that may not fit.
#pragma once

#include "support/format/format.h"
#include "support/text/ascii.h"

#include <charconv>
#include <cstring>

namespace support {

// Never moves past the terminator, which it answers from then on.
class MaskReader {
public:
    explicit MaskReader(const ShFormatMask* mask) : at_{mask ? mask : ""} {}

    uint8_t next() { return *at_ == '\0' ? uint8_t{0} : static_cast<uint8_t>(*at_++); }
    // The next byte of this section, or 0 at its end.
    uint8_t nextBefore(uint8_t sectionEnd) { return static_cast<uint8_t>(*at_) == sectionEnd ? uint8_t{0} : next(); }

    // For masks whose parameters never look like a section byte: moves behind the selected one, if it is there.
    bool enterSection(uint8_t firstSection, int selector) {
        if (selector < SH_SECTION_VALUE || selector > SH_SECTION_EXTRA) return false;
        const char* const found = std::strchr(at_, firstSection + selector);
        if (found) at_ = found + 1;
        return found != nullptr;
    }

    // Reads what follows a colour code.
    COLORREF color(uint8_t colorEnd) {
        COLORREF value = 0;
        while (isDigit(*at_)) value = value * 10 + static_cast<COLORREF>(*at_++ - '0');
        if (static_cast<uint8_t>(*at_) == colorEnd) ++at_;
        return value;
    }

private:
    const char* at_;
};

// Drops whatever does not fit before the terminator.
class TextOutput {
public:
    explicit TextOutput(std::span<char> buffer) : buffer_{buffer} {}

    void put(char c) {
        if (length_ + 1 < buffer_.size()) buffer_[length_++] = c;
    }
    void put(std::string_view text) {
        for (const char c : text.substr(0, buffer_.size())) put(c);
    }
    void repeat(char c, int count) {
        while (count-- > 0) put(c);
    }
    // With leading zeros up to the width.
    void putNumber(int number, int width = 1) {
        char digits[12];
        const char* const end = std::to_chars(digits, std::end(digits), number).ptr;
        if (number >= 0) repeat('0', width - static_cast<int>(end - digits));
        put({digits, end});
    }

    Formatted finish(COLORREF color = 0) {
        buffer_[length_] = '\0';
        return {{buffer_.data(), length_}, color};
    }

private:
    std::span<char> buffer_;
    size_t length_ = 0;
};

}  // namespace support
