/*
 * Follows a text from the keyboard into a row: typing into the editor placed over the current
 * cell, moving between cells, and accepting, which converts the text, asks the host and stores or
 * refuses it. The Typing tests use a visible form with the focus, because the keys are sent to the
 * focused window. Most of the Accepting tests put a text straight into the editor with form.enter,
 * which also accepts it, and check the answer, the events raised and the value left in the row.
 * The host's part is played by handlers set with form.on and form.reply before the text is
 * entered.
 */
#include "fixtures/canvas.h"
#include "fixtures/intl.h"
#include "form.h"

namespace editing_test {
namespace {

const std::vector<Field> nameAndAge{{"name", "char(10)"}, {"age", "long"}};

TEST(Typing, TabStoresTheTextAndTellsTheHost) {
    Form form{nameAndAge, "'n1', 1, 'n2', 2"};
    std::string changed;
    form.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs& event) {
        // Row, column name and new text are joined into one string, so a single comparison checks
        // all three: 1, name and abc give "1nameabc".
        changed = std::to_string(event.words[0]) + textArgument(event, 1) + textArgument(event, 2);
        return 0;
    });

    form.type("abc");
    form.press(VK_TAB);

    // Each letter raises an edit change. Tab is then reported as a key before the text is
    // accepted, and the focus change comes last, once the text has been stored.
    EXPECT_THAT(form.events, ElementsAre(ZT_EVENT_EDIT_CHANGED, ZT_EVENT_EDIT_CHANGED, ZT_EVENT_EDIT_CHANGED,
                                         ZT_EVENT_KEY, ZT_EVENT_ITEM_CHANGED, ZT_EVENT_ITEM_FOCUS_CHANGED));
    EXPECT_EQ(changed, "1nameabc");
    EXPECT_EQ(form.text(1, "name"), "abc");
    EXPECT_EQ(form.send(ZTM_MODIFIEDCOUNT), 1);
    EXPECT_EQ(form.shown(), "1");

    RECT box;
    GetWindowRect(GetFocus(), &box);
    // A RECT is two points in a row, so both corners are converted at once from screen to form
    // coordinates. The age field is number 1, hence left = 100 * 1 + 4 = 104 and right = 104 + 90
    // = 194.
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&box), 2);
    EXPECT_TRUE(IsWindowVisible(GetFocus()));
    EXPECT_EQ(box.left, 104);
    EXPECT_EQ(box.right, 194);
}

TEST(Typing, EscapeAndAnEqualTextChangeNothing) {
    Form form{nameAndAge, "'n1', 1"};
    form.type("abc");
    // Escape brings back the stored n1. Entering n1 again is then accepted with answer 1, but
    // raises no change event and marks nothing as modified.
    form.press(VK_ESCAPE);
    EXPECT_EQ(form.shown(), "n1");
    EXPECT_EQ(form.enter("n1"), 1);
    EXPECT_EQ(form.raised(ZT_EVENT_ITEM_CHANGED), 0);
    EXPECT_EQ(form.send(ZTM_MODIFIEDCOUNT), 0);
}

TEST(Typing, KeysWalkTheCellsAndSkipProtectedOnes) {
    // The expression after the tab protects b in rows where a is 1. The rows are (1, 2) and (3,
    // 4), so Tab passes over the 2 and lands on the 3.
    Form form{{{"a", "long"}, {"b", "long", "protect='0\tif(a = 1, 1, 0)'"}}, "1, 2, 3, 4"};
    form.press(VK_TAB);
    EXPECT_EQ(form.shown(), "3");
    form.press(VK_UP);
    EXPECT_EQ(form.shown(), "1");
    // Return goes down in the same column, from the 1 to the 3. In that row b is open, so Tab
    // reaches the 4, and the next Tab has no cell left and raises the tab-out event.
    form.press(VK_RETURN);
    form.press(VK_TAB);
    EXPECT_EQ(form.shown(), "4");
    form.press(VK_TAB);
    EXPECT_EQ(form.raised(ZT_EVENT_TAB_OUT), 1);
}

