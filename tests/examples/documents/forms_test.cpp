// What the pages say of a form that shows one record at a time, and of its drop-down list of a code table.
#include <zentable/definition.h>
#include <zentable/edit_mask.h>
#include <zentable/persistence.h>
#include <zentable/window.h>

#include "../../zentable/editing/form.h"
#include "fixtures/canvas.h"
#include "fixtures/files.h"
#include "fixtures/library.h"

using namespace fixtures;
using editing_test::Form;
using testing::ElementsAre;

namespace {

// Three orders in a form of the given bands; the status is a drop-down list of its codes.
std::string ordersForm(const std::string& bands, const std::string& statusType = "char(1)") {
    return "zentable(units=1 color=16777215) " + bands +
           " table(column=(type=long name=id dbname='id')"
           " column=(type=char(20) name=customer dbname='customer')"
           " column=(type=" +
           statusType +
           " name=status dbname='status' values='Open~tO/On hold~tH/Closed~tC/'))"
           " data(201, 'Ann', 'O', 202, 'Bob', 'H', 203, 'Cy', 'C')"
           " text(band=detail text='Order' x='10' y='10' width='80' height='20')"
           " column(band=detail id=1 x='100' y='10' width='80' height='20' tabsequence=10)"
           " text(band=detail text='Customer' x='10' y='40' width='80' height='20')"
           " column(band=detail id=2 x='100' y='40' width='160' height='20' tabsequence=20)"
           " text(band=detail text='Status' x='10' y='70' width='80' height='20')"
           " column(band=detail id=3 x='100' y='70' width='120' height='20' tabsequence=30 ddlb.allowedit=yes)";
}

// A form that has the focus, in a window 240 pixels high.
Form ordersIn240(const std::string& bands, const std::string& statusType = "char(1)",
                 DWORD style = WS_VISIBLE | ZT_STYLE_QUIET) {
    return Form{compileReport(ordersForm(bands, statusType)), {.width = 400, .height = 240, .style = style}};
}

const std::string oneRecordBand = "detail(height=239)";

// The report window has no border, and the header band that every report has, though it has no height here, takes a
// pixel: the detail area is 239 pixels.
TEST(Forms, OneRecordAPageIsADetailBandAsTallAsTheDetailArea) {
    const Form form = ordersIn240(oneRecordBand);
    UpdateWindow(form);
    Canvas{form}.save("form_one_record");
    EXPECT_EQ(form.describe("zentable.firstrowonpage"), "1");
    EXPECT_EQ(form.describe("zentable.lastrowonpage"), "1");
    for (const LRESULT first : {2, 3, 3}) {
        EXPECT_EQ(form.send(ZTM_SCROLLNEXTPAGE), first);
        EXPECT_EQ(form.describe("zentable.firstrowonpage"), std::to_string(first));
        EXPECT_EQ(form.currentRow(), first);
    }
    EXPECT_EQ(form.send(ZTM_SCROLLPRIORPAGE), 2);
    EXPECT_EQ(form.currentRow(), 2);
    // The user's Page Up and Page Down reach the report through the cell's editor.
    for (const auto& [key, row] : {std::pair{VK_PRIOR, 1}, {VK_NEXT, 2}}) {
        Form::press(key);
        EXPECT_EQ(form.currentRow(), row) << key;
        EXPECT_EQ(form.describe("zentable.firstrowonpage"), std::to_string(row)) << key;
    }

    const Form list = ordersIn240("detail(height=100)");
    UpdateWindow(list);
    EXPECT_EQ(list.describe("zentable.lastrowonpage"), "2");
}

// Tab and Shift+Tab go from field to field of a record. A band that fits the detail area moves on to the next record
// from the last field; a band taller than the area (a tall row) keeps the cell and raises the Tab-out event, and the
// host moves on itself.
TEST(Forms, TabFromTheLastFieldStaysInATallRecord) {
    const struct {
        const char* bands;
        const char* afterLast;   // the cell after Tab twice on record 1's last field
        const char* afterFirst;  // the cell after Shift+Tab on record 2's first field
        int outs;                // Tab-out and Back-Tab-out events, each
    } cases[] = {
        {"detail(height=100)", "2/2", "1/3", 0},
        {"detail(height=239)", "2/2", "1/3", 0},
        {"detail(height=240)", "1/3", "2/1", 1},
        {"detail(height=300)", "1/3", "2/1", 1},
    };
    const auto cellOf = [](const Form& form) {
        return std::to_string(form.currentRow()) + "/" + std::to_string(form.currentColumn());
    };
    for (const auto& [bands, afterLast, afterFirst, outs] : cases) {
        SCOPED_TRACE(bands);
        Form form = ordersIn240(bands);
        ztSetCurrentRowCol(form, 1, 3);
        pumpMessages();
        form.events.clear();
        for (int press = 0; press < 2; ++press) Form::press(VK_TAB);
        // Two presses: the second goes on to the next field, or stays too.
        EXPECT_EQ(cellOf(form), afterLast);
        EXPECT_EQ(form.raised(ZT_EVENT_TAB_OUT), 2 * outs);

        ztSetCurrentRowCol(form, 2, 1);
        pumpMessages();
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
        Form::press(VK_TAB);
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        EXPECT_EQ(cellOf(form), afterFirst);
        EXPECT_EQ(form.raised(ZT_EVENT_BACKTAB_OUT), outs);
    }
}

// A form of two columns of fields: the left column's tabsequence 10 to 30, the right's 40 to 60. Tab goes down the
// left, then down the right, whatever the fields' places in the table, and from the last field to the next record's
// first field when the band fits the detail area.
TEST(Forms, TwoColumnsOfFieldsTabDownTheLeftThenTheRight) {
    std::string definition = "zentable(units=1 color=16777215) header(height=0) detail(height=239) table(";
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        definition += "column=(type=char(10) name=" + std::string{name} + " dbname='" + name + "') ";
    definition += ") data('a1','b1','c1','d1','e1','f1', 'a2','b2','c2','d2','e2','f2')";
    // Table columns 1, 3 and 5 on the left, 2, 4 and 6 on the right, each with its label.
    for (int column = 1; column <= 6; ++column) {
        const bool left = column % 2 == 1;
        const int place = (column - 1) / 2;
        const int x = left ? 10 : 200;
        const int y = 10 + 30 * place;
        const int sequence = (left ? 10 : 40) + 10 * place;
        definition += " text(band=detail text='Field " + std::to_string(column) + "' x='" + std::to_string(x) +
                      "' y='" + std::to_string(y) + "' width='60' height='20')";
        definition += " column(band=detail id=" + std::to_string(column) + " x='" + std::to_string(x + 70) + "' y='" +
                      std::to_string(y) + "' width='100' height='20' tabsequence=" + std::to_string(sequence) + ")";
    }
    Form form{compileReport(definition), {.width = 400, .height = 240}};
    ztSetCurrentRowCol(form, 1, 1);
    pumpMessages();
    std::vector<std::string> cells;
    for (int press = 0; press < 7; ++press) {
        Form::press(VK_TAB);
        cells.push_back(std::to_string(form.currentRow()) + "/" + std::to_string(form.currentColumn()));
    }
    EXPECT_THAT(cells, ElementsAre("1/3", "1/5", "1/2", "1/4", "1/6", "2/1", "2/3"));
    EXPECT_EQ(form.describe("zentable.firstrowonpage"), "2");
}

// A border takes a pixel on each side from the client area: in a window 240 pixels high with WS_BORDER, the client
// area is 238 pixels, the detail area 237, and a band of 237 is one record.
TEST(Forms, ABorderTakesAPixelOnEachSide) {
    const struct {
        const char* bands;
        const char* position;
        const char* first;
    } cases[] = {
        {"detail(height=237)", "237", "2"},
        {"detail(height=238)", "1", "1"},
    };
    for (const auto& [bands, position, first] : cases) {
        SCOPED_TRACE(bands);
        const Form form = ordersIn240(bands, "char(1)", WS_VISIBLE | WS_BORDER | WS_VSCROLL | ZT_STYLE_QUIET);
        RECT client{};
        GetClientRect(form, &client);
        EXPECT_EQ(client.bottom, 238);
        form.send(WM_VSCROLL, SB_LINEDOWN);
        EXPECT_EQ(form.describe("zentable.verticalscrollposition"), position);
        EXPECT_EQ(form.describe("zentable.firstrowonpage"), first);
    }
}

// Each band above the detail area takes a pixel more than its height. A band one pixel taller than the area is a tall
// row, which the scroll bar moves within by that pixel; a band of the area's height moves on to the next record.
TEST(Forms, EachHeaderBandTakesAPixelMoreThanItsHeight) {
    // Where the view stands after a line down, and the first record shown then.
    const struct {
        const char* bands;
        const char* position;
        const char* first;
    } cases[] = {
        {"detail(height=240)", "1", "1"},
        {"detail(height=239)", "239", "2"},
        {"header(height=0) detail(height=240) footer(height=0)", "1", "1"},
        {"header(height=30) detail(height=210)", "1", "1"},
        {"header(height=30) detail(height=209)", "209", "2"},
    };
    for (const auto& [bands, position, first] : cases) {
        SCOPED_TRACE(bands);
        const Form form = ordersIn240(bands, "char(1)", WS_VISIBLE | WS_VSCROLL | ZT_STYLE_QUIET);
        form.send(WM_VSCROLL, SB_LINEDOWN);
        EXPECT_EQ(form.describe("zentable.verticalscrollposition"), position);
        EXPECT_EQ(form.describe("zentable.firstrowonpage"), first);
    }
}

// Without groups the detail area holds a whole number of bands that do not grow: a shorter band leaves the space
// below its record empty. A taller one is scrolled within by the scroll bar, while Page Down moves a record on.
TEST(Forms, AShorterBandLeavesTheRestEmptyAndATallerOneScrollsWithin) {
    const Form shorter = ordersIn240("detail(height=200)");
    UpdateWindow(shorter);
    // The next record's label "Order" would lie at y 210 to 230.
    EXPECT_EQ(Canvas{shorter}.count(RGB(0, 0, 0), {10, 205, 90, 235}), 0);
    EXPECT_EQ(shorter.send(ZTM_SCROLLNEXTPAGE), 2);

    const Form taller = ordersIn240("detail(height=300)", "char(1)", WS_VISIBLE | WS_VSCROLL | ZT_STYLE_QUIET);
    taller.send(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(taller.describe("zentable.firstrowonpage"), "1");
    EXPECT_EQ(taller.currentRow(), 1);
    EXPECT_EQ(taller.send(ZTM_SCROLLNEXTPAGE), 2);
    EXPECT_EQ(taller.currentRow(), 2);
}

TEST(Forms, ADropDownListTakesTheDisplayTextAndStoresTheCode) {
    const Form form = ordersIn240(oneRecordBand);
    ztSetCurrentRowCol(form, 1, 3);
    pumpMessages();
    // The editor shows the display text; the report reads its code.
    const auto editor = reinterpret_cast<HWND>(form.send(ZTM_GETEDITCONTROL));
    char current[32] = "";
    ztGetCurrentText(form, current, sizeof current);
    EXPECT_EQ(windowText(editor), "Open");
    EXPECT_STREQ(current, "O");
    Form::type("On hold");
    ztGetCurrentText(form, current, sizeof current);
    EXPECT_STREQ(current, "H");
    EXPECT_EQ(form.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(form.text(1, "status"), "H");
    EXPECT_EQ(windowText(editor), "On hold");

    // A host's text is taken the same way, and a code stands for itself.
    for (const auto& [text, stored] : {std::pair{"Closed", "C"}, {"O", "O"}}) {
        ztSetCurrentText(form, text);
        EXPECT_EQ(form.send(ZTM_ACCEPTTEXT), 1) << text;
        EXPECT_EQ(form.text(1, "status"), stored) << text;
    }
}

// A drop-down list that takes typing keeps a text that is no entry of its list as it stands: only the column's length
// or a rule refuses it.
TEST(Forms, ADropDownListStoresAnyTextThatItsColumnTakes) {
    const std::string inList = " validation=\"gettext() in ('O', 'H', 'C')\"";
    const struct {
        std::string type;
        const char* text;
        LRESULT answer;
        const char* stored;
    } cases[] = {
        {"char(1)", "Bogus", -1, "O"},
        {"char(1)", "X", 1, "X"},
        {"char(10)", "Bogus", 1, "Bogus"},
        {"char(10)" + inList, "Bogus", -1, "O"},
        {"char(10)" + inList, "On hold", 1, "H"},
    };
    for (const auto& [type, text, answer, stored] : cases) {
        SCOPED_TRACE(type + " " + text);
        const Form form = ordersIn240(oneRecordBand, type);
        ztSetCurrentRowCol(form, 1, 3);
        ztSetCurrentText(form, text);
        EXPECT_EQ(form.send(ZTM_ACCEPTTEXT), answer);
        EXPECT_EQ(form.text(1, "status"), stored);
        EXPECT_EQ(form.raised(ZT_EVENT_ITEM_ERROR), answer == -1 ? 1 : 0);
    }
}

// A drop-down list without ddlb.allowedit shows its choice in a static window, which takes no typing: a key picks the
// first entry that begins with it, and a key that begins none changes nothing. The report has no editor to answer,
// and a host's text is stored as it stands.
TEST(Forms, ADropDownListThatRefusesTypingPicksAnEntryByItsFirstLetter) {
    std::string definition = ordersForm(oneRecordBand, "char(10)");
    definition.replace(definition.find("ddlb.allowedit=yes"), 18, "ddlb.allowedit=no");
    const struct {
        const char* typed;
        const char* shown;
        const char* stored;
    } cases[] = {{"X", "Open", "O"}, {"C", "Closed", "C"}, {"Closed", "Open", "O"}};
    for (const auto& [typed, shown, stored] : cases) {
        SCOPED_TRACE(typed);
        const Form form{compileReport(definition), {.width = 400, .height = 240}};
        ztSetCurrentRowCol(form, 1, 3);
        pumpMessages();
        EXPECT_EQ(className(GetFocus()), ZT_STATIC_CLASS);
        EXPECT_EQ(GetParent(GetFocus()), form);
        EXPECT_EQ(form.send(ZTM_GETEDITCONTROL), 0);
        Form::type(typed);
        EXPECT_EQ(Form::shown(), shown);
        EXPECT_EQ(form.send(ZTM_ACCEPTTEXT), 1);
        EXPECT_EQ(form.text(1, "status"), stored);
        // A host's text is taken as where typing is allowed.
        ztSetCurrentText(form, "X");
        EXPECT_EQ(form.send(ZTM_ACCEPTTEXT), 1);
        EXPECT_EQ(form.text(1, "status"), "X");
    }
}

// The editor goes with the cell at once: a host that asks straight after the move gets the new cell's editor. Cells
// of one edit style share their editor window.
TEST(Forms, TheEditorMovesWithTheCellAtOnce) {
    const Form form{{{"id", "long"}, {"customer", "char(20)"}, {"phone", "char(10)", "editmask.mask='###-####'"}},
                    "201, 'Ann', '5551234'"};
    ASSERT_EQ(ztSetCurrentRowCol(form, 1, 1), 0);
    const auto first = reinterpret_cast<HWND>(form.send(ZTM_GETEDITCONTROL));
    ASSERT_EQ(ztSetCurrentRowCol(form, 1, 3), 0);
    const auto masked = reinterpret_cast<HWND>(form.send(ZTM_GETEDITCONTROL));
    EXPECT_EQ(className(masked), EM_CLASS_NAME);
    ASSERT_EQ(ztSetCurrentRowCol(form, 1, 2), 0);
    EXPECT_EQ(reinterpret_cast<HWND>(form.send(ZTM_GETEDITCONTROL)), first);
    pumpMessages();
    EXPECT_EQ(GetFocus(), first);
}

// The box of a refused text names neither the column nor the list. A host that replies 1 to the item error shows
// its own, and the cell keeps its value and stays current either way.
TEST(Forms, AHostWordsTheRefusalOfADropDownTextItself) {
    MessageBoxes boxes;
    Form form = ordersIn240(oneRecordBand, "char(1)", WS_VISIBLE);
    ztSetCurrentRowCol(form, 1, 3);
    ztSetCurrentText(form, "Bogus");
    EXPECT_EQ(form.send(ZTM_ACCEPTTEXT), -1);

    form.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs& arguments) {
        const std::string said = "Row " + std::to_string(arguments.words[0]) + ", " + textArgument(arguments, 1) +
                                 ": '" + textArgument(arguments, 2) + "' is not in the list.";
        MessageBoxA(form, said.c_str(), "Orders", MB_OK);
        return 1;
    });
    ztSetCurrentText(form, "Bogus");
    EXPECT_EQ(form.send(ZTM_ACCEPTTEXT), -1);
    EXPECT_THAT(boxes.texts, ElementsAre("Item 'Bogus' does not pass validation test.",
                                         "Row 1, status: 'Bogus' is not in the list."));
    EXPECT_EQ(form.text(1, "status"), "O");
    EXPECT_EQ(form.currentRow(), 1);
    EXPECT_EQ(form.send(ZTM_GETCOLUMN), 3);
}

// Making a cell current moves the focus only within a report that has it: the host gives a report that has not had it
// the focus itself, which passes it on to the cell's editor.
TEST(Forms, MakingACellCurrentLeavesTheFocusWhereItIs) {
    Report report{compileReport(ordersForm(oneRecordBand)), {.width = 400, .height = 240}};
    SetForegroundWindow(report.frame());
    SetFocus(report.frame());
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 3), 0);
    pumpMessages();
    EXPECT_EQ(GetFocus(), report.frame());

    SetFocus(report);
    pumpMessages();
    const auto editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(GetFocus(), editor);

    // Once the report has the focus, the editor of each cell made current takes it, and keys reach it.
    for (const int16_t column : {2, 3}) {
        ASSERT_EQ(ztSetCurrentRowCol(report, 1, column), 0);
        pumpMessages();
        EXPECT_EQ(GetFocus(), reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL))) << column;
    }
    Form::press(VK_F4);
    EXPECT_TRUE(IsWindowVisible(FindWindowA(ZT_LIST_CLASS, nullptr)));
}

