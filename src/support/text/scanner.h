// Cuts a text into tokens, one after the other. The push-back of tokenizer.h and of the exports stands on this.
#pragma once

#include <zentable/tokenizer.h>

#include <memory_resource>
#include <string>
#include <string_view>

namespace support {

// How many tokens a tokenizer keeps waiting; one more is dropped.
constexpr size_t tokenPushBackLimit = 5;

class Scanner {
public:
    // The input is not copied. It ends at its first zero byte, if it has one.
    explicit Scanner(std::string_view input, std::pmr::memory_resource* memory = std::pmr::get_default_resource());

    ShTokenKind scan();
    // The text of the last scanned token.
    std::string_view text() const { return text_; }
    // Appends all unread input to that text.
    std::string_view scanRest();

    int line() const { return line_; }
    int column() const { return static_cast<int>(position_ - lineStart_ + 1); }
    // The index of the first character that no token has taken.
    size_t position() const { return position_; }

private:
    char peek(size_t ahead = 0) const { return ahead < input_.size() - position_ ? input_[position_ + ahead] : '\0'; }
    void skip(size_t count = 1) { position_ += count; }
    void take(size_t count = 1);
    ShTokenKind takeAs(ShTokenKind kind);
    void takeDigits();
    bool takeShape(std::string_view shape);

    void skipLineFeed();
    bool skipBlockComment();
    void skipLineComment();
    bool skipDirective();

    ShTokenKind scanToken();
    ShTokenKind scanIdentifier();
    ShTokenKind scanOther();
    ShTokenKind scanNumber();
    ShTokenKind scanReal();
    ShTokenKind scanDate();
    ShTokenKind scanTime(ShTokenKind kind);
    ShTokenKind scanString();
    bool scanEscape();
    bool scanCharacterCode(int base, int digits);

    std::string_view input_;
    size_t position_ = 0;
    size_t lineStart_ = 0;
    int line_ = 1;
    std::pmr::string text_;
};

}  // namespace support