TEST(Typing, TextsReachTheRowOfTheirPlaceInADetailLine) {
    // Both column objects show column 1, the second one taking the second row of its detail line.
    // Four rows make two lines, and Tab visits rows 1, 2, 3 in turn, so the 8 belongs to row 2 and
    // the 7 to row 3.
    Form form{fixtures::compileReport(
        "zentable(units=1 rows_per_detail=2) detail(height=24) table(column=(name=a dbname='a' type=long)) "
        "data(1, 2, 3, 4) column(band=detail id=1 tabsequence=10 x='4' y='2' width='90' height='20') "
        "column(band=detail id=1 row_in_detail=2 tabsequence=20 x='104' y='2' width='90' height='20')")};
    form.press(VK_TAB);
    EXPECT_EQ(form.shown(), "2");
    form.type("8");
    form.press(VK_TAB);
    EXPECT_EQ(form.shown(), "3");
    form.type("7");
    form.accept();
    EXPECT_EQ(form.column("a"), "1 8 7 4");
}

TEST(Typing, EnterBreaksTheLineInAColumnThatGrows) {
    Form form{{{"note", "char(40)", "height.autosize=yes edit.autovscroll=yes"}}, "'', ''"};
    form.type("a");
    // The data has a second row for Return to move to. Here it has to break the line instead, and
    // Up then moves within the text.
    form.press(VK_RETURN);
    form.type("b");
    form.press(VK_UP);
    EXPECT_EQ(form.currentRow(), 1);
    form.accept();
    EXPECT_EQ(form.text(1, "note"), "a\r\nb");
}

TEST(Typing, ColumnsOfOneLookShareAnEditor) {
    Form form{{{"a", "long"}, {"b", "long"}, {"c", "long", "background.mode='2' background.color='255'"}}, "1, 2, 3"};
    // Window handles show the sharing: a and b look alike and get the same editor, while the
    // coloured c gets another and the first is hidden.
    const HWND first = GetFocus();
    form.press(VK_TAB);
    EXPECT_EQ(GetFocus(), first);
    form.press(VK_TAB);
    EXPECT_NE(GetFocus(), first);
    EXPECT_FALSE(IsWindowVisible(first));
}

