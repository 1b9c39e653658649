// SHDEC as a value: the conversions that the rest of the library needs most. The reserved word of each result is 0.
#pragma once

#include <zentable/decimal.h>

#include <optional>
#include <string>
#include <string_view>

namespace support {

// What ZeroDecimal makes.
constexpr SHDEC zeroDecimal{0, 2, {}, 0};

std::optional<SHDEC> parseDecimal(std::string_view text);
// "(null)" for an invalid value.
std::string decimalText(const SHDEC& value);
// 0 for an invalid value.
double decimalToDouble(const SHDEC& value);
std::optional<SHDEC> decimalFromDouble(double value);

// The double nearest to 10^exponent, from a table for 0 to 24.
double powerOfTen(int exponent);

}  // namespace support
