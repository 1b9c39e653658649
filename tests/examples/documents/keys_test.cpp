// What editing.md and hosts.md say of the keys in a report and its editors: the spin buttons of an edit mask, Enter,
// Tab, and the host's reply while it calls into the report.
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/events.h>
#include <zentable/rows.h>

#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const threeProducts =
    "create table products (id integer primary key, quantity integer, phone varchar(10));"
    "insert into products values (1, 98, '5551234567'), (2, 2, '5559876543'), (3, 50, '5550001111')";

// A quantity kept within 1..99 by its spin buttons, and a phone number typed through a mask and stored as ten digits.
const std::string products =
    "zentable(units=1) detail(height=20)"
    " table(column=(type=long name=id dbname='id' key=yes)"
    " column=(type=long name=quantity dbname='quantity' update=yes)"
    " column=(type=char(10) name=phone dbname='phone' update=yes)"
    " retrieve='select id, quantity, phone from products' update='products')"
    " column(band=detail id=1 x='0' y='0' width='40' height='16' tabsequence=10)"
    " column(band=detail id=2 x='44' y='0' width='60' height='16' tabsequence=20"
    " editmask.mask='##' editmask.spin=yes editmask.spinrange='1~~99' editmask.spinincr=1)"
    " column(band=detail id=3 x='108' y='0' width='120' height='16' tabsequence=30"
    " editmask.mask='(###) ###-####')";

// A key pressed and let go in the window that has the focus, with the character that Enter and Tab make.
void key(WPARAM code) {
    const HWND focus = GetFocus();
    SendMessageA(focus, WM_KEYDOWN, code, 0);
    if (code == VK_RETURN || code == VK_TAB) SendMessageA(focus, WM_CHAR, code == VK_RETURN ? '\r' : '\t', 0);
    SendMessageA(focus, WM_KEYUP, code, 0);
}

class Keys : public testing::Test {
protected:
    void SetUp() override {
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 3);
        SetFocus(report);
    }

    void type(const char* text) const {
        for (const char* c = text; *c; ++c) SendMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(*c), 0);
    }

    // Home, then the text: it replaces the places from the first on.
    void typeFromHome(const char* text) const {
        SendMessageA(GetFocus(), WM_KEYDOWN, VK_HOME, 0);
        type(text);
    }

    // Types the digits over the first places of row 1's phone and leaves the cell with the key.
    void leaveThePhone(const char* digits, WPARAM code) const {
        ztSetCurrentRowCol(report, 1, 3);
        typeFromHome(digits);
        key(code);
    }

    // The current row and column, as "row,column".
    std::string cell() const {
        return std::to_string(report.currentRow()) + "," + std::to_string(report.send(ZTM_GETCOLUMN));
    }

    Database db{threeProducts};
    Report report{products};
};

// A click on the upper half of the buttons steps up by spinincr, on the lower half down; at an end of the range the
// value stays. Up and Down move to the next row, not the value.
TEST_F(Keys, TheSpinButtonsAreWorkedByTheMouseAndStopAtTheEndsOfTheRange) {
    ztSetCurrentRowCol(report, 1, 2);
    const HWND editor = GetFocus();
    char className[32] = "";
    GetClassNameA(editor, className, sizeof className);
    EXPECT_STREQ(className, "QXEDIT050");
    const HWND spin = FindWindowExA(editor, nullptr, "spin", nullptr);
    ASSERT_NE(spin, nullptr);
    RECT buttons{};
    GetClientRect(spin, &buttons);
    const auto click = [&](bool up) {
        const LPARAM at = MAKELPARAM(buttons.right / 2, up ? 1 : buttons.bottom - 2);
        SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(spin, WM_LBUTTONUP, 0, at);
    };
    click(true);
    EXPECT_EQ(windowText(editor), "99");
    click(true);
    EXPECT_EQ(windowText(editor), "99");
    ASSERT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "quantity"), "99");

    ztSetCurrentRowCol(report, 2, 2);
    click(false);
    EXPECT_EQ(windowText(GetFocus()), "1");
    click(false);
    EXPECT_EQ(windowText(GetFocus()), "1");
    key(VK_DOWN);
    EXPECT_EQ(report.currentRow(), 3);
    EXPECT_EQ(report.text(2, "quantity"), "1");
    key(VK_UP);
    EXPECT_EQ(report.currentRow(), 2);

    // The mask of two places takes two digits: "150" is cut to 15.
    type("150");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(2, "quantity"), "15");
}

