/*
 * Drives check boxes, radio buttons and drop-down lists through a live report window and compares
 * the data value stored in the row with the text on the screen. A test builds a Form from field
 * definitions, sends keys or clicks, then reads the row with form.text or the focused editor with
 * form.shown. The list is a window of its own, so its tests also find it by class and question it
 * with list messages. Keys go to whichever window has the focus, so the order of presses decides
 * which cell they reach.
 */
#include "fixtures/canvas.h"
#include "form.h"
#include "zentable/editing/list_messages.h"

namespace editing_test {
namespace {

using namespace zentable;

// An entry is the shown text, a tab and the data value. Of these five the list counts three: the
// second Apple repeats a text, and Again repeats the value p, which is expected to show as Pear.
const std::string fruits = "values='Pear\tp/Apple\ta/Plum\tl/Apple\tz/Again\tp/'";
const Field fruit{"fruit", "char(5)", "ddlb.sorted=yes ddlb.vscrollbar=yes", fruits};
const Field flag{"flag", "char(1)", "checkbox.text='Paid' checkbox.on='Y' checkbox.off='N' checkbox.other='?'"};
const Field size{"size", "char(1)", "radiobuttons.columns=3", "values='S\ta/M\tb/L\tc/'"};

// Null when no such window exists, which the last test uses to see that the list went away with
// its form.
HWND listWindow() { return FindWindowA(ZT_LIST_CLASS, nullptr); }

RECT screenRect(HWND window) {
    RECT box{};
    GetWindowRect(window, &box);
    return box;
}

TEST(CheckBox, CyclesThroughItsValues) {
    Form form{{flag}, "null"};
    std::string seen;
    for (int press = 0; press < 4; ++press) {
        form.press(VK_SPACE);
        seen += form.text(1, "flag");
    }
    EXPECT_EQ(seen, "YN?Y");
    EXPECT_EQ(form.raised(ZT_EVENT_ITEM_CHANGED), 4);

    // The lower-case y is taken for the on value Y, so the click moves on to N.
    form.set(1, "flag", "y");
    form.click(form, 10, 10);
    EXPECT_EQ(form.text(1, "flag"), "N");
}

TEST(CheckBox, ARejectedClickLeavesANullAlone) {
    Form form{{flag}, "null"};
    form.reply(ZT_EVENT_ITEM_CHANGED, 1);
    form.press(VK_SPACE);
    // The refusal is lifted before accepting, so a value left pending by the refused press would
    // now be stored.
    form.reply(ZT_EVENT_ITEM_CHANGED, 0);
    EXPECT_EQ(form.accept(), 1);
    EXPECT_EQ(form.text(1, "flag"), null);
}

TEST(RadioButtons, FollowArrowsAndClicks) {
    Form form{{size}, "'b'"};
    form.press(VK_RIGHT);
    // The second press finds nothing to the right of c: the choice does not wrap round, and no
    // second event is raised.
    form.press(VK_RIGHT);
    EXPECT_EQ(form.text(1, "size"), "c");
    EXPECT_EQ(form.raised(ZT_EVENT_ITEM_CHANGED), 1);
    // The field starts at x = 4 and is 90 wide, so each of the three columns gets about 30 pixels
    // and x = 10 falls on the first button.
    form.click(form, 10, 10);
    EXPECT_EQ(form.text(1, "size"), "a");
}

TEST(DropDownList, OpensUnderTheCellAndStoresTheClickedEntry) {
    Form form{{fruit}, "'l'"};
    EXPECT_EQ(form.shown(), "Plum");
    form.press(VK_F4);
    const HWND list = listWindow();
    ASSERT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(form.raised(ZT_EVENT_DROPDOWN), 1);
    EXPECT_EQ(SendMessageA(list, ZTLB_GETCOUNT, 0, 0), 3);
    // Sorted, the entries are Apple, Pear, Plum; the stored l is therefore index 2, counted from
    // 0.
    EXPECT_EQ(SendMessageA(list, ZTLB_GETCURSEL, 0, 0), 2);
    const RECT box = screenRect(list);
    EXPECT_EQ(box.top, screenRect(GetFocus()).bottom + 1);

    // Half the height of a list of three rows is the middle one, Pear.
    form.click(list, 5, (box.bottom - box.top) / 2);
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(form.text(1, "fruit"), "p");
    EXPECT_EQ(form.shown(), "Pear");
}

TEST(DropDownList, ExpressionsReadTheDataValueOfTheShownEntry) {
    Form form{{fruit}, "'l'"};
    ASSERT_EQ(form.shown(), "Plum");
    EXPECT_EQ(form.describe("evaluate('gettext()', 1)"), "l");
}

TEST(DropDownList, OpensUpwardsAtTheBottomOfTheScreenUnlessTheHostObjects) {
    Form form{{fruit}, "'l'"};
    const int below = screenRect(GetFocus()).bottom - screenRect(form.frame()).top;
    // Leaves the editor's bottom edge 10 pixels above that of the screen. With 1080 lines and
    // below = 60, the frame goes to 1010 and the editor ends at 1070, so the list has no room
    // under it.
    SetWindowPos(form.frame(), nullptr, 50, GetSystemMetrics(SM_CYSCREEN) - below - 10, 0, 0, SWP_NOSIZE);
    form.reply(ZT_EVENT_DROPDOWN, 1);
    form.press(VK_F4);
    EXPECT_FALSE(IsWindowVisible(listWindow()));

    form.reply(ZT_EVENT_DROPDOWN, 0);
    form.press(VK_F4);
    EXPECT_TRUE(IsWindowVisible(listWindow()));
    EXPECT_LT(screenRect(listWindow()).bottom, screenRect(GetFocus()).top);
}

TEST(DropDownList, KeysPickEntries) {
    Form form{{{"word", "char(9)", "ddlb.sorted=yes", "values='Apple/Banana/Beet/Berry/'"}}, "null"};
    // Both letters count together as the prefix "be"; the e alone would match no entry.
    form.type("be");
    EXPECT_EQ(form.text(1, "word"), "Beet");
    form.press(VK_DOWN);
    form.press(VK_DOWN);
    EXPECT_EQ(form.text(1, "word"), "Berry");
    form.press(VK_DOWN);
    EXPECT_EQ(form.text(1, "word"), "Berry");
    // No entry starts with z. The a that follows still finds Apple, so the failed letter is not
    // kept as the start of a prefix "za".
    form.type("z");
    form.type("a");
    EXPECT_EQ(form.text(1, "word"), "Apple");
    form.press(VK_UP);
    EXPECT_EQ(form.text(1, "word"), "Apple");
    EXPECT_EQ(form.currentRow(), 1);
    form.press(VK_DOWN);
    EXPECT_EQ(form.text(1, "word"), "Banana");
}

TEST(DropDownList, IsWhatAColumnWithValuesAndNoStyleGets) {
    Form form{{{"fruit", "char(5)", "", fruits}}, "'l'"};
    char className[16]{};
    GetClassNameA(GetFocus(), className, sizeof className);
    EXPECT_STREQ(className, "Edit");
    EXPECT_EQ(form.shown(), "Plum");
    form.press(VK_F4);
    EXPECT_TRUE(IsWindowVisible(listWindow()));
    EXPECT_EQ(SendMessageA(listWindow(), ZTLB_GETCOUNT, 0, 0), 3);
}

TEST(DropDownList, TakesTypedTextsAndEntriesOfAnyLength) {
    Form form{{{"fruit", "char(2000)", "ddlb.allowedit=yes ddlb.sorted=yes ddlb.autohscroll=yes", fruits}}, "'a'"};
    form.type("Plum");
    form.accept();
    EXPECT_EQ(form.text(1, "fruit"), "l");

    const std::string longest(1500, 'Q');
    // Position 6 follows the five entries of fruits. Q sorts after P, so one Down from Plum
    // reaches the new entry.
    ztSetColumnValue(form, 1, (longest + "\tq").c_str(), 6);
    form.press(VK_DOWN);
    EXPECT_EQ(form.shown(), longest);
    EXPECT_EQ(form.text(1, "fruit"), "q");
}

TEST(DropDownList, ItsSelectionIsAlwaysAnEntryOrNone) {
    Form form{{fruit}, "'a'"};
    const HWND list = listWindow();
    const auto send = [&](UINT message, WPARAM index, const char* text = nullptr) {
        return SendMessageA(list, message, index, reinterpret_cast<LPARAM>(text));
    };
    EXPECT_EQ(send(ZTLB_SETCURSEL, 3), -1);
    EXPECT_EQ(send(ZTLB_SELECTPREFIX, -1, "pl"), 2);
    // The prefix search answered index 2 but selected nothing.
    EXPECT_EQ(send(ZTLB_GETCURSEL, 0), -1);
    send(ZTLB_SETCURSEL, 2);
    EXPECT_EQ(send(ZTLB_FINDNEXTPREFIX, 0, "a"), 0);
    // Apple begins with "ap" too, yet from the same start this message finds it by the single
    // letter and not by two.
    EXPECT_EQ(send(ZTLB_FINDNEXTPREFIX, 0, "ap"), -1);
    send(ZTLB_SETCURSEL, -7);
    EXPECT_EQ(send(ZTLB_GETCURSEL, 0), -1);

    ztResetColumnValues(form, 1);
    // A point above an emptied list must not be turned into an index.
    form.click(list, 5, -5);
    EXPECT_EQ(send(ZTLB_GETCURSEL, 0), -1);
}

TEST(DropDownList, ItsShownTextIsCopiedWithinTheBuffer) {
    Form form{{fruit}, "'p'"};
    char buffer[8] = "xxxxxxx";
    // With a size of 0 not even the terminator may be written; with 4 there is room for three
    // characters and the terminator.
    EXPECT_EQ(SendMessageA(GetFocus(), WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_STREQ(buffer, "xxxxxxx");
    EXPECT_EQ(SendMessageA(GetFocus(), WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_STREQ(buffer, "Pea");
}

TEST(Cells, EditorsAndListsShowTheColourOfTheirCell) {
    const COLORREF white = RGB(255, 255, 255);
    Form form{{{"name", "char(5)"}, fruit, {"red", "char(5)", "background.mode='2' background.color='255'"}},
              "'n1', 'p', 'r1'",
              {.width = 400}};
    form.type("abc");
    EXPECT_EQ(fixtures::Canvas{GetFocus()}.pixel(60, 5), white);

    form.press(VK_TAB);
    form.press(VK_F4);
    const fixtures::Canvas list{listWindow()};
    EXPECT_EQ(list.pixel(60, 5), white);
    // The second row is Pear, the entry of the stored p, so it has the selection colour while
    // Apple above it stays white.
    EXPECT_EQ(list.pixel(60, 25), GetSysColor(COLOR_HIGHLIGHT));

    form.press(VK_F4);
    form.press(VK_TAB);
    EXPECT_EQ(fixtures::Canvas{GetFocus()}.pixel(60, 5), RGB(255, 0, 0));
}

TEST(Cells, ShowTheirValuesAndLeaveNothingBehind) {
    const auto paint = [] {
        Form form{{{"fruit", "char(5)", "ddlb.useasborder=yes ddlb.vscrollbar=yes", fruits},
                   flag,
                   size,
                   {"pay", "number", "editmask.mask='#,##0.00' editmask.spin=yes alignment='1'"},
                   {"kind", "char(5)", "ddlb.allowedit=yes ddlb.useasborder=yes", fruits},
                   {"big", "char(1)", flag.object + " checkbox.scale=yes checkbox.lefttext=yes"}},
                  "'a', 'Y', 'a', 1234.5, 'p', 'Y', 'p', 'N', 'b', 2, 'l', 'N', 'l', '?', 'c', null, null, '?'",
                  {.width = 620}};
        const fixtures::Canvas before{form};
        before.save("editing");
        form.set(2, "flag", "Y");
        pumpMessages();
        // The left 18 pixels of the flag cell in row 2: x = 100 + 4, y = 24 + 2, down to 46. Going
        // from N to Y must add black pixels there.
        const RECT box{104, 26, 122, 46};
        EXPECT_GT(fixtures::Canvas{form}.count(RGB(0, 0, 0), box), before.count(RGB(0, 0, 0), box));
        form.press(VK_F4);
        fixtures::Canvas{listWindow()}.save("editing_list");
    };
    // The first run lets objects that are made once and kept come into being, so a higher count
    // after the second means that a form left something behind.
    paint();
    const int objects = fixtures::liveGdiObjects();
    paint();
    EXPECT_EQ(fixtures::liveGdiObjects(), objects);
    EXPECT_EQ(listWindow(), nullptr);
}

}  // namespace
}  // namespace editing_test
