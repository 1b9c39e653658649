// What definition.md says of where a grid draws the objects of its other bands.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/canvas.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// In a grid, a trailer's, summary's or footer's object wider than the column cell at its x is cut at that cell's right
// edge: this one, 188 wide at x 94 over columns at 94 and 186, shows nothing from x 186 on.
TEST(GridBands, AnObjectWiderThanTheColumnCellAtItsXIsCutThere) {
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
        " compute(band=summary name=s2 expression=\"'WWWWWWWWWWWWWWWWWWWW'\" x='94' y='2' width='188' height='16'"
        " color='255')"
        " compute(band=footer name=f2 expression=\"'WWWWWWWWWWWWWWWWWWWW'\" x='94' y='2' width='188' height='16'"
        " color='255')"};
    UpdateWindow(report);
    const Canvas shown{static_cast<HWND>(report)};
    for (const int top : {60, 80, 151}) {
        SCOPED_TRACE(top);
        const RECT band{0, top, 400, top + 20};
        int right = -1, left = 1000;
        for (int x = 0; x < 400; ++x)
            for (int y = band.top; y < band.bottom; ++y)
                if (shown.pixel(x, y) == RGB(255, 0, 0)) right = std::max(right, x), left = std::min(left, x);
        EXPECT_GE(left, 94);
        EXPECT_LT(right, 186);
        EXPECT_GT(right, left);
    }
}

}  // namespace
