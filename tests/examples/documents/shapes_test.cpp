// What the definition reference says of shapes: the values of brush.hatch and pen.*, the order in which the objects
// of a band are drawn, and a bar whose width is an expression over the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fixtures/canvas.h"
#include "fixtures/report.h"
#include "orders.h"

using namespace fixtures;

namespace {

const std::string white =
    "zentable(units=1) detail(height=60 color='16777215')"
    " table(column=(type=char(10) name=a dbname='a')) data('x')";

// The pixels of a colour down a column (or along a row) of the canvas, as '#' and '.'.
std::string down(const Canvas& canvas, int x, int top, int bottom, COLORREF color = 0) {
    std::string seen;
    for (int y = top; y < bottom; ++y) seen += canvas.pixel(x, y) == color ? '#' : '.';
    return seen;
}

std::string across(const Canvas& canvas, int y, int left, int right, COLORREF color = 0) {
    std::string seen;
    for (int x = left; x < right; ++x) seen += canvas.pixel(x, y) == color ? '#' : '.';
    return seen;
}

// 1 to 5 are the hatches of Windows after the horizontal one of 0, drawn in brush.color; 6 is solid, and any other
// number no fill.
TEST(Shapes, BrushHatchValues) {
    Report report{white +
                  " rectangle(band=detail x='0' y='0' width='40' height='40' brush.hatch='2' brush.color='255'"
                  " pen.style='5')"
                  " rectangle(band=detail x='50' y='0' width='40' height='40' brush.hatch='3' pen.style='5')"
                  " rectangle(band=detail x='100' y='0' width='40' height='40' brush.hatch='8' pen.style='5')"
                  " rectangle(band=detail x='150' y='0' width='40' height='40' brush.hatch='-1' pen.style='5')"
                  " rectangle(band=detail x='200' y='0' width='40' height='40' brush.hatch='6' brush.color='0'"
                  " pen.style='5')"};
    const Canvas canvas = Canvas::afterPaint(report);
    // Vertical lines every 8 pixels (HS_VERTICAL), none across.
    const COLORREF red = RGB(255, 0, 0);
    const std::string vertical = across(canvas, 20, 0, 40, red);
    EXPECT_EQ(std::count(vertical.begin(), vertical.end(), '#'), 5) << vertical;
    EXPECT_EQ(down(canvas, static_cast<int>(vertical.find('#')), 2, 38, red), std::string(36, '#'));
    // A cross (HS_CROSS) has lines both ways.
    const std::string cross = across(canvas, 21, 50, 90);
    EXPECT_GE(std::count(cross.begin(), cross.end(), '#'), 4) << cross;
    EXPECT_GT(canvas.count(0, {50, 0, 90, 40}), 40 * 8);
    EXPECT_EQ(canvas.count(0, {100, 0, 190, 44}), 0);
    EXPECT_GE(canvas.count(0, {200, 0, 240, 40}), 38 * 38);
}

// pen.style 1 dashes, 2 dots, 3 and 4 break the line too, 5 draws no outline, a number outside 0 to 6 a solid line;
// pen.width is in pixels, and 0 draws one.
TEST(Shapes, PenStyleAndWidth) {
    Report report{white +
                  " line(band=detail x1='0' y1='5' x2='100' y2='5' pen.style='1')"
                  " line(band=detail x1='0' y1='15' x2='100' y2='15' pen.style='2')"
                  " line(band=detail x1='0' y1='25' x2='100' y2='25' pen.style='9')"
                  " line(band=detail x1='0' y1='35' x2='100' y2='35' pen.style='5')"
                  " line(band=detail x1='120' y1='20' x2='220' y2='20' pen.width='5')"
                  " line(band=detail x1='300' y1='5' x2='390' y2='5' pen.style='3')"
                  " line(band=detail x1='300' y1='15' x2='390' y2='15' pen.style='4')"
                  " line(band=detail x1='300' y1='25' x2='390' y2='25' pen.width='0')"
                  " rectangle(band=detail x='240' y='0' width='40' height='40' brush.hatch='7' pen.style='5')"};
    const Canvas canvas = Canvas::afterPaint(report);
    const int top = canvas.extent(0).top;
    const std::string dashed = across(canvas, top, 0, 100);
    const std::string dotted = across(canvas, top + 10, 0, 100);
    EXPECT_NE(dashed.find("##########."), std::string::npos) << dashed;
    EXPECT_NE(dashed.find('.'), std::string::npos);
    EXPECT_EQ(dotted.find("####"), std::string::npos) << dotted;
    EXPECT_NE(dotted.find("#."), std::string::npos) << dotted;
    EXPECT_EQ(across(canvas, top + 20, 0, 100), std::string(100, '#'));
    EXPECT_EQ(across(canvas, top + 30, 0, 100), std::string(100, '.'));
    const std::string thick = down(canvas, 170, 0, 40);
    EXPECT_EQ(std::count(thick.begin(), thick.end(), '#'), 5) << thick;
    EXPECT_EQ(canvas.count(0, {236, 0, 290, 44}), 0);
    for (const int y : {top, top + 10}) {
        const std::string broken = across(canvas, y, 300, 390);
        EXPECT_NE(broken.find("#."), std::string::npos) << broken;
    }
    EXPECT_EQ(across(canvas, top + 20, 300, 390), std::string(90, '#'));
    EXPECT_EQ(down(canvas, 340, top + 15, top + 26),
              "....."
              "#"
              ".....");
}

// Without an outline (pen.style 5) a shape's fill ends one pixel short of its right and bottom edges.
TEST(Shapes, AShapeWithoutAnOutlineIsOnePixelSmaller) {
    Report report{white +
                  " rectangle(band=detail x='0' y='0' width='40' height='40' brush.hatch='6'"
                  " brush.color='0' pen.style='5')"};
    const Canvas canvas = Canvas::afterPaint(report);
    EXPECT_EQ(canvas.count(0, {0, 0, 60, 60}), 39 * 39);
}

// The objects of a band are drawn in the order the definition lists them: a rectangle listed before a column lies
// behind its text, one listed after it covers the text.
TEST(Shapes, ObjectsDrawInTheOrderOfTheDefinition) {
    const std::string table =
        "zentable(units=1) detail(height=30 color='16777215')"
        " table(column=(type=char(10) name=a dbname='a')) data('WWWW')";
    const std::string rectangle =
        " rectangle(band=detail x='0' y='0' width='80' height='24' brush.hatch='6' brush.color='255' pen.color='255')";
    const std::string column = " column(band=detail id=1 x='2' y='2' width='70' height='20')";
    const auto blackAndRed = [](const std::string& definition) {
        Report report{definition};  // one window at a time: the canvas is read from the screen
        const Canvas canvas = Canvas::afterPaint(report);
        const RECT cell{0, 0, 84, 28};
        return std::pair{canvas.count(0, cell), canvas.count(RGB(255, 0, 0), cell)};
    };
    const auto [textBehind, redBehind] = blackAndRed(table + rectangle + column);
    EXPECT_GT(textBehind, 20);
    EXPECT_GT(redBehind, 1000);
    const auto [textOver, redOver] = blackAndRed(table + column + rectangle);
    EXPECT_EQ(textOver, 0);
    EXPECT_EQ(redOver, 80 * 24);
}

// A data bar: a rectangle behind the amount, as wide as the amount's share of the largest, drawn again for every row
// once an edit changes the largest.
TEST(Shapes, ABarWhoseWidthIsAnAggregateFollowsAnEdit) {
    Report report{
        "zentable(units=1) detail(height=20 color='16777215')"
        " table(column=(type=long name=id dbname='id') column=(type=long name=amount dbname='amount'))"
        " data(1, 50, 2, 100, 3, 25)"
        " rectangle(band=detail x='60' y='2' width='0~tamount / max(amount for all) * 160' height='16'"
        " brush.hatch='6' brush.color='255' pen.color='255')"
        " column(band=detail id=2 x='60' y='2' width='160' height='16' alignment='1' tabsequence=10)"};
    const auto widths = [&] {
        const Canvas canvas = Canvas::afterPaint(report);
        std::string seen;
        for (int row = 0; row < 3; ++row) {
            int right = 0;  // the digits lie over the bar, so its end is the rightmost red in the row
            for (int y = 20 * row + 2; y < 20 * row + 18; ++y) {
                for (int x = 0; x < 400; ++x) {
                    if (canvas.pixel(x, y) == RGB(255, 0, 0)) right = std::max(right, x + 1);
                }
            }
            seen += std::to_string(right - 60) + " ";
        }
        return seen;
    };
    EXPECT_EQ(widths(), "80 160 40 ");
    // The largest amount is now 200: every row's bar is drawn again at half its width.
    ASSERT_EQ(documents_test::typeInto(report, 3, 2, "200"), 1);
    EXPECT_EQ(widths(), "40 80 160 ");
    ASSERT_EQ(report.set(1, "amount", 400), 0);
    EXPECT_EQ(widths(), "160 40 80 ");
}

// Which of the first four rows of 20 show red in their text, as 'R' and '.'.
std::string redRows(const Report& report) {
    const Canvas canvas = Canvas::afterPaint(report);
    std::string seen;
    for (int row = 0; row < 4; ++row) {
        int red = 0;
        for (int y = 20 * row + 2; y < 20 * row + 18; ++y) {
            for (int x = 0; x < 100; ++x) red += canvas.pixel(x, y) == RGB(255, 0, 0);
        }
        seen += red > 0 ? 'R' : '.';
    }
    return seen;
}

// A column's text colour that reads an aggregate: the largest amount is red, the others black. Each change of the
// largest, by an accepted edit, a setter, a delete or an insert, draws every visible row again in its new colour.
TEST(Shapes, AColourThatReadsAnAggregateFollowsEveryChangeOfTheRows) {
    Report report{
        "zentable(units=1) detail(height=20 color='16777215')"
        " table(column=(type=long name=id dbname='id') column=(type=long name=amount dbname='amount'))"
        " data(1, 50, 2, 100, 3, 25)"
        " column(band=detail id=2 x='0' y='2' width='100' height='16' alignment='1' tabsequence=10"
        " color='0~tif(amount = max(amount for all), 255, 0)')"};
    const auto reds = [&] { return redRows(report); };
    EXPECT_EQ(reds(), ".R..");
    ASSERT_EQ(documents_test::typeInto(report, 3, 2, "200"), 1);
    EXPECT_EQ(reds(), "..R.");
    ASSERT_EQ(report.set(1, "amount", 400), 0);
    EXPECT_EQ(reds(), "R...");
    ASSERT_EQ(report.deleteRow(1), 1);
    EXPECT_EQ(reds(), ".R..");  // 100 and 200 are left: 200 is the largest
    ASSERT_EQ(report.insertRow(1), 1);
    ASSERT_EQ(report.set(1, "amount", 900), 0);
    EXPECT_EQ(reds(), "R...");
}

// The same colour over a group's rows, in a grid of two groups with no header or trailer: an edit that makes a row
// the largest of its group draws the group's other rows again, and leaves the other group as it was.
TEST(Shapes, AColourThatReadsAGroupsAggregateFollowsAnEdit) {
    Report report{
        "zentable(units=1 processing=1) header(height=0) detail(height=20 color='16777215')"
        " table(column=(type=long name=g dbname='g') column=(type=long name=amount dbname='amount'))"
        " data(1, 50, 1, 100, 2, 25, 2, 10)"
        " group(level=1 header.height=0 trailer.height=0 by=(\"g\"))"
        " column(band=detail id=2 x='0' y='2' width='100' height='16' alignment='1' tabsequence=10"
        " color='0~tif(amount = max(amount for group 1), 255, 0)')"};
    const auto reds = [&] { return redRows(report); };
    EXPECT_EQ(reds(), ".RR.");
    ASSERT_EQ(documents_test::typeInto(report, 1, 2, "200"), 1);
    EXPECT_EQ(reds(), "R.R.");
    ASSERT_EQ(report.set(4, "amount", 30), 0);
    EXPECT_EQ(reds(), "R..R");
}

}  // namespace
