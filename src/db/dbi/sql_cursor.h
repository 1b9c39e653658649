// A place in SQL text, and the rules by which every scanner finds words, literals and comments.
#pragma once

#include "support/text/ascii.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace db {

constexpr bool isSqlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

constexpr bool isSqlSeparator(char c) { return isSqlBlank(c) || c == ','; }

constexpr std::string_view withoutLeadingBlanks(std::string_view text) { return support::trimLeft(text, " \t\r\n"); }

constexpr std::string_view withoutTrailingBlanks(std::string_view text) { return support::trimRight(text, " \t\r\n"); }

// Compares without regard to case, by the ANSI code page.
bool sameSqlName(std::string_view a, std::string_view b);
std::string upperSqlName(std::string_view name);
std::string lowerSqlName(std::string_view name);

// The text begins with the word, and a separator or the end follows.
bool startsWithWord(std::string_view text, std::string_view word);

// The number that a text begins with, or 0.
int32_t leadingNumber(std::string_view text);

// The body of an SQL string literal, or of a delimited name.
std::string withQuotesDoubled(std::string_view text, char quote = '\'');

// No move leaves the text: what is not closed runs to its end.
class SqlCursor {
public:
    explicit SqlCursor(std::string_view text) : text_{text} {}

    size_t position() const { return position_; }
    void moveTo(size_t position) { position_ = std::min(position, text_.size()); }
    void advance(size_t count = 1) { moveTo(position_ + count); }
    bool atEnd() const { return position_ == text_.size(); }
    char current() const { return atEnd() ? '\0' : text_[position_]; }
    std::string_view rest() const { return text_.substr(position_); }
    std::string_view since(size_t start) const { return text_.substr(start, position_ - start); }

    bool at(std::string_view characters) const { return rest().starts_with(characters); }
    bool atOneOf(std::string_view characters) const { return characters.find(current()) != std::string_view::npos; }
    bool atComment() const { return at("/*"); }
    // A word of more than one character counts only between separators, which the two ends of the text are too.
    bool atWord(std::string_view word) const;
    bool atAnyWord(std::initializer_list<std::string_view> words) const;
    // The two words with any blanks between them, like GROUP BY.
    bool atWords(std::string_view first, std::string_view second) const;

    bool take(char c);
    // Takes the word and the blanks behind it.
    bool takeWord(std::string_view word);
    // Takes the quoted text that starts here and returns it without its quotes, a doubled one standing for one.
    struct Quoted {
        std::string text;
        bool closed = false;
    };
    Quoted takeQuoted();

    void skipBlanks();
    void skipBlanksAndComments();
    // Each is false, and stays, when no such thing starts here.
    bool skipComment();
    bool skipQuoted();
    // Moves over one character, or over a whole literal, quoted identifier or comment.
    void step();
    // Steps to the next separator.
    void skipWord();
    // Steps until `found` holds; false at the end of the text.
    template <class Test>
    bool seek(Test found) {
        while (!atEnd() && !found()) step();
        return !atEnd();
    }
    // The same, but `found` is asked only outside parentheses.
    template <class Test>
    bool seekOutsideParentheses(Test found) {
        size_t depth = 0;
        return seek([&] {
            if (depth == 0 && found()) return true;
            if (current() == '(') ++depth;
            if (current() == ')' && depth > 0) --depth;
            return false;
        });
    }

private:
    std::string_view text_;
    size_t position_ = 0;
};

}  // namespace db