// In a form of one record at a time, making a cell of another record current does not show that record: its editor
// stays hidden and the report keeps the focus. ZTM_SCROLLTOROW shows it; so does the first key that reaches the
// report, which the editor then takes with the focus.
TEST(Forms, ACellOfARecordOutOfViewShowsWhenTheHostScrollsOrTheUserTypes) {
    for (const bool scrolled : {true, false}) {
        SCOPED_TRACE(scrolled);
        Form form = ordersIn240(oneRecordBand);
        ASSERT_EQ(ztSetCurrentRowCol(form, 2, 2), 0);
        pumpMessages();
        EXPECT_EQ(form.currentRow(), 2);
        EXPECT_EQ(form.describe("zentable.firstrowonpage"), "1");
        const auto editor = reinterpret_cast<HWND>(form.send(ZTM_GETEDITCONTROL));
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(IsWindowVisible(editor));
        EXPECT_NE(GetFocus(), editor);

        if (scrolled) {
            EXPECT_EQ(form.send(ZTM_SCROLLTOROW, 0, 2), 2);
            pumpMessages();
            EXPECT_TRUE(IsWindowVisible(editor));
            SetFocus(editor);
            SendMessageA(editor, EM_SETSEL, 0, -1);
        }
        for (const char* key : {"Z", "e", "d"}) Form::type(key);
        EXPECT_EQ(form.describe("zentable.firstrowonpage"), "2");
        EXPECT_TRUE(IsWindowVisible(editor));
        EXPECT_EQ(GetFocus(), editor);
        EXPECT_EQ(form.accept(), 1);
        EXPECT_EQ(form.text(2, "customer"), "Zed");
    }
}

