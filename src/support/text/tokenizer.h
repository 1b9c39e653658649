// The tokenizer for the library's own parsers: the rules of shtoken, with tokens as plain values and no heap.
#pragma once

#include "support/text/scanner.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

struct Token {
    ShTokenKind kind = SH_TOKEN_END;
    std::string text;
};

// A token is scanned when it is first looked at, which is what moves line() and column(). A copy of a tokenizer
// remembers its place.
class Tokenizer {
public:
    // The text is not copied.
    explicit Tokenizer(std::string_view text) : scanner_{text} {}

    // The next token, left in place. The reference holds until the next call.
    const Token& peek();
    bool at(ShTokenKind kind) { return peek().kind == kind; }
    bool atEnd() { return at(SH_TOKEN_END); }

    // Takes the next token, whatever it is.
    Token next();
    // Takes the next token if it is of this kind (shtoken).
    std::optional<std::string> take(ShTokenKind kind);
    // Drops the next token if it is of this kind, or for SH_TOKEN_ANY (shtokenCheck).
    bool accept(ShTokenKind kind);
    // Drops the next token if it is of this kind and has this text, in any case.
    bool accept(ShTokenKind kind, std::string_view text);
    // Pushes a token back, last in, first out (shtokenReject).
    void reject(Token token);
    // The last scanned token's text and all the input behind it. Waiting tokens stay.
    std::string rest() { return std::string{scanner_.scanRest()}; }

    int line() const { return scanner_.line(); }
    int column() const { return scanner_.column(); }
    // The index in the text just behind the last scanned token.
    size_t position() const { return scanner_.position(); }

private:
    Scanner scanner_;
    std::vector<Token> waiting_;
};

}  // namespace support
