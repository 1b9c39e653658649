// What reference/definition.md says of the yes/no keywords of the edit styles: what each one changes for the user who
// types into the cell, and for the host that reads the editor.
#include "../../zentable/editing/form.h"
#include "fixtures/canvas.h"

using namespace fixtures;
using editing_test::Field;
using editing_test::Form;

namespace {

const char* const longText = "Trinidad/Tobago and the Grenadines";

HWND editorOf(const Form& form) { return reinterpret_cast<HWND>(form.send(ZTM_GETEDITCONTROL)); }

// What a user who types the long text into the first cell of row 1, and leaves it, has stored.
std::string typedLongText(const std::string& keywords) {
    Form form{{{"place", "char(60)", keywords, "values='Alpha~tAlpha/'"}, {"n", "long"}}, "'', 1"};
    EXPECT_EQ(ztSetCurrentRowCol(form, 1, 1), ZT_OK);
    Form::type(longText);
    form.accept();
    return form.text(1, "place");
}

}  // namespace

// Without its autohscroll keyword an edit box or a drop-down list that takes typing stops taking characters when the
// cell's width is full; with it the editor scrolls and takes the whole text, and so does an edit box with
// edit.autovscroll, whose text goes on onto lines below. limit keeps the text to that many characters.
TEST(EditStyles, TypingStopsAtTheCellsWidthWithoutAutoHScroll) {
    const struct {
        const char* keywords;
        const char* stored;
    } cases[] = {
        {"edit.limit=0", ""},
        {"edit.autohscroll=yes", longText},
        {"edit.autovscroll=yes", longText},
        {"ddlb.allowedit=yes", ""},
        {"ddlb.allowedit=yes ddlb.autohscroll=yes", longText},
        {"ddlb.allowedit=yes ddlb.autohscroll=yes ddlb.limit=8", "Trinidad"},
    };
    for (const auto& [keywords, stored] : cases) {
        SCOPED_TRACE(keywords);
        const std::string typed = typedLongText(keywords);
        if (*stored) {
            EXPECT_EQ(typed, stored);
        } else {  // what fitted in the 90 pixels, as the editor broke the line
            EXPECT_THAT(typed, testing::StartsWith("Trinidad/"));
            EXPECT_LT(typed.size(), 16u);
        }
    }
}

// edit.displayonly gives a read-only editor: the user may select and copy, but typing changes nothing, and leaving
// the cell stores nothing.
TEST(EditStyles, DisplayOnlyTakesNoTyping) {
    Form form{{{"note", "char(20)", "edit.displayonly=yes"}, {"n", "long"}}, "'kept', 1"};
    std::vector<std::string> changed;
    form.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs& event) {
        changed.push_back(textArgument(event, 2));
        return 0;
    });
    ASSERT_EQ(ztSetCurrentRowCol(form, 1, 1), ZT_OK);
    EXPECT_NE(GetWindowLongA(editorOf(form), GWL_STYLE) & ES_READONLY, 0);
    Form::type("new");
    EXPECT_EQ(Form::shown(), "kept");
    Form::press(VK_TAB);
    EXPECT_EQ(form.text(1, "note"), "kept");
    EXPECT_TRUE(changed.empty());
    // The host's own text still goes in.
    EXPECT_EQ(ztSetItemString(form, 1, 1, "set"), ZT_OK);
    EXPECT_EQ(form.text(1, "note"), "set");
}

