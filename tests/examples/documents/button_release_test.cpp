// What the left button's release carries, in a grid and in a free-form report, and when a block of cells that the
// user drags is complete.
#include <gtest/gtest.h>
#include <zentable/connection.h>

#include <cstring>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const fiveEmployees =
    "create table emp (id integer primary key, name varchar(20));"
    "insert into emp values (1, 'Ann'), (2, 'Bob'), (3, 'Cid'), (4, 'Dora'), (5, 'Eve')";

// Rows 20 pixels high under a heading 20 high; `id` is not in the tab order, `name` is.
std::string employees(const char* processing) {
    return std::string{"zentable(units=1 processing="} + processing +
           ") header(height=20) detail(height=20)"
           "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
           " column=(type=char(20) name=name dbname=\"name\" update=yes)"
           " retrieve=\"select id, name from emp order by id\" update=\"emp\")"
           "text(band=header name=name_t text=\"Name\" x=\"42\" y=\"0\" width=\"100\" height=\"20\")"
           "column(band=detail id=1 x=\"0\" y=\"0\" width=\"40\" height=\"20\")"
           "column(band=detail id=2 x=\"42\" y=\"0\" width=\"100\" height=\"20\" tabsequence=10)";
}

constexpr int idX = 20, nameX = 90, besideX = 300;
int rowY(int row) { return 20 + 20 * (row - 1) + 10; }

// Each release as "x y row name", with what ZTM_GETCLICKEDROW and zentable.selected answer while it runs.
class Release : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 5);
        report.on(ZT_EVENT_LBUTTON_UP, [this](const ZtNotifyArgs& arguments) {
            releases.push_back(std::to_string(arguments.words[0]) + " " + std::to_string(arguments.words[1]) + " " +
                               std::to_string(arguments.words[2]) + " " + textArgument(arguments, 3) + " | " +
                               std::to_string(report.send(ZTM_GETCLICKEDROW)) + " | " +
                               report.describe("zentable.selected"));
            return 0;
        });
    }

    void press(int x, int y) const { report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    void move(int x, int y) const { report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
    void release(int x, int y) const { report.send(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }

    Database db{fiveEmployees};
    Report report{employees(GetParam())};
    std::vector<std::string> releases;
};

// Word 2 is the row that the press recorded, which the press forgets once it has acted on it and every move forgets:
// -1 after a click on a cell and after a drag. Word 3 names the object under the release, the heading's own name
// on a heading. In the event the pointer's place tells the row.
TEST_P(Release, TheRowIsForgottenOnceThePressHasActed) {
    std::vector<std::string> pressed;
    report.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs& arguments) {
        pressed.push_back(textArgument(arguments, 3));
        return 0;
    });
    press(nameX, rowY(2));
    release(nameX, rowY(2));
    press(idX, rowY(2));
    move(idX, rowY(4));
    move(idX, rowY(5));
    release(idX, rowY(5));
    press(nameX, rowY(3));
    release(nameX, 160);
    press(nameX, 10);
    release(nameX, 10);
    const bool grid = std::string{GetParam()} == "1";
    EXPECT_EQ(releases, (std::vector<std::string>{
                            "90 50 -1 name | -1 | ",
                            grid ? "20 110 -1 id | -1 | 2/5/id" : "20 110 -1 id | -1 | ",
                            "90 160 -1 zentable | -1 | ",
                            grid ? "90 10 -1 name_t | -1 | 1/5/name" : "90 10 -1 name_t | -1 | ",
                        }));
    EXPECT_EQ(pressed, (std::vector<std::string>{"name", "id", "name", "name_t"}));

    // A press that did nothing keeps its row until a move: on a grid's row beside its columns, or one that the host
    // stopped in ZT_EVENT_CLICKED.
    press(nameX, rowY(1));
    release(nameX, rowY(1));
    releases.clear();
    press(besideX, rowY(3));
    release(besideX, rowY(3));
    press(besideX, rowY(3));
    move(besideX, rowY(4));
    release(besideX, rowY(4));
    report.on(ZT_EVENT_CLICKED, [](const ZtNotifyArgs&) { return 1; });
    press(nameX, rowY(4));
    release(nameX, rowY(4));
    EXPECT_EQ(releases, (std::vector<std::string>{grid ? "300 70 3 zentable | 3 | " : "300 70 -1 zentable | -1 | ",
                                                  "300 90 -1 zentable | -1 | ", "90 90 4 name | 4 | "}));
    report.on(ZT_EVENT_CLICKED, [](const ZtNotifyArgs&) { return 0; });

    POINT point{nameX, rowY(4)};
    ClientToScreen(report, &point);
    ASSERT_TRUE(SetCursorPos(point.x, point.y));
    std::string under;
    report.on(ZT_EVENT_LBUTTON_UP, [&](const ZtNotifyArgs&) {
        char name[140] = {};
        EXPECT_EQ(ztGetObjectUnderMouse(report, name), 1);
        under = name;
        return 0;
    });
    press(nameX, rowY(2));
    move(nameX, rowY(4));
    release(nameX, rowY(4));
    EXPECT_EQ(under, "name\t4");
}

