/*
 * Draws wrapped text, turned text, edges and glyphs on a memory canvas and checks the pixels. The
 * text fixture selects a fixed-pitch font and measures one character as a cell, so that boxes,
 * line counts and ink can be given in columns and rows. A test that changes the font has to select
 * it again, and measure the cell again where it depends on it.
 */
#include <zentable/drawing.h>
#include <zentable/images.h>

#include <gtest/gtest.h>

#include "fixtures/canvas.h"
#include "support/gdi/device.h"

using namespace fixtures;
using namespace support;

namespace {

constexpr COLORREF black = RGB(0, 0, 0);

class Text : public testing::Test {
protected:
    Text() {
        // A negative height asks for the size of the characters without the internal leading.
        description.lfHeight = -20;
        // Smoothed edges would be gray, and the tests look for pure black.
        description.lfQuality = NONANTIALIASED_QUALITY;
        lstrcpyA(description.lfFaceName, "Courier New");
        useFont();
        cell = textExtent(canvas.dc(), "m");
    }
    // The body runs while the canvas still exists. Selecting a stock font releases the last
    // created one, so it can be deleted.
    ~Text() override { useFont(GetStockObject(SYSTEM_FONT)); }

    void useFont() { useFont(CreateFontIndirectA(&description)); }
    // SelectObject returns the font it replaces, which is then free to delete. For the first call
    // that is the stock font of the device context, where deleting has no effect.
    void useFont(HGDIOBJ font) { DeleteObject(SelectObject(canvas.dc(), font)); }
    RECT box(int columns, int rows) const { return {0, 0, columns * cell.cx, rows * cell.cy}; }
    int wrap(const char* text, RECT area, uint32_t flags, HRGN clip = nullptr) {
        // The drawing function answers a height in pixels; dividing by the cell height turns it
        // into lines.
        return shWinDrawText(canvas.dc(), text, 1, &area, flags, clip) / cell.cy;
    }
    int turn(const char* text, RECT area, uint32_t flags) {
        // The description is passed by address, and with SH_TURN_SHRINK its height is changed.
        return shDrawText(canvas.dc(), text, &area, &description, flags | SH_TURN_ORIGIN_TOP, canvas.dc());
    }
    bool inked(int column, int row) const {
        return canvas.count(black, {column * cell.cx, row * cell.cy, (column + 1) * cell.cx, (row + 1) * cell.cy}) > 0;
    }

