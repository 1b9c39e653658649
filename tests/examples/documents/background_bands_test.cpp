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

namespace {

// A grid of ten columns 200 pixels wide and some rows, three times wider than the 672 units of the printing area: its
// columns go three to a sheet, on four sheets across for each page. Background words at x 250 and 1250, a foreground
// word at 1700.
std::string wideLayered(int rows) {
    const std::string font = " font.face=\"Arial\" font.height=\"-10\")";
    std::string columns, headings, cells, data;
    for (int row = 1; row <= rows; ++row)
        data += std::string(row > 1 ? "," : "") + "'a','b','c','d','e','f','g','h','i','j'";
    for (int column = 1; column <= 10; ++column) {
        const std::string n = std::to_string(column), x = std::to_string(2 + (column - 1) * 200);
        columns += " column=(type=char(10) name=c" + n + " dbname=\"c" + n + "\")";
        headings += "text(band=header name=c" + n + "_t text=\"Head" + n + "\" x=\"" + x +
                    "\" y=\"2\" width=\"196\" height=\"16\"" + font;
        cells += "column(band=detail id=" + n + " x=\"" + x + "\" y=\"2\" width=\"196\" height=\"16\"" + font;
    }
    return "zentable(units=1 processing=1) header(height=20) detail(height=20) table(" + columns + ") data(" + data +
           ")" + headings + cells +
           "text(band=background name=draft text=\"DRAFT\" x=\"250\" y=\"30\" width=\"70\" height=\"16\"" + font +
           "text(band=background name=middle text=\"MIDDLE\" x=\"1250\" y=\"30\" width=\"70\" height=\"16\"" + font +
           "text(band=foreground name=last text=\"LAST\" x=\"1700\" y=\"30\" width=\"70\" height=\"16\"" + font;
}

}  // namespace

// On paper the layers lie in the report's width: each sheet across shows the stretch of the report after the one
// before (0 to 672, 672 to 1344, ...), and only the background and foreground objects in that stretch, so a word at
// x 250 prints on the first sheet across of each page only. The stretches are of the printing area's width, not of the
// columns, which a grid moves on whole to the next sheet: the word at 1250 lies over the seventh column (from 1202),
// which prints on the third sheet, and the word prints on the second all the same. In the window they move sideways
// with the columns.
TEST(BackgroundBands, OnSheetsAcrossEachObjectPrintsWhereItsXFalls) {
    const Report report{wideLayered(60)};
    const Printout paper{report};
    ASSERT_EQ(paper.result, 0);
    const std::vector<std::string> sheets = paper.sheets();
    ASSERT_EQ(sheets.size(), 8u);
    const auto on = [&](const std::string& word) {
        std::vector<int> found;
        for (size_t sheet = 0; sheet < sheets.size(); ++sheet) {
            if (sheets[sheet].find(word) != std::string::npos) found.push_back(static_cast<int>(sheet) + 1);
        }
        return found;
    };
    EXPECT_EQ(on("Head1 "), (std::vector<int>{1, 5}));
    EXPECT_EQ(on("DRAFT"), (std::vector<int>{1, 5}));
    EXPECT_EQ(on("MIDDLE"), (std::vector<int>{2, 6}));
    EXPECT_EQ(on("LAST"), (std::vector<int>{3, 7}));
    EXPECT_TRUE(sheets[3].starts_with("Head10 j j"));

    // The view goes on to the next column's edge.
    const Report window{wideLayered(1)};
    EXPECT_EQ(window.modify("zentable.horizontalscrollposition=100"), "");
    const int scrolled = std::stoi(window.describe("zentable.horizontalscrollposition"));
    ASSERT_GT(scrolled, 100);
    POINT point{250 - scrolled + 10, 44};  // below the one row
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
    char name[140] = "";
    ztGetObjectUnderMouse(window, name);
    EXPECT_EQ(std::string{name}, "draft\t0");
}
