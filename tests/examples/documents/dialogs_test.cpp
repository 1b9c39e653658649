// What the dialogs page says about the user's sort, filter and crosstab dialogs, driven through a list class made as
// the page makes it.
#include <dlgs.h>
#include <gmock/gmock.h>
#include <zentable/connection.h>
#include <zentable/crosstab.h>
#include <zentable/messages.h>
#include <zentable/persistence.h>
#include <zentable/properties.h>
#include <zentable/rows.h>

#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/library.h"
#include "fixtures/report.h"
#include "support/text/ascii.h"

#include <memory>

using testing::ElementsAre;

namespace {

// The page's list class.
LRESULT CALLBACK toDialog(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(GetParent(list), message, wParam, lParam);
}

LRESULT CALLBACK listProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT answer = ztWinProc(list, message, wParam, lParam);
    if (message != WM_CREATE) return answer;
    char* units = ztDescribe(list, "zentable.units");
    if (!units) return -1;
    ztStgFree(list, units);
    SendMessageA(list, ZTM_SETCALLBACK, 0, reinterpret_cast<LPARAM>(toDialog));
    return answer;
}

void registerLists(WNDPROC procedure) {
    WNDCLASSA lists{};
    lists.style = CS_GLOBALCLASS | CS_DBLCLKS;
    lists.lpfnWndProc = procedure;
    lists.cbWndExtra = sizeof(void*);
    lists.hInstance = GetModuleHandleA(nullptr);
    lists.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    lists.lpszClassName = "qxzt050";
    RegisterClassA(&lists);
}

// The page's two entries.
const char* const itemList =
    "zentable(units=2 color=16777215) detail(height=166) table(column=(type=char(255) name=item dbname='item'))"
    "column(band=detail id=1 name=item x='30' y='10' width='1400' height='146')"
    "rectangle(band=foreground name=r1 x='0' y='0' width='1000' height='20')"
    "rectangle(band=foreground name=r2 x='0' y='0' width='20' height='72')"
    "rectangle(band=foreground name=r3 x='980' y='0' width='20' height='72')";
const char* const keyList =
    "zentable(units=2 color=16777215) detail(height=166) table(column=(type=char(255) name=key dbname='key')"
    " column=(type=char(1) name=direction dbname='direction' initial='a'))"
    "column(band=detail id=1 name=key tabsequence=10 x='30' y='10' width='1150' height='146')"
    "column(band=detail id=2 name=direction tabsequence=20 x='1250' y='10' width='250' height='146')"
    "rectangle(band=foreground name=r1 x='0' y='0' width='1000' height='20')"
    "rectangle(band=foreground name=r2 x='0' y='0' width='20' height='72')"
    "rectangle(band=foreground name=r3 x='980' y='0' width='20' height='72')";

const char* const salesRows =
    "create table sales (region varchar(10), yr integer, amount integer);"
    "insert into sales values ('East', 1995, 10), ('East', 1996, 20), ('West', 1995, 7)";

const std::string salesCrosstab =
    "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20) table("
    "column=(name=region dbname='region' type=char(10)) column=(name=amount dbname='amount' type=number)"
    " retrieve='select region, yr, amount from sales' sort='region A')"
    "column(band=detail id=1 name=region x='0' y='2' width='55' height='16')"
    "column(band=detail id=2 name=amount x='60' y='2' width='55' height='16')"
    "crosstab(band=foreground crosstabonly=yes columns='yr' rows='region' values='sum(amount for crosstab)')";

const std::string employees =
    "zentable(units=1) detail(height=20) table(column=(name=id dbname='id' type=long)"
    " column=(name=sal dbname='sal' type=number) sort='sal d') data(1, 100, 2, 200, 3, 300)"
    "column(band=detail name=id id=1 x='2' y='1' width='76' height='18')"
    "column(band=detail name=sal id=2 x='82' y='1' width='76' height='18')";