    Canvas canvas{300, 200};
    LOGFONTA description{};
    SIZE cell;
};

TEST_F(Text, MeasuringCountsLinesAndDrawsNothing) {
    // With eight columns, "aaa bbb" fits and "ccc" goes to a second line. Two pairs of \r\n make
    // an empty line between them, whereas \n\n counts as one break.
    const std::pair<const char*, int> cases[] = {
        {"aaa bbb ccc", 2},   {"a\r\n\r\nb", 3}, {"a\n\nb", 2}, {"aaaaaaaaaaaa b", 2},
        {"aaa bbbbbb\nc", 3}, {"a\r\n", 1},      {"  ", 0}};
    for (const auto& [text, lines] : cases) EXPECT_EQ(wrap(text, box(8, 1), SH_TEXT_MEASURE), lines) << text;
    EXPECT_EQ(canvas.count(black), 0);
    // Measuring went past the single row of the box; drawing counts only the line that fits.
    EXPECT_EQ(wrap("aaa bbb ccc", box(8, 1), 0), 1);
}

TEST_F(Text, RightAlignedLinesEndAtTheEdge) {
    EXPECT_EQ(wrap("aaa bbb ccc", box(8, 3), SH_TEXT_RIGHT), 2);
    // "aaa bbb" takes columns 1 to 7 and "ccc" columns 5 to 7.
    EXPECT_TRUE(!inked(0, 0) && inked(7, 0) && !inked(4, 1) && inked(5, 1) && inked(7, 1) && !inked(8, 1));
}

TEST_F(Text, JustifyingStopsWhereTheLastWordIsSeen) {
    // Wine does not take the blank for the break character of the fixed-pitch face, so it cannot justify that.
    useFont(GetStockObject(SYSTEM_FONT));
    // The other font has other widths, so the cell is measured anew.
    cell = textExtent(canvas.dc(), "m");
    wrap("mm mm mmmm m mmmm", box(7, 3), SH_TEXT_JUSTIFY);
    // The first line is stretched to the right edge and leaves column 3 empty. The second keeps
    // its natural gap and ends before column 6.
    EXPECT_TRUE(inked(6, 0) && !inked(3, 0) && inked(4, 1) && !inked(6, 1) && inked(0, 2));
}

TEST_F(Text, AWideWordIsClippedToBoxAndRegion) {
    wrap("aaaaaaaaaaaa", box(4, 1), 0, Region{RECT{cell.cx, 0, 300, 200}});
    EXPECT_TRUE(!inked(0, 0) && inked(3, 0) && !inked(4, 0));
}

TEST_F(Text, TurnedLayoutSplitsAFinalWideWordAndStopsAtAnotherOne) {
    constexpr uint32_t left = SH_TURN_ORIGIN_LEFT | SH_TURN_ANCHOR_LEFT;
    // This call has to come first, because the check for an empty canvas would fail after the
    // drawing below.
    turn("aaaaaa b", box(4, 3), left);
    EXPECT_EQ(canvas.count(black), 0);
    EXPECT_EQ(turn("aaaaaa", box(4, 3), left), 4);
    EXPECT_TRUE(inked(0, 0) && !inked(1, 0) && !inked(1, 1) && inked(3, 2));
}

TEST_F(Text, AQuarterTurnPutsLinesSideBySide) {
    // The unit is a tenth of a degree, so the text runs upwards.
    description.lfEscapement = 900;
    useFont();
    turn("mm\nmm", {0, 100, 200, 200}, SH_TURN_ORIGIN_CENTER | SH_TURN_ANCHOR_CENTER);
    const RECT ink = canvas.extent(black);
    // The origin is at 100, 100. Two characters centred on it reach one cell width up and down,
    // and two lines need more than one cell height to the right.
    EXPECT_TRUE(ink.left >= 99 && ink.right > 100 + cell.cy && ink.top < 100 && ink.bottom <= 101 + cell.cx);
}

TEST_F(Text, ShrinkingEndsWhenTheTextFitsOrAtSix) {
    constexpr uint32_t flags = SH_TURN_ORIGIN_LEFT | SH_TURN_ANCHOR_LEFT | SH_TURN_SHRINK;
    turn("aaaaaa b", box(4, 3), flags);
    EXPECT_TRUE(description.lfHeight > -20 && description.lfHeight < -6);
    // This call starts from the height that the previous one left behind.
    turn("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa b", box(4, 3), flags);
    EXPECT_EQ(description.lfHeight, -6);
}

TEST(Edges, TwoLayersAndTheMiddle) {
    Canvas canvas{10, 10};
    const RECT box = canvas.bounds();
    // The outer layer is light at the top left and dark at the bottom right; the inner one is
    // reversed, so pixel 1, 1 is dark and 8, 1 light.
    osDrawEdge3D(canvas.dc(), &box, BDR_RAISEDOUTER | BDR_SUNKENINNER, BF_RECT | BF_MIDDLE);
    const std::tuple<int, int, int> pixels[] = {
        {0, 0, COLOR_3DLIGHT}, {9, 0, COLOR_3DDKSHADOW}, {0, 9, COLOR_3DDKSHADOW}, {1, 1, COLOR_3DDKSHADOW},
        {8, 1, COLOR_3DLIGHT}, {2, 2, COLOR_BTNFACE},    {7, 7, COLOR_BTNFACE}};
    for (const auto& [x, y, color] : pixels) EXPECT_EQ(canvas.pixel(x, y), GetSysColor(color)) << x << ',' << y;
}

TEST(Glyphs, AreCutFromTheSheetAndCanBeRecolored) {
    const Bitmap glyph{osLoadCheckBoxBitmap(OS_GLYPH_CHECK_BOX | OS_GLYPH_CHECKED, 0, true)};
    // The second pair starts from the colour that the first one produces, so white ends as 200,
    // 100, 0 only if the pairs are applied in turn.
    const COLORREF from[] = {RGB(255, 255, 255), RGB(1, 2, 3)};
    const COLORREF to[] = {RGB(1, 2, 3), RGB(200, 100, 0)};
    shBitmapColorMap(nullptr, 0, glyph, from, to, 2);
    Canvas canvas{14, 13};
    osPictureDraw(canvas.dc(), glyph, 0, 0, 14, 13);
    EXPECT_EQ(canvas.pixel(2, 2), RGB(200, 100, 0));
    EXPECT_EQ(canvas.pixel(5, 8), black);

    uint16_t height = 0;
    // The width is not wanted, and null is passed for it.
    osLoadCheckBoxBitmapSize(nullptr, &height);
    EXPECT_EQ(height, 13);
}

}  // namespace