// The shared editor takes the next cell's text while it still has the narrow cell's size, where the text wraps onto a
// second line; moved over the wide cell, it shows its one line, not the empty space below it.
TEST(Typing, AnEditorMovedToAWiderCellShowsItsText) {
    Form form{fixtures::compileReport(
        "zentable(units=1 color=16777215) detail(height=24)"
        "table(column=(name=id dbname='id' type=long) column=(name=name dbname='name' type=char(30)))"
        "data(1, 'Office chair', 2, 'Desk lamp')"
        "column(band=detail name=id id=1 tabsequence=10 x='4' y='2' width='24' height='20' font.face='Arial'"
        " font.height='-10')"
        "column(band=detail name=name id=2 tabsequence=20 x='32' y='2' width='150' height='20' font.face='Arial'"
        " font.height='-10')")};
    const auto inked = [] {  // pixels of the text, or of its selection
        const fixtures::Canvas shown{GetFocus()};
        return shown.bounds().right * shown.bounds().bottom - shown.count(RGB(255, 255, 255));
    };
    const HWND editor = GetFocus();
    form.press(VK_TAB);
    ASSERT_EQ(GetFocus(), editor);
    EXPECT_EQ(form.shown(), "Office chair");
    // A scroll position kept from the narrow cell would give a line above 0 here.
    EXPECT_EQ(SendMessageA(editor, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_GT(inked(), 100);

    // Goes back over the narrow cell first, so that the editor has its small size again when it
    // receives the text of the wide one. The messages are run in between to let the first move
    // finish.
    ztSetCurrentRowCol(form, 2, 1);
    pumpMessages();
    ztSetCurrentRowCol(form, 2, 2);
    pumpMessages();
    EXPECT_EQ(form.shown(), "Desk lamp");
    EXPECT_GT(inked(), 100);
}

TEST(Typing, AModifiedStyleMakesItsOwnEditorAndKeepsWhatWasTyped) {
    Form form{{{"a", "char(5)"}, {"b", "char(5)"}}, "'a1', 'b1'"};
    const HWND shared = GetFocus();
    form.type("xy");
    // The style changes while "xy" is typed but not accepted. The new editor has to take that text
    // over and apply its own upper case to it, while b keeps the old look and with it the shared
    // editor.
    EXPECT_EQ(form.modify("a.edit.case=upper"), "");
    pumpMessages();
    EXPECT_NE(GetFocus(), shared);
    EXPECT_EQ(form.shown(), "XY");
    form.press(VK_TAB);
    EXPECT_EQ(form.text(1, "a"), "XY");
    EXPECT_EQ(GetFocus(), shared);
    form.type("q");
    form.accept();
    EXPECT_EQ(form.text(1, "b"), "q");
}

TEST(Typing, ThePadsDecimalKeyTypesTheUsersSeparator) {
    const fixtures::Intl intl{{"sDecimal", ","}, {"sThousand", "."}};
    Form form{{{"price", "number"}}, "0"};
    form.type("1");
    // Sent without TranslateMessage, so no character message follows from the key, and the
    // separator can come only from the handling of the key itself.
    SendMessageA(GetFocus(), WM_KEYDOWN, VK_DECIMAL, 1);
    form.type("5");
    form.accept();
    EXPECT_EQ(form.number(1, "price"), 1.5);
}

TEST(Typing, AMaskedDateIsStoredRefusedOrCleared) {
    Form form{{{"day", "date", "editmask.mask='yyyy/mm/dd'"}}, "1998-07-04"};
    EXPECT_EQ(form.shown(), "1998/07/04");
    form.type("19990228");
    EXPECT_EQ(form.accept(), 1);
    ShDateTime stored{};
    ztGetItemDateTime(form, 1, 1, &stored, ZT_BUFFER_PRIMARY, 0);
    // The year counts from 1900 and the month from 0, so 28 February 1999 is 99 * 10000 + 1 * 100
    // + 28 = 990128. The digits are typed without the slashes of the mask.
    EXPECT_EQ(stored.year * 10000 + stored.month * 100 + stored.day, 990128);

    // Emptying the whole mask is accepted as clearing the cell, which stores null instead of
    // refusing an incomplete date.
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    form.press(VK_DELETE);
    EXPECT_EQ(form.accept(), 1);
    EXPECT_EQ(form.text(1, "day"), null);
}

TEST(Typing, TheHostMayDestroyTheReportInAnyEvent) {
    for (const ZtEventCode event : {ZT_EVENT_KEY, ZT_EVENT_EDIT_CHANGED, ZT_EVENT_ITEM_CHANGED, ZT_EVENT_DROPDOWN}) {
        Form form{{{"a", "char(9)", "ddlb.allowedit=yes", "values='x\tx/'"}}, "'a'"};
        // The window is destroyed inside the handler, so the code that raised the event returns
        // into a report that is gone. The comma expression then answers 0, as if the host had
        // agreed.
        form.on(event, [&](const ZtNotifyArgs&) { return form.destroy(), 0; });
        // B changes the text, F4 asks for the list and Tab accepts. The remaining keys are still
        // sent after the report has gone.
        for (const int key : {int{'B'}, VK_F4, VK_TAB}) form.press(key);
        EXPECT_FALSE(IsWindow(form)) << event;
    }
}

TEST(Typing, AClickIntoThePlacedEditorCompletesADoubleClick) {
    Form form{nameAndAge, "'n1', 1, 'n2', 2"};
    const auto post = [](HWND window, int x, int y) {
        for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP}) PostMessageA(window, message, 0, MAKELPARAM(x, y));
        pumpMessages();
    };
    // y = 34 lies in row 2, which covers 24 to 48. This click makes the report put its editor
    // under the mouse, so the second one arrives at another window and Windows does not join the
    // two into a double click.
    post(form, 10, 34);
    ASSERT_EQ(form.currentRow(), 2);
    EXPECT_EQ(form.raised(ZT_EVENT_DOUBLE_CLICKED), 0);
    Sleep(20);
    post(GetFocus(), 5, 5);
    EXPECT_EQ(form.raised(ZT_EVENT_DOUBLE_CLICKED), 1);
}