TEST_F(Keys, AMaskShowsItsCharactersAndStoresTheDigits) {
    ztSetCurrentRowCol(report, 1, 3);
    const HWND editor = GetFocus();
    EXPECT_EQ(windowText(editor), "(555) 123-4567");
    EXPECT_EQ(report.describe("evaluate('gettext()', 1)"), "5551234567");
    typeFromHome("444");
    EXPECT_EQ(windowText(editor), "(444) 123-4567");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "phone"), "4441234567");

    // In a number mask too a digit after Home takes the first place.
    ztSetCurrentRowCol(report, 3, 2);
    typeFromHome("1");
    EXPECT_EQ(windowText(GetFocus()), "10");
    typeFromHome("0");
    EXPECT_EQ(windowText(GetFocus()), "00");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(3, "quantity"), "0");
    // The rule that keeps a typed quantity in the spin's range.
    EXPECT_EQ(report.describe("evaluate('long(~'0~') >= 1 and long(~'0~') <= 99', 1)"), "false");
    EXPECT_EQ(report.describe("evaluate('long(~'99~') >= 1 and long(~'99~') <= 99', 1)"), "true");

    ztSetCurrentRowCol(report, 1, 2);
    ztSetCurrentText(report, "0");
    EXPECT_EQ(currentText(report), "0");
    EXPECT_EQ(report.describe("evaluate('gettext()', 1)"), "0");
    EXPECT_EQ(windowText(GetFocus()), "");
}

// The report's Enter goes to the same column of the next row and stays in the last; one Enter sent to the editor is
// one event and one move. Tab goes on to the next row's first cell and tells the host only out of the last cell.
TEST_F(Keys, EnterGoesDownTheColumnAndTabOnToTheNextRow) {
    leaveThePhone("444", VK_RETURN);
    EXPECT_EQ(report.text(1, "phone"), "4441234567");
    EXPECT_EQ(cell(), "2,3");
    EXPECT_EQ(report.raised(ZT_EVENT_ENTER), 1);
    key(VK_RETURN);
    key(VK_RETURN);
    EXPECT_EQ(cell(), "3,3");
    EXPECT_EQ(report.raised(ZT_EVENT_DOWN_OUT), 1);

    leaveThePhone("333", VK_TAB);
    EXPECT_EQ(report.text(1, "phone"), "3331234567");
    EXPECT_EQ(cell(), "2,1");
    EXPECT_EQ(report.raised(ZT_EVENT_TAB_OUT), 0);
    ztSetCurrentRowCol(report, 3, 3);
    key(VK_TAB);
    EXPECT_EQ(report.raised(ZT_EVENT_TAB_OUT), 1);
    EXPECT_EQ(report.currentRow(), 3);

    // editing.md's host appends a row in the event and goes on in its first cell.
    report.on(ZT_EVENT_TAB_OUT, [this](const ZtNotifyArgs&) {
        const auto added = static_cast<int32_t>(report.insertRow());
        ztSetCurrentRowCol(report, added, 1);
        return 0;
    });
    key(VK_TAB);
    EXPECT_EQ(report.rowCount(), 4);
    EXPECT_EQ(cell(), "4,1");
    type("7");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(4, "id"), "7");
}

// A reply is read when the event ends, and each event raised by a call the host makes meanwhile sets it back to 0: a
// host calls ztSetRC after its calls into the report.
bool replyLast = false;

