#include "support/locale/number_text.h"

#include "support/locale/settings.h"
#include "support/text/ascii.h"

#include <algorithm>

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

bool skipExponent(std::string_view& text) {
    skipOneOf(text, "+-");
    const std::string_view digits = skipWhile(text, isDigit);
    return !digits.empty() && (digits.size() < 3 || (digits.size() == 3 && digits <= "308"));
}

}  // namespace

bool isValidReal(std::string_view text) {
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
    if (skipOneOf(text, "eE") && !skipExponent(text)) return false;
    skipWhile(text, isBlank);
    return digits > 0 && text.empty();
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
