// What the pages say of a colour that follows the current row: a band colour or an object's colour that uses
// currentrow() moves with the current row, off the row it left and onto the row it entered.
#include <gtest/gtest.h>

#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

constexpr COLORREF yellow = RGB(255, 255, 0);  // 65535 in a definition

// Four rows of 20 pixels under a heading 20 high; `detail` and `nameColour` colour the current row.
std::string grid(const std::string& detail, const std::string& nameColour) {
    return "zentable(units=1 processing=1 color=16777215) header(height=20) detail(height=20" + detail +
           ")"
           "table(column=(type=long name=id dbname=\"id\") column=(type=char(10) name=name dbname=\"name\"))"
           "data(1, 'Ann', 2, 'Bo', 3, 'Cy', 4, 'Di')"
           "column(band=detail id=1 x=\"0\" y=\"0\" width=\"40\" height=\"20\" tabsequence=10)"
           "column(band=detail id=2 x=\"42\" y=\"0\" width=\"80\" height=\"20\" tabsequence=20" +
           nameColour + ")";
}

// The yellow pixels of a row, over the whole width of the window.
int yellowIn(const Canvas& canvas, int row) {
    const int top = 20 + 20 * (row - 1);
    return canvas.count(yellow, {0, top, canvas.bounds().right, top + 20});
}

// The row that is painted yellow, 0 for none; -1 when more than one is.
int yellowRow(const Canvas& canvas) {
    int found = 0;
    for (int row = 1; row <= 4; ++row) {
        if (yellowIn(canvas, row) > 0) found = found == 0 ? row : -1;
    }
    return found;
}

}  // namespace

// The band beside and between the cells, and the colour of a cell the editor does not cover, follow each way of
// moving: the setter, a key and a click.
TEST(CurrentRowColour, AColourOfTheCurrentRowMovesWithIt) {
    const std::string currentIsYellow = "if(getrow() = currentrow(), 65535, 16777215)";
    for (const auto& [detail, nameColour] : {
             std::pair<std::string, std::string>{" color=\"16777215~t" + currentIsYellow + "\"", ""},
             std::pair<std::string, std::string>{
                 "", " background.mode=\"0\" background.color=\"16777215~t" + currentIsYellow + "\""},
         }) {
        SCOPED_TRACE(detail + nameColour);
        Report report{grid(detail, nameColour)};
        SetFocus(report);
        ztSetCurrentRowCol(report, 1, 1);
        ASSERT_EQ(yellowRow(Canvas::afterPaint(report)), 1);

        ASSERT_EQ(ztSetCurrentRowCol(report, 3, 1), ZT_OK);
        EXPECT_EQ(yellowRow(Canvas::afterPaint(report)), 3);

        SendMessageA(GetFocus(), WM_KEYDOWN, VK_UP, 0);
        EXPECT_EQ(report.currentRow(), 2);
        EXPECT_EQ(yellowRow(Canvas::afterPaint(report)), 2);

        const LPARAM row4 = MAKELPARAM(20, 20 + 20 * 3 + 10);
        report.send(WM_LBUTTONDOWN, MK_LBUTTON, row4);
        report.send(WM_LBUTTONUP, 0, row4);
        EXPECT_EQ(report.currentRow(), 4);
        EXPECT_EQ(yellowRow(Canvas::afterPaint(report)), 4);
    }
}
