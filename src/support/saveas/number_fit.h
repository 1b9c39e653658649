// Numbers in the fields of fifteen characters that dBase and DIF files have for them.
#pragma once

#include <optional>
#include <string_view>

namespace support {

constexpr size_t numberFieldWidth = 15;

// The text, less the fraction digits that do not fit; none when more than those would have to go.
constexpr std::optional<std::string_view> cutToField(std::string_view number) {
    if (number.size() <= numberFieldWidth) return number;
    if (number.find('.') > numberFieldWidth || number.find_first_of("eE") != std::string_view::npos)
        return std::nullopt;
    return number.substr(0, numberFieldWidth);
}

}  // namespace support
