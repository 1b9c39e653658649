// Numbers as the user types them: shIsValidReal and shNormalizeReal for any run of characters.
#pragma once

#include <zentable/locale.h>

#include <optional>
#include <string>
#include <string_view>

namespace support {

// Valid when it is written as a number and stays within the doubles, however many digits its exponent counts for.
bool isValidReal(std::string_view text);
std::string normalizeReal(std::string_view text);

// The double that a text written with "." for its point begins with, a sign included, as far as it reads as a number
// (0 for none): 0 when it is too small for a double, none when it is too large.
std::optional<double> plainReal(std::string_view text);

}  // namespace support
