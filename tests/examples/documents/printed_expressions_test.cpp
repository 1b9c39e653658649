// What printing.md says of attribute expressions and bitmap() fields on paper: they print as the window shows them,
// row by row.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fixtures/files.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"
#include "pixels.h"

using namespace fixtures;
using documents_test::bitmapFile;

namespace {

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
    std::map<COLORREF, int> colours = documents_test::printedColours(report, 96);
    const int red = colours[RGB(255, 0, 0)], blue = colours[RGB(0, 0, 255)], green = colours[RGB(0, 255, 0)];
    EXPECT_NEAR(red, 200 * 20, 200 * 2);
    EXPECT_NEAR(blue, 100 * 20, 100 * 2);
    EXPECT_NEAR(green, 2 * 20 * 20, 2 * 20 * 2);
}

}  // namespace