class Dialogs : public testing::Test {
protected:
    Dialogs() {
        GetCurrentDirectoryA(MAX_PATH, home);
        SetCurrentDirectoryA(folder.path().c_str());
    }
    ~Dialogs() override {
        UnregisterClassA("qxzt050", GetModuleHandleA(nullptr));
        SetCurrentDirectoryA(home);
    }

    void writeLibrary() const {
        fixtures::writeFile("qxtyp050.dll", fixtures::emptyLibrary());
        for (const auto& [entry, definition] : {std::pair{"crosstab", itemList}, std::pair{"sort_expr", keyList}}) {
            ZtInstance* instance = fixtures::compileReport(definition);
            EXPECT_EQ(ztSaveLibrary(instance, "qxtyp050.dll", (std::string{entry} + ".zto").c_str()), 1);
            ztFree(instance);
        }
    }

    static std::vector<std::string> items(HWND dialog, int id) {
        const HWND list = GetDlgItem(dialog, id);
        std::vector<std::string> texts;
        for (int row = 1; row <= SendMessageA(list, ZTM_ROWCOUNT, 0, 0); ++row) {
            char text[256] = "";
            ztGetItemString(list, row, 1, text, sizeof text, ZT_BUFFER_PRIMARY, 0);
            texts.emplace_back(text);
        }
        return texts;
    }

    // A press on the first row of one list, let go over the middle of another, as the user drags an item.
    static void drag(HWND dialog, int from, int to) {
        const HWND source = GetDlgItem(dialog, from);
        SendMessageA(source, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 8));
        SendMessageA(source, WM_LBUTTONUP, 0, MAKELPARAM(10, 8));
        RECT target{};
        GetWindowRect(GetDlgItem(dialog, to), &target);
        SetCursorPos((target.left + target.right) / 2, (target.top + target.bottom) / 2);
        SendMessageA(dialog, WM_MOUSEMOVE, 0, 0);
        SendMessageA(dialog, WM_LBUTTONUP, 0, 0);
    }

    // The sales crosstab, shown and retrieved.
    std::unique_ptr<fixtures::Report> retrievedCrosstab() const {
        auto crosstab = std::make_unique<fixtures::Report>(salesCrosstab, shown);
        ztSetTrans(*crosstab, db);
        EXPECT_EQ(crosstab->retrieve(), 2);
        return crosstab;
    }

    char home[MAX_PATH] = "";
    const fixtures::TempFolder folder;
    const fixtures::Database db{salesRows};
    const fixtures::ReportOptions shown{.width = 300, .height = 120, .style = WS_VISIBLE};
};

// The class forwards its lists' events, so a drag reaches the dialog; Return in a list is OK.
TEST_F(Dialogs, TheHostsListsCarryTheUsersDragsAndReturnToTheDialog) {
    writeLibrary();
    registerLists(listProcedure);
    const auto crosstab = retrievedCrosstab();
    fixtures::NextDialog script{[&](HWND dialog) {
        EXPECT_THAT(items(dialog, 114), ElementsAre("region", "yr", "amount"));
        drag(dialog, 114, 113);
        EXPECT_THAT(items(dialog, 113), ElementsAre("sum(amount for crosstab)", "count(region for crosstab)"));
        const HWND values = GetDlgItem(dialog, 113);
        SetFocus(values);
        SendMessageA(values, WM_KEYDOWN, VK_RETURN, 1);
    }};
    EXPECT_EQ(ztCrosstabDLG(*crosstab), 1);
    EXPECT_EQ(crosstab->describe("zentable.crosstab.values"), "sum(amount for crosstab), count(region for crosstab)");
}