// What was typed stays typed, not yet accepted, over the same record.
TEST(Typing, DeletingARowKeepsTheCurrentDataRowAndWhatWasTyped) {
    Form form{nameAndAge, "'n1', 1, 'n2', 2, 'n3', 3, 'n4', 4, 'n5', 5"};
    for (int step = 0; step < 3; ++step) form.press(VK_DOWN);
    ASSERT_EQ(form.currentRow(), 4);
    form.type("x");
    // Row 2 goes while the current row is 4, so the same record becomes row 3. The typed x stays
    // in the editor and counts as modified only once it is accepted.
    EXPECT_EQ(form.deleteRow(2), 1);
    EXPECT_EQ(form.currentRow(), 3);
    EXPECT_EQ(form.shown(), "x");
    EXPECT_EQ(form.send(ZTM_MODIFIEDCOUNT), 0);
    EXPECT_EQ(form.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(form.send(ZTM_MODIFIEDCOUNT), 1);

    // The column has no tab sequence, so there is no cell to edit while the row is deleted. Row 0
    // is refused with -1.
    Form untabbed{
        fixtures::compileReport("zentable(units=1) detail(height=20) table(column=(name=a dbname='a' "
                                "type=long)) data(1, 2) column(band=detail id=1 x='2' y='2' width='50' "
                                "height='16')")};
    EXPECT_EQ(untabbed.deleteRow(0), -1);
    EXPECT_EQ(untabbed.deleteRow(1), 1);
}

TEST(Accepting, ConvertsOrRefusesByType) {
    // The limits of the types decide most cases: 2147483647 fits a long and one more does not, and
    // 1e39 is beyond a 4-byte real. A long drops the fraction of 12.5. A decimal(2) rounds 1.005
    // up to 1.01, although the nearest double lies slightly below 1.005.
    const struct {
        const char* type;
        const char* text;
        std::optional<double> stored;  // none: refused
    } cases[] = {
        {"long", "1,234", 1234},
        {"long", "12.5", 12},
        {"long", "1e3", 1000},
        {"long", "12x", {}},
        {"long", "", {}},
        {"long", "2147483647", 2147483647},
        {"long", "2147483648", {}},
        {"ulong", "-5", {}},
        {"ulong", "4294967295", 4294967295},
        {"ulong", "4294967296", {}},
        {"real", "1e39", {}},
        {"number", "1e999", {}},
        {"decimal(2)", "1.005", 1.01},
        {"decimal(2)", "7a", {}},  // refused, though its start reads as the value the cell holds
        {"decimal(2)", "99999999999999999999999999999999", {}},
    };
    for (const auto& [type, text, stored] : cases) {
        Form form{{{"n", type}}, "7", fixtures::hidden};
        EXPECT_EQ(form.enter(text), stored ? 1 : -1) << type << text;
        EXPECT_EQ(form.raised(ZT_EVENT_ITEM_ERROR), stored ? 0 : 1) << type << text;
        // A refused text must leave the 7 that the form started with.
        EXPECT_DOUBLE_EQ(form.number(1, "n"), stored.value_or(7)) << type << text;
        // After a refusal too, a second accept answers 1: the refused text is not left waiting to
        // fail again.
        EXPECT_EQ(form.accept(), 1);
    }
}

TEST(Accepting, TheHostDecidesWhatBecomesOfAText) {
    // As the cases show, a change reply of 1 refuses the text and raises the error event, 2 keeps
    // the old value quietly, and 3 stores like 0. An error reply of 2 takes what can be read, 12
    // from "12x", but cannot overrule a change the host refused itself. A reply of 3 keeps the old
    // value and still answers 1.
    const struct {
        const char* text;
        int changedReply, errorReply, answer;
        double stored;
    } cases[] = {
        {"12x", 0, 1, -1, 7}, {"12x", 0, 2, 1, 12}, {"12x", 0, 3, 1, 7}, {"1e99", 0, 2, 1, 7}, {"8", 1, 0, -1, 7},
        {"8", 1, 2, -1, 7},   {"8", 1, 3, 1, 7},    {"8", 2, 0, 1, 7},   {"8", 3, 0, 1, 8},
    };
    for (const auto& [text, changedReply, errorReply, answer, stored] : cases) {
        Form form{{{"n", "long"}}, "7", fixtures::hidden};
        form.reply(ZT_EVENT_ITEM_CHANGED, changedReply);
        form.reply(ZT_EVENT_ITEM_ERROR, errorReply);
        EXPECT_EQ(form.enter(text), answer) << text << changedReply << errorReply;
        EXPECT_EQ(form.number(1, "n"), stored) << text << changedReply << errorReply;
    }
}

TEST(Accepting, ATakenTextThatCannotBeReadStoresNothing) {
    for (const auto& [type, text] : {std::pair{"date", "1998-13-45"}, {"datetime", "x"}, {"decimal(2)", "1e40"}}) {
        Form form{{{"d", type}}, "null", fixtures::hidden};
        // Reply 2 takes the text, so the answer is 1, but none of these texts yields a value of
        // its type; the null stays and the row is not marked modified.
        form.reply(ZT_EVENT_ITEM_ERROR, 2);
        EXPECT_EQ(form.enter(text), 1) << type;
        EXPECT_EQ(form.text(1, "d"), null) << type;
        EXPECT_EQ(form.send(ZTM_MODIFIEDCOUNT), 0) << type;
    }
}

TEST(Accepting, ATextTakenAsTypedPassesOverLengthCodesAndRules) {
    // "four" breaks one check per field: it is longer than char(3), it is not in the code table,
    // and it fails the validation rule.
    const std::vector<Field> fields[] = {
        {{"a", "char(3)"}},
        {{"a", "char(9)", "edit.validatecode=yes", "values='x\tx/'"}},
        {{"a", "char(9)", "", "validation=\"gettext() = 'x'\""}},
    };
    for (const auto& field : fields) {
        Form form{field, "'x'", fixtures::hidden};
        form.reply(ZT_EVENT_ITEM_ERROR, 2);
        EXPECT_EQ(form.enter("four"), 1) << field[0].object << field[0].column;
        EXPECT_EQ(form.text(1, "a"), "four") << field[0].object << field[0].column;
    }
}

TEST(Accepting, ANullIsStoredOnlyWhenItPasses) {
    Form form{{{"a", "char(5)", "edit.nilisnull=yes", "validation=\"len(gettext()) > 0\""},
               {"b", "char(5)", "edit.nilisnull=yes"}},
              "'x', 'y'"};
    // The empty text stands for null here, but the rule wants a length above 0 and is applied
    // first. Column b has no rule, so the same text is stored there as null.
    EXPECT_EQ(form.enter(""), -1);
    form.reply(ZT_EVENT_ITEM_ERROR, 3);
    EXPECT_EQ(form.enter(""), 1);
    EXPECT_EQ(form.text(1, "a"), "x");

    form.press(VK_TAB);
    EXPECT_EQ(form.enter(""), 1);
    EXPECT_EQ(form.text(1, "b"), null);
}

TEST(Accepting, NothingIsStoredOnceTheRowsHaveChanged) {
    for (const auto& [event, text] : {std::pair{ZT_EVENT_ITEM_CHANGED, "5"}, {ZT_EVENT_ITEM_ERROR, "5x"}}) {
        Form form{{{"n", "long"}}, "1, 2", fixtures::hidden};
        // The handler deletes the row being edited and then gives the answer that would normally
        // store the text. The record 2 has moved into row 1 by then and must not receive the 5.
        form.on(event, [&](const ZtNotifyArgs&) { return form.deleteRow(1), event == ZT_EVENT_ITEM_ERROR ? 2 : 0; });
        EXPECT_EQ(form.enter(text), 1);
        EXPECT_EQ(form.column("n"), "2");
    }
}

TEST(Accepting, TheUserIsToldWhyATextIsRefused) {
    const fixtures::MessageBoxes boxes;
    const std::vector<Field> fields[] = {
        {{"a", "char(3)"}},
        {{"a", "char(3)", "edit.password=yes"}},
        {{"a", "char(9)", "edit.validatecode=yes", "values='x\tx/' validationmsg=\"'No ' + gettext()\""}},
    };
    // The password column's message shows an asterisk for each typed letter, and a validationmsg
    // expression replaces the standard wording.
    for (const auto& field : fields) EXPECT_EQ(Form(field, "'x'", {.style = WS_VISIBLE}).enter("four"), -1);
    EXPECT_EQ(Form({{"a", "char(3)", "edit.required=yes"}}, "null", {.style = WS_VISIBLE}).accept(), -1);

    EXPECT_THAT(boxes.texts,
                ElementsAre("Item 'four' does not pass validation test.", "Item '****' does not pass validation test.",
                            "No four", "Value required for this item."));
}

}  // namespace
}  // namespace editing_test
