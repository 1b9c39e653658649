// What the pages say of a setter on the cell being edited, and of a typed text when the user clicks a host's button.
#include <gtest/gtest.h>
#include <zentable/items.h>
#include <zentable/rows.h>

#include <string>
#include <vector>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string customers =
    "zentable(units=1) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\"))"
    "data(1, 'Ann', 2, 'Bo', 3, 'Cy')"
    "column(band=detail id=1 x=\"2\" y=\"2\" width=\"40\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 x=\"44\" y=\"2\" width=\"100\" height=\"16\" tabsequence=20)";

std::string editorText(HWND editor) {
    char text[64] = "";
    GetWindowTextA(editor, text, sizeof text);
    return text;
}

std::string currentText(const Report& report) {
    char text[64] = "";
    ztGetCurrentText(report, text, sizeof text);
    return text;
}

void typeKeys(HWND editor, const std::string& keys) {
    SendMessageA(editor, EM_SETSEL, 0, -1);
    for (const char typed : keys) SendMessageA(editor, WM_CHAR, typed, 0);
}

}  // namespace

// A setter on the current cell replaces the editor's text, a typed one included, which is then dropped: no
// ZTM_RESETEDIT is needed, and ZTM_ACCEPTTEXT takes nothing. A setter on another cell leaves the typing alone.
TEST(SettersAndTyping, ASetterOnTheCurrentCellReplacesTheEditorsText) {
    Report report{customers};
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 2);
    const HWND editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
    ASSERT_EQ(GetFocus(), editor);
    EXPECT_EQ(report.set(1, "name", "Zed"), ZT_OK);
    EXPECT_EQ(editorText(editor), "Zed");
    EXPECT_EQ(currentText(report), "Zed");

    typeKeys(editor, "Annie");
    EXPECT_EQ(SendMessageA(editor, EM_GETMODIFY, 0, 0), 1);
    EXPECT_EQ(report.set(1, "name", "Zoe"), ZT_OK);
    EXPECT_EQ(currentText(report), "Zoe");
    EXPECT_EQ(SendMessageA(editor, EM_GETMODIFY, 0, 0), 0);
    report.events.clear();
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_TRUE(report.events.empty());
    EXPECT_EQ(report.text(1, "name"), "Zoe");

    typeKeys(editor, "Annie");
    EXPECT_EQ(report.set(2, "name", "Bea"), ZT_OK);
    EXPECT_EQ(currentText(report), "Annie");
    EXPECT_EQ(SendMessageA(editor, EM_GETMODIFY, 0, 0), 1);
}

// A click on a host's button takes the focus and neither accepts nor drops the typed text: the item keeps its value
// while the button's command runs, and the editor, still shown, keeps the text, which ZTM_ACCEPTTEXT stores without the
// focus, and which a move to another cell accepts once the focus is back.
TEST(SettersAndTyping, AClickOnAHostsButtonKeepsTheTypedTextUnaccepted) {
    for (const bool accepts : {true, false}) {
        SCOPED_TRACE(accepts ? "ZTM_ACCEPTTEXT in the command" : "focus back, then a move");
        Report report{customers};
        SetFocus(report);
        ztSetCurrentRowCol(report, 1, 2);
        const HWND editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
        typeKeys(editor, "Annie");
        const HWND button = CreateWindowA("BUTTON", "Save", WS_CHILD | WS_VISIBLE, 200, 0, 60, 20, report.frame(),
                                          nullptr, nullptr, nullptr);
        report.events.clear();
        SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        EXPECT_EQ(GetFocus(), button);
        // The editor stays where it was, visible, with the text.
        EXPECT_TRUE(IsWindowVisible(editor));
        EXPECT_EQ(report.events, std::vector<ZtEventCode>{ZT_EVENT_LOSE_FOCUS});
        EXPECT_EQ(report.text(1, "name"), "Ann");
        EXPECT_EQ(currentText(report), "Annie");
        EXPECT_EQ(SendMessageA(editor, EM_GETMODIFY, 0, 0), 1);
        if (accepts) {
            EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
            // A key sent to the editor itself, without the focus, still types there.
            SendMessageA(editor, WM_CHAR, '!', 0);
            EXPECT_EQ(currentText(report), "Annie!");
            EXPECT_EQ(report.text(1, "name"), "Annie");
            EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
            EXPECT_EQ(report.text(1, "name"), "Annie!");
        } else {
            SetFocus(report);
            EXPECT_EQ(GetFocus(), editor);
            EXPECT_EQ(currentText(report), "Annie");
            EXPECT_EQ(report.text(1, "name"), "Ann");
            ztSetCurrentRowCol(report, 2, 2);
            EXPECT_EQ(report.text(1, "name"), "Annie");
        }
        DestroyWindow(button);
    }
}

// A setter marks its cell, the column object's box in that row, to be painted again, and nothing else: the window
// paints it with its next WM_PAINT, when the host's message loop runs or the host calls UpdateWindow.
TEST(SettersAndTyping, ASetterMarksItsCellForTheNextPaint) {
    Report report{customers};
    UpdateWindow(report);
    ValidateRect(report, nullptr);
    EXPECT_EQ(report.set(2, "name", "Bea"), ZT_OK);
    RECT waiting{};
    EXPECT_TRUE(GetUpdateRect(report, &waiting, FALSE));
    EXPECT_EQ(waiting.left, 44);
    EXPECT_EQ(waiting.right, 144);
    EXPECT_EQ(waiting.top, 23);
    EXPECT_EQ(waiting.bottom, 39);
    UpdateWindow(report);
    EXPECT_FALSE(GetUpdateRect(report, &waiting, FALSE));
    const double id = 9;
    EXPECT_EQ(ztSetItemDouble(report, 3, 1, &id), ZT_OK);
    EXPECT_TRUE(GetUpdateRect(report, &waiting, FALSE));
    EXPECT_EQ(waiting.left, 2);
    EXPECT_EQ(waiting.right, 42);
    EXPECT_EQ(waiting.top, 43);
}
