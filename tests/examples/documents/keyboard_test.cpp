// What keyboard.md says the user's keys and mouse do in a report window, pressed and clicked as a user does it.
#include <zentable/window.h>

#include <utility>
#include <vector>

#include "../../zentable/editing/form.h"
#include "user_input.h"

using namespace fixtures;
using editing_test::Field;
using editing_test::Form;

namespace {

constexpr int shift = 1;
constexpr int control = 2;

// Holds Shift and Ctrl down, as the report reads them, for one key.
void pressWith(int key, int modifiers) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = (modifiers & shift) ? 0x80 : 0;
    keys[VK_CONTROL] = (modifiers & control) ? 0x80 : 0;
    SetKeyboardState(keys);
    Form::press(key);
    keys[VK_SHIFT] = keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

// Twelve rows of three numbers a, b and c, side by side; the window shows four rows and a part of a fifth.
std::string twelveRows() {
    std::string data;
    for (int row = 1; row <= 12; ++row) {
        data += (row > 1 ? ", " : "") + std::to_string(row) + "1, " + std::to_string(row) + "2, " +
                std::to_string(row) + "3";
    }
    return data;
}

// Free-form, or a grid of the same columns.
Form twelveRowForm(bool grid = false) {
    std::string definition = editing_test::definitionOf({{"a", "long"}, {"b", "long"}, {"c", "long"}}, twelveRows());
    if (grid) definition.replace(0, 16, "zentable(units=1 processing=1");
    return Form{compileReport(definition), {.height = 110}};
}

std::string cellOf(const Form& form) {
    return std::to_string(form.currentRow()) + "/" + std::to_string(form.currentColumn());
}

TEST(Keyboard, EachKeyMovesTheCurrentCellAsThePageSays) {
    const struct {
        int row, column, key, modifiers;
        const char* cell;
        ZtEventCode out;  // the event that says there is no further cell, or 0
    } cases[] = {
        {1, 1, VK_TAB, 0, "1/2", {}},
        {1, 3, VK_TAB, 0, "2/1", {}},
        {12, 3, VK_TAB, 0, "12/3", ZT_EVENT_TAB_OUT},
        {2, 1, VK_TAB, shift, "1/3", {}},
        {1, 1, VK_TAB, shift, "1/1", ZT_EVENT_BACKTAB_OUT},
        {1, 2, VK_RETURN, 0, "2/2", {}},
        {12, 2, VK_RETURN, 0, "12/2", ZT_EVENT_DOWN_OUT},
        {2, 2, VK_RETURN, shift, "1/2", {}},
        {1, 2, VK_RETURN, shift, "1/2", ZT_EVENT_UP_OUT},
        {1, 2, VK_DOWN, 0, "2/2", {}},
        {3, 2, VK_UP, 0, "2/2", {}},
        {1, 2, VK_UP, 0, "1/2", ZT_EVENT_UP_OUT},
        {12, 2, VK_DOWN, 0, "12/2", ZT_EVENT_DOWN_OUT},
        {2, 2, VK_LEFT, 0, "2/2", {}},
        {2, 2, VK_RIGHT, 0, "2/2", {}},
        {2, 2, VK_HOME, 0, "2/2", {}},
        {2, 2, VK_END, 0, "2/2", {}},
        {5, 2, VK_HOME, control, "1/1", {}},
        {5, 2, VK_END, control, "12/3", {}},
        {1, 2, VK_NEXT, 0, "5/2", {}},
        {1, 2, VK_PRIOR, 0, "1/2", {}},
        {2, 2, VK_DELETE, 0, "2/2", {}},
        {2, 2, VK_ESCAPE, 0, "2/2", {}},
        {2, 2, VK_F4, 0, "2/2", {}},
    };
    for (const auto& [row, column, key, modifiers, cell, out] : cases)
        for (const bool grid : {false, true}) {
            SCOPED_TRACE(std::to_string(row) + "/" + std::to_string(column) + " key " + std::to_string(key) + " with " +
                         std::to_string(modifiers) + (grid ? " in a grid" : ""));
            Form form = twelveRowForm(grid);
            ASSERT_EQ(form.describe("zentable.processing"), grid ? "1" : "0");
            ztSetCurrentRowCol(form, row, static_cast<int16_t>(column));
            pumpMessages();
            form.events.clear();
            pressWith(key, modifiers);
            EXPECT_EQ(cellOf(form), cell);
            for (const ZtEventCode event : {ZT_EVENT_TAB_OUT, ZT_EVENT_BACKTAB_OUT, ZT_EVENT_UP_OUT, ZT_EVENT_DOWN_OUT})
                EXPECT_EQ(form.raised(event), event == out ? 1 : 0) << event;
            EXPECT_EQ(form.raised(ZT_EVENT_KEY), 1);
        }
}

// Ctrl+Home and Ctrl+End go by the tab order, not by the columns' numbers: with the objects' tabsequence c, a, b,
// Ctrl+End goes to b of the last row and Ctrl+Home to c of row 1.
TEST(Keyboard, CtrlEndGoesToTheLastColumnInTheTabOrderOfTheLastRow) {
    std::string definition = editing_test::definitionOf({{"a", "long"}, {"b", "long"}, {"c", "long"}}, twelveRows());
    for (const auto& [from, to] : {std::pair{"tabsequence=10 ", "tabsequence=20 "},
                                   {"tabsequence=20 ", "tabsequence=30 "},
                                   {"tabsequence=30 ", "tabsequence=10 "}}) {
        const size_t at = definition.rfind(from);
        ASSERT_NE(at, std::string::npos) << from;
        definition.replace(at, std::string{from}.size(), to);
    }
    Form form{compileReport(definition), {.height = 110}};
    ASSERT_EQ(form.describe("a.tabsequence b.tabsequence c.tabsequence"), "20\n30\n10");
    ztSetCurrentRowCol(form, 5, 1);
    pumpMessages();
    pressWith(VK_END, control);
    EXPECT_EQ(cellOf(form), "12/2");
    pressWith(VK_HOME, control);
    EXPECT_EQ(cellOf(form), "1/3");
}

// One column of each editor, in three rows: a plain edit, an edit mask with spin buttons, a drop-down list, a check
// box and radio buttons.
const std::vector<Field> everyEditor = {
    {"plain", "long"},
    {"spun", "long", "editmask.mask='###' editmask.spin=yes"},
    {"status", "char(1)", "ddlb.allowedit=no", "values='Open~tO/On hold~tH/Closed~tC/'"},
    {"paid", "char(1)", "checkbox.text='Paid' checkbox.on='Y' checkbox.off='N'"},
    {"size", "char(1)", "radiobuttons.columns=3", "values='S~tS/M~tM/L~tL/'"},
};
const char* const threeRowsOfEach = "1, 10, 'O', 'N', 'S', 2, 20, 'H', 'N', 'M', 3, 30, 'C', 'Y', 'L'";

// A page is the rows the window shows whole; the current row goes to the first of them, in its column.
TEST(Keyboard, PageDownAndPageUpMoveByTheRowsShown) {
    Form form = twelveRowForm();
    ztSetCurrentRowCol(form, 1, 2);
    pumpMessages();
    const std::pair<int, const char*> steps[] = {{VK_NEXT, "5/2 5"},  {VK_NEXT, "9/2 9"},  {VK_NEXT, "12/2 9"},
                                                 {VK_PRIOR, "5/2 5"}, {VK_PRIOR, "1/2 1"}, {VK_PRIOR, "1/2 1"}};
    for (const auto& [key, where] : steps) {
        pressWith(key, 0);
        EXPECT_EQ(cellOf(form) + " " + form.describe("zentable.firstrowonpage"), where) << key;
    }
}

// In a window that shows one record, the keys that move the row bring the next record into view.
TEST(Keyboard, InAOneRecordFormTheRowKeysTurnTheRecords) {
    Form form{{{"a", "long"}, {"b", "long"}, {"c", "long"}}, twelveRows(), {.height = 25}};
    ztSetCurrentRowCol(form, 1, 2);
    pumpMessages();
    const std::pair<int, const char*> steps[] = {{VK_DOWN, "2/2 2"}, {VK_RETURN, "3/2 3"}, {VK_TAB, "3/3 3"},
                                                 {VK_TAB, "4/1 4"},  {VK_NEXT, "5/1 5"},   {VK_UP, "4/1 4"}};
    for (const auto& [key, where] : steps) {
        pressWith(key, 0);
        EXPECT_EQ(cellOf(form) + " " + form.describe("zentable.firstrowonpage"), where) << key;
    }
}

TEST(Keyboard, EachEditorKeepsItsOwnKeys) {
    const struct {
        int column, key;
        const char* cell;  // where the current cell is then
        const char* text;  // and the text of the cell's editor, as the report reads it
    } cases[] = {
        {1, VK_DOWN, "3/1", "3"},  {1, VK_UP, "1/1", "1"},   {1, VK_HOME, "2/1", "2"}, {2, VK_DOWN, "3/2", "30"},
        {2, VK_UP, "1/2", "10"},   {3, VK_DOWN, "2/3", "C"}, {3, VK_UP, "2/3", "O"},   {3, VK_F4, "2/3", "H"},
        {4, VK_SPACE, "2/4", "Y"}, {4, VK_HOME, "2/1", "2"}, {4, VK_END, "2/5", "M"},  {4, VK_DOWN, "3/4", "Y"},
        {5, VK_RIGHT, "2/5", "L"}, {5, VK_LEFT, "2/5", "S"}, {5, VK_DOWN, "3/5", "L"},
    };
    for (const auto& [column, key, cell, text] : cases) {
        SCOPED_TRACE(std::to_string(column) + " key " + std::to_string(key));
        Form form{everyEditor, threeRowsOfEach};
        ztSetCurrentRowCol(form, 2, static_cast<int16_t>(column));
        pumpMessages();
        form.events.clear();
        Form::press(key);
        EXPECT_EQ(cellOf(form), cell);
        // Up and Down that step a drop-down list are not told to the host.
        const bool stepsTheList = column == 3 && (key == VK_UP || key == VK_DOWN);
        EXPECT_EQ(form.raised(ZT_EVENT_KEY), stepsTheList ? 0 : 1);
        char current[16] = "";
        ztGetCurrentText(form, current, sizeof current);
        EXPECT_STREQ(current, text);
    }
}

TEST(Keyboard, ARepliedEventTakesTheReportsKeysButNotTheEditors) {
    Form form = twelveRowForm();
    ztSetCurrentRowCol(form, 2, 2);
    pumpMessages();
    form.reply(ZT_EVENT_KEY, 1);
    pressWith(VK_TAB, 0);
    pressWith(VK_NEXT, 0);
    EXPECT_EQ(cellOf(form), "2/2");
    // A key that the editor keeps is told all the same, and typed.
    Form::press('7');
    EXPECT_EQ(Form::shown(), "7");
    EXPECT_EQ(form.raised(ZT_EVENT_KEY), 3);

    // Escape puts the item's own text back into the editor, and Delete is the editor's.
    form.reply(ZT_EVENT_KEY, 0);
    Form::press(VK_ESCAPE);
    EXPECT_EQ(Form::shown(), "22");
    Form::press(VK_HOME);
    Form::press(VK_DELETE);
    EXPECT_EQ(Form::shown(), "2");
    Form::press(VK_ESCAPE);
    EXPECT_EQ(Form::shown(), "22");

    form.reply(ZT_EVENT_ENTER, 1);
    pressWith(VK_RETURN, 0);
    EXPECT_EQ(cellOf(form), "2/2");
    EXPECT_EQ(form.raised(ZT_EVENT_ENTER), 1);
    EXPECT_EQ(form.text(2, "b"), "22");
}

TEST(Keyboard, DropDownsOpenByKeyAndClickAndAltLettersChooseAColumn) {
    Form form{everyEditor, threeRowsOfEach};
    ztSetCurrentRowCol(form, 1, 1);
    pumpMessages();
    const auto listShown = [] { return IsWindowVisible(FindWindowA(ZT_LIST_CLASS, nullptr)) != FALSE; };
    // A click on a drop-down list that takes no typing opens its list; F4 closes it, Alt+Down opens it again.
    Form::click(form, 250, 35);
    EXPECT_EQ(cellOf(form), "2/3");
    EXPECT_TRUE(listShown());
    Form::press(VK_F4);
    EXPECT_FALSE(listShown());
    Form::pressWithAlt(VK_DOWN);
    EXPECT_TRUE(listShown());
    EXPECT_EQ(form.raised(ZT_EVENT_DROPDOWN), 2);
    Form::press(VK_F4);

    // Alt and a column's accelerator letter go to that column; another letter is the host's to take.
    Form lettered{{{"a", "long"}, {"b", "long", "accelerator='q'"}}, "1, 2"};
    SendMessageA(GetFocus(), WM_SYSCHAR, 'q', 1 << 29);
    pumpMessages();
    EXPECT_EQ(cellOf(lettered), "1/2");
    LRESULT letter = 0;
    lettered.on(ZT_EVENT_SYS_CHAR, [&](const ZtNotifyArgs&) {
        letter = lettered.send(ZTM_GETSYSCHAR);
        return 1;
    });
    EXPECT_EQ(SendMessageA(GetFocus(), WM_SYSCHAR, 'z', 1 << 29), 0);
    EXPECT_EQ(letter, 'z');
    EXPECT_EQ(cellOf(lettered), "1/2");
}

// In a text that grows, Enter breaks the line, and the editor asks the host at the key's press, its character and its
// release. A reply at the press sends the key on to the report, which asks again, and the character of that key is
// then spent: the next row's editor gets no line break.
TEST(Keyboard, EnterInATextThatGrowsIsTheEditorsUnlessTheHostReplies) {
    Form form{{{"note", "char(40)", "height.autosize=yes edit.autovscroll=yes"}}, "'', ''"};
    Form::type("a");
    Form::press(VK_RETURN);
    Form::type("b");
    EXPECT_EQ(cellOf(form), "1/1");
    EXPECT_EQ(form.raised(ZT_EVENT_ENTER), 3);
    EXPECT_EQ(form.accept(), 1);
    EXPECT_EQ(form.text(1, "note"), "a\r\nb");

    int asked = 0;
    form.on(ZT_EVENT_ENTER, [&](const ZtNotifyArgs&) { return ++asked == 1 ? 1 : 0; });
    Form::press(VK_RETURN);
    EXPECT_EQ(cellOf(form), "2/1");
    EXPECT_EQ(Form::shown(), "");
    EXPECT_EQ(form.text(1, "note"), "a\r\nb");

    // A reply of 1 every time takes the key in the report as well: Enter does nothing.
    form.reply(ZT_EVENT_ENTER, 1);
    Form::press(VK_RETURN);
    EXPECT_EQ(cellOf(form), "2/1");
    EXPECT_EQ(Form::shown(), "");
}

// Field i lies at x 100 i + 4 to 100 i + 94; the header band takes a pixel, so row r lies at y 24 r - 23 to 24 r.
TEST(Mouse, AClickMakesACellCurrentUnlessTheHostReplies) {
    Form form = twelveRowForm();
    ztSetCurrentRowCol(form, 1, 1);
    pumpMessages();
    Form::click(form, 150, 60);
    EXPECT_EQ(cellOf(form), "3/2");
    EXPECT_EQ(form.raised(ZT_EVENT_CLICKED), 1);
    EXPECT_EQ(Form::shown(), "32");

    form.reply(ZT_EVENT_CLICKED, 1);
    Form::click(form, 250, 36);
    EXPECT_EQ(cellOf(form), "3/2");

    // The right button and the wheel move nothing; the right button is told.
    SendMessageA(form, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(250, 36));
    SendMessageA(form, WM_RBUTTONUP, 0, MAKELPARAM(250, 36));
    SendMessageA(form, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(250, 36));
    pumpMessages();
    EXPECT_EQ(cellOf(form), "3/2");
    EXPECT_EQ(form.describe("zentable.firstrowonpage"), "1");
    EXPECT_EQ(form.raised(ZT_EVENT_RBUTTON_DOWN), 1);
    EXPECT_EQ(form.raised(ZT_EVENT_RBUTTON_UP), 1);
}

// With units=1 a click's x and y are the report window's client pixels: the header band lies at the top of the client
// area and row 1 just below it.
TEST(Mouse, AClickLandsInClientPixelsUnderTheHeaderBand) {
    Form form{
        compileReport("zentable(units=1 color=16777215) header(height=20) detail(height=20)"
                      " table(column=(type=long name=a dbname='a')) data(1, 2, 3)"
                      " text(band=header name=a_t text='A' x='0' y='0' width='90' height='20')"
                      " column(band=detail id=1 x='0' y='0' width='90' height='20' tabsequence=10)")};
    std::vector<std::string> clicks;
    form.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs& event) {
        clicks.push_back(std::to_string(event.words[0]) + " " + std::to_string(event.words[1]) + " " +
                         std::to_string(event.words[2]));
        return 0;
    });
    Form::click(form, 50, 30);
    EXPECT_EQ(form.currentRow(), 1);
    Form::click(form, 50, 45);
    EXPECT_EQ(form.currentRow(), 2);
    Form::click(form, 50, 10);
    EXPECT_EQ(form.currentRow(), 2);
    EXPECT_THAT(clicks, testing::ElementsAre("50 30 1", "50 45 2", "50 10 0"));
}