LRESULT CALLBACK takeDown(HWND report, UINT, WPARAM wParam, LPARAM) {
    if (HIWORD(wParam) != ZT_EVENT_KEY || ztGetNotifyArgs(report)->words[0] != VK_DOWN) return 0;
    if (!replyLast) ztSetRC(report, 1);
    ztSetCurrentRowCol(report, static_cast<int32_t>(SendMessageA(report, ZTM_GETROW, 0, 0)), 1);
    if (replyLast) ztSetRC(report, 1);
    return 0;
}

TEST_F(Keys, AReplySetBeforeACallThatRaisesAnEventIsLost) {
    report.send(ZTM_SETCALLBACK, 0, reinterpret_cast<LPARAM>(takeDown));
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last);
        replyLast = last;
        ztSetCurrentRowCol(report, 1, 2);
        report.send(WM_KEYDOWN, VK_DOWN);
        EXPECT_EQ(report.currentRow(), last ? 1 : 2);
        EXPECT_EQ(report.send(ZTM_GETCOLUMN), 1);
    }
}

TEST(SqlSelect, BeforeARetrieveItIsTheDefinitionsTextAsItStands) {
    const Database db{threeProducts};
    Report report{
        "table(column=(type=long name=id dbname='id')"
        " retrieve='SELECT  id\r\nFROM products   ')"};
    ztSetTrans(report, db);
    char* sql = nullptr;
    ASSERT_EQ(report.send(ZTM_GETSQLSELECT, 0, &sql), 0);
    EXPECT_STREQ(sql, "SELECT  id\r\nFROM products   ");
    ztStgFree(report, sql);
    char replaced[] = "select id from products where id > 1";
    ASSERT_EQ(report.send(ZTM_SETSQLSELECT, 0, replaced), 1);
    ASSERT_EQ(report.send(ZTM_GETSQLSELECT, 0, &sql), 0);
    EXPECT_STREQ(sql, replaced);
    ztStgFree(report, sql);
    EXPECT_EQ(report.retrieve(), 2);
}

// The other rows show the mask too: the HTML table takes the cells' texts as the window paints them.
TEST_F(Keys, EveryRowShowsTheMask) {
    TempFolder folder;
    ASSERT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_HTML, (folder / "products.htm").c_str()), 3);
    const std::string table = readFile(folder / "products.htm");
    EXPECT_NE(table.find("(555) 987-6543"), std::string::npos) << table;
    EXPECT_NE(table.find("(555) 000-1111"), std::string::npos) << table;
}

int paints = 0;
WNDPROC original = nullptr;

LRESULT CALLBACK countPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) ++paints;
    return CallWindowProcA(original, window, message, wParam, lParam);
}

