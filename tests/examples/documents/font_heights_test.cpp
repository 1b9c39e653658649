// What definition.md says of font.height: a negative value is points, not the character height in pixels that a
// negative height gives CreateFont; a positive value is the character cell in report units.
#include <gtest/gtest.h>

#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The size of the black of "WWWW" drawn in a font.
SIZE inkOf(const Canvas& canvas) {
    const RECT ink = canvas.extent(0);
    return {ink.right - ink.left, ink.bottom - ink.top};
}

SIZE drawnWith(int height) {
    Canvas canvas{200, 60};
    HFONT font = CreateFontA(height, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    const HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOutA(canvas.dc(), 0, 0, "WWWW", 4);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    return inkOf(canvas);
}

SIZE shownWith(const char* height) {
    Report report{std::string{"zentable(units=1 color=16777215) detail(height=60)"
                              " table(column=(type=long name=a dbname='a')) data(1)"
                              " text(band=detail text='WWWW' x='0' y='0' width='200' height='60' font.face='Arial'"
                              " font.height='"} +
                  height + "')"};
    UpdateWindow(report);
    GdiFlush();
    pumpMessages();
    return inkOf(Canvas{report});
}

TEST(FontHeights, NegativeIsPointsAndPositiveIsTheCellInReportUnits) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    ASSERT_GT(dpi, 72);

    const SIZE tenPoint = drawnWith(-MulDiv(10, dpi, 72));
    const SIZE tenPixels = drawnWith(-10);
    ASSERT_NE(tenPoint.cy, tenPixels.cy);
    const SIZE negative = shownWith("-10");
    EXPECT_EQ(negative.cx, tenPoint.cx);
    EXPECT_EQ(negative.cy, tenPoint.cy);

    const SIZE cell = drawnWith(16);
    const SIZE positive = shownWith("16");
    EXPECT_EQ(positive.cx, cell.cx);
    EXPECT_EQ(positive.cy, cell.cy);
}

}  // namespace
