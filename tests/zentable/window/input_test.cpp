/*
 * Drives a report with mouse and keyboard messages and checks the current cell, the events raised
 * and the cursor, then tries services that locate, validate or measure its columns. Coordinates
 * follow from the layout in listing.h: row n begins at y = 20 + 20 * (n - 1), so y = 69 lies in
 * row 3 and y = 89 in row 4. Clicks are sent as messages with their position, whereas hit tests
 * and cursor checks move the real pointer first.
 */
#include <zentable/columns.h>
#include <zentable/window.h>

#include "listing.h"

using namespace window_test;

namespace {

// Moves the real pointer, because neither ztGetObjectUnderMouse nor WM_SETCURSOR is given a
// position.
void pointAt(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
}

}  // namespace

TEST(Mouse, AClickIsReportedAndMakesTheCellCurrent) {
    Report report{Listing{}};
    std::string clicked;
    int reply = 0;
    report.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs& event) {
        // A RECT serves only to format four numbers: x, y, the row and a fixed 0, followed by the
        // object's name.
        clicked =
            describe({LONG(event.words[0]), LONG(event.words[1]), LONG(event.words[2]), 0}) + textArgument(event, 3);
        return reply;
    });
    click(report, 70, 69);
    EXPECT_EQ(clicked, "70,69 3,0name");
    EXPECT_EQ(currentCell(report), "3/2");
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_FOCUS_CHANGED), 1);

    // The handler reads reply by reference, so from here on it answers 1. That keeps the click
    // from moving the current cell, which would otherwise become row 4, column 3.
    reply = 1;
    click(report, 180, 89);
    EXPECT_EQ(currentCell(report), "3/2");
}

TEST(Mouse, TheHostMayDestroyTheReportOrItsRowsDuringAClick) {
    Report emptied{Listing{}};
    emptied.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs&) { return emptied.send(ZTM_RESET), 0; });
    click(emptied, 70, 69);
    EXPECT_EQ(emptied.currentRow(), 0);

    Report report{Listing{}};
    report.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs&) { return report.destroy(), 0; });
    // Only the button press is sent, since click() would go on to send a release to a window that
    // no longer exists.
    EXPECT_EQ(report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 69)), -1);
}

TEST(Mouse, WithoutTabStopsAClickChoosesTheRow) {
    const std::string readOnly = "tabsequence=0";
    const Report report{Listing{.id = readOnly, .name = readOnly, .price = readOnly},
                        {.style = WS_VISIBLE | ZT_STYLE_ROW_SELECT}};
    click(report, 300, 89);
    // x = 300 is to the right of the last column, which ends at 230, yet the click chooses row 4.
    // The column is 0, as no cell can take the focus.
    EXPECT_EQ(currentCell(report), "4/0");
    EXPECT_EQ(report.raised(ZT_EVENT_CHILD_ROW_CHOSEN), 1);
    EXPECT_EQ(Picture{report}.pixel(300, 89), GetSysColor(COLOR_HIGHLIGHT));
    // y = 5 is in the header, so the row stays as it was.
    click(report, 300, 5);
    EXPECT_EQ(report.currentRow(), 4);
}

TEST(Mouse, TheTopmostVisibleObjectIsHit) {
    const auto text = [](const std::string& name, const std::string& more) {
        return "text(text=\"\" name=" + name + more + ")";
    };
    const Report report{Listing{.more = text("under", " band=detail" + at(240, 2, 60, 16)) +
                                        text("over", " band=detail" + at(270, 2, 60, 16)) +
                                        text("unseen", " band=detail visible=\"0\"" + at(240, 2, 90, 16)) +
                                        text("front", " band=foreground" + at(240, 100, 90, 30)) +
                                        "line(band=header name=rule x1=\"10\" y1=\"8\" x2=\"30000\" y2=\"8\")"}};
    // At x = 250 only "under" is visible, although "unseen" lies over it. At 280 "over" wins as
    // the later of two, and further down the foreground wins over the detail band. The rule is at
    // y = 8 and is still hit from 3 pixels away.
    const std::tuple<int, int, std::string> cases[] = {
        {250, 50, "under\t2"}, {280, 70, "over\t3"}, {280, 110, "front\t"}, {200, 11, "rule\t"}};
    for (const auto& [x, y, expected] : cases) {
        char name[64] = "";
        pointAt(report, x, y);
        ztGetObjectUnderMouse(report, name);
        // Compares only the beginning, so what follows the tab is left unchecked for objects
        // outside the detail band.
        EXPECT_EQ(std::string{name}.substr(0, expected.size()), expected);
    }
}

TEST(Mouse, TheCursorFollowsPointersAndHandles) {
    const Report report{Listing{.name = "pointer=\"Cross!\"",
                                .more = "text(band=foreground text=\"\" resizeable=1" + at(280, 30, 80, 120) + ")"}};
    // The box covers x 280 to 360 and y 30 to 150. Points 2 pixels outside an edge get that edge's
    // sizing cursor, (278, 35) is close enough to the corner for the diagonal one, and the inside
    // keeps the arrow.
    const std::tuple<int, int, const char*> cases[] = {{70, 69, IDC_CROSS},
                                                       {278, 90, IDC_SIZEWE},
                                                       {278, 35, IDC_SIZENWSE},
                                                       {320, 152, IDC_SIZENS},
                                                       {320, 90, IDC_ARROW}};
    for (const auto& [x, y, cursor] : cases) {
        pointAt(report, x, y);
        report.send(WM_SETCURSOR, 0, HTCLIENT);
        // Handles can be compared because LoadCursorA returns the same shared handle for a
        // predefined cursor.
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, cursor)) << x << "," << y;
    }
}

