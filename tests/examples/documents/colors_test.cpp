// What definition.md says of colours: an object without a background colour lets its band's colour show through, and
// a Modify of a band's colour repaints at once.
#include <gtest/gtest.h>

#include "fixtures/canvas.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

TEST(Colors, AColumnWithoutBackgroundColorShowsItsBandsColourAndAModifyRepaintsAtOnce) {
    Report report{
        "zentable(units=1) detail(height=20 color='255')"
        " table(column=(type=long name=a dbname='a') column=(type=long name=b dbname='b')) data(1, 2)"
        " column(band=detail id=1 x='0' y='0' width='80' height='16')"
        " column(band=detail id=2 x='100' y='0' width='80' height='16' background.color='16711680')"};
    UpdateWindow(report);
    const Canvas red{report};
    EXPECT_EQ(red.pixel(70, 8), RGB(255, 0, 0));
    EXPECT_EQ(red.pixel(170, 8), RGB(0, 0, 255));

    EXPECT_EQ(report.modify("zentable.detail.color=65280"), "");
    UpdateWindow(report);
    const Canvas green{report};
    EXPECT_EQ(green.pixel(70, 8), RGB(0, 255, 0));
    EXPECT_EQ(green.pixel(170, 8), RGB(0, 0, 255));
}

}  // namespace