// A grid's block of cells holds its rows and columns in the release already, as far as the last move took them;
// blocks over the same rows become one only once the release is done. A block is drawn black with white text, a row
// that the host selects in the system's highlight colour, across the window.
TEST(GridBlocks, TheBlockIsFinishedAfterTheReleaseAndDrawnBlack) {
    const Database db{fiveEmployees};
    Report report{employees("1")};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 5);
    std::vector<std::string> during;
    report.on(ZT_EVENT_LBUTTON_UP, [&](const ZtNotifyArgs&) {
        during.push_back(report.describe("zentable.selected"));
        return 0;
    });
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(idX, rowY(2)));
    report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(idX, rowY(3)));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(idX, rowY(5)));
    {
        BYTE saved[256], held[256];
        GetKeyboardState(saved);
        std::memcpy(held, saved, sizeof held);
        held[VK_CONTROL] = 0x80;
        SetKeyboardState(held);
        report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(idX, rowY(2)));
        report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(nameX, rowY(3)));
        report.send(WM_LBUTTONUP, 0, MAKELPARAM(nameX, rowY(3)));
        SetKeyboardState(saved);
    }
    EXPECT_EQ(during, (std::vector<std::string>{"2/3/id", "2/3/id;2/3/id/name"}));
    EXPECT_EQ(report.describe("zentable.selected"), "2/3/id/name");

    EXPECT_EQ(report.send(ZTM_SELECTROW, 1, 5), 0);
    // The canvas is read from the screen: the window must be in front of any left by an earlier test.
    SetForegroundWindow(report.frame());
    pumpMessages();
    UpdateWindow(report);
    const Canvas canvas{report};
    EXPECT_EQ(canvas.pixel(38, rowY(2)), RGB(0, 0, 0));
    EXPECT_EQ(canvas.pixel(138, rowY(3)), RGB(0, 0, 0));
    EXPECT_GT(canvas.count(RGB(255, 255, 255), RECT{0, rowY(2) - 10, 40, rowY(2) + 10}), 0);
    EXPECT_EQ(canvas.pixel(138, rowY(4)), RGB(255, 255, 255));
    for (const int x : {38, 138, besideX}) EXPECT_EQ(canvas.pixel(x, rowY(5)), GetSysColor(COLOR_HIGHLIGHT));
    const RECT eve{42, rowY(5) - 10, 142, rowY(5) + 10};
    EXPECT_GT(canvas.count(GetSysColor(COLOR_HIGHLIGHTTEXT), eve), 0);
    EXPECT_EQ(canvas.count(RGB(0, 0, 0), eve), 0);
}

INSTANTIATE_TEST_SUITE_P(GridAndFreeForm, Release, testing::Values("1", "0"));

// In a row-select window a drag that makes rows current leaves word 2 at 0.
TEST(RowSelectRelease, ADragEndsWithRowZero) {
    const Database db{fiveEmployees};
    Report report{employees("1"), {.style = WS_VISIBLE | ZT_STYLE_QUIET | ZT_STYLE_ROW_SELECT}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 5);
    std::vector<intptr_t> rows;
    report.on(ZT_EVENT_LBUTTON_UP, [&](const ZtNotifyArgs& arguments) {
        rows.push_back(static_cast<intptr_t>(arguments.words[2]));
        return 0;
    });
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(nameX, rowY(2)));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(nameX, rowY(2)));
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(nameX, rowY(2)));
    report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(nameX, rowY(4)));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(nameX, rowY(4)));
    EXPECT_EQ(rows, (std::vector<intptr_t>{-1, 0}));
    EXPECT_EQ(report.currentRow(), 4);
}

}  // namespace
