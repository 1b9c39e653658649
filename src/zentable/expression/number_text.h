// Numbers out of texts, whatever the locale of the host's C runtime.
#pragma once

#include <optional>
#include <string_view>

namespace zentable {

// The number that the text begins with, after any blanks: 0 when there is none, none when it is too large for a
// double.
std::optional<double> leadingDouble(std::string_view text);
// The same, with nullNumber when it is too large.
double leadingNumber(std::string_view text);

// The same two for a text written with the user's separators.
std::optional<double> localDouble(std::string_view text);
double localNumber(std::string_view text);

}  // namespace zentable
