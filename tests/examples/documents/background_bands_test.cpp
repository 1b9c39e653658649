// What reference/definition.md says of the background and foreground bands: where their objects lie in the window and
// on each printed page, and what covers them.
#include <gtest/gtest.h>
#include <zentable/columns.h>

#include "fixtures/canvas.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// 110 rows under a header of 20 pixels, a footer, a red rectangle in the background and a blue one in the
// foreground, each running from the header down across the rows into the footer, and a word in each band.
std::string layered() {
    std::string data;
    for (int row = 1; row <= 110; ++row) data += (row > 1 ? "," : "") + std::to_string(row);
    const std::string font = " font.face=\"Arial\" font.height=\"-10\")";
    return "zentable(units=1) header(height=20) detail(height=20) footer(height=20)"
           "table(column=(type=long name=id dbname=\"id\")) data(" +
           data +
           ")"
           "text(band=header name=head text=\"Heading\" x=\"2\" y=\"2\" width=\"80\" height=\"16\"" +
           font + "column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\"" + font +
           "text(band=footer name=foot text=\"Footing\" x=\"2\" y=\"2\" width=\"80\" height=\"16\"" + font +
           "rectangle(band=background name=under x=\"200\" y=\"0\" width=\"40\" height=\"150\" brush.hatch=\"6\""
           " brush.color=\"255\" pen.color=\"255\")"
           "rectangle(band=foreground name=over x=\"250\" y=\"10\" width=\"40\" height=\"150\" brush.hatch=\"6\""
           " brush.color=\"16711680\" pen.color=\"16711680\")"
           "text(band=background name=draft text=\"DRAFT\" x=\"120\" y=\"2\" width=\"70\" height=\"16\"" +
           font + "text(band=foreground name=copy text=\"COPY\" x=\"320\" y=\"2\" width=\"70\" height=\"16\"" + font;
}

std::string objectAt(HWND report, int x, int y) {
    POINT point{x, y};
    ClientToScreen(report, &point);
    SetCursorPos(point.x, point.y);
    char name[140] = "";
    ztGetObjectUnderMouse(report, name);
    return name;
}

const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);

}  // namespace

// In the window both stand at their x and y from the client area's top left, the header's top, and stay there as
// the rows scroll; neither is cut at the bands. A detail band with a colour of its own paints it over the background,
// which then shows in the header and the footer only; the foreground lies over everything.
TEST(BackgroundBands, InTheWindowTheyStandStillAndARowsColourCoversTheBackground) {
    Report report{layered()};
    const auto paint = [&] {
        InvalidateRect(report, nullptr, TRUE);
        UpdateWindow(report);
        return Canvas::afterPaint(report);
    };
    for (const bool scrolled : {false, true}) {
        SCOPED_TRACE(scrolled);
        if (scrolled) report.send(ZTM_SCROLLNEXTPAGE);
        const Canvas shown = paint();
        const RECT under = shown.extent(red), over = shown.extent(blue);
        EXPECT_EQ(under.left, 200);
        EXPECT_EQ(under.top, 0);
        EXPECT_EQ(shown.count(red), 40 * 150);
        EXPECT_EQ(over.top, 10);
        EXPECT_EQ(shown.count(blue), 40 * 150);
    }
    EXPECT_EQ(report.modify("zentable.detail.color=16777215"), "");
    const Canvas shown = paint();
    EXPECT_EQ(shown.count(red, {200, 0, 240, 20}), 40 * 20);  // the header
    EXPECT_EQ(shown.count(red, {200, 20, 240, 140}), 0);      // the rows, above the footer at 151
    EXPECT_EQ(shown.count(blue), 40 * 150);
    // The object under the mouse is the background's, also where the rows hide it.
    EXPECT_EQ(objectAt(report, 220, 60), "under\t8");
    EXPECT_EQ(objectAt(report, 270, 60), "over\t8");
    EXPECT_EQ(report.describe("under.band over.band"), "background\nforeground");
}

// On paper each page has them, at the same place, their x and y counted from the printing area's top left as the
// header's are; the rows do not cover the background there.
TEST(BackgroundBands, OnPaperEveryPageHasThemPlacedFromThePrintingArea) {
    Report report{layered()};
    const Printout paper{report};
    ASSERT_EQ(paper.result, 0);
    const std::vector<PrintedSheet> sheets = paper.placedWords();
    ASSERT_EQ(sheets.size(), 3u);
    for (const PrintedSheet& sheet : sheets) {
        const PrintedWord *heading = sheet.find("Heading"), *draft = sheet.find("DRAFT"), *copy = sheet.find("COPY");
        ASSERT_TRUE(heading && draft && copy);
        // 2 and 120 pixels of 96 a inch: 1.5 and 90 points, so the header's word and the background's stand 88.5
        // points apart, at the same height.
        EXPECT_NEAR(draft->left - heading->left, 88.5, 1.5);
        EXPECT_NEAR(copy->left - heading->left, 238.5, 1.5);
        EXPECT_DOUBLE_EQ(draft->top, heading->top);
        EXPECT_DOUBLE_EQ(copy->top, heading->top);
        EXPECT_DOUBLE_EQ(draft->left, sheets[0].find("DRAFT")->left);
    }
}
