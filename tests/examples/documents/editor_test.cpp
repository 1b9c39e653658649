// What the editing page says of the editor window: its class, the messages it takes and the keys it keeps.
#include <gtest/gtest.h>
#include <zentable/rows.h>

#include "fixtures/canvas.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string names =
    "zentable(units=1) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\"))"
    "data(1, 'Lamp', 2, 'Desk', 3, 'Sofa')"
    "column(band=detail id=1 name=id x=\"30\" y=\"2\" width=\"50\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 name=name x=\"84\" y=\"2\" width=\"100\" height=\"16\" tabsequence=20)";

HWND editorOf(const Report& report) { return reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)); }

}  // namespace

// The editor is a standard edit control, a child of the report: it takes EM_SETSEL and WM_CHAR, and undoes its own
// typing on Ctrl+Z.
TEST(Editor, IsAStandardEditChildThatUndoesItsOwnTyping) {
    const Report report{names};
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 2);
    const HWND editor = editorOf(report);
    char name[16]{};
    GetClassNameA(editor, name, sizeof name);
    EXPECT_STREQ(name, "Edit");
    EXPECT_TRUE(IsChild(report, editor));
    EXPECT_EQ(GetFocus(), editor);

    SendMessageA(editor, EM_SETSEL, 0, -1);
    for (const char typed : std::string{"Lamb"}) SendMessageA(editor, WM_CHAR, typed, 0);
    EXPECT_EQ(currentText(report), "Lamb");
    SendMessageA(editor, WM_CHAR, 'Z' - '@', 0);  // Ctrl+Z
    EXPECT_EQ(currentText(report), "Lamp");
    EXPECT_EQ(report.text(1, "name"), "Lamp");
}

// edit.case=upper turns the text into capitals as it is typed, before Tab; no mask character takes letters alone, so
// a rule on the typed text refuses digits and other signs.
TEST(Editor, UpperCaseAsTypedAndALettersOnlyRule) {
    Report report{
        "zentable(units=1) detail(height=20)"
        "table(column=(type=char(20) name=name dbname=\"name\""
        " validation=\"match(gettext(), '^[A-Za-z ]*$')\")) data('Ann')"
        "column(band=detail id=1 name=name x=\"2\" y=\"2\" width=\"150\" height=\"16\" tabsequence=10"
        " edit.case=upper edit.limit=20)"};
    int refused = 0;
    report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs&) {
        ++refused;
        return 1;
    });
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 1);
    const HWND editor = editorOf(report);
    SendMessageA(editor, EM_SETSEL, 0, -1);
    for (const char typed : std::string{"mary ann"}) SendMessageA(editor, WM_CHAR, typed, 0);
    EXPECT_EQ(currentText(report), "MARY ANN");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "name"), "MARY ANN");
    EXPECT_EQ(refused, 0);

    SendMessageA(editor, EM_SETSEL, 0, -1);
    for (const char typed : std::string{"r2d2"}) SendMessageA(editor, WM_CHAR, typed, 0);
    EXPECT_EQ(currentText(report), "R2D2");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), -1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(report.text(1, "name"), "MARY ANN");
}

// The editor tells the host of a key that it keeps, and does not read the reply; Tab goes to the report.
TEST(Editor, TellsTheHostOfTheKeysItKeeps) {
    Report report{names};
    std::vector<intptr_t> keys;
    report.on(ZT_EVENT_KEY, [&](const ZtNotifyArgs& event) { return keys.push_back(event.words[0]), 1; });
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 2);
    const HWND editor = editorOf(report);
    SendMessageA(editor, EM_SETSEL, 0, 0);
    for (const WPARAM key : {WPARAM{'Z'}, WPARAM{VK_LEFT}, WPARAM{VK_BACK}, WPARAM{VK_DELETE}})
        SendMessageA(editor, WM_KEYDOWN, key, 0);
    EXPECT_EQ(keys, (std::vector<intptr_t>{'Z', VK_LEFT, VK_BACK, VK_DELETE}));
    // The reply of 1 did not take the key from the editor: Delete took the first letter.
    char text[16]{};
    ztGetCurrentText(report, text, sizeof text);
    EXPECT_STREQ(text, "amp");

    // Tab goes to the report, whose event's reply does take it: the current cell stays.
    SendMessageA(editor, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(keys.back(), VK_TAB);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
    report.on(ZT_EVENT_KEY, [](const ZtNotifyArgs&) { return 0; });
    SendMessageA(editor, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(report.currentRow(), 2);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 1);
}

