#include "bgraph/numbers.h"

#include "bgraph/text_attr.h"
#include "support/format/format.h"

#include <charconv>

namespace bgraph {

ScannedNumber scanNumber(std::string_view text) {
    size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == text.npos) return {};
    const bool negative = text[start] == '-';
    if (negative || text[start] == '+') ++start;
    // Words such as "Infinity" and "Nan" are labels, not numbers.
    if (text.find_first_of("0123456789.", start) != start) return {};

    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (error == std::errc::invalid_argument) return {};
    return {negative ? -value : value, static_cast<size_t>(end - text.data()), error == std::errc::result_out_of_range};
}

int bgrParseDouble(double& out, std::string_view text) {
    const ScannedNumber number = scanNumber(text);
    if (number.length != text.size()) return -2;
    if (number.outOfRange) return -3;
    out = number.value;
    return 0;
}

std::optional<std::string> bgrFormatNumberGeneral(double value) {
    const support::CompiledMask mask = support::compileNumberMask(bgrDefaultFormat());
    if (!mask) return std::nullopt;
    char buffer[512];
    return std::string{support::formatDouble(buffer, mask.get(), value).text};
}

}  // namespace bgraph
