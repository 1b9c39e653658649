// Numbers in the text of a mask. A "plain" number is a sign, digits and a '.', whatever the user's conventions.
#pragma once

#include "editmask/mask.h"

namespace editmask {

constexpr bool isSign(char c) { return c == '+' || c == '-'; }
bool hasDigits(std::string_view text);

// The literals that a number mask starts with.
std::string leadingLiterals(const Mask& mask);
// The position of the decimal separator, or -1.
int separatorIn(std::string_view text);

// The number that a host's text gives, and the one that a text shows through the mask.
std::string plainNumber(std::string_view text);
std::string shownNumber(const Mask& mask, std::string_view text);

// A double or a decimal, by the kind; zero when there are no digits.
Value numberValue(Kind kind, const std::string& plain);
// The value behind a shown number: a hundredth of it under a percent mask.
Value unscaled(const Mask& mask, Value shown);
// The shortest text of a number, with the user's decimal separator.
std::string generalText(const Value& number);
std::string withUserSeparator(std::string plain);

}  // namespace editmask
