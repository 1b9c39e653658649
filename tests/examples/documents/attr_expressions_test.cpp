// What the pages say of an attribute's expression that does not compile: no error, the same look in every row, and
// ztExprValidate and Describe's evaluate show the fault.
#include <gtest/gtest.h>
#include <zentable/window.h>

#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);       // 65280 in a definition
constexpr COLORREF yellow = RGB(255, 255, 0);    // 65535
constexpr COLORREF silver = RGB(192, 192, 192);  // 12632256, the report's colour

// Three rows of 20 pixels under a heading 20 high, their band coloured by `color`; the id cells by `cellColor`.
std::string grid(const std::string& color, const std::string& cellColor = "") {
    const std::string fill = cellColor.empty() ? "" : " background.mode=\"0\" background.color=\"" + cellColor + "\"";
    return "zentable(units=1 processing=1 color=12632256) header(height=20) detail(height=20 color=\"" + color +
           "\")"
           "table(column=(type=long name=id dbname=\"id\") column=(type=char(10) name=name dbname=\"name\"))"
           "data(1, 'Ann', 2, 'Bo', 3, 'Cy')"
           "column(band=detail id=1 x=\"0\" y=\"0\" width=\"40\" height=\"20\"" +
           fill +
           ")"
           "column(band=detail id=2 x=\"42\" y=\"0\" width=\"80\" height=\"20\")";
}

// Each row's colour at x, in the middle of the row: "g" green, "y" yellow, "s" silver, "b" black, "-" other.
std::string rowColours(const Canvas& canvas, int x) {
    std::string colours;
    for (int row = 1; row <= 3; ++row) {
        const COLORREF pixel = canvas.pixel(x, 20 + 20 * (row - 1) + 10);
        colours += pixel == green ? 'g' : pixel == yellow ? 'y' : pixel == silver ? 's' : pixel == black ? 'b' : '-';
    }
    return colours;
}

}  // namespace

// `tif(` is `~t` (a tab) before `if(`: written inside the expression it is a function that does not exist. The whole
// expression then reads as 0 in every row: an object's colour is black, and a band's colour leaves the band unfilled,
// so the report's colour shows. Neither the constant nor an error comes.
TEST(AttrExpressions, AnExpressionThatDoesNotCompileGivesEveryRowTheSameLook) {
    const std::string nested = "if(getrow() = 2, if(1 = 1, 65535, 0), 65280)";
    const std::string misspelt = "if(getrow() = 2, tif(1 = 1, 65535, 0), 65280)";
    Report good{grid("65280~t" + nested, "65280~t" + nested)};
    const Canvas painted = Canvas::afterPaint(good);
    EXPECT_EQ(rowColours(painted, 390), "gyg");
    EXPECT_EQ(rowColours(painted, 38), "gyg");

    Report bad{grid("65280~t" + misspelt, "65280~t" + misspelt)};
    const Canvas fallen = Canvas::afterPaint(bad);
    EXPECT_EQ(rowColours(fallen, 390), "sss");
    EXPECT_EQ(rowColours(fallen, 38), "bbb");

    // The host's checks: the report is quiet, so no box says why.
    EXPECT_EQ(ztExprValidate(bad, misspelt.c_str()), ZT_FAILED);
    EXPECT_EQ(ztExprValidate(bad, nested.c_str()), 0);
    EXPECT_EQ(bad.describe("evaluate('" + misspelt + "', 2)"), "!");
    EXPECT_EQ(bad.describe("evaluate('" + nested + "', 2)"), "65535");
    // Describe of the band's colour answers `!`; of the object's, its text as it was given.
    EXPECT_EQ(bad.describe("detail.color"), "!");
    EXPECT_EQ(bad.describe("#1.background.color"), "\"65280\t" + misspelt + "\"");
}

namespace {

// A bar in each row whose width is its row's `progress`, kept between 0 and 100 by `clamp`; no outline.
std::string progressBars(const std::string& clamp) {
    return "zentable(units=1 color=16777215) detail(height=20)"
           "table(column=(type=long name=progress dbname=\"progress\")) data(-20, 40, 250)"
           "rectangle(band=detail name=bar x=\"0\" y=\"2\" height=\"16\" width=\"0~t" +
           clamp + "\" brush.hatch=\"6\" brush.color=\"65280\" pen.style=\"5\" background.mode=\"1\")";
}

// The width of the green bar in each row, along its middle line.
std::vector<int> barWidths(const Report& report) {
    const Canvas canvas = Canvas::afterPaint(report);
    std::vector<int> widths;
    for (int row = 0; row < 3; ++row) widths.push_back(canvas.count(green, {0, 20 * row + 10, 300, 20 * row + 11}));
    return widths;
}

}  // namespace

// max and min of two values are no functions: they are aggregates, so a clamp written with them does not compile,
// the width reads as 0 and no bar is drawn, without an error. ztExprValidate finds it; a clamp written with if() works.
TEST(AttrExpressions, AClampIsWrittenWithIfForMaxAndMinAreAggregates) {
    const char* withMaxMin = "max(0, min(100, progress))";
    const char* withIf = "if(progress < 0, 0, if(progress > 100, 100, progress))";
    const Report aggregates{progressBars(withMaxMin)};
    EXPECT_EQ(barWidths(aggregates), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(ztExprValidate(aggregates, withMaxMin), ZT_FAILED);
    EXPECT_EQ(ztExprValidate(aggregates, withIf), ZT_OK);

    const Report clamped{progressBars(withIf)};
    // A shape without an outline (pen.style 5) fills one pixel less than its width.
    EXPECT_EQ(barWidths(clamped), (std::vector<int>{0, 39, 99}));
}
