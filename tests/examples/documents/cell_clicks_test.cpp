// What hosts.md, window.md and building.md say a click and a double click carry: the name of an object without a name
// of its own, what the current cell's editor does with the mouse, that a click on a heading does not sort, and that a
// right click sent as the user's raises the right button's events.
#include <gmock/gmock.h>

#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The first heading and the detail's computed field have no name, nor do the column objects of id and qty.
const std::string orders =
    "zentable(units=1 processing=1) header(height=20) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=item dbname=\"item\")"
    " column=(type=number name=qty dbname=\"qty\"))"
    "data(3, 'Lamp', 2, 1, 'Desk', 3, 2, 'Pen', 1)"
    "text(band=header text=\"Order\" x=\"2\" y=\"2\" width=\"40\" height=\"16\")"
    "text(band=header name=item_t text=\"Item\" x=\"62\" y=\"2\" width=\"40\" height=\"16\")"
    "column(band=detail id=1 x=\"2\" y=\"2\" width=\"50\" height=\"16\")"
    "column(band=detail id=2 name=thing x=\"60\" y=\"2\" width=\"100\" height=\"16\" tabsequence=10)"
    "column(band=detail id=3 x=\"170\" y=\"2\" width=\"80\" height=\"16\" tabsequence=20)"
    "compute(band=detail expression=\"qty * 2\" x=\"260\" y=\"2\" width=\"60\" height=\"16\")";

class CellClicks : public testing::Test {
protected:
    void SetUp() override {
        for (const ZtEventCode code : {ZT_EVENT_CLICKED, ZT_EVENT_DOUBLE_CLICKED}) {
            report.on(code, [this, code](const ZtNotifyArgs& event) {
                seen.push_back(std::string{code == ZT_EVENT_CLICKED ? "click " : "double "} +
                               std::to_string(event.words[0]) + " " + std::to_string(event.words[1]) + " " +
                               std::to_string(event.words[2]) + " " + textArgument(event, 3));
                return 0;
            });
        }
    }

    Report report{orders};
    std::vector<std::string> seen;
};