// A masked cell takes the characters that its mask's places stand for: its literal characters are the mask's own,
// shown but neither typed nor stored.
TEST(Forms, AMaskedCellTakesTheDigitsAndShowsTheMasksOwnCharacters) {
    const editing_test::Field phone{"phone", "char(10)", "editmask.mask='###-####'"};
    Form typed{{phone}, "'5551234'"};
    EXPECT_EQ(Form::shown(), "555-1234");
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    Form::type("5559876");
    EXPECT_EQ(Form::shown(), "555-9876");
    EXPECT_EQ(typed.accept(), 1);
    EXPECT_EQ(typed.text(1, "phone"), "5559876");

    // A host gives the stored text, which fills the places in order: a "-" in it takes a place of its own.
    const struct {
        const char* text;
        const char* stored;
        const char* shown;
    } cases[] = {{"5559876", "5559876", "555-9876"}, {"555-9876", "555-987", "555--987"}};
    for (const auto& [text, stored, shown] : cases) {
        Form host{{phone}, "'5551234'"};
        EXPECT_EQ(host.enter(text), 1) << text;
        EXPECT_EQ(host.text(1, "phone"), stored) << text;
        EXPECT_EQ(Form::shown(), shown) << text;
    }
}

// A host's own frame, shown at a place on the screen, with a form of one record in a 240-pixel child window whose
// status drops down a list of the given column keywords.
class HostForm {
public:
    static constexpr const char* frameClass = "RAZAZUDERARORO050";  // the tests' plain window class

