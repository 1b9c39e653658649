/*
 * Shortens numbers to at most numberFieldWidth characters. The fixed and the exponent form are
 * formatted again with one digit fewer until the text fits. nearestInField() tries texts that read
 * back exactly first, and otherwise compares how far the two forms are off.
 */
#include "support/saveas/number_fit.h"

#include <charconv>
#include <cmath>

#include "support/text/ascii.h"

namespace support {
namespace {

double valueOf(std::string_view number) {
    double value = 0;
    // The point is "." whatever the locale, and text that is no number leaves 0.
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

// Rounding may leave zeros that the text did not have.
std::optional<std::string> withoutTrailingZeros(std::optional<std::string> fixed) {
    // Without a point the zeros belong to the whole number: 2.500 becomes 2.5 and 3.000 becomes 3,
    // but 100 stays.
    if (fixed && fixed->find('.') != std::string::npos) {
        fixed->erase(fixed->find_last_not_of('0') + 1);
        if (fixed->back() == '.') fixed->pop_back();
    }
    return fixed;
}

}  // namespace

std::optional<std::string> fixedInField(double value, int decimals) {
    // Formatted anew for each count, because rounding can lengthen the whole part: 99.96 with one
    // digit is 100.0.
    for (; decimals >= 0; --decimals) {
        char text[400];
        const auto written = std::to_chars(text, std::end(text), value, std::chars_format::fixed, decimals);
        if (written.ec == std::errc{} && std::cmp_less_equal(written.ptr - text, numberFieldWidth))
            return std::string{text, written.ptr};
    }
    return std::nullopt;
}

std::optional<std::string> roundedToField(std::string_view number) {
    if (number.size() <= numberFieldWidth) return std::string{number};
    const size_t point = number.find('.');
    // Without a point find() gives npos, which is above the width too, so a long whole number ends
    // here.
    if (point > numberFieldWidth || number.find_first_of("eE") != std::string_view::npos) return std::nullopt;
    return withoutTrailingZeros(fixedInField(valueOf(number), static_cast<int>(numberFieldWidth)));
}

std::string scientificInField(double value) {
    for (int digits = numberFieldWidth;; --digits) {
        char text[32];
        const std::string_view written{
            text, std::to_chars(text, std::end(text), value, std::chars_format::scientific, digits).ptr};
        // Sign, point and exponent take their share of the field: -1.5e-300 keeps 7 digits, as
        // -1.5000000E-300.
        if (written.size() <= numberFieldWidth || digits == 0) return upper(written);
    }
}

std::string nearestInField(double value, int decimals) {
    if (std::optional<std::string> fixed = fixedInField(value, decimals); fixed && valueOf(*fixed) == value)
        return *fixed;
    // Long enough for every double in full.
    char text[400];
    const auto shortest = std::to_chars(text, std::end(text), value, std::chars_format::fixed);
    if (shortest.ec == std::errc{} && std::cmp_less_equal(shortest.ptr - text, numberFieldWidth))
        return std::string{text, shortest.ptr};
    const std::string scientific = scientificInField(value);
    const std::optional<std::string> fixed =
        withoutTrailingZeros(fixedInField(value, static_cast<int>(numberFieldWidth)));
    if (!fixed) return scientific;
    // A third stays fixed, as 0.3333333333333 is nearer than 3.333333333E-01, but
    // 1.23456789012345e-8 is nearer as 1.234567890E-08. A tie goes to the fixed form.
    return std::abs(valueOf(*fixed) - value) <= std::abs(valueOf(scientific) - value) ? *fixed : scientific;
}

}  // namespace support
