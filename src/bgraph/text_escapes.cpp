/*
 * Expands tilde escapes into the characters they stand for, and adds tildes so that a text can
 * stand between quotes. Expansion consumes the view from the front, each helper removing what it
 * has read.
 */
#include "bgraph/text_escapes.h"

#include <algorithm>

namespace bgraph {
namespace {

// Stops at the first character that is no digit of the base; hexadecimal letters count only in
// upper case. "~h41" gives 'A', and no digits at all give 0.
char takeByte(std::string_view& text, size_t base, int maxDigits) {
    const std::string_view digits = std::string_view{"0123456789ABCDEF"}.substr(0, base);
    size_t value = 0;
    for (; maxDigits > 0 && !text.empty() && digits.find(text.front()) != digits.npos; --maxDigits) {
        value = value * base + digits.find(text.front());
        text.remove_prefix(1);
    }
    return static_cast<char>(value);
}

// The text starts after the tilde.
char takeEscape(std::string_view& text) {
    const char letter = text.front();
    if (letter >= '0' && letter <= '9') return takeByte(text, 10, 3);
    text.remove_prefix(1);
    switch (letter) {
    case 'b':
    case 'B': return '\b';
    case 'f':
    case 'F':
    case 'v':
    case 'V': return '\v';
    case 'h':
    case 'H': return takeByte(text, 16, 2);
    case 'n':
    case 'N': return '\n';
    case 'o':
    case 'O': return takeByte(text, 8, 3);
    case 'r':
    case 'R': return '\r';
    case 't':
    case 'T': return '\t';
    default: return letter;
    }
}

}  // namespace

std::string bgrTextExpand(std::string_view text) {
    std::string expanded;
    while (!text.empty()) {
        char next = text.front();
        text.remove_prefix(1);
        if (next == '~') next = text.empty() ? '\0' : takeEscape(text);
        // A null character ends the text, whether it comes from a last lone tilde, from "~0" or
        // from "~h" without digits.
        if (next == '\0') break;
        expanded += next;
    }
    return expanded;
}

int bgrTextLineCount(std::string_view text) {
    return 1 + static_cast<int>(std::ranges::count(bgrTextExpand(text), '\n'));
}

std::string bgrQuoteForSyntax(std::string_view text, char quote) {
    std::string quoted;
    bool openTilde = false;  // the last character is a tilde that will pair with the next
    for (const char next : text) {
        // After an open tilde, one more would only complete that pair and leave the quote bare, so
        // two are added.
        if (next == quote) quoted += openTilde ? "~~" : "~";
        quoted += next;
        openTilde = next == '~' && !openTilde;
    }
    // Otherwise the last tilde would pair with the closing quote.
    if (openTilde) quoted += '~';
    return quoted;
}

}  // namespace bgraph