// A class that refuses a list without its entry keeps every dialog that needs one from opening, as a missing class
// does: the calls answer as for Cancel, and nothing changes.
TEST_F(Dialogs, WithoutTheLibraryARefusingClassKeepsTheDialogsShut) {
    registerLists(listProcedure);
    const auto crosstab = retrievedCrosstab();
    EXPECT_EQ(ztCrosstabDLG(*crosstab), 0);
    fixtures::Report report{employees, shown};
    EXPECT_EQ(report.send(ZTM_SETSORT), -1);
    EXPECT_EQ(report.describe("zentable.table.sort"), "sal D");

    // Without the class, the same.
    UnregisterClassA("qxzt050", GetModuleHandleA(nullptr));
    EXPECT_EQ(ztCrosstabDLG(*crosstab), 0);
    EXPECT_EQ(crosstab->describe("zentable.crosstab.values"), "sum(amount for crosstab)");
    EXPECT_EQ(report.send(ZTM_SETSORT), -1);
    EXPECT_EQ(report.describe("zentable.table.sort"), "sal D");

    // A text of keys needs no dialog, so neither the class nor the library: the keys are set, and ZTM_SORT applies
    // them.
    EXPECT_EQ(report.send(ZTM_SETSORT, 0, "id a"), 1);
    EXPECT_EQ(report.describe("zentable.table.sort"), "id A");
    EXPECT_EQ(report.send(ZTM_SORT), 1);
    EXPECT_EQ(report.column("id"), "1 2 3");
}

// With a class that takes a list without its entry, the lists are empty: the crosstab dialog's OK stays disabled, and
// the sort dialog's OK clears the sort.
TEST_F(Dialogs, WithoutTheLibraryBareListsShowNothingToChoose) {
    registerLists(ztWinProc);
    const auto crosstab = retrievedCrosstab();
    fixtures::NextDialog crosstabOk{[](HWND dialog) {
        EXPECT_EQ(ztDescribe(GetDlgItem(dialog, 114), "zentable.units"), nullptr);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        fixtures::press(dialog, IDOK);
        fixtures::pumpMessages();
        EXPECT_TRUE(IsWindowVisible(dialog));
        fixtures::press(dialog, IDCANCEL);
    }};
    EXPECT_EQ(ztCrosstabDLG(*crosstab), 0);
    EXPECT_EQ(crosstab->describe("zentable.crosstab.values"), "sum(amount for crosstab)");
    EXPECT_EQ(crosstab->rowCount(), 2);

    fixtures::Report report{employees, shown};
    fixtures::NextDialog sortOk{[](HWND dialog) { fixtures::press(dialog, IDOK); }};
    EXPECT_EQ(report.send(ZTM_SETSORT), 1);
    EXPECT_EQ(report.describe("zentable.table.sort"), "?");
}

// The filter dialog needs no library. OK answers 0 once the text compiles, Cancel -1; neither filters the rows before
// ZTM_FILTER.
TEST_F(Dialogs, TheFilterDialogSetsTheTextThatZtmFilterApplies) {
    fixtures::Report report{employees, shown};
    fixtures::NextDialog cancel{[](HWND dialog) { fixtures::press(dialog, IDCANCEL); }};
    EXPECT_EQ(report.send(ZTM_SETFILTER), -1);
    fixtures::NextDialog ok{[](HWND dialog) {
        SetDlgItemTextA(dialog, 103, "sal > 150");
        fixtures::press(dialog, IDOK);
    }};
    EXPECT_EQ(report.send(ZTM_SETFILTER), 0);
    EXPECT_EQ(report.rowCount(), 3);
    EXPECT_EQ(report.send(ZTM_FILTER), 1);
    EXPECT_EQ(report.column("id"), "3 2");
    const fixtures::Report quiet{employees};
    EXPECT_EQ(quiet.send(ZTM_SETFILTER), -1);
    EXPECT_EQ(quiet.send(ZTM_SETSORT), -1);
}

}  // namespace

