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

// The number at the start of a text written with "." for its point, after an optional sign: 0 when there is none or
// it is too small for a double, none when it is too large for one.
std::optional<double> plainReal(std::string_view text);

}  // namespace support
