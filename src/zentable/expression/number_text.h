// Numbers out of texts, whatever the locale of the host's C runtime.
#pragma once

#include <string_view>

namespace zentable {

// The number that the text begins with, after any blanks: 0 when there is none, nullNumber when it is too large.
double leadingNumber(std::string_view text);

// The same for a text written with the user's separators.
double localNumber(std::string_view text);

}  // namespace zentable