namespace {

bool openAfterReturn = false;

void CALLBACK afterReturn(HWND dialog, UINT, UINT_PTR timer, DWORD) {
    KillTimer(dialog, timer);
    openAfterReturn = IsWindowVisible(dialog);
    if (openAfterReturn) fixtures::press(dialog, IDOK);
}

// A key's direction is a cell of the key list that the user clicks and types into. Return in the sort dialog's lists
// does not reach OK.
TEST_F(Dialogs, TheSortDialogsDirectionIsTypedAndReturnStaysInTheList) {
    writeLibrary();
    registerLists(listProcedure);
    fixtures::Report report{employees, shown};
    openAfterReturn = false;
    fixtures::NextDialog script{[](HWND dialog) {
        const HWND keys = GetDlgItem(dialog, 111);
        // The middle of the direction's cell, 1375 thousandths of an inch from the left.
        const HDC screen = GetDC(nullptr);
        const LPARAM direction = MAKELPARAM(MulDiv(1375, GetDeviceCaps(screen, LOGPIXELSX), 1000), 8);
        ReleaseDC(nullptr, screen);
        SendMessageA(keys, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(dialog), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        SendMessageA(keys, WM_LBUTTONDOWN, MK_LBUTTON, direction);
        SendMessageA(keys, WM_LBUTTONUP, 0, direction);
        const auto editor = reinterpret_cast<HWND>(SendMessageA(keys, ZTM_GETEDITCONTROL, 0, 0));
        ASSERT_NE(editor, nullptr);
        SendMessageA(editor, EM_SETSEL, 0, -1);
        SendMessageA(editor, WM_CHAR, 'a', 1);
        const HWND sources = GetDlgItem(dialog, 112);
        SetFocus(sources);
        PostMessageA(sources, WM_KEYDOWN, VK_RETURN, 1);
        SetTimer(dialog, 1, 100, afterReturn);
    }};
    EXPECT_EQ(report.send(ZTM_SETSORT), 1);
    EXPECT_TRUE(openAfterReturn);
    EXPECT_EQ(report.describe("zentable.table.sort"), "sal A");
}

}  // namespace

namespace {

// A column chosen in the list goes into the text at the caret; Verify and OK tell of a text that does not compile.
TEST_F(Dialogs, TheFilterDialogInsertsAColumnAndTellsOfAWrongText) {
    fixtures::Report report{employees, shown};
    fixtures::MessageBoxes boxes;
    fixtures::NextDialog script{[&](HWND dialog) {
        const HWND text = GetDlgItem(dialog, 103);
        SetWindowTextA(text, "> 150");
        SendMessageA(text, EM_SETSEL, 0, 0);
        SendDlgItemMessageA(dialog, 106, LB_SETCURSEL, 1, 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(106, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, 106)));
        EXPECT_EQ(support::trim(fixtures::windowText(text)), "sal > 150");
        fixtures::press(dialog, 104);
        EXPECT_EQ(boxes.texts.back(), "Filter is OK.");
        const std::string condition = fixtures::windowText(text);
        SetWindowTextA(text, "sal >");
        fixtures::press(dialog, IDOK);
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_EQ(boxes.texts.size(), 2u);
        SetWindowTextA(text, condition.c_str());
        fixtures::press(dialog, IDOK);
    }};
    EXPECT_EQ(report.send(ZTM_SETFILTER), 0);
    EXPECT_EQ(report.send(ZTM_FILTER), 1);
}

}  // namespace

namespace {

// Without the callback the dialog hears nothing of the lists: a drag drops nothing.
TEST_F(Dialogs, ListsThatKeepTheirEventsLetTheUserDragNothing) {
    writeLibrary();
    registerLists(ztWinProc);
    const auto crosstab = retrievedCrosstab();
    fixtures::NextDialog script{[&](HWND dialog) {
        EXPECT_THAT(items(dialog, 114), ElementsAre("region", "yr", "amount"));
        drag(dialog, 114, 113);
        EXPECT_THAT(items(dialog, 113), ElementsAre("sum(amount for crosstab)"));
        fixtures::press(dialog, IDCANCEL);
    }};
    EXPECT_EQ(ztCrosstabDLG(*crosstab), 0);
}

}  // namespace

