// What the pages say of a row's status: what isrowmodified(), isrownew() and isselected() answer, and a band colour
// that follows them.
#include <gtest/gtest.h>
#include <zentable/connection.h>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF yellow = RGB(255, 255, 0);  // 65535 in a definition

const char* const twoItems =
    "create table item (id integer primary key, qty integer, note varchar(10));"
    "insert into item values (1, 10, 'x'), (2, 20, 'y')";

// A grid of rows 20 pixels high under a heading 20 high, yellow while a row has changes that are not saved.
std::string tintedGrid() {
    return "zentable(units=1 processing=1 color=16777215) header(height=20)"
           " detail(height=20 color=\"16777215~tif(isrowmodified() or isrownew(), 65535, 16777215)\")"
           "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
           " column=(type=long name=qty dbname=\"qty\" update=yes)"
           " column=(type=char(10) name=note dbname=\"note\" update=yes)"
           " retrieve=\"select id, qty, note from item order by id\" update=\"item\")"
           "column(band=detail id=1 x=\"0\" y=\"0\" width=\"40\" height=\"20\")"
           "column(band=detail id=2 x=\"42\" y=\"0\" width=\"60\" height=\"20\" tabsequence=10)"
           "column(band=detail id=3 x=\"104\" y=\"0\" width=\"80\" height=\"20\" tabsequence=20)";
}

// What the screen shows once the window has painted: the copy of a window's pixels reaches the screen only after the
// messages that follow the paint.
Canvas shown(HWND window) {
    UpdateWindow(window);
    GdiFlush();
    pumpMessages();
    return Canvas{window};
}

// The pixels of a row in a colour, counted over the whole width of the window, cell borders included.
int rowPixels(const Canvas& canvas, int row, COLORREF color) {
    const int top = 20 + 20 * (row - 1);
    return canvas.count(color, {0, top, canvas.bounds().right, top + 20});
}

// Typing, a setter and an update change a row's status: the whole row takes its new colour at once, the band beside
// and between the cells as well as the cells.
TEST(RowStatus, ABandColourOfTheRowsStatusRepaintsTheWholeRow) {
    Database db{twoItems};
    Report report{tintedGrid()};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    const Canvas before = shown(report);
    ASSERT_EQ(before.count(yellow), 0);

    ztSetCurrentRowCol(report, 1, 2);
    ztSetCurrentText(report, "15");
    ASSERT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    const Canvas typed = shown(report);
    EXPECT_EQ(rowPixels(typed, 1, white), 0);
    EXPECT_GT(rowPixels(typed, 1, yellow), 0);
    EXPECT_EQ(rowPixels(typed, 2, yellow), 0);

    const double quantity = 25;
    ASSERT_EQ(ztSetItemDouble(report, 2, 2, &quantity), ZT_OK);
    const Canvas set = shown(report);
    EXPECT_EQ(rowPixels(set, 2, white), 0);
    // The host's own status: row 2 counts as unchanged, and the update leaves it out.
    ASSERT_EQ(ztSetItemStatus(report, 2, 0, ZT_BUFFER_PRIMARY, ZT_STATUS_UNCHANGED), ZT_OK);
    EXPECT_EQ(rowPixels(shown(report), 2, yellow), 0);

    ASSERT_EQ(report.update(), 0);
    const Canvas saved = shown(report);
    EXPECT_EQ(saved.count(yellow), 0);
}

}  // namespace
