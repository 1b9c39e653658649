#include "support/text/tokenizer.h"

#include "support/text/ascii.h"

namespace support {

const Token& Tokenizer::peek() {
    if (waiting_.empty()) {
        const ShTokenKind kind = scanner_.scan();
        waiting_.push_back({kind, std::string{scanner_.text()}});
    }
    return waiting_.back();
}

Token Tokenizer::next() {
    peek();
    Token token = std::move(waiting_.back());
    waiting_.pop_back();
    return token;
}

std::optional<std::string> Tokenizer::take(ShTokenKind kind) {
    if (kind == SH_TOKEN_REST) return rest();
    if (!at(kind)) return std::nullopt;
    return next().text;
}

bool Tokenizer::accept(ShTokenKind kind) {
    if (!at(kind) && kind != SH_TOKEN_ANY) return false;
    waiting_.pop_back();
    return true;
}

bool Tokenizer::accept(ShTokenKind kind, std::string_view text) {
    return equalsNoCase(peek().text, text) && accept(kind);
}

void Tokenizer::reject(Token token) {
    if (waiting_.size() < tokenPushBackLimit) waiting_.push_back(std::move(token));
}

}  // namespace support