namespace {

// Whether a dialog is still open once its own message loop has handled a key, and the focus it had before the key.
struct AfterKey {
    HWND focus = nullptr;
    bool open = false;
};
AfterKey afterKey;

void CALLBACK seeWhetherOpen(HWND dialog, UINT, UINT_PTR timer, DWORD) {
    KillTimer(dialog, timer);
    afterKey.open = IsWindowVisible(dialog);
    if (afterKey.open) fixtures::press(dialog, IDCANCEL);
}

// Types a key where the focus is, as the user does, and looks at the dialog a moment later.
void typeIntoDialog(HWND dialog, WPARAM key) {
    afterKey.focus = GetFocus();
    PostMessageA(afterKey.focus, WM_KEYDOWN, key, 1);
    PostMessageA(afterKey.focus, WM_KEYUP, key, 0xC0000001);
    SetTimer(dialog, 1, 100, seeWhetherOpen);
}

// The filter dialog opens with the focus in its text: Return there is OK and Escape is Cancel. OK with an empty text
// answers 0 and takes the filter away, so ZTM_FILTER brings every row back; the dialog raises no focus event.
TEST_F(Dialogs, TheFilterDialogsTextTakesReturnAsOkAndEscapeAsCancel) {
    fixtures::Report report{employees, shown};
    EXPECT_EQ(report.send(ZTM_SETFILTER, 0, "sal > 150"), 0);
    EXPECT_EQ(report.send(ZTM_FILTER), 1);
    EXPECT_EQ(report.rowCount(), 2);

    afterKey = {};
    fixtures::NextDialog escape{[](HWND dialog) {
        SetDlgItemTextA(dialog, 103, "");
        typeIntoDialog(dialog, VK_ESCAPE);
    }};
    EXPECT_EQ(report.send(ZTM_SETFILTER), -1);
    EXPECT_FALSE(afterKey.open);
    EXPECT_EQ(report.send(ZTM_FILTER), 1);
    EXPECT_EQ(report.rowCount(), 2);

    afterKey = {};
    HWND text = nullptr;
    fixtures::NextDialog returnKey{[&](HWND dialog) {
        text = GetDlgItem(dialog, 103);
        SetDlgItemTextA(dialog, 103, "");
        typeIntoDialog(dialog, VK_RETURN);
    }};
    report.events.clear();
    EXPECT_EQ(report.send(ZTM_SETFILTER), 0);
    EXPECT_EQ(afterKey.focus, text);
    EXPECT_FALSE(afterKey.open);
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_FOCUS_CHANGED), 0);  // the dialog only sets the text
    EXPECT_EQ(report.send(ZTM_FILTER), 0);
    EXPECT_EQ(report.rowCount(), 3);
    EXPECT_EQ(report.send(ZTM_FILTEREDCOUNT), 0);
}

// The sort dialog opens with the focus in Source Data, a report control that takes every key: Escape does not close
// the dialog; Alt+F4 or the Cancel button does.
TEST_F(Dialogs, EscapeInTheSortDialogStaysInItsList) {
    writeLibrary();
    registerLists(listProcedure);
    fixtures::Report report{employees, shown};
    afterKey = {};
    HWND sources = nullptr;
    fixtures::NextDialog escape{[&](HWND dialog) {
        sources = GetDlgItem(dialog, 112);
        typeIntoDialog(dialog, VK_ESCAPE);
    }};
    EXPECT_EQ(report.send(ZTM_SETSORT), -1);
    EXPECT_EQ(afterKey.focus, sources);
    EXPECT_TRUE(afterKey.open);
    EXPECT_EQ(report.describe("zentable.table.sort"), "sal D");
}