// The text of a read-only grid can be selected and copied in a display-only editor, which comes to a column in the tab
// order; a column out of it cannot be made current, and a report of zentable.readonly=yes shows no editor.
TEST(EditStyles, DisplayOnlyIsTheReadOnlyCellWhoseTextTheUserCopies) {
    Form form{{{"note", "char(20)", "edit.displayonly=yes"}, {"n", "long", "tabsequence=0"}}, "'kept', 1"};
    ASSERT_EQ(ztSetCurrentRowCol(form, 1, 1), ZT_OK);
    pumpMessages();
    const HWND editor = editorOf(form);
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(GetWindowLongA(editor, GWL_STYLE) & ES_READONLY, 0);
    SendMessageA(editor, EM_SETSEL, 0, 2);
    SendMessageA(editor, WM_COPY, 0, 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    const HANDLE copied = GetClipboardData(CF_TEXT);
    EXPECT_STREQ(copied ? static_cast<const char*>(GlobalLock(copied)) : "", "ke");
    if (copied) GlobalUnlock(copied);
    CloseClipboard();

    // The column out of the tab order is not made current, and the editor stays where it was.
    EXPECT_EQ(ztSetCurrentRowCol(form, 1, 2), -2);
    EXPECT_EQ(editorOf(form), editor);

    // A report made read-only shows no editor: ZTM_GETEDITCONTROL answers the hidden one, which the user cannot reach.
    EXPECT_EQ(form.modify("zentable.readonly=yes"), "");
    ASSERT_EQ(ztSetCurrentRowCol(form, 1, 1), ZT_OK);
    pumpMessages();
    EXPECT_FALSE(IsWindowVisible(editor));
    form.modify("zentable.readonly=no");
    ASSERT_EQ(ztSetCurrentRowCol(form, 1, 1), ZT_OK);
    pumpMessages();
    EXPECT_TRUE(IsWindowVisible(editorOf(form)));
}

// edit.autoselect (yes unless given no) selects the whole text when the editor comes to a cell; with no the caret
// stands at the start. The scroll bar keywords give the editor its scroll bars.
TEST(EditStyles, AutoSelectAndTheScrollBars) {
    const struct {
        const char* keywords;
        DWORD from, to;
        LONG bars;
    } cases[] = {
        {"", 0, 4, 0},
        {"edit.autoselect=no", 0, 0, 0},
        {"edit.hscrollbar=yes edit.vscrollbar=yes", 0, 4, WS_HSCROLL | WS_VSCROLL},
    };
    for (const auto& [keywords, from, to, bars] : cases) {
        SCOPED_TRACE(keywords);
        Form form{{{"n", "long"}, {"note", "char(20)", keywords}}, "1, 'Desk'"};
        ASSERT_EQ(ztSetCurrentRowCol(form, 1, 2), ZT_OK);
        DWORD start = 9, end = 9;
        SendMessageA(editorOf(form), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, from);
        EXPECT_EQ(end, to);
        EXPECT_EQ(GetWindowLongA(editorOf(form), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), bars);
    }
}

// ddlb.sorted lists the entries in the order of their display texts, so the first Down in an empty cell gives the
// first of that order; without it the order of values. ddlb.showlist opens the list whenever the cell is current,
// without F4 or a click; ddlb.vscrollbar gives the list a vertical scroll bar when it has more entries than lines.
TEST(EditStyles, SortedShowListAndTheListsScrollBar) {
    const struct {
        const char* keywords;
        const char* first;
        bool open;
        bool bar;
    } cases[] = {
        {"ddlb.allowedit=yes", "Zulu", false, false},
        {"ddlb.allowedit=yes ddlb.sorted=yes", "Alpha", false, false},
        {"ddlb.allowedit=yes ddlb.showlist=yes", "Zulu", true, false},
        {"ddlb.allowedit=yes ddlb.showlist=yes ddlb.vscrollbar=yes", "Zulu", true, true},
    };
    for (const auto& [keywords, first, open, bar] : cases) {
        SCOPED_TRACE(keywords);
        Form form{
            {{"n", "long"},
             {"code", "char(10)", keywords,
              "values='Zulu~tZ/Alpha~tA/Mike~tM/Oscar~tO/Papa~tP/Quebec~tQ/Romeo~tR/Sierra~tS/Tango~tT/Victor~tV/'"}},
            "1, ''"};
        ASSERT_EQ(ztSetCurrentRowCol(form, 1, 2), ZT_OK);
        pumpMessages();
        HWND list = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM found) {
                char name[64]{};
                GetClassNameA(window, name, sizeof name);
                if (std::string{name} == ZT_LIST_CLASS) *reinterpret_cast<HWND*>(found) = window;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&list));
        ASSERT_TRUE(list);
        EXPECT_EQ(IsWindowVisible(list) != FALSE, open);
        EXPECT_EQ((GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL) != 0, bar);
        Form::press(VK_DOWN);
        EXPECT_EQ(Form::shown(), first);
    }
}

// ddlb.useasborder draws the list's arrow button in the cell of every row; without it only the current cell shows it
// while the report has the focus.
TEST(EditStyles, UseAsBorderDrawsTheArrowInEveryRow) {
    std::vector<int> inked;
    for (const char* keywords : {"ddlb.allowedit=yes", "ddlb.allowedit=yes ddlb.useasborder=yes"}) {
        Form form{{{"n", "long"}, {"code", "char(10)", keywords, "values='Zulu~tZ/Alpha~tA/'"}}, "1, '', 2, ''"};
        ASSERT_EQ(ztSetCurrentRowCol(form, 1, 1), ZT_OK);
        UpdateWindow(form);
        const Canvas shown = Canvas::afterPaint(form);
        const RECT cellOfRow2{104, 26, 194, 46};
        inked.push_back(static_cast<int>((cellOfRow2.right - cellOfRow2.left) * (cellOfRow2.bottom - cellOfRow2.top)) -
                        shown.count(RGB(255, 255, 255), cellOfRow2));
    }
    EXPECT_EQ(inked[0], 0);
    EXPECT_GT(inked[1], 50);
}

// checkbox.lefttext puts the box at the right of the cell and its label to the left; without it the box is at the
// left and the label follows it.
TEST(EditStyles, LeftTextPutsTheCheckBoxAtTheRight) {
    std::vector<RECT> boxes;
    for (const char* lefttext : {"", " checkbox.lefttext=yes"}) {
        Form form{{{"paid", "char(1)", std::string{"checkbox.text='' checkbox.on='Y' checkbox.off='N'"} + lefttext}},
                  "'N'"};
        ztSetCurrentRowCol(form, 1, 1);
        UpdateWindow(form);
        const Canvas shown = Canvas::afterPaint(form);
        RECT ink{200, 200, 0, 0};  // the cell is 4 to 94 across, 2 to 22 down
        for (int y = 3; y < 21; ++y) {
            for (int x = 5; x < 93; ++x) {
                if (shown.pixel(x, y) == RGB(255, 255, 255)) continue;
                ink = {std::min(ink.left, LONG{x}), std::min(ink.top, LONG{y}), std::max(ink.right, LONG{x}),
                       std::max(ink.bottom, LONG{y})};
            }
        }
        boxes.push_back(ink);
    }
    EXPECT_LT(boxes[0].left, 12);
    EXPECT_LT(boxes[0].right, 30);
    EXPECT_GT(boxes[1].left, 70);
    EXPECT_GT(boxes[1].right, 85);
}
