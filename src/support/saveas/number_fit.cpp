#include "support/saveas/number_fit.h"

#include <charconv>

#include "support/text/ascii.h"

namespace support {
namespace {

double valueOf(std::string_view number) {
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

}  // namespace

std::optional<std::string> fixedInField(double value, int decimals) {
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
    if (point > numberFieldWidth || number.find_first_of("eE") != std::string_view::npos) return std::nullopt;
    std::optional<std::string> rounded = fixedInField(valueOf(number), static_cast<int>(numberFieldWidth));
    // Rounding may leave zeros that the text did not have.
    if (rounded && rounded->find('.') != std::string::npos) {
        rounded->erase(rounded->find_last_not_of('0') + 1);
        if (rounded->back() == '.') rounded->pop_back();
    }
    return rounded;
}

std::string scientificInField(double value) {
    for (int digits = numberFieldWidth;; --digits) {
        char text[32];
        const std::string_view written{
            text, std::to_chars(text, std::end(text), value, std::chars_format::scientific, digits).ptr};
        if (written.size() <= numberFieldWidth || digits == 0) return upper(written);
    }
}

}  // namespace support