// Keys in a drop-down list opened with F4, on row 2 of three, whose entry is "On hold" (H) of Open, On hold, Closed:
// where the list is then, the current cell, the editor's text, row 2's item and the item events.
TEST(Keyboard, TheKeysInAnOpenDropDownList) {
    constexpr int alt = 0x100;
    const struct {
        const char* allowEdit;
        std::vector<int> keys;
        const char* after;
    } cases[] = {
        {"no", {VK_DOWN}, "open 2/3 C C 1"},
        {"no", {VK_UP}, "open 2/3 O O 1"},
        {"no", {VK_DOWN, VK_RETURN}, "shut 3/3 C C 1"},
        {"no", {VK_DOWN, VK_ESCAPE}, "open 2/3 C C 1"},
        {"no", {VK_DOWN, VK_TAB}, "shut 2/4 N C 1"},
        {"no", {'C'}, "open 2/3 C C 1"},
        {"no", {'O'}, "open 2/3 O O 1"},
        {"no", {'O', 'O'}, "open 2/3 H H 2"},
        {"no", {'X'}, "open 2/3 H H 0"},
        {"no", {VK_HOME}, "open 2/3 H H 0"},
        {"no", {VK_END}, "open 2/3 H H 0"},
        {"no", {VK_F4}, "shut 2/3 H H 0"},
        {"no", {alt | VK_DOWN}, "shut 2/3 H H 0"},
        {"no", {alt | VK_UP}, "shut 2/3 H H 0"},
        {"no", {VK_NEXT}, "shut 3/3 C H 0"},
        {"yes", {VK_DOWN}, "open 2/3 C C 1"},
        {"yes", {VK_DOWN, VK_RETURN}, "shut 3/3 C C 1"},
        {"yes", {VK_DOWN, VK_ESCAPE}, "open 2/3 C C 1"},
        {"yes", {'C'}, "open 2/3 c H 0"},
        {"yes", {VK_F4}, "shut 2/3 H H 0"},
        {"yes", {alt | VK_DOWN}, "shut 2/3 H H 0"},
    };
    for (const auto& [allowEdit, keys, after] : cases) {
        std::vector<Field> fields = everyEditor;
        fields[2].object = std::string{"ddlb.allowedit="} + allowEdit;
        Form form{fields, threeRowsOfEach};
        ztSetCurrentRowCol(form, 2, 3);
        pumpMessages();
        Form::press(VK_F4);
        ASSERT_TRUE(IsWindowVisible(FindWindowA(ZT_LIST_CLASS, nullptr)));
        // The cell keeps the focus while its entries are open.
        char focus[64] = "";
        GetClassNameA(GetFocus(), focus, sizeof focus);
        EXPECT_STREQ(focus, std::string_view{allowEdit} == "no" ? ZT_STATIC_CLASS : "Edit");
        form.events.clear();
        std::string pressed = allowEdit;
        for (const int key : keys) {
            if (key & alt)
                Form::pressWithAlt(key & 0xFF);
            else
                Form::press(key);
            pressed += " " + std::to_string(key);
        }
        char current[32] = "";
        ztGetCurrentText(form, current, sizeof current);
        const bool open = IsWindowVisible(FindWindowA(ZT_LIST_CLASS, nullptr)) != FALSE;
        EXPECT_EQ(std::string{open ? "open " : "shut "} + cellOf(form) + " " + current + " " + form.text(2, "status") +
                      " " + std::to_string(form.raised(ZT_EVENT_ITEM_CHANGED)),
                  after)
            << pressed;
        if (open) Form::press(VK_F4);
    }
}

}  // namespace