// The entry chosen in Save as type gives the format, whatever the name's extension.
TEST_F(Dialogs, TheSaveAsDialogsTypeChoosesTheFormatNotTheExtension) {
    const fixtures::Report report{employees, shown};
    const std::string named = folder / "rows.csv";
    fixtures::NextDialog textWithHeaders{[&](HWND dialog) {
        SetDlgItemTextA(dialog, edt1, named.c_str());
        fixtures::press(dialog, IDOK);
    }};
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_ASK), 3);
    EXPECT_EQ(fixtures::readFile(named), "id\tsal\r\n3\t300\r\n2\t200\r\n1\t100\r\n");

    const std::string csv = folder / "rows.txt";
    EXPECT_EQ(fixtures::saveRowsThroughDialog(report, 1, csv), 3);
    EXPECT_EQ(fixtures::readFile(csv), "3,300\r\n2,200\r\n1,100\r\n");
}

}  // namespace

namespace {

// A dialog's window class and caption, then each of its controls that has an id: "id class text".
std::vector<std::string> controlsOf(HWND dialog) {
    char name[64] = "";
    GetClassNameA(dialog, name, sizeof name);
    std::vector<std::string> found{std::string{name} + " " + fixtures::windowText(dialog)};
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        if (id == -1 || id == 0xFFFF) continue;
        char kind[64] = "";
        GetClassNameA(child, kind, sizeof kind);
        found.push_back(std::to_string(id) + " " + kind + " " + fixtures::windowText(child));
    }
    return found;
}

// The sort, filter and crosstab dialogs are ordinary dialogs: a host or a test finds them by their class and
// caption, and presses OK and Cancel by their usual ids.
TEST_F(Dialogs, TheSortFilterAndCrosstabDialogsAreOrdinaryDialogsWithTheUsualButtons) {
    writeLibrary();
    registerLists(listProcedure);
    fixtures::Report report{employees, shown};
    std::vector<std::string> filter, sort, keys;
    char direction[8] = "";
    fixtures::NextDialog filterDialog{[&](HWND dialog) {
        filter = controlsOf(dialog);
        SetDlgItemTextA(dialog, 103, "sal > 150");
        fixtures::press(dialog, IDOK);
    }};
    EXPECT_EQ(report.send(ZTM_SETFILTER), 0);
    fixtures::NextDialog sortDialog{[&](HWND dialog) {
        sort = controlsOf(dialog);
        keys = items(dialog, 111);
        ztGetItemString(GetDlgItem(dialog, 111), 1, 2, direction, sizeof direction, ZT_BUFFER_PRIMARY, 0);
        fixtures::press(dialog, IDCANCEL);
    }};
    EXPECT_EQ(report.send(ZTM_SETSORT), -1);
    EXPECT_THAT(filter, ElementsAre("#32770 Specify Filter", "103 Edit ", "1 Button OK", "2 Button Cancel",
                                    "104 Button &Verify", "114 Button &Help", "107 Button <", "108 Button >",
                                    "110 Button <=", "109 Button >=", "112 Button (", "113 Button )", "105 ListBox ",
                                    "106 ListBox "));
    EXPECT_THAT(sort, ElementsAre("#32770 Specify Sort Columns", "112 qxzt050 qxtyp050.dll(crosstab)",
                                  "111 qxzt050 qxtyp050.dll(sort_expr)", "1 Button OK", "2 Button Cancel",
                                  "116 Button &Help", "113 Static 1) Drag and Drop items.",
                                  "114 Static 2) Double click column to edit expression."));
    EXPECT_THAT(keys, ElementsAre("sal"));

    const auto crosstab = retrievedCrosstab();
    std::vector<std::string> crosstabControls, lists;
    bool rebuildEnabled = true;
    fixtures::NextDialog crosstabDialog{[&](HWND dialog) {
        crosstabControls = controlsOf(dialog);
        rebuildEnabled = IsWindowEnabled(GetDlgItem(dialog, 118)) != FALSE;
        for (const int list : {114, 111, 112, 113}) {
            for (const std::string& item : items(dialog, list)) lists.push_back(std::to_string(list) + " " + item);
        }
        fixtures::press(dialog, IDCANCEL);
    }};
    EXPECT_EQ(ztCrosstabDLG(*crosstab), 0);
    EXPECT_THAT(crosstabControls,
                ElementsAre("#32770 Crosstab Definition", "1 Button OK", "2 Button Cancel", "110 Button &Help",
                            "114 qxzt050 qxtyp050.dll(crosstab)", "111 qxzt050 qxtyp050.dll(crosstab)",
                            "112 qxzt050 qxtyp050.dll(crosstab)", "113 qxzt050 qxtyp050.dll(crosstab)",
                            "118 Button &Rebuild columns at runtime", "115 Static 1) Click and Drag items",
                            "116 Static 2) Drop over COLUMNS, ROWS,        or VALUES",
                            "117 Static 3) Double click to edit item"));
    EXPECT_FALSE(rebuildEnabled);
    EXPECT_THAT(lists, ElementsAre("114 region", "114 yr", "114 amount", "111 yr", "112 region",
                                   "113 sum(amount for crosstab)"));
    EXPECT_STREQ(direction, "d");
    EXPECT_EQ(report.describe("zentable.table.filter"), "sal > 150");
}

}  // namespace