    HostForm(const std::string& status, int top, const char* library = nullptr) {
        frame = CreateWindowA(frameClass, "Orders", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, top, 420, 280, nullptr,
                              nullptr, nullptr, nullptr);
        ZtInstance* instance = compileReport(
            "zentable(units=1 color=16777215) detail(height=239)"
            " table(column=(type=long name=id dbname='id') column=(type=char(1) name=status dbname='status'" +
            std::string{library ? "" : " values='Open~tO/On hold~tH/Closed~tC/'"} +
            ")) data(201, 'H')"
            " column(band=detail id=1 x='100' y='10' width='80' height='20' tabsequence=10)"
            " column(band=detail id=2 x='100' y='200' width='120' height='20' tabsequence=20 " +
            status + ")");
        if (library) ztSetLibrary(instance, &library, 1);
        report = ztCreateWindow(nullptr, "", WS_CHILD | WS_VISIBLE | ZT_STYLE_QUIET, 0, 0, 400, 240, frame, 1, nullptr,
                                instance);
        SetForegroundWindow(frame);
        pumpMessages();
    }
    ~HostForm() { DestroyWindow(frame); }

    // As the pages say: the focus to the report, the cell made current, then F4 to the window that has the focus.
    HWND openStatusList() const {
        SetFocus(report);
        ztSetCurrentRowCol(report, 1, 2);
        SendMessageA(GetFocus(), WM_KEYDOWN, VK_F4, 1);
        pumpMessages();
        HWND shown = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM found) {
                if (!IsWindowVisible(window) || className(window) == frameClass) return TRUE;
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&shown));
        return shown;
    }

    RECT cell() const {
        RECT box{100, 200, 220, 220};
        MapWindowPoints(report, nullptr, reinterpret_cast<POINT*>(&box), 2);
        return box;
    }

    HWND frame;
    HWND report;
};

