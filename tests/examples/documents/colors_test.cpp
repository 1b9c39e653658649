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

// What a definition leaves out paints as: no fill without a background colour, whatever the mode, no border, black text
// in the font of an empty face at height 0, and a shape with a black pen one pixel wide and a brush of black horizontal
// lines; the band shows through the rest.
TEST(Colors, WhatIsNotGivenPaintsAs) {
    Report report{
        "zentable(units=1) detail(height=60 color='16777215')"
        " table(column=(type=char(10) name=a dbname='a')) data('WWWW')"
        " column(band=detail id=1 x='0' y='0' width='80' height='20' background.mode='0')"
        " rectangle(band=detail x='100' y='0' width='40' height='40')"
        " rectangle(band=detail x='150' y='0' width='40' height='40' brush.hatch='7')"
        " rectangle(band=detail x='200' y='0' width='40' height='40' brush.hatch='6' brush.color='255')"};
    UpdateWindow(report);
    const Canvas canvas{report};
    const RECT box{96, 0, 200, 44};
    const RECT cell{0, 0, 84, 22};
    EXPECT_EQ(canvas.count(RGB(255, 255, 255), box) + canvas.count(0, box), 104 * 44);
    EXPECT_EQ(canvas.count(RGB(255, 255, 255), cell) + canvas.count(0, cell), 84 * 22);

    const int top = canvas.extent(0).top;
    EXPECT_EQ(canvas.pixel(100, top), 0u);
    EXPECT_EQ(canvas.pixel(139, top + 39), 0u);
    std::string hatched, hollow;
    for (int y = top; y < top + 40; ++y) {
        hatched += canvas.pixel(120, y) == 0 ? '#' : '.';
        hollow += canvas.pixel(170, y) == 0 ? '#' : '.';
    }
    EXPECT_EQ(hatched, "#..#.......#.......#.......#.......#...#");
    EXPECT_EQ(hollow, "#" + std::string(38, '.') + "#");
    EXPECT_EQ(canvas.count(RGB(255, 0, 0), {200, 0, 240, 44}), 38 * 38);

    Canvas drawn{84, 22};
    HFONT font = CreateFontA(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");
    const HGDIOBJ old = SelectObject(drawn.dc(), font);
    SetBkMode(drawn.dc(), TRANSPARENT);
    TextOutA(drawn.dc(), 0, 0, "WWWW", 4);
    SelectObject(drawn.dc(), old);
    DeleteObject(font);
    const RECT given = drawn.extent(0);
    RECT shown{84, 22, 0, 0};  // the black of the cell
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 84; ++x) {
            if (canvas.pixel(x, y) != 0) continue;
            shown = {std::min<LONG>(shown.left, x), std::min<LONG>(shown.top, y), std::max<LONG>(shown.right, x + 1),
                     std::max<LONG>(shown.bottom, y + 1)};
        }
    }
    EXPECT_EQ(shown.right - shown.left, given.right - given.left);
    EXPECT_EQ(shown.bottom - shown.top, given.bottom - given.top);
}

// Every colour keyword takes a COLORREF, red + 256 x green + 65536 x blue: 13434879 is pale yellow (255, 255, 204).
TEST(Colors, EveryColourKeywordTakesAColorref) {
    Report report{
        "zentable(units=1) detail(height=40 color='13434879')"
        " table(column=(type=char(10) name=a dbname='a')) data('WWWW')"
        " column(band=detail id=1 x='0' y='0' width='80' height='20' color='255' background.mode='0'"
        " background.color='16711680')"
        " rectangle(band=detail x='100' y='0' width='40' height='30' brush.hatch='6' brush.color='65280'"
        " pen.color='255')"
        " line(band=detail x1='150' y1='10' x2='190' y2='10' pen.color='16711680')"};
    UpdateWindow(report);
    const Canvas canvas{report};
    EXPECT_EQ(canvas.pixel(90, 30), RGB(255, 255, 204));
    EXPECT_GT(canvas.count(RGB(255, 0, 0), {0, 0, 84, 22}), 0);
    EXPECT_GT(canvas.count(RGB(0, 0, 255), {0, 0, 84, 22}), 0);
    EXPECT_EQ(canvas.pixel(120, 15), RGB(0, 255, 0));
    EXPECT_GT(canvas.count(RGB(255, 0, 0), {96, 0, 144, 34}), 0);
    EXPECT_GT(canvas.count(RGB(0, 0, 255), {146, 0, 200, 20}), 0);
}

}  // namespace