namespace {

// What the user chose in the sort and filter dialogs, read with Describe, is a text that ZTM_SETSORT and
// ZTM_SETFILTER take back at the next start, or Modify as it stands. A host may fill the sort dialog's key list
// itself; a typed d reads D.
TEST_F(Dialogs, WhatTheUserChoseIsKeptAsTextsThatSetSortAndSetFilterTakeBack) {
    writeLibrary();
    registerLists(listProcedure);
    std::string sort, filter;
    {
        fixtures::Report report{employees, shown};
        fixtures::NextDialog keys{[](HWND dialog) {
            const HWND list = GetDlgItem(dialog, 111);
            while (SendMessageA(list, ZTM_ROWCOUNT, 0, 0) > 0) SendMessageA(list, ZTM_DELETEROW, 0, 1);
            for (const auto& [key, direction] : {std::pair{"id", "d"}, {"sal", "a"}}) {
                const LRESULT row = SendMessageA(list, ZTM_INSERTROW, 0, 0);
                ztSetItemString(list, static_cast<int32_t>(row), 1, key);
                ztSetItemString(list, static_cast<int32_t>(row), 2, direction);
            }
            fixtures::press(dialog, IDOK);
        }};
        EXPECT_EQ(report.send(ZTM_SETSORT), 1);
        fixtures::NextDialog condition{[](HWND dialog) {
            SetDlgItemTextA(dialog, 103, "sal > 150");
            fixtures::press(dialog, IDOK);
        }};
        EXPECT_EQ(report.send(ZTM_SETFILTER), 0);
        sort = report.describe("zentable.table.sort");
        filter = report.describe("zentable.table.filter");
    }
    EXPECT_EQ(sort, "id D, sal A");
    EXPECT_EQ(filter, "sal > 150");

    fixtures::Report next{employees, shown};
    EXPECT_EQ(next.send(ZTM_SETSORT, 0, sort.c_str()), 1);
    EXPECT_EQ(next.send(ZTM_SETFILTER, 0, filter.c_str()), 0);
    EXPECT_EQ(next.send(ZTM_FILTER), 1);
    EXPECT_EQ(next.send(ZTM_SORT), 1);
    EXPECT_EQ(next.column("id"), "3 2");
    EXPECT_EQ(next.describe("zentable.table.sort"), sort);

    // Without a sort or a filter Describe answers ?. A filter's double quotes come back as ~", which Modify takes
    // back in double quotes as it stands.
    const std::string listing =
        "zentable(units=1) detail(height=20) table(column=(name=id dbname='id' type=long)) data(1, 2, 3)";
    fixtures::Report plain{listing, shown};
    EXPECT_EQ(plain.describe("zentable.table.sort") + plain.describe("zentable.table.filter"), "??");
    EXPECT_EQ(plain.send(ZTM_SETFILTER, 0, "string(id) <> \"1\""), 0);
    EXPECT_EQ(plain.send(ZTM_SETSORT, 0, "id d"), 1);
    const std::string quoted = plain.describe("zentable.table.filter");
    EXPECT_EQ(quoted, "string(id) <> ~\"1~\"");
    fixtures::Report again{listing, shown};
    EXPECT_EQ(again.modify("zentable.table.sort=\"" + plain.describe("zentable.table.sort") +
                           "\" zentable.table.filter=\"" + quoted + "\""),
              "");
    EXPECT_EQ(again.send(ZTM_FILTER), 1);
    EXPECT_EQ(again.send(ZTM_SORT), 1);
    EXPECT_EQ(again.column("id"), "3 2");
    // Empty texts take both away.
    EXPECT_EQ(again.modify("zentable.table.sort=\"\" zentable.table.filter=\"\""), "");
    EXPECT_EQ(again.describe("zentable.table.sort") + again.describe("zentable.table.filter"), "??");
    EXPECT_EQ(again.send(ZTM_FILTER), 0);
    EXPECT_EQ(again.column("id"), "3 2 1");
}

}  // namespace

