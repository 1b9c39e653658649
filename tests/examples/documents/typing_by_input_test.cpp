// What keyboard.md says of a host or a test that types into a cell as the user does: the cell made current, the
// focus given to its editor, and the keys sent through the system's input queue, Caps Lock among them.
#include <gtest/gtest.h>
#include <windows.h>
#include <zentable/messages.h>
#include <zentable/rows.h>

#include <string>
#include <vector>

#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

void press(std::vector<INPUT>& inputs, WORD key) {
    for (const DWORD flags : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    }
}

TEST(TypingByInput, KeysSentToTheCellsEditorAreTypedAsTheUsersAre) {
    Report report{
        "zentable(units=1 processing=1) detail(height=20)"
        " table(column=(type=char(10) name=code dbname='code')) data('x', null)"
        " column(band=detail id=1 x='2' y='2' width='100' height='16' tabsequence=10)"};
    ASSERT_EQ(ztSetCurrentRowCol(report, 2, 1), ZT_OK);
    const HWND editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
    ASSERT_NE(editor, nullptr);
    SetForegroundWindow(report.frame());
    SetFocus(editor);
    pumpMessages();

    std::vector<INPUT> inputs;
    for (const WORD key : {WORD{'A'}, WORD{'B'}, WORD{VK_CAPITAL}, WORD{'C'}, WORD{'D'}, WORD{VK_CAPITAL}, WORD{'E'}}) {
        press(inputs, key);
    }
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
    for (int wait = 0; wait < 100 && GetWindowTextLengthA(editor) < 5; ++wait) {
        Sleep(10);
        pumpMessages();
    }
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(2, 1), "abCDe");
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
}

TEST(TypingByInput, AColumnWithoutATabSequenceHasNoEditor) {
    Report report{
        "zentable(units=1 processing=1) detail(height=20)"
        " table(column=(type=char(10) name=code dbname='code')) data('x', null)"
        " column(band=detail id=1 x='2' y='2' width='100' height='16')"};
    EXPECT_EQ(ztSetCurrentRowCol(report, 2, 1), ZT_OK);
    EXPECT_EQ(report.send(ZTM_GETEDITCONTROL), 0);
}

}  // namespace
