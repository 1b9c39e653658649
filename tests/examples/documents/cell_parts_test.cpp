// What window.md says of acting on the part of a cell that was clicked: where the object lies in the window once the
// grid has scrolled sideways, and a symbol font for a row of stars.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/canvas.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// A priority of 1 to 3 shown as stars, or in a symbol font as filled and open circles, right of four columns of 100
// pixels, in a grid narrower than its rows.
std::string priorities(const std::string& starFont) {
    return std::string{
               "zentable(units=1 processing=1) header(height=20) detail(height=20)"
               " table(column=(type=long name=id dbname='id') column=(type=long name=priority dbname='priority')"
               " column=(type=char(10) name=a dbname='a') column=(type=char(10) name=b dbname='b'))"
               " data(1, 2, 'x', 'y', 2, 3, 'x', 'y')"
               " column(band=detail id=1 x='2' y='2' width='96' height='16' tabsequence=10)"
               " column(band=detail id=2 x='102' y='2' width='96' height='16' tabsequence=20)"
               " column(band=detail id=3 x='202' y='2' width='96' height='16' tabsequence=30)"
               " column(band=detail id=4 x='302' y='2' width='96' height='16' tabsequence=40)"
               " compute(band=detail name=stars expression=\""} +
           (starFont.empty() ? "fill('*', priority) + fill('.', 3 - priority)"
                             : "fill('l', priority) + fill(char(161), 3 - priority)") +
           "\" x='402' y='2' width='60' height='16'" + " background.mode='0' background.color='65535' " +
           (starFont.empty() ? std::string{"font.face='Courier New'"}
                             : "font.face='" + starFont + "' font.charset='2'") +
           " font.height='-12')";
}

}  // namespace

// Describe's x of a detail object is where the window shows it before any scroll (a grid places its columns again,
// so the stars of x 402 answer 394); the window shows it that many pixels further left as the grid scrolls, so the
// part of the object clicked is the click's x less (x - the scroll position).
TEST(CellParts, TheClickedPartIsTheClicksXLessTheObjectsXLessTheScrollPosition) {
    Report report{priorities(""), {.width = 300, .height = 100, .style = WS_VISIBLE | WS_HSCROLL | ZT_STYLE_QUIET}};
    ASSERT_EQ(report.modify("zentable.horizontalscrollposition=250"), "");
    const int scrolled = std::stoi(report.describe("zentable.horizontalscrollposition"));
    ASSERT_GT(scrolled, 150);
    const int objectX = std::stoi(report.describe("stars.x"));
    EXPECT_EQ(objectX, 394);
    const Canvas shown = Canvas::afterPaint(report);
    EXPECT_EQ(shown.extent(RGB(255, 255, 0)).left, objectX - scrolled);

    std::string name;
    int offset = -1;
    report.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs& arguments) {
        name = textArgument(arguments, 3);
        offset =
            static_cast<int>(arguments.words[0]) -
            (std::stoi(report.describe("stars.x")) - std::stoi(report.describe("zentable.horizontalscrollposition")));
        return 0;
    });
    const int x = objectX - scrolled + 25;
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 30));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(x, 30));
    EXPECT_EQ(name, "stars");
    EXPECT_EQ(offset, 25);
}

// Wingdings, a symbol font that the test bed has, draws its own shapes for ANSI characters when the object names the
// symbol character set: "l" (0x6C) is a filled circle, char(161) an open one. They look unlike the same characters in
// a text font. (The test bed's Wingdings lacks many shapes: its 0xAB draws an empty box.)
TEST(CellParts, ASymbolFontDrawsItsOwnShapesForAnsiCharacters) {
    LOGFONTA wanted{.lfHeight = -12, .lfCharSet = SYMBOL_CHARSET};
    strcpy(wanted.lfFaceName, "Wingdings");
    const support::MemoryDc dc{nullptr};
    const HFONT font = CreateFontIndirectA(&wanted);
    const HGDIOBJ before = SelectObject(dc, font);
    char face[LF_FACESIZE] = "";
    GetTextFaceA(dc, sizeof face, face);
    SelectObject(dc, before);
    DeleteObject(font);
    ASSERT_STREQ(face, "Wingdings");

    const auto stars = [](const std::string& starFont) {
        const Report report{priorities(starFont), {.width = 480, .height = 100}};
        const Canvas shown = Canvas::afterPaint(report);
        return shown.pixelsIn({402, 22, 462, 38});
    };
    const auto symbols = stars("Wingdings");
    EXPECT_NE(symbols, stars("Arial"));
    EXPECT_NE(symbols, stars(""));
}
