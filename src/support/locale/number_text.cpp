#include "support/locale/number_text.h"

#include "support/locale/settings.h"
#include "support/text/ascii.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace support {
namespace {

// Drops the leading characters that pass the test, and answers them.
template <class Predicate>
std::string_view skipWhile(std::string_view& text, Predicate passes) {
    const std::string_view skipped{text.begin(), std::ranges::find_if_not(text, passes)};
    text.remove_prefix(skipped.size());
    return skipped;
}

bool skipOneOf(std::string_view& text, std::string_view set) {
    if (text.empty() || set.find(text.front()) == set.npos) return false;
    text.remove_prefix(1);
    return true;
}

// Whether a number that no double holds is too small for one, rather than too large.
bool isBelowRange(std::string_view number) {
    const size_t at = number.find_first_of("eE");
    int exponent = 0;
    if (at != std::string_view::npos) {
        const std::string_view written = number.substr(at + 1 + (number.substr(at + 1).starts_with('+')));
        // An exponent too long for an int takes the number past every double, to the side of its sign.
        if (std::from_chars(written.data(), written.data() + written.size(), exponent).ec ==
            std::errc::result_out_of_range)
            exponent = written.starts_with('-') ? INT_MIN : INT_MAX;
        number = number.substr(0, at);
    }
    const size_t first = number.find_first_not_of("0.");
    const size_t point = std::min(number.find('.'), number.size());
    if (first == std::string_view::npos) return true;
    // The power of ten of the first digit that is not 0.
    const auto lead = static_cast<int64_t>(point) - static_cast<int64_t>(first) - (first < point ? 1 : 0);
    return lead + exponent < 0;
}

// An exponent of more than three digits is refused before its value is known.
bool skipExponent(std::string_view& text) {
    skipOneOf(text, "+-");
    const std::string_view digits = skipWhile(text, isDigit);
    return !digits.empty() && digits.size() <= 3;
}

}  // namespace

std::optional<double> plainReal(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (!isBelowRange({text.data(), end})) return std::nullopt;
        value = 0;
    }
    return negative ? -value : value;
}

bool isValidReal(std::string_view text) {
    const std::string_view whole = text;
    const char point = localeSettings().decimalSeparator;
    const char thousands = localeSettings().thousandsSeparator;
    const auto isBlank = [](char c) { return c == ' '; };

    skipWhile(text, isBlank);
    skipOneOf(text, "+-");
    size_t digits = 0;
    if (!text.empty() && isDigit(text.front())) {
        digits += skipWhile(text, [&](char c) { return isDigit(c) || c == thousands; }).size();
    }
    if (skipOneOf(text, {&point, 1})) digits += skipWhile(text, isDigit).size();
    const bool hasExponent = skipOneOf(text, "eE");
    if (hasExponent && !skipExponent(text)) return false;
    skipWhile(text, isBlank);
    if (digits == 0 || !text.empty()) return false;
    // Only an exponent, or more digits than the largest double has, can take a number past it.
    return (!hasExponent && digits < 300) || plainReal(trim(normalizeReal(whole))).has_value();
}

std::string normalizeReal(std::string_view text) {
    const LocaleSettings& settings = localeSettings();
    std::string plain;
    for (const char c : text) {
        if (c != settings.thousandsSeparator) plain += c == settings.decimalSeparator ? '.' : c;
    }
    return plain;
}

}  // namespace support

int32_t ZTAPI shIsValidReal(const char* text) { return text && support::isValidReal(text); }

void ZTAPI shNormalizeReal(char* out, const char* text) {
    const std::string plain = support::normalizeReal(support::orEmpty(text));
    std::copy_n(plain.c_str(), plain.size() + 1, out);
}
