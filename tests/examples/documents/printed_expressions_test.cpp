// What printing.md says of attribute expressions and bitmap() fields on paper: they print as the window shows them,
// row by row.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fixtures/files.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// A 4 by 4 pixel picture of one colour, as a BMP file.
std::string bitmapFile(COLORREF color) {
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

// How many pixels of each colour the first printed page has, drawn at 96 dots an inch.
std::map<COLORREF, int> printedColours(const Report& report) {
    const TempFolder folder;
    const std::string job = folder / "job.ps", image = folder / "page.ppm";
    report.modify("zentable.print.filename='" + job + "'");
    EXPECT_EQ(report.send(ZTM_PRINT), 0);
    shell("gs -q -sDEVICE=ppmraw -r96 -dFirstPage=1 -dLastPage=1 -o '" + unixPath(image) + "' '" + unixPath(job) + "'");
    const std::string bytes = readFile(image);
    // "P6", the width, the height and the largest value, parted by blanks and comment lines; one blank, then the
    // pixels, three bytes each.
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
    EXPECT_EQ(words.size() == 4 ? words[0] : "", "P6");
    if (words.size() != 4 || words[0] != "P6" || at == std::string::npos) return counts;
    for (++at; at + 2 < bytes.size(); at += 3) {
        ++counts[RGB(static_cast<BYTE>(bytes[at]), static_cast<BYTE>(bytes[at + 1]), static_cast<BYTE>(bytes[at + 2]))];
    }
    return counts;
}

// A text's x and visible expressions place and hide it on paper row by row, as on the screen.
TEST(PrintedExpressions, APlaceAndAVisibilityByRowPrintAsTheyShow) {
    const Report report{
        "zentable(units=1) detail(height=20)"
        " table(column=(type=long name=n dbname='n')) data(1, 2, 3)"
        " compute(band=detail name=label expression=\"'R' + string(n)\" x='0~tn * 100' y='0' width='80'"
        " height='16' visible='1~tif(n = 3, 0, 1)' font.face='Arial' font.height='-10')"};
    const std::vector<PrintedSheet> sheets = Printout{report}.placedWords();
    ASSERT_EQ(sheets.size(), 1u);
    const PrintedWord* first = sheets[0].find("R1");
    const PrintedWord* second = sheets[0].find("R2");
    ASSERT_TRUE(first && second);
    // 100 pixels are 75 points.
    EXPECT_NEAR(second->left - first->left, 75, 2);
    EXPECT_EQ(sheets[0].find("R3"), nullptr);
}

// A rectangle's width and brush.color expressions and a bitmap() field print row by row: red bars of 50 and 150
// pixels, a blue one of 100, and each row's picture.
TEST(PrintedExpressions, AShapesExpressionsAndABitmapFieldPrintAsTheyShow) {
    const TempFolder folder;
    writeFile(folder / "1.bmp", bitmapFile(RGB(0, 255, 0)));
    writeFile(folder / "2.bmp", bitmapFile(RGB(0, 255, 0)));
    const Report report{
        "zentable(units=1) detail(height=40)"
        " table(column=(type=long name=n dbname='n')) data(1, 2, 3)"
        " rectangle(band=detail x='0' y='0' width='0~tn * 50' height='20' brush.hatch='6'"
        " brush.color='255~tif(n = 2, 16711680, 255)' pen.color='255~tif(n = 2, 16711680, 255)')"
        " compute(band=detail name=photo expression=\"bitmap(if(n = 3, '', '" +
        folder.path() + "\\' + string(n) + '.bmp'))\" x='200' y='0' width='20' height='20')"};
    std::map<COLORREF, int> colours = printedColours(report);
    const int red = colours[RGB(255, 0, 0)], blue = colours[RGB(0, 0, 255)], green = colours[RGB(0, 255, 0)];
    EXPECT_NEAR(red, 200 * 20, 200 * 2);
    EXPECT_NEAR(blue, 100 * 20, 100 * 2);
    EXPECT_NEAR(green, 2 * 20 * 20, 2 * 20 * 2);
}

}  // namespace
