// Numbers in graphs: to whole numbers, from text and to text.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace bgraph {

// Deliberately short of the exact figure: the pixels of every turned text and solid depend on it.
constexpr double radiansPerDegree = 0.01745328888888889;

// Toward zero and saturating; not-a-number gives 0.
constexpr int32_t truncated(double value) {
    using Limits = std::numeric_limits<int32_t>;
    if (value >= Limits::max()) return Limits::max();
    if (value <= Limits::min()) return Limits::min();
    return value == value ? static_cast<int32_t>(value) : 0;
}

// Graphs round by adding a half and truncating, negative numbers too.
constexpr int32_t rounded(double value) { return truncated(value + 0.5); }

constexpr int32_t percentOf(double fraction) { return rounded(fraction * 100); }

struct ScannedNumber {
    double value = 0;
    size_t length = 0;  // 0 when the text does not start with a number
    bool outOfRange = false;
};

// The number at the start of a text, after any blanks, with "." as its point whatever the locale.
ScannedNumber scanNumber(std::string_view text);

// 0 with the number stored (an empty text is 0.0); -2 when text is left over; -3 when it is out of range.
int bgrParseDouble(double& out, std::string_view text);

// In the general display format; nothing when that format does not compile.
std::optional<std::string> bgrFormatNumberGeneral(double value);

}  // namespace bgraph
