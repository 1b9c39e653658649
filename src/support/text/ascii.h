// Character classes and case for keywords and names: ASCII only, whatever the locale.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace support {

// These tests take an int, so a byte from 128 up, negative where char is signed, falls outside the
// ranges and belongs to no class.
constexpr bool isDigit(int c) { return c >= '0' && c <= '9'; }
constexpr bool isUpper(int c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isLower(int c) { return c >= 'a' && c <= 'z'; }
constexpr bool isAlpha(int c) { return isUpper(c) || isLower(c); }
constexpr bool isAlnum(int c) { return isAlpha(c) || isDigit(c); }
// The range from tab to carriage return also covers line feed, vertical tab and form feed.
constexpr bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr char lower(char c) { return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char upper(char c) { return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string lower(std::string_view text) {
    std::string result{text};
    for (char& c : result) c = lower(c);
    return result;
}

inline std::string upper(std::string_view text) {
    std::string result{text};
    for (char& c : result) c = upper(c);
    return result;
}

// Negative, 0 or positive, comparing lowered characters as unsigned bytes.
constexpr int compareNoCase(std::string_view a, std::string_view b) {
    // "abc" against "ABD" gives -1 at the third character. When one text is the start of the
    // other, the loop finds no difference and the sizes decide, so "ab" comes before "abc".
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        const int difference = static_cast<unsigned char>(lower(a[i])) - static_cast<unsigned char>(lower(b[i]));
        if (difference != 0) return difference;
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

constexpr bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareNoCase(a, b) == 0;
}

constexpr bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // `substr` stops at the end of a shorter text, which then differs in size from the prefix and
    // fails.
    return equalsNoCase(text.substr(0, prefix.size()), prefix);
}

constexpr bool endsWithNoCase(std::string_view text, std::string_view suffix) {
    // The size is tested first because the subtraction would wrap round for a text shorter than
    // the suffix.
    return text.size() >= suffix.size() && equalsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

constexpr size_t findNoCase(std::string_view text, std::string_view wanted, size_t from = 0) {
    // `at` is checked against the size before it is subtracted from it, so a start past the end
    // gives npos. An empty `wanted` is found at `from` itself. Looking for "cd" in "abCD" succeeds
    // at 2, the last place where two characters still fit.
    for (size_t at = from; at <= text.size() && wanted.size() <= text.size() - at; ++at) {
        if (startsWithNoCase(text.substr(at), wanted)) return at;
    }
    return std::string_view::npos;
}

constexpr std::string_view whiteSpace = " \t\n\v\f\r";

constexpr std::string_view trimLeft(std::string_view text, std::string_view blanks = whiteSpace) {
    // A text of nothing but blanks gives npos, which `min` turns into the size, leaving an empty
    // view.
    return text.substr(std::min(text.find_first_not_of(blanks), text.size()));
}

constexpr std::string_view trimRight(std::string_view text, std::string_view blanks = whiteSpace) {
    // When nothing but blanks is found, npos + 1 wraps to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

constexpr std::string_view trim(std::string_view text, std::string_view blanks = whiteSpace) {
    return trimLeft(trimRight(text, blanks), blanks);
}

// A host's text, of which null means empty.
constexpr std::string_view orEmpty(const char* text) { return text ? text : ""; }

// Copies as much as fits into a buffer of `size` bytes, terminator included; answers the characters copied.
inline size_t copyText(char* buffer, size_t size, std::string_view text) {
    // With no space even for the terminator nothing is written; `size - 1` would wrap round. A
    // size of 4 and "hello" give "hel" and the answer 3.
    if (size == 0) return 0;
    const size_t length = text.copy(buffer, size - 1);
    buffer[length] = '\0';
    return length;
}

// Takes the size from the array's type, so a plain pointer does not match this overload.
template <size_t size>
size_t copyText(char (&buffer)[size], std::string_view text) {
    return copyText(buffer, size, text);
}

}  // namespace support