namespace {

// The Save As dialog is the system's: its class, its name and type controls, its list of types as it shows them, and
// the entry chosen at the start. Cancel answers -2, and nothing else tells the host what the user chose.
TEST(SaveAsDialog, IsTheSystemsSaveDialogWithItsListOfTypes) {
    const fixtures::Report report{employees, {.style = WS_VISIBLE}};
    const auto look = [&](int type) {
        std::string dialogClass, nameClass, chosen;
        std::vector<std::string> types;
        const fixtures::NextDialog cancel{[&](HWND dialog) {
            dialogClass = fixtures::className(dialog);
            const HWND list = GetDlgItem(dialog, cmb1);
            for (int entry = 0; entry < SendMessageA(list, CB_GETCOUNT, 0, 0); ++entry) {
                char text[256] = "";
                SendMessageA(list, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(text));
                types.emplace_back(text);
            }
            const LRESULT selected = SendMessageA(list, CB_GETCURSEL, 0, 0);
            chosen = selected >= 0 ? types.at(selected) : "";
            if (const HWND name = GetDlgItem(dialog, edt1)) nameClass = fixtures::className(name);
            fixtures::press(dialog, IDCANCEL);
        }};
        EXPECT_EQ(report.send(ZTM_SAVEAS, type, 0), -2);
        EXPECT_EQ(dialogClass, "#32770");
        EXPECT_EQ(nameClass, "Edit");
        return std::pair{types, chosen};
    };
    const auto [types, chosen] = look(ZT_SAVEAS_ASK);
    EXPECT_THAT(types, ElementsAre("CSV", "CSV with headers", "Dbase 2", "Dbase 3", "DIF", "Excel",
                                   "Excel with headers", "HTML Table", "Velquist Report", "SQL", "SYLK",
                                   "SYLK with headers", "Text", "Text with headers", "WKS", "WKS with headers", "WK1",
                                   "WK1 with headers", "Windows Metafile"));
    EXPECT_EQ(chosen, "Text with headers");
    EXPECT_EQ(look(ZT_SAVEAS_TEXT).second, "Text");

    // With a type and a name the save asks nothing, in a report that is not quiet too.
    const fixtures::TempFolder folder;
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_HTML, (folder / "rows.html").c_str()), 3);
    EXPECT_NE(fixtures::readFile(folder / "rows.html").find("<table"), std::string::npos);
}

}  // namespace
