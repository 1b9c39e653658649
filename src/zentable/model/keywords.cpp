/*
 * Reads bracketed indexes, and folds and classifies name characters, treating bytes from 0x80 up
 * apart from ASCII.
 */
#include "zentable/model/keywords.h"

#include <windows.h>

namespace zentable {
namespace {

bool isAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

}  // namespace

std::optional<int16_t> ztParseBracketIndex(std::string_view text) {
    const size_t open = text.find('[');
    if (open == text.npos || text.find(']') == text.npos) return std::nullopt;
    // The conversion stops at the closing bracket: "header[2]" gives 2, and "header[]" gives 0.
    return static_cast<int16_t>(std::atoi(std::string{text.substr(open + 1)}.c_str()));
}

std::string lowerName(std::string_view name) {
    // Pure ASCII names skip the code page call; one byte above the range sends the whole name
    // through it.
    if (std::ranges::all_of(name, isAscii)) return support::lower(name);
    std::string lower{name};
    CharLowerBuffA(lower.data(), static_cast<DWORD>(lower.size()));
    return lower;
}

bool isNameCharacter(char c) { return !isAscii(c) || support::isAlnum(c) || c == '_' || c == '$'; }

}  // namespace zentable
