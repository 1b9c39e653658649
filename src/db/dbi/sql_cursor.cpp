/*
 * Finds words, literals and comments in SQL text and compares names by the ANSI code page. The
 * cursor holds a view, so the text must outlive it. Searches go forward by step, which passes a
 * quoted text or a comment as one unit, so a search that starts outside of these does not stop
 * inside one.
 */
#include "db/dbi/sql_cursor.h"

#include <zentable/base.h>

#include <array>
#include <cstdlib>
#include <numeric>

namespace db {
namespace {

char upperAnsi(char c) {
    static const std::array<char, 256> table = [] {
        std::array<char, 256> characters{};
        // The count wraps from 127 to the negative characters, so each entry starts as the
        // character of its own index.
        std::iota(characters.begin(), characters.end(), char{0});
        // One at a time, so that no two neighbours are taken for a double-byte character.
        for (char& character : characters) CharUpperBuffA(&character, 1);
        return characters;
    }();
    return table[static_cast<unsigned char>(c)];
}

}  // namespace

bool sameSqlName(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, upperAnsi, upperAnsi); }

std::string upperSqlName(std::string_view name) {
    std::string upper{name};
    CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    return upper;
}

std::string lowerSqlName(std::string_view name) {
    std::string lower{name};
    CharLowerBuffA(lower.data(), static_cast<DWORD>(lower.size()));
    return lower;
}

bool startsWithWord(std::string_view text, std::string_view word) {
    // A text shorter than the word fails this comparison, so the character behind the word is read
    // only when there is one.
    return sameSqlName(text.substr(0, word.size()), word) &&
           (text.size() == word.size() || isSqlSeparator(text[word.size()]));
}

// The copy supplies the final zero that strtol needs and a view lacks. "12.5" gives 12.
int32_t leadingNumber(std::string_view text) { return std::strtol(std::string{text}.c_str(), nullptr, 10); }

std::string withQuotesDoubled(std::string_view text, char quote) {
    std::string doubled;
    for (const char c : text) doubled.append(c == quote ? 2 : 1, c);
    return doubled;
}

bool SqlCursor::atWord(std::string_view word) const {
    // A single character such as "(" counts wherever it stands; an empty word never matches.
    if (word.size() <= 1) return !word.empty() && sameSqlName(rest().substr(0, 1), word);
    return (position_ == 0 || isSqlSeparator(text_[position_ - 1])) && startsWithWord(rest(), word);
}

bool SqlCursor::atAnyWord(std::initializer_list<std::string_view> words) const {
    return std::ranges::any_of(words, [this](std::string_view word) { return atWord(word); });
}

bool SqlCursor::atWords(std::string_view first, std::string_view second) const {
    // Looks ahead with a copy, so this cursor stays where it is.
    SqlCursor ahead = *this;
    return ahead.takeWord(first) && ahead.atWord(second);
}

bool SqlCursor::take(char c) {
    if (atEnd() || current() != c) return false;
    advance();
    return true;
}

bool SqlCursor::takeWord(std::string_view word) {
    if (!atWord(word)) return false;
    advance(word.size());
    skipBlanks();
    return true;
}

SqlCursor::Quoted SqlCursor::takeQuoted() {
    const char quote = current();
    Quoted quoted;
    for (advance(); !atEnd(); advance()) {
        // Taking a quote closes the text unless another one follows; that second one is then added
        // as text. 'it''s' gives it's, and the cursor stops behind the last quote.
        quoted.closed = take(quote) && current() != quote;
        if (quoted.closed) break;
        quoted.text += current();
    }
    return quoted;
}

void SqlCursor::skipBlanks() {
    while (isSqlBlank(current())) advance();
}

void SqlCursor::skipBlanksAndComments() {
    do skipBlanks();
    while (skipComment());
}

bool SqlCursor::skipComment() {
    if (!atComment()) return false;
    moveTo(text_.find("*/", position_ + 2));
    advance(2);
    return true;
}

bool SqlCursor::skipQuoted() {
    if (current() != '\'' && current() != '"') return false;
    takeQuoted();
    return true;
}

void SqlCursor::step() {
    if (!skipQuoted() && !skipComment()) advance();
}

void SqlCursor::skipWord() {
    // Goes by whole literals, so a blank within a quoted name does not end the word.
    seek([this] { return isSqlSeparator(current()); });
}

}  // namespace db
