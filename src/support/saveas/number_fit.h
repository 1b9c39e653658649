// Numbers in the fields of fifteen characters that dBase and DIF files have for them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace support {

constexpr size_t numberFieldWidth = 15;

// The value with `decimals` fraction digits, or with as many fewer as the field needs, rounded; none when even the
// whole number does not fit.
std::optional<std::string> fixedInField(double value, int decimals);

// The text as it stands when it fits, else the number rounded to the field's fraction digits; none when the whole
// number does not fit or the text has an exponent.
std::optional<std::string> roundedToField(std::string_view number);

// The value in the form with an exponent, rounded to as many digits as fit.
std::string scientificInField(double value);

// The value with `decimals` fraction digits, or as many fewer as fit, when those hold it exactly; else as it
// stands when it fits, else the nearer of its fixed and its exponent forms that fit.
std::string nearestInField(double value, int decimals);

}  // namespace support
