/*
 * Splits a text into tokens, leaving out blanks, comments and include directives. `scan` picks a
 * routine by the next character; `take` moves a character into the token's text, while `skip`
 * drops it. The token's text therefore holds what was taken, without quotes or escape signs, and
 * lasts until the next `scan` clears it. A zero character from `peek` counts as the end of the
 * input, and malformed input gives `SH_TOKEN_INVALID`.
 */
#include "support/text/scanner.h"

#include "support/locale/date_time.h"
#include "support/text/ascii.h"

#include <charconv>

namespace support {
namespace {

bool isHigh(char c) { return static_cast<unsigned char>(c) >= 128; }
bool isAnyOf(char c, std::string_view set) { return set.find(c) != set.npos; }

// The character that a tilde and this one stand for, or 0.
char escapedCharacter(char c) {
    constexpr std::string_view written = "\"'~\\?abfnrtv";
    constexpr std::string_view meant = "\"'~\\?\a\b\f\n\r\t\v";
    // Both strings run in step: 'n' is at index 8 in the first, and index 8 of the second is the
    // line feed.
    const size_t index = written.find(c);
    return index == written.npos ? '\0' : meant[index];
}

}  // namespace

Scanner::Scanner(std::string_view input, std::pmr::memory_resource* memory) : input_{input}, text_{memory} {}

ShTokenKind Scanner::scan() {
    text_.clear();
    for (;;) {
        const char c = peek();
        if (c == ' ' || c == '\t' || c == '\r') {
            skip();
        } else if (c == '\n') {
            skipLineFeed();
        } else if (c == '/' && peek(1) == '/') {
            skipLineComment();
        } else if (c == '/' && peek(1) == '*') {
            if (!skipBlockComment()) return SH_TOKEN_INVALID;
        } else if (c == '#' && !isDigit(peek(1))) {
            if (!skipDirective()) return SH_TOKEN_INVALID;
        } else {
            return scanToken();
        }
    }
}

std::string_view Scanner::scanRest() {
    while (peek() != '\0') take();
    return text_;
}

void Scanner::take(size_t count) {
    while (count-- > 0) text_.push_back(input_[position_++]);
}

ShTokenKind Scanner::takeAs(ShTokenKind kind) {
    take();
    return kind;
}

void Scanner::takeDigits() {
    while (isDigit(peek())) take();
}

// Takes characters for as long as they follow the shape, in which "9" stands for any digit.
bool Scanner::takeShape(std::string_view shape) {
    for (const char wanted : shape) {
        // A mismatch leaves the characters before it taken; the callers answer it with an invalid
        // token and do not try another reading.
        if (wanted == '9' ? !isDigit(peek()) : peek() != wanted) return false;
        take();
    }
    return true;
}

void Scanner::skipLineFeed() {
    skip();
    ++line_;
    // Set after the line feed is skipped, so that it marks the first character of the new line.
    lineStart_ = position_;
}

// Its line feeds do not count as lines: the positions in error messages have always been reckoned so.
bool Scanner::skipBlockComment() {
    for (skip(2); peek() != '\0'; skip()) {
        if (peek() == '*' && peek(1) == '/') {
            skip(2);
            return true;
        }
    }
    return false;
}

// The line feed is left for `scan`, which counts the line.
void Scanner::skipLineComment() {
    while (peek() != '\n' && peek() != '\0') skip();
}

// "#include" and a file name are accepted, but the file is never opened: a definition must not read the disk. The
// character that ends the name goes with it, so a line feed there does not count as a line.
bool Scanner::skipDirective() {
    skip();
    while (isAlnum(peek())) take();
    // The word was collected in the token's text for this comparison; it is cleared below so that
    // it does not run into the next token.
    if (text_ != "include") return false;
    // Passes over blanks and an opening quote up to the first letter or digit of the name. Input
    // that ends before a name is an error.
    for (; !isAlnum(peek()); skip()) {
        if (peek() == '\0') return false;
    }
    while (peek() != '\0' && !isAnyOf(peek(), " \r\n")) skip();
    if (peek() != '\0') skip();
    text_.clear();
    return true;
}

ShTokenKind Scanner::scanToken() {
    const char c = peek();
    if (isAlpha(c) || isHigh(c)) return scanIdentifier();
    if (isDigit(c)) return scanNumber();
    switch (c) {
    case '\0': return SH_TOKEN_END;
    case '"':
    case '\'': return scanString();
    case '`': return takeAs(SH_TOKEN_BACK_QUOTE);
    case '{': return takeAs(SH_TOKEN_LEFT_BRACE);
    case '}': return takeAs(SH_TOKEN_RIGHT_BRACE);
    case ':': return takeAs(SH_TOKEN_COLON);
    case '(': return takeAs(SH_TOKEN_LEFT_PAREN);
    case ')': return takeAs(SH_TOKEN_RIGHT_PAREN);
    case '=': return takeAs(SH_TOKEN_OTHER);
    // ".5" is a real number, while a point without a digit after it is a token of its own.
    case '.': take(); return isDigit(peek()) ? scanReal() : ShTokenKind{SH_TOKEN_DOT};
    case '#':
        // The sign is dropped, so "#12" has the text "12".
        skip();
        takeDigits();
        return SH_TOKEN_COLUMN_NUMBER;
    default: return scanOther();
    }
}

ShTokenKind Scanner::scanIdentifier() {
    for (;; take()) {
        const char c = peek();
        const bool belongs =
            isAlnum(c) || isHigh(c) || c == '_' || c == '#' || c == '$' || (c == '.' && isAlnum(peek(1)));
        if (!belongs) return SH_TOKEN_IDENTIFIER;
    }
}

// The run swallows its neighbours: ",-" in "a,-5" is one token, and the parsers split it where they must.
ShTokenKind Scanner::scanOther() {
    // The first character is taken untested. A comma, for one, would end the run at once, and the
    // scanner would not move on.
    for (take();; take()) {
        const char c = peek();
        const bool startsComment = c == '/' && (peek(1) == '/' || peek(1) == '*');
        if (c == '\0' || isAlnum(c) || isAnyOf(c, " ,.(){}'\"\n\r\t") || startsComment) return SH_TOKEN_OTHER;
    }
}

ShTokenKind Scanner::scanNumber() {
    takeDigits();
    const char c = peek();
    if (c == '.') take();
    if (c == '.' || c == 'e' || c == 'E') return scanReal();
    // Four digits, a hyphen and a digit commit to a date, so "1999-1" is invalid and not a
    // subtraction, whereas "123-4" starts with the integer 123. In the same way "12:30" is invalid
    // as a time, because the seconds are required.
    if (c == '-' && text_.size() == 4 && isDigit(peek(1))) return scanDate();
    if (c == ':' && text_.size() <= 2 && isDigit(peek(1))) return scanTime(SH_TOKEN_TIME);
    return SH_TOKEN_INTEGER;
}

ShTokenKind Scanner::scanReal() {
    takeDigits();
    if (peek() != 'e' && peek() != 'E') return SH_TOKEN_REAL;
    take();
    if (peek() == '+' || peek() == '-') take();
    // An exponent needs a digit, so "1e+" is invalid, while "1." has already passed as a real
    // number.
    if (!isDigit(peek())) return SH_TOKEN_INVALID;
    takeDigits();
    return SH_TOKEN_REAL;
}

// The year has been taken.
ShTokenKind Scanner::scanDate() {
    if (!takeShape("-99-99")) return SH_TOKEN_INVALID;
    // Looks ahead for two digits and a colon before joining the time to the date. In "2024-01-15
    // 10" there is no colon, so the date ends and 10 becomes a token of its own.
    if (peek() == ' ' && isDigit(peek(1)) && isDigit(peek(2)) && peek(3) == ':') {
        take(3);
        return scanTime(SH_TOKEN_DATE_TIME);
    }
    return parseDateTime(text_, SH_PARSE_DATE) ? SH_TOKEN_DATE : SH_TOKEN_INVALID;
}

// The hour has been taken.
ShTokenKind Scanner::scanTime(ShTokenKind kind) {
    if (!takeShape(":99:99")) return SH_TOKEN_INVALID;
    if (peek() == '.' || peek() == ':') {
        take();
        takeDigits();
    }
    // The right shape is not enough: `parseDateTime` must accept the whole text, which for a date
    // and time still includes the date. The fraction taken above may have any number of digits.
    if (!parseDateTime(text_, kind == SH_TOKEN_TIME ? SH_PARSE_TIME : SH_PARSE_DATE_TIME)) return SH_TOKEN_INVALID;
    return kind;
}

ShTokenKind Scanner::scanString() {
    const char quote = peek();
    // The other kind of quote is an ordinary character here, and the same kind can be written with
    // a tilde before it.
    for (skip(); peek() != quote;) {
        if (peek() == '\0') return SH_TOKEN_INVALID;
        if (peek() != '~') {
            take();
        } else if (!scanEscape()) {
            return SH_TOKEN_INVALID;
        }
    }
    skip();
    return SH_TOKEN_STRING;
}

bool Scanner::scanEscape() {
    skip();
    const char c = peek();
    // A decimal code has three digits and a byte ends at 255, so it can start with 0, 1 or 2;
    // "~065" is A, as are "~h41" and "~o101".
    if (c >= '0' && c <= '2') return scanCharacterCode(10, 3);
    if (isAnyOf(c, "hHoO")) {
        skip();
        return c == 'h' || c == 'H' ? scanCharacterCode(16, 2) : scanCharacterCode(8, 3);
    }
    const char meant = escapedCharacter(c);
    if (meant != '\0') skip();
    // A tilde before a character without a special meaning stands for itself. That character is
    // not skipped, so `scanString` reads it next and "~x" stays "~x".
    text_.push_back(meant != '\0' ? meant : '~');
    return true;
}

bool Scanner::scanCharacterCode(int base, int digits) {
    const std::string_view written = input_.substr(position_, static_cast<size_t>(digits));
    unsigned code = 0;
    const auto read = std::from_chars(written.data(), written.data() + written.size(), code, base).ptr - written.data();
    skip(static_cast<size_t>(read));
    // Too few digits, as in "~h4" before a closing quote, make the string invalid. So do code 0
    // and codes that do not fit a byte, such as "~256".
    if (read < digits || code == 0 || code > 255) return false;
    text_.push_back(static_cast<char>(code));
    return true;
}

}  // namespace support
