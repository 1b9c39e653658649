// What a host sees of the mouse over a report's cells: the editor over the current cell takes that cell's mouse
// messages, a pointer moved by the host raises the move event (a tooltip that subclasses the report window changes
// nothing of it), and the object under the mouse is read alike.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <zentable/columns.h>
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"
#include "orders.h"

using namespace fixtures;
using namespace documents_test;

namespace {

void pumpMessages() {
    for (int round = 0; round < 20; ++round) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(5);
    }
}

std::string objectUnderMouse(HWND report) {
    char name[140] = {};
    EXPECT_EQ(ztGetObjectUnderMouse(report, name), 1);
    return name;
}

TEST(MouseOverCells, TheEditorTakesItsCellsMouseMessagesAndTheObjectUnderMouseIsReadAlike) {
    const Database db{
        "create table orders (id integer primary key, quantity integer);"
        "insert into orders values (1, 10), (2, 20), (3, 30)"};
    Report report{"zentable(units=1) detail(height=20)" + orders};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    SetForegroundWindow(report.frame());
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 2);
    const HWND editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
    ASSERT_NE(editor, nullptr);
    pumpMessages();

    POINT overEditor{94, 8};
    ClientToScreen(report, &overEditor);
    EXPECT_EQ(WindowFromPoint(overEditor), editor);
    int moves = report.raised(ZT_EVENT_MOUSE_MOVE);
    SetCursorPos(overEditor.x, overEditor.y);
    pumpMessages();
    EXPECT_EQ(report.raised(ZT_EVENT_MOUSE_MOVE), moves);
    EXPECT_EQ(objectUnderMouse(report), "quantity\t1");

    const HWND tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                         report.frame(), nullptr, nullptr, nullptr);
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = report.frame();
    tool.uId = reinterpret_cast<UINT_PTR>(static_cast<HWND>(report));
    tool.lpszText = const_cast<char*>("A whole text");
    ASSERT_TRUE(SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
    moves = report.raised(ZT_EVENT_MOUSE_MOVE);
    POINT overRowTwo{94, 28};
    ClientToScreen(report, &overRowTwo);
    EXPECT_EQ(WindowFromPoint(overRowTwo), static_cast<HWND>(report));
    SetCursorPos(overRowTwo.x, overRowTwo.y);
    pumpMessages();
    EXPECT_GT(report.raised(ZT_EVENT_MOUSE_MOVE), moves);
    EXPECT_EQ(objectUnderMouse(report), "quantity\t2");
    DestroyWindow(tooltip);
}

}  // namespace