// Word 3 is the object's name: a column object without one goes by its table column, any other object by the name
// that zentable.objects lists for it.
TEST_F(CellClicks, AnObjectWithoutANameIsNamedAsZentableObjectsListsIt) {
    const std::string objects = report.describe("zentable.objects");
    std::vector<std::string> names;
    for (size_t from = 0, tab; from <= objects.size(); from = tab + 1) {
        tab = std::min(objects.find('\t', from), objects.size());
        names.push_back(objects.substr(from, tab - from));
    }
    // item is the table column's name, listed for the table; the two obj_ names are the heading's and the compute's.
    ASSERT_THAT(names, testing::ElementsAre("item", testing::StartsWith("obj_"), "item_t", "id", "thing", "qty",
                                            testing::StartsWith("obj_")));
    for (const POINT at : {POINT{10, 30}, POINT{200, 50}, POINT{280, 30}, POINT{10, 10}}) {
        report.send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        report.send(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    EXPECT_THAT(seen, testing::ElementsAre("double 10 30 1 id", "double 200 50 2 qty", "double 280 30 1 " + names[6],
                                           "double 10 10 0 " + names[1]));
}

// The editor takes its own mouse messages: a press in it raises no click, and its double click selects a word in
// the editor and raises ZT_EVENT_DOUBLE_CLICKED with x and y in the report's client pixels.
TEST_F(CellClicks, TheEditorTakesItsOwnClicksAndPassesOnTheDoubleClick) {
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 2, 2), 0);
    const HWND editor = GetFocus();
    ASSERT_EQ(editor, reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)));
    POINT origin{0, 0};
    MapWindowPoints(editor, report, &origin, 1);

    SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(editor, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(seen.empty());
    SendMessageA(editor, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(editor, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_THAT(seen, testing::ElementsAre("double " + std::to_string(origin.x + 5) + " " +
                                           std::to_string(origin.y + 5) + " 2 thing"));
    DWORD from = 0, to = 0;
    SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 4u);  // "Desk"
}

// On a plain edit cell a reply of 1 to the double click stops nothing: the editor still chooses the word, and the text
// and the cell stay as they were, so a host that opens a pop-up of its own there has nothing to undo.
TEST_F(CellClicks, AReplyToTheEditorsDoubleClickStopsNothingOnAnEditCell) {
    report.on(ZT_EVENT_DOUBLE_CLICKED, [](const ZtNotifyArgs&) { return 1; });
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 2, 2), 0);
    const HWND editor = GetFocus();
    SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(editor, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessageA(editor, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(editor, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(report.raised(ZT_EVENT_DOUBLE_CLICKED), 1);
    DWORD from = 1, to = 0;
    SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 4u);  // "Desk"
    EXPECT_EQ(currentText(report), "Desk");
    EXPECT_EQ(report.text(2, "item"), "Desk");

    // A host's pop-up stores its choice with the item setter; the current cell's editor shows it at once.
    report.on(ZT_EVENT_DOUBLE_CLICKED, [this](const ZtNotifyArgs& event) {
        EXPECT_EQ(ztSetItemString(report, static_cast<int32_t>(event.words[2]), 2, "work,urgent"), ZT_OK);
        return 1;
    });
    SendMessageA(editor, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(editor, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(report.text(2, "item"), "work,urgent");
    EXPECT_EQ(currentText(report), "work,urgent");
}

// The user's presses at one point within the double-click time, as the mouse gives them.
void userDoubleClick(HWND report, POINT at, int gap, int presses = 2, DWORD down = MOUSEEVENTF_LEFTDOWN,
                     DWORD up = MOUSEEVENTF_LEFTUP) {
    ClientToScreen(report, &at);
    SetCursorPos(at.x, at.y);
    pumpMessages();
    for (int press = 0; press < presses; ++press) {
        INPUT inputs[2] = {};
        inputs[0].type = inputs[1].type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = down;
        inputs[1].mi.dwFlags = up;
        SendInput(2, inputs, sizeof(INPUT));
        for (int wait = 0; wait < gap / 10; ++wait) {
            Sleep(10);
            pumpMessages();
        }
    }
    for (int wait = 0; wait < 20; ++wait) {
        Sleep(10);
        pumpMessages();
    }
}

// A double click on an editable cell raises ZT_EVENT_DOUBLE_CLICKED once, with the words of a double click on the
// report, whether the first press put the cell's editor under the pointer or the editor was there already; the
// press in the editor still places its caret.
TEST_F(CellClicks, AUsersDoubleClickOnAnEditableCellRaisesTheEventOnce) {
    const POINT at{110, 50};  // thing in row 2
    for (const bool editorShown : {false, true}) {
        for (const int gap : {0, 60}) {
            SCOPED_TRACE(std::string{editorShown ? "editor shown" : "editor placed"} + ", gap " + std::to_string(gap));
            Sleep(GetDoubleClickTime() + 50);  // so that the presses before make no double click with these
            SetFocus(report);
            ASSERT_EQ(ztSetCurrentRowCol(report, editorShown ? 2 : 1, editorShown ? 2 : 3), 0);
            pumpMessages();
            seen.clear();
            userDoubleClick(report, at, gap);
            std::vector<std::string> expected{"double 110 50 2 thing"};
            if (!editorShown) expected.insert(expected.begin(), "click 110 50 2 thing");
            EXPECT_EQ(seen, expected);
            EXPECT_EQ(report.currentRow(), 2);
            const HWND editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
            EXPECT_EQ(GetFocus(), editor);
            DWORD from = 0, to = 0;
            SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
            EXPECT_EQ(to - from, 4u);  // the editor has chosen the word "Desk"
        }
    }
}

// A right click sent with SendInput, as building.md says, raises ZT_EVENT_RBUTTON_DOWN and ZT_EVENT_RBUTTON_UP with
// the point in client pixels, and in either event ztGetObjectUnderMouse names the cell's object and row; of two within
// the double-click time the second raises ZT_EVENT_RBUTTON_DBLCLK in place of its press. None moves the current cell.
TEST_F(CellClicks, AUsersRightClickBySendInputRaisesTheRightButtonsEvents) {
    for (const ZtEventCode code : {ZT_EVENT_RBUTTON_DOWN, ZT_EVENT_RBUTTON_UP, ZT_EVENT_RBUTTON_DBLCLK}) {
        report.on(code, [this, code](const ZtNotifyArgs& event) {
            char under[140] = "";
            ztGetObjectUnderMouse(report, under);
            const char* kind = code == ZT_EVENT_RBUTTON_DOWN ? "down "
                               : code == ZT_EVENT_RBUTTON_UP ? "up "
                                                             : "double ";
            seen.push_back(kind + std::to_string(event.words[0]) + " " + std::to_string(event.words[1]) + " " + under);
            return 0;
        });
    }
    SetFocus(report);
    ASSERT_EQ(report.currentRow(), 1);
    const POINT at{110, 50};  // thing in row 2
    Sleep(GetDoubleClickTime() + 50);
    userDoubleClick(report, at, 0, 1, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    EXPECT_THAT(seen, testing::ElementsAre("down 110 50 thing\t2", "up 110 50 thing\t2"));
    Sleep(GetDoubleClickTime() + 50);
    seen.clear();
    userDoubleClick(report, at, 0, 2, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    EXPECT_THAT(seen, testing::ElementsAre("down 110 50 thing\t2", "up 110 50 thing\t2", "double 110 50 thing\t2",
                                           "up 110 50 thing\t2"));
    EXPECT_EQ(report.currentRow(), 1);
}

// On a check box, which has no editor, both presses land on the report and each works the box.
TEST(CellDoubleClicks, EachPressOfADoubleClickOnACheckBoxWorksIt) {
    Report report{
        "zentable(units=1 processing=1) detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\") column=(type=char(1) name=paid dbname=\"paid\"))"
        "data(1, 'N', 2, 'N')"
        "column(band=detail id=1 x=\"2\" y=\"2\" width=\"50\" height=\"16\")"
        "column(band=detail id=2 x=\"60\" y=\"2\" width=\"40\" height=\"16\" tabsequence=10"
        " checkbox.text=\"\" checkbox.on=\"Y\" checkbox.off=\"N\")"};
    std::vector<std::string> seen;
    for (const ZtEventCode code : {ZT_EVENT_CLICKED, ZT_EVENT_DOUBLE_CLICKED, ZT_EVENT_ITEM_CHANGED}) {
        report.on(code, [&seen, code](const ZtNotifyArgs& event) {
            seen.push_back(std::to_string(code) + " " + std::to_string(event.words[0]));  // x, or the row
            return 0;
        });
    }
    SetFocus(report);
    pumpMessages();
    userDoubleClick(report, POINT{66, 30}, 60);
    // Row 2 is ticked by the first press and unticked by the second.
    EXPECT_EQ(seen, (std::vector<std::string>{"1281 66", "256 2", "1280 66", "256 2"}));
    EXPECT_EQ(report.column("paid"), "N N");
}

// A grid sorts only when the host sorts it.
TEST_F(CellClicks, AClickOnAHeadingDoesNotSort) {
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 10));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(70, 10));
    report.send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(70, 10));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(70, 10));
    EXPECT_THAT(seen, testing::ElementsAre("click 70 10 0 item_t", "double 70 10 0 item_t"));
    EXPECT_EQ(report.column("id"), "3 1 2");
    EXPECT_EQ(report.describe("zentable.table.sort"), "?");
}

}  // namespace

