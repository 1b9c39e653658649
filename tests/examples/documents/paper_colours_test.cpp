// What printing.md says of the screen's look on paper: the objects keep their colours and the grid its lines, while
// the bands' and the report's colours and a selected row's highlight stay on the screen.
#include <gtest/gtest.h>

#include <map>
#include <cctype>
#include <string>
#include <vector>

#include "fixtures/canvas.h"
#include "fixtures/files.h"
#include "fixtures/report.h"
#include "pixels.h"

using namespace fixtures;
using documents_test::printedColours;

namespace {

// A grey report, a red header band and a green detail band; a blue text on yellow, red numbers on magenta and a
// teal rectangle.
std::string colouredGrid(const char* gridLines) {
    return std::string{"zentable(units=1 processing=1 color=12632256 print.color=1 grid.lines="} + gridLines +
           ") header(height=30 color='255') detail(height=30 color='65280')"
           " table(column=(type=long name=id dbname='id')) data(1, 2, 3)"
           " text(band=header text='Id' x='2' y='2' width='80' height='20' color='16711680'"
           " background.mode='0' background.color='65535')"
           " column(band=detail id=1 x='2' y='2' width='80' height='20' color='255'"
           " background.mode='0' background.color='16711935' tabsequence=10)"
           " rectangle(band=detail x='100' y='2' width='100' height='20' brush.hatch='6' brush.color='8421376'"
           " pen.color='8421376')";
}

}  // namespace

TEST(PaperColours, ObjectsKeepTheirColoursAndBandsAndTheReportPrintWhite) {
    const Report report{colouredGrid("0")};
    ASSERT_EQ(report.send(ZTM_SELECTROW, 1, 2), 0);
    ztSetCurrentRowCol(report, 3, 1);
    std::map<COLORREF, int> colours = printedColours(report, 30);

    // The printer makes the teal rectangle 127 where the screen has 128.
    for (const COLORREF object : {RGB(255, 255, 0), RGB(255, 0, 255), RGB(0, 127, 127)}) {
        EXPECT_GT(colours[object], 20) << std::hex << object;
    }
    EXPECT_GT(colours[RGB(0, 0, 255)], 0);
    EXPECT_GT(colours[RGB(255, 0, 0)], 0);
    // The header's red is the numbers' alone; the detail's green, the report's grey and the highlight are nowhere.
    EXPECT_LT(colours[RGB(255, 0, 0)], 20);
    for (const COLORREF screenOnly : {RGB(0, 255, 0), RGB(192, 192, 192), GetSysColor(COLOR_HIGHLIGHT)}) {
        EXPECT_EQ(colours[screenOnly], 0) << std::hex << screenOnly;
    }

    // The grid's lines are black on paper; grid.lines=1 leaves them out there too.
    const Report withoutLines{colouredGrid("1")};
    EXPECT_GT(colours[RGB(0, 0, 0)], printedColours(withoutLines, 30)[RGB(0, 0, 0)] + 50);
}

// The preview shows the page as the paper has it.
TEST(PaperColours, ThePreviewLeavesOutTheBandColoursToo) {
    const Report report{colouredGrid("0"), {.width = 600, .height = 400}};
    const Canvas window = Canvas::afterPaint(report);
    EXPECT_GT(window.count(RGB(0, 255, 0)), 100);
    EXPECT_GT(window.count(RGB(255, 0, 0)), 100);

    ASSERT_EQ(report.modify("zentable.print.preview=yes"), "");
    const Canvas preview = Canvas::afterPaint(report);
    EXPECT_GT(preview.count(RGB(255, 0, 255)), 20);
    EXPECT_EQ(preview.count(RGB(0, 255, 0)), 0);
}
