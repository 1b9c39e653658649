// The grammar of the structured SELECT: items of the form KEYWORD( NAME = value ... ).
#pragma once

#include "support/text/tokenizer.h"

#include <optional>
#include <string>
#include <string_view>

namespace db {

// Thrown for a structured SELECT that cannot be read or converted; the exports catch it.
struct MalformedSelect {};

inline void require(bool condition) {
    if (!condition) throw MalformedSelect{};
}

class StructuredReader {
public:
    explicit StructuredReader(std::string_view text) : tokens_{text} {}

    bool atEnd() { return tokens_.atEnd(); }
    bool atKeyword() { return tokens_.at(SH_TOKEN_IDENTIFIER); }
    bool at(std::string_view keyword);
    bool accept(std::string_view keyword) { return tokens_.accept(SH_TOKEN_IDENTIFIER, keyword); }
    bool acceptOpen() { return tokens_.accept(SH_TOKEN_LEFT_PAREN); }
    bool acceptClose() { return tokens_.accept(SH_TOKEN_RIGHT_PAREN); }

    // Takes the keyword, if it is next, and then insists on "(". The same for an attribute and its "=".
    bool openItem(std::string_view keyword);
    bool attribute(std::string_view name);
    void closeItem() { require(acceptClose()); }

    // Each takes the attribute with its value, if it is next.
    bool readText(std::string_view name, std::optional<std::string>& value);
    bool readBoolean(std::string_view name, bool& value);

    std::string text();
    std::string word();
    // 0, and nothing is taken, when no number is next.
    int32_t optionalNumber();

private:
    support::Tokenizer tokens_;
};

}  // namespace db