namespace {

// The function keys are no editor's: each press raises ZT_EVENT_KEY once, with the editor focused or the report
// window (a check box, radio buttons), and a host's WM_KEYDOWN to GetFocus() is a press like the user's.
TEST(Keyboard, AFunctionKeyRaisesTheKeyEventOnceWhereverTheFocusIs) {
    Form form{everyEditor, threeRowsOfEach};
    std::vector<intptr_t> keys;
    form.on(ZT_EVENT_KEY, [&](const ZtNotifyArgs& event) {
        keys.push_back(event.words[0]);
        return 0;
    });
    for (const int column : {1, 2, 4, 5}) {
        SCOPED_TRACE(column);
        ztSetCurrentRowCol(form, 2, static_cast<int16_t>(column));
        pumpMessages();
        keys.clear();
        std::vector<intptr_t> pressed;
        for (int key = VK_F1; key <= VK_F12; ++key) {
            if (key == VK_F4) continue;  // a drop-down list's
            Form::press(key);
            pressed.push_back(key);
        }
        EXPECT_EQ(keys, pressed);
        EXPECT_EQ(cellOf(form), "2/" + std::to_string(column));
    }
}

// A host may run a modal window of its own, with its own message loop, inside the key event, and move the current
// cell from there; the report goes on taking keys afterwards.
TEST(Keyboard, AHostRunsAModalWindowInsideTheKeyEventAndMovesTheCell) {
    Form form = twelveRowForm();
    ztSetCurrentRowCol(form, 1, 1);
    pumpMessages();
    static bool closed;
    int boxes = 0;
    form.on(ZT_EVENT_KEY, [&](const ZtNotifyArgs& event) {
        if (event.words[0] != VK_F3) return 0;
        ++boxes;
        closed = false;
        const HWND box = CreateWindowExA(0, "STATIC", "Find next", WS_POPUP | WS_VISIBLE, 50, 50, 200, 80, form.frame(),
                                         nullptr, nullptr, nullptr);
        EnableWindow(form.frame(), FALSE);
        SetTimer(box, 1, 50, [](HWND, UINT, UINT_PTR, DWORD) { closed = true; });
        MSG message;
        while (!closed && GetMessageA(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        EnableWindow(form.frame(), TRUE);
        DestroyWindow(box);
        ztSetCurrentRowCol(form, 9, 3);
        form.send(ZTM_SCROLLTOROW, 0, 9);
        return 1;
    });
    Form::press(VK_F3);
    EXPECT_TRUE(closed);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(cellOf(form), "9/3");
    // The host's own window took the focus: the host gives it back to the editor, as after any modal window.
    EXPECT_NE(GetFocus(), reinterpret_cast<HWND>(form.send(ZTM_GETEDITCONTROL)));
    SetFocus(reinterpret_cast<HWND>(form.send(ZTM_GETEDITCONTROL)));
    pumpMessages();
    Form::press(VK_HOME);
    Form::type("5");
    EXPECT_EQ(Form::shown(), "593");
    pressWith(VK_TAB, shift);
    EXPECT_EQ(cellOf(form), "9/2");
    EXPECT_EQ(form.text(9, "c"), "593");
}

// Three columns whose objects stand in another order than the table's, and are tabbed in that order: c, a, b.
Form reorderedGrid() {
    const std::string data = twelveRows();
    return Form{compileReport("zentable(units=1 processing=1 color=16777215) detail(height=24)"
                              " table(column=(name=a dbname='a' update=yes type=long)"
                              " column=(name=b dbname='b' update=yes type=long)"
                              " column=(name=c dbname='c' update=yes type=long)) data(" +
                              data +
                              ") column(band=detail name=c id=3 tabsequence=10 x='4' y='2' width='90' height='20')"
                              " column(band=detail name=a id=1 tabsequence=20 x='104' y='2' width='90' height='20')"
                              " column(band=detail name=b id=2 tabsequence=30 x='204' y='2' width='90' height='20')"),
                {.height = 110}};
}

// Every call that takes or answers a column takes the table column's number, whatever the order of the objects.
TEST(GoingToACell, EveryCallTakesTheTableColumnsNumber) {
    Form form = reorderedGrid();
    // ztSetCurrentRowCol scrolls no row into view.
    EXPECT_EQ(ztSetCurrentRowCol(form, 11, 2), ZT_OK);
    pumpMessages();
    EXPECT_EQ(cellOf(form) + " " + form.describe("zentable.firstrowonpage"), "11/2 1");
    EXPECT_EQ(ztSetCurrentRowCol(form, 2, 1), ZT_OK);
    pumpMessages();
    EXPECT_EQ(cellOf(form), "2/1");
    uint32_t row = 0;
    uint16_t column = 0;
    ztGetCurrentRowCol(form, &row, &column);
    EXPECT_EQ(std::to_string(row) + "/" + std::to_string(column), "2/1");
    EXPECT_STREQ(reinterpret_cast<const char*>(form.send(ZTM_GETCOLUMN, 1)), "a");
    EXPECT_EQ(Form::shown(), "21");

    // Tab follows the objects: from a to b, from b to the next row's c.
    pressWith(VK_TAB, 0);
    EXPECT_EQ(cellOf(form), "2/2");
    pressWith(VK_TAB, 0);
    EXPECT_EQ(cellOf(form), "3/3");

    form.send(ZTM_SCROLLTOCOLUMN, 1);
    EXPECT_EQ(cellOf(form), "3/1");
    // ZTM_SCROLLTOROW keeps the column and brings the row into view.
    EXPECT_EQ(form.send(ZTM_SCROLLTOROW, 0, 11), 9);
    EXPECT_EQ(cellOf(form), "11/1");
    EXPECT_EQ(Form::shown(), "111");
}

}  // namespace

namespace {

// Presses keys as the user does, through the system's input queue, and waits until the report has raised so many key
// events.
void typeOnKeyboard(std::initializer_list<WORD> held, WORD key, const std::vector<std::string>& keys, size_t until) {
    documents_test::sendKeys({key}, held);
    documents_test::waitForInput(200, [&] { return keys.size() >= until; });
    pumpMessages();
}

// Word 1 of the key event is the keyboard's state as the report reads it when it takes the key (GetKeyState), not a
// flag of the message: a key pressed with Shift carries 1, Shift and Ctrl pressed alone raise the event too, and a
// key message that a host sends carries the state that the host has set with SetKeyboardState, or 0.
TEST(Keyboard, TheKeyEventsShiftAndCtrlAreTheKeyboardsStateAtTheKey) {
    Form form = twelveRowForm(true);
    ztSetCurrentRowCol(form, 2, 2);
    pumpMessages();
    std::vector<std::string> keys;
    form.on(ZT_EVENT_KEY, [&](const ZtNotifyArgs& event) {
        keys.push_back(std::to_string(event.words[0]) + " " + std::to_string(event.words[1]));
        return 1;  // the host takes the key, so the current cell stays
    });
    typeOnKeyboard({VK_SHIFT}, VK_NEXT, keys, 2);
    typeOnKeyboard({VK_CONTROL}, VK_NEXT, keys, 4);
    typeOnKeyboard({VK_SHIFT, VK_CONTROL}, VK_NEXT, keys, 7);
    typeOnKeyboard({}, VK_NEXT, keys, 8);
    EXPECT_EQ(keys, (std::vector<std::string>{"16 1", "34 1", "17 2", "34 2", "16 1", "17 3", "34 3", "34 0"}));

    keys.clear();
    SendMessageA(GetFocus(), WM_KEYDOWN, VK_NEXT, 0);
    pressWith(VK_NEXT, shift);
    EXPECT_EQ(keys, (std::vector<std::string>{"34 0", "34 1"}));
    EXPECT_EQ(cellOf(form), "2/2");
}

}  // namespace

// A form run by the keyboard: Alt and a column's accelerator letter, in either case, go to that column from inside
// another's editor, with the whole text selected; a host that replies 1 to ZT_EVENT_ENTER and moves the cell inside
// the event makes Enter go to the next field, after the typed text has been accepted.
TEST(Keyboard, AFormByKeyboardAltLettersAndEnterToTheNextField) {
    Form form{{{"name", "char(20)"}, {"item", "char(20)", "accelerator='I'"}, {"qty", "long"}}, "'Ann', 'pen', 1"};
    ztSetCurrentRowCol(form, 1, 1);
    pumpMessages();
    SendMessageA(GetFocus(), WM_SYSCHAR, 'i', 1 << 29);
    pumpMessages();
    EXPECT_EQ(cellOf(form), "1/2");
    DWORD start = 0, end = 0;
    SendMessageA(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(std::to_string(start) + "-" + std::to_string(end), "0-3");

    form.on(ZT_EVENT_ENTER, [&](const ZtNotifyArgs&) {
        const LRESULT column = form.currentColumn();
        if (column < 3) ztSetCurrentRowCol(form, form.currentRow(), static_cast<int16_t>(column + 1));
        return 1;
    });
    Form::type("ink");
    Form::press(VK_RETURN);
    EXPECT_EQ(cellOf(form), "1/3");
    EXPECT_EQ(form.text(1, "item"), "ink");
    // The field moved to inside the event has its whole text selected too. Enter in the last field, replied and not
    // moved, accepts nothing: Ctrl+S or the host's save accepts it first (ZTM_UPDATE with wParam 0).
    Form::type("5");
    EXPECT_EQ(Form::shown(), "5");
    Form::press(VK_RETURN);
    EXPECT_EQ(cellOf(form), "1/3");
    EXPECT_EQ(form.text(1, "qty"), "1");
    EXPECT_EQ(form.accept(), 1);
    EXPECT_EQ(form.text(1, "qty"), "5");
    EXPECT_EQ(form.raised(ZT_EVENT_ITEM_ERROR), 0);
}

namespace {

void putOnClipboard(HWND owner, const std::string& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

std::string clipboardText() {
    if (!OpenClipboard(nullptr)) return "<not open>";
    const HANDLE block = GetClipboardData(CF_TEXT);
    std::string text = block ? static_cast<const char*>(GlobalLock(block)) : "<none>";
    if (block) GlobalUnlock(block);
    CloseClipboard();
    return text;
}

}  // namespace

// Ctrl+C raises ZT_EVENT_KEY with 'C' and 2 (Ctrl) before the editor has the key: what the host puts on the
// clipboard there stays, when the editor has no text selected, and is replaced by the editor's selection when it has.
TEST(Keyboard, CtrlCIsTheHostsInTheKeyEventAndThenTheEditorsCopy) {
    Form form{{{"name", "char(20)"}}, "'Ann'"};
    ztSetCurrentRowCol(form, 1, 1);
    pumpMessages();
    form.on(ZT_EVENT_KEY, [&](const ZtNotifyArgs& event) {
        if (event.words[0] == 'C' && event.words[1] == control) putOnClipboard(form, "block");
        return 0;
    });
    SendMessageA(GetFocus(), EM_SETSEL, 3, 3);
    pressWith('C', control);
    EXPECT_EQ(clipboardText(), "block");
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    pressWith('C', control);
    EXPECT_EQ(clipboardText(), "Ann");
    EXPECT_EQ(Form::shown(), "Ann");

    // A host that empties the editor's selection in the event keeps its own copy.
    form.on(ZT_EVENT_KEY, [&](const ZtNotifyArgs& event) {
        if (event.words[0] != 'C' || event.words[1] != control) return 0;
        const auto editor = reinterpret_cast<HWND>(form.send(ZTM_GETEDITCONTROL));
        if (editor) SendMessageA(editor, EM_SETSEL, static_cast<WPARAM>(-1), 0);
        putOnClipboard(form, "block");
        return 0;
    });
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    pressWith('C', control);
    EXPECT_EQ(clipboardText(), "block");
}

// The Ctrl key itself raises ZT_EVENT_KEY (VK_CONTROL, 2) before the C that it is held for: a host that copies on
// Ctrl+C looks for 'C' with 2 and lets the Ctrl alone pass.
TEST(Keyboard, CtrlItselfRaisesAKeyEventBeforeC) {
    Form form{{{"name", "char(20)"}}, "'Ann'"};
    ztSetCurrentRowCol(form, 1, 1);
    pumpMessages();
    std::vector<std::pair<intptr_t, intptr_t>> keys;
    form.on(ZT_EVENT_KEY, [&](const ZtNotifyArgs& event) {
        keys.emplace_back(event.words[0], event.words[1]);
        return 0;
    });
    pressWith(VK_CONTROL, control);
    pressWith('C', control);
    EXPECT_EQ(keys, (std::vector<std::pair<intptr_t, intptr_t>>{{VK_CONTROL, control}, {'C', control}}));
}

namespace {

// A key pressed with Alt comes as WM_SYSKEYDOWN, as Windows sends it: Alt held, bit 29 of lParam set, and translated
// as a host's message loop does it, so that a letter brings its WM_SYSCHAR.
void pressAsSystemKey(int key) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_MENU] = 0x80;
    SetKeyboardState(keys);
    for (const UINT message : {WM_SYSKEYDOWN, WM_SYSKEYUP}) {
        const MSG event{GetFocus(), message, static_cast<WPARAM>(key), 1 | (1 << 29), 0, {}};
        TranslateMessage(&event);
        DispatchMessageA(&event);
        pumpMessages();
    }
    keys[VK_MENU] = 0;
    SetKeyboardState(keys);
}

// Alt and an arrow raise no ZT_EVENT_KEY, in an edit box, an edit mask or the report window (a check box), and the
// report does nothing with them: the cell and its text stay. An Alt letter that no column takes raises
// ZT_EVENT_SYS_CHAR. A host that wants Alt+Up and Alt+Down looks for WM_SYSKEYDOWN in its message loop.
TEST(Keyboard, AltAndAnArrowAreNoReportKeyAndRaiseNoKeyEvent) {
    for (const int column : {1, 2, 4}) {
        SCOPED_TRACE(column);
        Form form{everyEditor, threeRowsOfEach};
        ztSetCurrentRowCol(form, 2, static_cast<int16_t>(column));
        pumpMessages();
        char before[16] = "";
        ztGetCurrentText(form, before, sizeof before);
        form.events.clear();
        for (const int key : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT}) pressAsSystemKey(key);
        EXPECT_EQ(form.raised(ZT_EVENT_KEY), 0);
        EXPECT_EQ(cellOf(form), "2/" + std::to_string(column));
        char after[16] = "";
        ztGetCurrentText(form, after, sizeof after);
        EXPECT_STREQ(after, before);

        LRESULT letter = 0;
        form.on(ZT_EVENT_SYS_CHAR, [&](const ZtNotifyArgs&) {
            letter = form.send(ZTM_GETSYSCHAR);
            return 1;
        });
        pressAsSystemKey('Z');
        EXPECT_EQ(form.raised(ZT_EVENT_KEY), 0);
        EXPECT_EQ(form.raised(ZT_EVENT_SYS_CHAR), 1);
        EXPECT_EQ(letter, 'z');
        EXPECT_EQ(cellOf(form), "2/" + std::to_string(column));
    }
}

}  // namespace

namespace {

// The host's own ztSetCurrentRowCol raises the focus events as the user's moves do, and inside each of them
// ztGetCurrentText holds the new cell's text, so a host's "formula bar" fills itself in ZT_EVENT_ITEM_FOCUS_CHANGED.
TEST(GoingToACell, TheHostsOwnMoveRaisesTheFocusEventsWithTheNewCellsText) {
    Form form{{{"a", "long"}, {"b", "char(10)"}}, "1, 'one', 2, 'two', 3, 'three'"};
    ztSetCurrentRowCol(form, 1, 1);
    pumpMessages();
    std::vector<std::string> seen;
    const auto textIn = [&](const char* event) {
        return [&, event](const ZtNotifyArgs& arguments) {
            char text[32] = "";
            ztGetCurrentText(form, text, sizeof text);
            seen.push_back(std::string{event} + " " + std::to_string(arguments.words[0]) + " " + text);
            return 0;
        };
    };
    form.on(ZT_EVENT_ROW_FOCUS_CHANGED, textIn("row"));
    form.on(ZT_EVENT_ITEM_FOCUS_CHANGED, textIn("item"));
    ztSetCurrentRowCol(form, 3, 2);
    ztSetCurrentRowCol(form, 3, 1);
    EXPECT_THAT(seen, testing::ElementsAre("row 3 three", "item 3 three", "item 3 3"));
}

}  // namespace

namespace {

// A full mask with autoskip moves on as Tab does: to the next cell in the tab order, and from the last row's last cell
// nowhere, with the Tab-out event.
TEST(Keyboard, AFullAutoskipMaskMovesOnAsTabDoes) {
    const std::vector<Field> zips = {{"id", "long"}, {"zip", "char(5)", "editmask.mask='#####' editmask.autoskip=yes"}};
    const struct {
        int row;
        const char* cell;
        int tabOut;
    } cases[] = {{1, "2/1", 0}, {2, "2/2", 1}};
    for (const auto& [row, cell, tabOut] : cases) {
        SCOPED_TRACE(row);
        Form form{zips, "1, '', 2, ''"};
        ztSetCurrentRowCol(form, row, 2);
        SetFocus(form);
        pumpMessages();
        Form::type("12345");
        pumpMessages();
        EXPECT_EQ(cellOf(form), cell);
        EXPECT_EQ(form.text(row, "zip"), "12345");
        EXPECT_EQ(form.raised(ZT_EVENT_TAB_OUT), tabOut);
    }
}

}  // namespace

// keyboard.md's key that acts in place of typing: the host's message loop takes '+' and '-' for the editor's window
// before they are dispatched, and puts the new quantity in as a typed text. The keyboard's '+' and '-' and the
// keypad's give the same characters.
TEST(Keyboard, AKeyThatActsInPlaceOfTypingIsTakenInTheHostsLoop) {
    Form form{{{"item", "char(10)"}, {"quantity", "long"}}, "'Pen', 9, 'Ink', 5"};
    std::vector<std::string> changed;
    form.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs& event) {
        changed.push_back(textArgument(event, 2));
        return 0;
    });
    ASSERT_EQ(ztSetCurrentRowCol(form, 1, 2), ZT_OK);
    pumpMessages();
    const auto editor = reinterpret_cast<HWND>(form.send(ZTM_GETEDITCONTROL));
    ASSERT_EQ(GetFocus(), editor);

    const auto step = [&](int by) {
        char text[32] = "";
        ztGetCurrentText(form, text, sizeof text);
        const std::string stepped = std::to_string(atoi(text) + by);
        ztSetCurrentText(form, stepped.c_str());
        const LRESULT accepted = form.send(ZTM_ACCEPTTEXT);
        SendMessageA(editor, EM_SETSEL, stepped.size(), stepped.size());
        return accepted;
    };
    const auto hostLoop = [&] {
        for (MSG msg; PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);) {
            const auto editorNow = reinterpret_cast<HWND>(SendMessageA(form, ZTM_GETEDITCONTROL, 0, 0));
            if (msg.message == WM_CHAR && msg.hwnd == editorNow && (msg.wParam == '+' || msg.wParam == '-')) {
                EXPECT_EQ(step(msg.wParam == '+' ? 1 : -1), 1);
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    };
    const auto pressInLoop = [&](int key, bool withShift) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = withShift ? 0x80 : 0;
        SetKeyboardState(keys);
        PostMessageA(GetFocus(), WM_KEYDOWN, key, 1);
        PostMessageA(GetFocus(), WM_KEYUP, key, 1);
        hostLoop();
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
    };

    pressInLoop(VK_ADD, false);
    EXPECT_EQ(form.text(1, "quantity"), "10");
    pressInLoop(VK_OEM_PLUS, true);
    EXPECT_EQ(form.text(1, "quantity"), "11");
    pressInLoop(VK_SUBTRACT, false);
    pressInLoop(VK_OEM_MINUS, false);
    EXPECT_EQ(form.text(1, "quantity"), "9");
    EXPECT_EQ(Form::shown(), "9");
    EXPECT_THAT(changed, testing::ElementsAre("10", "11", "10", "9"));
    EXPECT_EQ(form.raised(ZT_EVENT_KEY), 4);
    EXPECT_EQ(cellOf(form), "1/2");
    // The caret that the host put at the end: the next key the user types goes after the number.
    Form::type("0");
    EXPECT_EQ(Form::shown(), "90");

    // The editor is the same window throughout, and ztSetCurrentText puts its caret before the first character,
    // with nothing selected, wherever it stood and whatever was selected; accepting leaves it there.
    EXPECT_EQ(reinterpret_cast<HWND>(form.send(ZTM_GETEDITCONTROL)), editor);
    const auto selection = [&] {
        DWORD start = 0, end = 0;
        SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return std::to_string(start) + ".." + std::to_string(end);
    };
    for (const auto& [from, to, text] : {std::tuple{1, 1, "345"}, std::tuple{1, 1, "98"}, std::tuple{0, -1, "120"}}) {
        SendMessageA(editor, EM_SETSEL, from, to);
        ztSetCurrentText(form, text);
        EXPECT_EQ(selection(), "0..0") << text;
    }
    EXPECT_EQ(form.accept(), 1);
    EXPECT_EQ(selection(), "0..0");
    EXPECT_EQ(form.text(1, "quantity"), "120");
}

