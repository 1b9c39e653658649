// What definition.md says of where a grid draws the objects of its other bands.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/canvas.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The grid lays its columns side by side, 62 pixels apart here (60 wide and a gap of 2). An object of another band
// belongs to the rightmost column that starts at or before the object's middle and ends at or after its x, and takes
// that column's x and width: the compute 188 wide at x 94 lands in the third column (designed at 186, now at 126 and
// 60 wide, its cell 124 to 186), the one 60 wide at x 94 in the second (at 64, its cell 62 to 124).
TEST(GridBands, AnObjectOfAnotherBandTakesThePlaceAndWidthOfItsColumn) {
    const Report report{
        "zentable(units=1 processing=1) header(height=20) detail(height=20) summary(height=20) footer(height=20)"
        " table(column=(type=long name=g dbname='g') column=(type=char(10) name=s dbname='s')"
        " column=(type=char(10) name=f dbname='f')) data(1, 'a', 'b', 1, 'c', 'd')"
        " group(level=1 header.height=0 trailer.height=20 by=(\"g\"))"
        " column(band=detail id=1 x='2' y='2' width='60' height='16')"
        " column(band=detail id=2 x='94' y='2' width='60' height='16')"
        " column(band=detail id=3 x='186' y='2' width='60' height='16')"
        " compute(band=trailer.1 name=t expression=\"'WWWWWWWWWWWWWWWWWWWW'\" x='94' y='2' width='188' height='16'"
        " color='255')"
        " compute(band=summary name=s2 expression=\"'WWWWWWWWWWWWWWWWWWWW'\" x='94' y='2' width='60' height='16'"
        " color='255')"
        " compute(band=footer name=f2 expression=\"'WWWWWWWWWWWWWWWWWWWW'\" x='94' y='2' width='188' height='16'"
        " color='255')"};
    UpdateWindow(report);
    const Canvas shown{static_cast<HWND>(report)};
    const struct {
        int top;
        int left;  // of the cell
    } bands[] = {{60, 124}, {80, 62}, {151, 124}};
    for (const auto& [top, left] : bands) {
        SCOPED_TRACE(top);
        int first = 1000, last = -1;
        for (int x = 0; x < 400; ++x)
            for (int y = top; y < top + 20; ++y)
                if (shown.pixel(x, y) == RGB(255, 0, 0)) first = std::min(first, x), last = std::max(last, x);
        EXPECT_GE(first, left);
        EXPECT_LE(first, left + 4);
        EXPECT_LT(last, left + 62);
        EXPECT_GT(last, left + 50);
    }
    EXPECT_EQ(report.describe("g.x s.x f.x"), "2\n64\n126");
    EXPECT_EQ(report.describe("t.x t.width s2.x s2.width"), "126\n60\n64\n60");
}

}  // namespace
