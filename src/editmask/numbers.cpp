/*
 * Converts between the text of a number, its plain form and its value. Entry code reads a line
 * with shownNumber, makes a value with numberValue and undoes percent scaling with unscaled, in
 * that order. The separator and the currency symbol are read from the locale settings during the
 * calls.
 */
#include "editmask/numbers.h"

#include <charconv>

#include "editmask/conventions.h"
#include "support/decimal/decimal.h"
#include "support/locale/number_text.h"
#include "support/locale/settings.h"
#include "support/text/ascii.h"

namespace editmask {

using namespace support;

bool hasDigits(std::string_view text) { return std::ranges::any_of(text, isDigit); }

// Stops at the point or the first field. It is empty for a mask whose literals are mere number
// punctuation.
std::string leadingLiterals(const Mask& mask) {
    std::string literals;
    for (int at = 0; mask.literals && at < mask.length() && at != mask.point && mask.at(at).isLiteral(); ++at) {
        literals += mask.at(at).character;
    }
    return literals;
}

// The currency symbol is skipped as a whole, so a separator character inside it is not taken for
// the number's.
int separatorIn(std::string_view text) {
    const std::string& symbol = localeSettings().currencySymbol;
    for (size_t at = 0; at < text.size(); ++at) {
        if (!symbol.empty() && text.substr(at).starts_with(symbol)) {
            at += symbol.size() - 1;
        } else if (text[at] == localeSettings().decimalSeparator) {
            return static_cast<int>(at);
        }
    }
    return -1;
}

// Text that already reads as a real is normalized whole. Otherwise grouping and other characters
// are dropped: with a comma as separator, "1 234,50" gives "1234.50".
std::string plainNumber(std::string_view text) {
    if (isValidReal(text)) return normalizeReal(trim(text));
    std::string plain;
    for (const char c : withoutCurrency(text)) {
        if (c == localeSettings().decimalSeparator) plain += '.';
        if (isDigit(c) || isSign(c)) plain += c;
    }
    return plain;
}

std::string shownNumber(const Mask& mask, std::string_view text) {
    // Without literals a sign can be read directly.
    if (!mask.literals) return plainNumber(text);
    // A hyphen is a sign only when the mask does not account for it.
    const bool negative = std::ranges::count(text, '-') > std::ranges::count(mask.text, '-');
    // Under "###-####", "555-1234" has as many hyphens as the mask and is positive; "-555-1234"
    // has one more and is negative.
    std::string rest{text};
    const std::string leading = leadingLiterals(mask);
    // The prefix is removed as a unit, at 0 or behind a sign at 1, since an escaped digit in it
    // would be read as part of the number.
    if (const size_t at = rest.find(leading); at <= 1) rest.erase(at, leading.size());
    std::erase_if(rest, isSign);
    return (negative ? "-" : "") + plainNumber(rest);
}

Value numberValue(Kind kind, const std::string& plain) {
    // from_chars does not accept a leading plus. When it finds no number, the zero stays.
    const std::string_view text = trimLeft(plain, "+");
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    if (kind == Kind::Number) return number;
    if (const auto exact = parseDecimal(text)) return *exact;
    // A text that does not parse as a decimal goes through the double, and to zero if that fails
    // as well.
    return decimalFromDouble(number).value_or(zeroDecimal);
}

Value unscaled(const Mask& mask, Value shown) {
    if (!mask.percent) return shown;
    if (auto* number = std::get_if<double>(&shown)) *number /= 100;
    if (auto* decimal = std::get_if<SHDEC>(&shown)) decimal->scale += 2;  // exact, where dividing would round
    return shown;
}

// Needs a decimal or a double; std::get throws for anything else. Zeros are trimmed only behind a
// point: "1.50" gives "1.5" and "2.00" gives "2", but "100" stays.
std::string generalText(const Value& number) {
    if (const auto* decimal = std::get_if<SHDEC>(&number)) {
        const std::string text = decimalText(*decimal);
        const std::string_view shortest = text.find('.') == text.npos ? text : trimRight(trimRight(text, "0"), ".");
        return hasDigits(shortest) ? withUserSeparator(std::string{shortest}) : "0";
    }
    static const CompiledMask general = compileNumberMask("[GENERAL]");
    char buffer[36];
    return std::string{formatDouble(buffer, general.get(), std::get<double>(number)).text};
}

std::string withUserSeparator(std::string plain) {
    // With no separator set, the '.' stays.
    if (const char separator = localeSettings().decimalSeparator) std::ranges::replace(plain, '.', separator);
    return plain;
}

}  // namespace editmask
