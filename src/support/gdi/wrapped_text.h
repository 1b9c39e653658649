// Text wrapped at blanks into the width of a box, line by line, as the library's own text drawing lays it out.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

namespace support {

struct WrappedLine {
    std::string_view text;  // without trailing blanks; empty for a line of blanks alone
    SIZE extent{};
    // Justified text spreads the line over the width, as shWinDrawText does: every line but the last, except one that
    // ends at a line break with a single blank.
    bool spreads = false;
};

// Every line of a zero-terminated text, wrapped into `width` with the font of `dc`.
std::vector<WrappedLine> wrappedLines(HDC dc, const char* text, int width);

}  // namespace support