// ZTM_SCROLLTOROW moves the current cell but leaves the focus where it is.
TEST(Editor, ScrollToRowLeavesTheFocusWhereItIs) {
    const Report report{names};
    SetFocus(report.frame());
    EXPECT_EQ(report.send(ZTM_SCROLLTOROW, 0, 3), 1);
    EXPECT_EQ(report.currentRow(), 3);
    EXPECT_EQ(GetFocus(), report.frame());
}

// The frame marks the current row only while the report has the focus; the hand always, at the row's left edge
// plus the offset that lParam gives, over whatever lies there.
TEST(Editor, TheRowMarksAndWhereTheHandIsDrawn) {
    const Report report{names};
    report.send(ZTM_SCROLLTOROW, 0, 2);
    SetFocus(report.frame());
    const Canvas plain{static_cast<HWND>(report)};
    for (const auto& [offset, left] : {std::pair{0, 0}, {4, 4}}) {
        report.send(ZTM_SETROWFOCUSINDICATOR, ZT_ROW_FOCUS_HAND, MAKELONG(offset, 4));
        UpdateWindow(report);
        const Canvas marked{static_cast<HWND>(report)};
        RECT changed{1000, 1000, -1, -1};
        for (int y = 0; y < 171; ++y)
            for (int x = 0; x < 400; ++x)
                if (marked.pixel(x, y) != plain.pixel(x, y))
                    changed = {std::min<LONG>(changed.left, x), std::min<LONG>(changed.top, y),
                               std::max<LONG>(changed.right, x + 1), std::max<LONG>(changed.bottom, y + 1)};
        EXPECT_EQ(changed.left, left) << offset;
        EXPECT_LE(changed.right, left + 20) << offset;
        EXPECT_GE(changed.top, 20) << offset;
        EXPECT_LE(changed.bottom, 40) << offset;
    }
    report.send(ZTM_SETROWFOCUSINDICATOR, ZT_ROW_FOCUS_FRAME, 0);
    UpdateWindow(report);
    EXPECT_TRUE(Canvas{static_cast<HWND>(report)} == plain);
}

namespace {

bool struckThrough(HWND window) {
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfStrikeOut != 0;
}

// The editor takes the cell's font, attribute expressions included, when the cell becomes current. Such an expression
// is worked out again when the typed text is accepted, not while the user types; the editor's font follows at the
// next cell made current.
TEST(Editor, ShowsTheCellsFontAndItsExpressionsFollowTheAcceptedText) {
    const Report report{
        "zentable(units=1) detail(height=20)"
        "table(column=(type=long name=days dbname=\"days\")) data(9, 1)"
        "column(band=detail id=1 name=days x=\"30\" y=\"2\" width=\"50\" height=\"16\" tabsequence=10"
        " font.face=\"Arial\" font.height=\"-10\" font.strikethrough=\"0~tif(days > 5, 1, 0)\")"};
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 1);
    const HWND editor = editorOf(report);
    EXPECT_TRUE(struckThrough(editor));

    SendMessageA(editor, EM_SETSEL, 0, -1);
    SendMessageA(editor, WM_CHAR, '2', 0);
    EXPECT_EQ(currentText(report), "2");
    EXPECT_TRUE(struckThrough(editor));
    EXPECT_EQ(report.describe("evaluate('if(days > 5, 1, 0)', 1)"), "1");

    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.describe("evaluate('if(days > 5, 1, 0)', 1)"), "0");
    // The editor keeps the font it was given when the cell became current.
    EXPECT_TRUE(struckThrough(editorOf(report)));
    ztSetCurrentRowCol(report, 2, 1);
    EXPECT_FALSE(struckThrough(editorOf(report)));
    ztSetCurrentRowCol(report, 1, 1);
    EXPECT_FALSE(struckThrough(editorOf(report)));
}

}  // namespace
