// Where a zero-terminated text ends inside a buffer of known size. Every text of every fetched row is measured here,
// so it looks at eight bytes at a time.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace support {

// The bytes before the first zero among the first `most`; `most` when there is none.
inline size_t textLength(const char* text, size_t most) {
    constexpr uint64_t ones = 0x0101'0101'0101'0101, highs = 0x8080'8080'8080'8080;
    static_assert(std::endian::native == std::endian::little);
    size_t at = 0;
    for (; most - at >= sizeof(uint64_t); at += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, text + at, sizeof word);
        // The lowest marked byte is the first zero; a mark above it may be false.
        if (const uint64_t zeros = (word - ones) & ~word & highs) return at + std::countr_zero(zeros) / 8;
    }
    while (at < most && text[at] != '\0') ++at;
    return at;
}

// The text up to its first zero.
inline std::string_view beforeZero(std::string_view text) {
    return text.substr(0, textLength(text.data(), text.size()));
}

}  // namespace support
