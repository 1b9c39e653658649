// The "~" escapes of graph texts, and the quoting of texts for the report definition language.
#pragma once

#include <string>
#include <string_view>

namespace bgraph {

// These are not the tokenizer's escapes: "~f" gives 11, and an unknown escape loses its tilde.
std::string bgrTextExpand(std::string_view text);

// After expansion; an empty text has one line.
int bgrTextLineCount(std::string_view text);

// The text as it must stand between two such quotes. Tilde sequences that cannot end the value are left as they are.
std::string bgrQuoteForSyntax(std::string_view text, char quote = '"');

// The expression whose value is the text.
inline std::string asLiteral(std::string_view text) { return std::string{"\""}.append(text).append("\""); }

}  // namespace bgraph