TEST(Keyboard, KeysMoveTheCurrentCell) {
    Report report{Listing{.rows = 3, .price = "accelerator='p'"}};
    const std::pair<WPARAM, const char*> keys[] = {{VK_DOWN, "2/1"},   {VK_END, "2/3"},  {VK_LEFT, "2/3"},
                                                   {VK_RETURN, "3/3"}, {VK_DOWN, "3/3"}, {VK_HOME, "3/1"}};
    // Each key starts from the cell where the one before ended. Left does not leave the cell, and
    // Down on the last row stays there and raises the one ZT_EVENT_DOWN_OUT counted below.
    for (const auto& [key, cell] : keys) {
        report.send(WM_KEYDOWN, key);
        EXPECT_EQ(currentCell(report), cell) << key;
    }
    EXPECT_EQ(report.raised(ZT_EVENT_DOWN_OUT), 1);
    EXPECT_EQ(report.send(ZTM_ACCELERATOR, 'P'), 1);
    // The accelerator matches regardless of case and moves from column 1 to price, which also sets
    // up the Tab on the last cell.
    EXPECT_EQ(currentCell(report), "3/3");

    // Tab on the last cell, or in a report without rows, leaves the report, and the key ends there.
    EXPECT_EQ(report.send(WM_KEYDOWN, VK_TAB), 1);
    const Report empty{Listing{.rows = 0}};
    EXPECT_EQ(empty.send(WM_KEYDOWN, VK_TAB), 1);
    EXPECT_EQ(report.raised(ZT_EVENT_TAB_OUT) + empty.raised(ZT_EVENT_TAB_OUT), 2);
}

TEST(Services, APointBecomesRelativeToAnObject) {
    const Report report{Listing{}, hidden};
    POINT point{70, 69};
    EXPECT_EQ(ztClientToObject(report, "NAME", &point, 3), ZT_OK);
    // The point is changed in place: 70 - 60 = 10 across, and 69 - 63 = 6 down from the top of
    // name in row 3. The object's name is matched regardless of case.
    EXPECT_EQ(std::pair(point.x, point.y), std::pair(10L, 6L));
    EXPECT_EQ(ztClientToObject(report, "nobody", &point, 3), ZT_NO_SUCH_OBJECT);
    EXPECT_EQ(ztClientToObject(report.frame(), "name", &point, 3), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztExprValidate(report, "id + price"), ZT_OK);
    EXPECT_EQ(ztExprValidate(report, "id +"), ZT_FAILED);
}

TEST(Services, RequiredValuesAreFoundInOrder) {
    const Report report{Listing{.rows = 2, .name = "edit.required=yes"}, hidden};
    report.insertRow(2);
    int32_t row = 1;
    // Row and column are both the starting point and the result. Column 9 is past the last of
    // three, and the search goes on to the empty name in the inserted row 2.
    int16_t column = 9;
    char name[64];
    EXPECT_EQ(ztFindRequired(report, ZT_BUFFER_PRIMARY, &row, &column, name, false), ZT_OK);
    EXPECT_EQ(std::tuple(row, column, std::string{name}), std::tuple(2, 2, "name"));
    // Steps past the find, or the same cell would be found again. Row 0 then means that nothing
    // more is missing.
    ++column;
    ztFindRequired(report, ZT_BUFFER_PRIMARY, &row, &column, name, false);
    EXPECT_EQ(row, 0);
}

TEST(Services, AColumnIsFittedToItsWidestText) {
    const Report report{Listing{.rows = 10}, hidden};
    // Each call sets the width of id anew, so the results do not build on one another.
    const auto fitted = [&](int rows, const char* extra) {
        EXPECT_EQ(ztFitColumn(report, 1, rows, false, extra), ZT_OK);
        return std::stoi(report.describe("id.width"));
    };
    // Rows 1 to 9 have one digit, which gives the unit for the checks below. Asking for 99 rows
    // takes in all ten, where "10" needs two digits, and the extra text "0" adds a third.
    const int digit = fitted(9, nullptr);
    EXPECT_EQ(fitted(0, nullptr), 4);
    EXPECT_EQ(fitted(99, nullptr), 2 * digit);
    EXPECT_EQ(fitted(99, "0"), 3 * digit);
    EXPECT_EQ(ztFitColumn(report, 4, 1, false, nullptr), ZT_BAD_COLUMN);

    // The item texts are measured as the host reads them, without the edit format.
    const Report formatted{Listing{.rows = 10, .id = "edit.format='0.0000'"}, hidden};
    EXPECT_EQ(ztFitColumn(formatted, 1, 99, false, nullptr), ZT_OK);
    EXPECT_EQ(std::stoi(formatted.describe("id.width")), 2 * digit);
}

TEST(Services, TheDataListingTakesEditFormatsButNoMaskTexts) {
    const auto listing = [](const std::string& style) {
        const Report report{
            "zentable(units=1) detail(height=20) table(column=(type=date name=day dbname='day'))"
            "data(1998-07-04) column(band=detail id=1 name=day" +
                at(2, 2, 90, 16) + style + ")",
            hidden};
        return report.describe("zentable.data");
    };
    // The edit format shortens the date in the listing, while a mask must leave it equal to that
    // of a column without any style.
    EXPECT_EQ(listing("edit.format='yyyy/mm'"), "1998/07");
    EXPECT_EQ(listing("editmask.mask='yyyy/mm/dd'"), listing(""));
}
