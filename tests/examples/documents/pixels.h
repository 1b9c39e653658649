// Pictures for the pages' tests: a bitmap file of one colour, and the colours of a printed page.
#pragma once

#include <gtest/gtest.h>
#include <zentable/messages.h>

#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fixtures/files.h"
#include "fixtures/report.h"

namespace documents_test {

// A bitmap file of one colour, 4 by 4 pixels.
inline std::string bitmapFile(COLORREF color) {
    std::string bytes(54 + 4 * 4 * 3, '\0');
    const auto put = [&](size_t at, uint32_t value, int size) { std::memcpy(&bytes[at], &value, size); };
    bytes[0] = 'B', bytes[1] = 'M';
    put(2, static_cast<uint32_t>(bytes.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 4, 4);
    put(22, 4, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (size_t at = 54; at < bytes.size(); at += 3) {
        bytes[at] = static_cast<char>(GetBValue(color));
        bytes[at + 1] = static_cast<char>(GetGValue(color));
        bytes[at + 2] = static_cast<char>(GetRValue(color));
    }
    return bytes;
}

// How many pixels of each colour (a COLORREF) the first printed page has, drawn at so many dots an inch.
inline std::map<COLORREF, int> printedColours(const fixtures::Report& report, int dotsPerInch) {
    using fixtures::readFile, fixtures::shell, fixtures::unixPath;
    const fixtures::TempFolder folder;
    const std::string job = folder / "job.ps", image = folder / "page.ppm";
    report.modify("zentable.print.filename='" + job + "'");
    EXPECT_EQ(report.send(ZTM_PRINT), 0);
    shell("gs -q -sDEVICE=ppmraw -r" + std::to_string(dotsPerInch) + " -dFirstPage=1 -dLastPage=1 -o '" +
          unixPath(image) + "' '" + unixPath(job) + "'");
    const std::string bytes = readFile(image);
    // The header is "P6", the width, the height and the largest value, parted by blanks, where Ghostscript puts a
    // comment line of its own; one blank ends it, and the pixels follow, three bytes each.
    size_t at = 0;
    std::vector<std::string> words;
    while (words.size() < 4 && at < bytes.size()) {
        if (bytes[at] == '#') {
            at = bytes.find('\n', at);
        } else if (std::isspace(static_cast<unsigned char>(bytes[at]))) {
            ++at;
        } else {
            const size_t end = bytes.find_first_of(" \t\r\n", at);
            words.push_back(bytes.substr(at, end - at));
            at = end;
        }
    }
    std::map<COLORREF, int> counts;
    EXPECT_EQ(words.size() == 4 ? words[0] : "", "P6") << bytes.substr(0, 200);
    if (words.size() != 4 || words[0] != "P6" || at == std::string::npos) return counts;
    for (++at; at + 2 < bytes.size(); at += 3) {
        const auto byte = [&](size_t i) { return static_cast<BYTE>(bytes[at + i]); };
        ++counts[RGB(byte(0), byte(1), byte(2))];
    }
    return counts;
}

}  // namespace documents_test