// A table without a SELECT holds the rows that the host inserts; a retrieve empties it.
TEST(NoDatabase, TheHostFillsSortsAndCountsTheRows) {
    for (const char* source : {"", " unbound='yes'"}) {
        SCOPED_TRACE(source);
        Report report{
            std::string{"zentable(units=1) header(height=20) detail(height=20)"
                        " table(column=(type=char(10) name=city dbname='city') column=(type=long name=n dbname='n')"} +
            source +
            ")"
            " column(band=detail id=1 x='0' y='0' width='80' height='16')"
            " column(band=detail id=2 x='84' y='0' width='40' height='16')"
            " compute(band=header name=count x='0' y='0' width='200' height='16'"
            " expression='~'Rows: ~' + string(rowcount())')"
            " compute(band=header name=today x='200' y='0' width='200' height='16'"
            " expression='string(today(), ~'yyyy-mm-dd~')')"};
        const std::vector<std::pair<const char*, int>> rows{{"Oslo", 2}, {"Bern", 9}, {"Oslo", 1}, {"Bern", 3}};
        for (const auto& [city, n] : rows) {
            const int row = static_cast<int>(report.insertRow());
            report.set(row, "city", city);
            report.set(row, "n", n);
        }
        EXPECT_EQ(report.rowCount(), 4);
        EXPECT_EQ(report.describe("count.expression"), "'Rows: ' + string(rowcount())");
        // rowcount() counts every row, in whichever row it is evaluated.
        EXPECT_EQ(report.describe("evaluate('rowcount()', 1)"), "4");
        // Inside evaluate('...') a quote is written ~'.
        EXPECT_EQ(report.describe("evaluate('upper(~'oslo~') + string(rowcount())', 1)"), "OSLO4");
        EXPECT_EQ(report.describe("evaluate('upper(~'oslo~')', 1)"), "OSLO");
        EXPECT_EQ(report.describe("evaluate('string(date(2026, 12, 31), ~'yyyy-mm-dd~')', 1)"), "2026-12-31");

        // The sort alone has the window painted anew, in the new order.
        paints = 0;
        original =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrA(report, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(countPaints)));
        UpdateWindow(report);
        const int before = paints;
        EXPECT_GE(report.sort("city A, n D"), 0);
        UpdateWindow(report);
        EXPECT_GT(paints, before);
        SetWindowLongPtrA(report, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        EXPECT_EQ(report.column("city"), "Bern Bern Oslo Oslo");
        EXPECT_EQ(report.column("n"), "9 3 2 1");
        // A retrieve has nothing to run: it answers -1 and leaves no rows.
        EXPECT_EQ(report.retrieve(), -1);
        EXPECT_EQ(report.rowCount(), 0);
    }
}

// Without a mask of its own a spin's number column takes the numbers' fallback mask, with two decimals.
TEST(Spin, WithoutAMaskANumberShowsTwoDecimals) {
    const Database db{threeProducts};
    Report report{
        "zentable(units=1) detail(height=20)"
        " table(column=(type=long name=id dbname='id' key=yes)"
        " column=(type=long name=quantity dbname='quantity' update=yes)"
        " retrieve='select id, quantity from products' update='products')"
        " column(band=detail id=2 x='44' y='0' width='60' height='16' tabsequence=20"
        " editmask.spin=yes editmask.spinrange='1~~99')"};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 2);
    EXPECT_EQ(windowText(GetFocus()), "98.00");
}

}  // namespace

// edit.limit goes on the column object, where the editor takes no more characters than it allows. A host's WM_CHAR
// to GetFocus() is the user's typing: it raises ZT_EVENT_EDIT_CHANGED, and Tab accepts and checks the text as
// ZTM_ACCEPTTEXT does.
TEST(EditLimit, TheEditorTakesNoMoreCharactersAndAHostsKeysAreTheUsers) {
    Report report{
        "zentable(units=1) detail(height=20) table(column=(type=char(10) name=code dbname='code')"
        " column=(type=char(10) name=note dbname='note' validation=\"len(gettext()) > 1\")) data('', '')"
        " column(band=detail id=1 x='0' y='0' width='80' height='16' tabsequence=10 edit.limit=3)"
        " column(band=detail id=2 x='84' y='0' width='80' height='16' tabsequence=20)"};
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 1), 0);
    for (const char c : std::string_view{"abcdef"}) SendMessageA(GetFocus(), WM_CHAR, c, 0);
    EXPECT_EQ(windowText(GetFocus()), "abc");
    // The edit control also tells of the characters that the limit refuses.
    EXPECT_GE(report.raised(ZT_EVENT_EDIT_CHANGED), 3);
    key(VK_TAB);
    EXPECT_EQ(report.text(1, "code"), "abc");

    SendMessageA(GetFocus(), WM_CHAR, 'x', 0);
    key(VK_TAB);
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 1);
    EXPECT_EQ(report.text(1, "note"), "");
    // As after a refusing ZTM_ACCEPTTEXT, the refused text now counts as unchanged.
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "note"), "");
}