RECT screenRect(HWND window) {
    RECT box{};
    GetWindowRect(window, &box);
    return box;
}

// The list opens at the status cell, below it where the screen has room and above it where it has not, shows its
// entries, and lines up with the cell's left edge.
TEST(Forms, F4OpensTheListOfADropDownUnderItsCellOrAboveIt) {
    const TempFolder folder;
    const std::string library = folder / "lists.lib";
    ASSERT_EQ(saveToLibrary(library, "statuses.zto",
                            "zentable(units=1 color=16777215) detail(height=20)"
                            " table(column=(type=char(1) name=code dbname='code')"
                            " column=(type=char(10) name=label dbname='label'))"
                            " data('O', 'Open', 'H', 'On hold', 'C', 'Closed')"
                            " column(band=detail id=2 x='2' y='0' width='100' height='18' font.face='Arial'"
                            " font.height='-10')"),
              1);

    const int screen = GetSystemMetrics(SM_CYSCREEN);
    const std::string report = "ddzt.name=statuses ddzt.displaycolumn=label ddzt.datacolumn=code";
    const struct {
        std::string status;
        const char* library;
        int top;
        bool below;
    } cases[] = {
        {"", nullptr, screen / 3, true},
        {"", nullptr, screen - 280, false},
        {report, library.c_str(), screen / 3, true},
        {report, library.c_str(), screen - 280, false},
        {report + " ddzt.lines=5", library.c_str(), screen / 3, true},
        {report + " ddzt.lines=5", library.c_str(), screen - 280, false},
    };
    for (const auto& [status, from, top, below] : cases) {
        SCOPED_TRACE(status + " at " + std::to_string(top));
        const HostForm form{status, top, from};
        const HWND list = form.openStatusList();
        ASSERT_NE(list, nullptr);
        const RECT cell = form.cell();
        const RECT box = screenRect(list);
        EXPECT_GE(box.bottom - box.top, 3 * 16);
        EXPECT_NEAR(box.left, cell.left, 2);
        if (below) {
            EXPECT_NEAR(box.top, cell.bottom, 2);
        } else {
            EXPECT_NEAR(box.bottom, cell.top, 2);
        }
        // The entries are painted once the messages are pumped, the current status On hold marked.
        const Canvas shown{list};
        if (top == screen / 3) shown.save(from ? "form_drop_down_report" : "form_drop_down_list");
        const int entry = from ? 20 : (box.bottom - box.top) / 3;
        const LONG width = box.right - box.left;
        EXPECT_GT(shown.count(RGB(0, 0, 0), {0, 0, width, entry}), 10);
        EXPECT_EQ(shown.pixel(width - 4, entry * 3 / 2), GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_GT(shown.count(RGB(255, 255, 255), {0, entry, width, 2 * entry}), 10);
        EXPECT_GT(shown.count(RGB(0, 0, 0), {0, 2 * entry, width, 3 * entry}), 10);
    }
}

}  // namespace

// A top-level report window's width and height are its outer size: a host that needs a client area of a given size
// gets the outer size from AdjustWindowRect.
TEST(Forms, ATopLevelWindowsSizeIsItsOuterSize) {
    ZtInstance* form = compileReport("detail(height=240) table(column=(type=long name=id dbname='id'))");
    RECT outer{0, 0, 300, 240};
    ASSERT_TRUE(AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE));
    const HWND window = ztCreateWindow(nullptr, "Order", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                                       outer.right - outer.left, outer.bottom - outer.top, nullptr, 0, nullptr, form);
    ASSERT_NE(window, nullptr);
    RECT client{}, frame{};
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 240);
    EXPECT_EQ(frame.bottom - frame.top, outer.bottom - outer.top);
    DestroyWindow(window);
}
