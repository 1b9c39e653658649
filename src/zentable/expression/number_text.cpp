#include "zentable/expression/number_text.h"

#include <charconv>

#include "support/locale/number_text.h"
#include "support/text/ascii.h"
#include "zentable/expression/expr.h"

namespace zentable {
namespace {

// Tells which way a number left the range of a double.
bool isTiny(std::string_view number) {
    const size_t exponent = number.find_first_of("eE");
    if (exponent != std::string_view::npos) return number[exponent + 1] == '-';
    return number[number.find_first_not_of('0')] == '.';
}

}  // namespace

double leadingNumber(std::string_view text) {
    text = support::trimLeft(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    if (text.find_first_of(".0123456789") != 0) return 0;

    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) return isTiny({text.data(), end}) ? 0 : nullNumber;
    return negative ? -value : value;
}

double localNumber(std::string_view text) { return leadingNumber(support::normalizeReal(text)); }

}  // namespace zentable