namespace {

// A cell hidden in its row answers ZT_NOT_AVAILABLE; the current cell stays, in a grid as in a form.
TEST(HiddenCells, ACellHiddenInItsRowAnswersNotAvailable) {
    for (const char* processing : {"processing=1", "processing=0"}) {
        SCOPED_TRACE(processing);
        std::string definition = orders;
        definition.replace(definition.find("processing=1"), 12, processing);
        definition.replace(definition.find("name=thing"), 0, "visible=\"1~tif(getrow() = 2, 0, 1)\" ");
        const Report report{definition};
        ASSERT_EQ(ztSetCurrentRowCol(report, 1, 3), 0);
        EXPECT_EQ(ztSetCurrentRowCol(report, 2, 2), ZT_NOT_AVAILABLE);
        EXPECT_EQ(report.currentRow(), 1);
        EXPECT_EQ(report.send(ZTM_GETCOLUMN), 3);
        EXPECT_EQ(ztSetCurrentRowCol(report, 3, 2), 0);
    }
}

}  // namespace

namespace {

// An object laid over a grid column takes a column of its own, and the heading over both goes with one of them. At
// the same x the report chooses which comes first; a larger x puts the object after the column.
TEST(GridColumns, AComputedFieldLaidOverAColumnTakesAColumnOfItsOwn) {
    for (const char* x : {"60", "61"}) {
        SCOPED_TRACE(x);
        const Report report{orders + "compute(band=detail name=note expression=\"'new'\" x=\"" + x +
                            "\" y=\"2\" width=\"100\" height=\"16\")"};
        const std::string places = report.describeInLine("thing.x note.x");
        EXPECT_THAT(places, testing::AnyOf("54 156", "156 54"));
        if (x == std::string{"61"}) {
            EXPECT_EQ(places, "54 156");
        }
        EXPECT_EQ(report.describe("qty.x"), "258");
        EXPECT_THAT(report.describeInLine("item_t.x item_t.width"), testing::AnyOf("54 100", "156 100"));
    }
}

}  // namespace

// A third press soon after a double click on an editable cell reaches the editor as its own double click, since the
// second press was the editor's first: it raises no second ZT_EVENT_DOUBLE_CLICKED, as a third press on the report
// raises none. A fourth press makes a second double click.
TEST_F(CellClicks, ATripleClickOnAnEditableCellRaisesOneDoubleClick) {
    for (const int times : {3, 4}) {
        SCOPED_TRACE(std::to_string(times) + " presses");
        Sleep(GetDoubleClickTime() + 50);
        SetFocus(report);
        ASSERT_EQ(ztSetCurrentRowCol(report, 1, 3), 0);
        pumpMessages();
        seen.clear();
        userDoubleClick(report, POINT{110, 50}, 60, times);  // thing in row 2
        std::vector<std::string> expected{"click 110 50 2 thing", "double 110 50 2 thing"};
        if (times == 4) expected.emplace_back("double 110 50 2 thing");
        EXPECT_EQ(seen, expected);
    }
}