// keyboard.md's F2 recipe: in the key event the host gives the editor the focus and puts the caret after the text,
// and that lasts: the next letter is typed at the end. Escape puts the item's text back with the caret at 0 and
// nothing selected, so the next letter goes before it; the row is not marked modified.
TEST(Keyboard, F2PutsTheCaretAtTheEndAndEscapeAtTheStart) {
    Form form{{{"id", "long"}, {"name", "char(20)"}}, "7, 'Chair'"};
    form.on(ZT_EVENT_KEY, [&](const ZtNotifyArgs& event) {
        if (event.words[0] != VK_F2) return 0;
        const HWND editor = reinterpret_cast<HWND>(form.send(ZTM_GETEDITCONTROL));
        const int length = GetWindowTextLengthA(editor);
        SetFocus(editor);
        SendMessageA(editor, EM_SETSEL, length, length);
        return 0;
    });
    ztSetCurrentRowCol(form, 1, 1);
    pumpMessages();
    Form::press(VK_TAB);
    const auto selection = [] {
        DWORD start = 0, end = 0;
        SendMessageA(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return std::to_string(start) + "-" + std::to_string(end);
    };
    EXPECT_EQ(selection(), "0-5");  // the whole text, as Tab made the cell current
    Form::press(VK_F2);
    EXPECT_EQ(selection(), "5-5");
    Form::type("s");
    EXPECT_EQ(Form::shown(), "Chairs");

    Form::press(VK_ESCAPE);
    EXPECT_EQ(Form::shown(), "Chair");
    EXPECT_EQ(selection(), "0-0");
    Form::type("z");
    EXPECT_EQ(Form::shown(), "zChair");
    Form::press(VK_ESCAPE);
    EXPECT_EQ(form.status(1), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(form.text(1, "name"), "Chair");
}
