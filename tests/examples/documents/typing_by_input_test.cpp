// What keyboard.md says of a host or a test that types into a cell as the user does: the cell made current, the
// focus given to its editor, and the keys sent through the system's input queue, Caps Lock among them.
#include <gtest/gtest.h>
#include <windows.h>
#include <zentable/messages.h>
#include <zentable/rows.h>

#include <string>

#include "fixtures/dialogs.h"
#include "fixtures/report.h"
#include "user_input.h"

using namespace fixtures;
using documents_test::sendKeys;
using documents_test::waitForInput;

namespace {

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

    const std::initializer_list<WORD> keys{'A', 'B', VK_CAPITAL, 'C', 'D', VK_CAPITAL, 'E'};
    ASSERT_EQ(sendKeys(keys), 2 * keys.size());
    waitForInput(100, [&] { return GetWindowTextLengthA(editor) >= 5; });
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
