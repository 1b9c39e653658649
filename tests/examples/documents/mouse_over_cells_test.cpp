// What a host sees of the mouse over a report's cells: the editor over the current cell takes that cell's mouse
// messages while the report has the focus, a pointer moved by the host raises the move event (a tooltip that subclasses
// the report window changes nothing of it), a tip's text is looked for after a move, and the object under the mouse is
// read alike.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <zentable/columns.h>
#include <zentable/connection.h>
#include <zentable/properties.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// A tooltip owned by the report's parent.
HWND tooltipOf(const Report& report) {
    return CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, report.frame(), nullptr,
                           nullptr, nullptr);
}

// A tool for the whole report window, to add to the tooltip.
TOOLINFOA wholeWindowTool(const Report& report, const char* text) {
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = report.frame();
    tool.uId = reinterpret_cast<UINT_PTR>(static_cast<HWND>(report));
    tool.lpszText = const_cast<char*>(text);
    return tool;
}

TEST(MouseOverCells, TheEditorTakesItsCellsMouseMessagesWhileTheReportHasTheFocus) {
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

    const HWND tooltip = tooltipOf(report);
    TOOLINFOA tool = wholeWindowTool(report, "A whole text");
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

    // Without the focus the editor is hidden, and the current cell raises the move event as any other.
    SetFocus(report.frame());
    pumpMessages();
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_EQ(WindowFromPoint(overEditor), static_cast<HWND>(report));
    moves = report.raised(ZT_EVENT_MOUSE_MOVE);
    SetCursorPos(overEditor.x + 2, overEditor.y);
    pumpMessages();
    EXPECT_GT(report.raised(ZT_EVENT_MOUSE_MOVE), moves);
}

// As hosts.md writes it.
void tipHeadings(HWND report, HWND tooltip) {
    char* answer = ztDescribe(report, "zentable.column.count zentable.horizontalscrollposition");
    int columns = 0, scrolled = 0;
    if (answer) sscanf(answer, "%d %d", &columns, &scrolled);
    ztStgFree(report, answer);
    for (int n = 1; n <= columns; ++n) {
        char request[200], name[100] = "";
        snprintf(request, sizeof request, "#%d.name", n);
        answer = ztDescribe(report, request);
        if (answer) snprintf(name, sizeof name, "%s", answer);
        ztStgFree(report, answer);
        snprintf(request, sizeof request, "%s_t.x %s_t.width %s_t.y %s_t.height #%d.dbname #%d.coltype", name, name,
                 name, name, n, n);
        answer = ztDescribe(report, request);
        TOOLINFOA tool = {};
        tool.cbSize = sizeof tool;
        tool.hwnd = report;
        tool.uId = static_cast<UINT_PTR>(n);
        SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        int x, width, y, height;
        char dbname[100], type[40], text[150];
        if (answer && sscanf(answer, "%d %d %d %d %99s %39s", &x, &width, &y, &height, dbname, type) == 6) {
            snprintf(text, sizeof text, "%s: %s", dbname, type);
            tool.uFlags = TTF_SUBCLASS;
            SetRect(&tool.rect, x - scrolled, y, x - scrolled + width, y + height);
            tool.lpszText = text;
            SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        }
        ztStgFree(report, answer);
    }
}

// Over the header band the report raises the move event, and the object under the mouse is the heading; a rectangle
// tool for each heading shows its tip.
TEST(MouseOverCells, ARectangleToolForEachHeadingShowsItsTip) {
    const Database db{
        "create table orders (id integer primary key, quantity integer, due date);"
        "insert into orders values (1, 10, '2026-05-01')"};
    Report report{
        "zentable(units=1) header(height=20) detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\" key=yes) column=(type=long name=quantity dbname=\"quantity\")"
        " column=(type=date name=due dbname=\"due\") retrieve=\"select id, quantity, due from orders\")"
        "text(band=header name=id_t text=\"Id\" x=\"0\" y=\"2\" width=\"60\" height=\"16\")"
        "text(band=header name=quantity_t text=\"Quantity\" x=\"64\" y=\"2\" width=\"60\" height=\"16\")"
        "text(band=header name=due_t text=\"Due\" x=\"128\" y=\"2\" width=\"80\" height=\"16\")"
        "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
        "column(band=detail id=2 x=\"64\" y=\"0\" width=\"60\" height=\"16\")"
        "column(band=detail id=3 x=\"128\" y=\"0\" width=\"80\" height=\"16\")"};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    const HWND tooltip = tooltipOf(report);
    tipHeadings(report, tooltip);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 3);
    SetForegroundWindow(report.frame());
    POINT overDue{150, 10};
    ClientToScreen(report, &overDue);
    const int moves = report.raised(ZT_EVENT_MOUSE_MOVE);
    SetCursorPos(overDue.x, overDue.y);
    for (int wait = 0; wait < 40 && !IsWindowVisible(tooltip); ++wait) pumpMessages();
    EXPECT_GT(report.raised(ZT_EVENT_MOUSE_MOVE), moves);
    EXPECT_EQ(objectUnderMouse(report), "due_t\t1");  // scrolled to the top
    EXPECT_TRUE(IsWindowVisible(tooltip));
    char shown[80] = "";
    GetWindowTextA(tooltip, shown, sizeof shown);
    EXPECT_STREQ(shown, "due: date");
    DestroyWindow(tooltip);
}

// One tool for the whole report window, its text set in each move event to what lies under the mouse, shows the
// text of the heading that the mouse is over, and follows it to the next.
TEST(MouseOverCells, AToolForTheWholeWindowShowsTheTextThatTheMoveEventGivesIt) {
    Report report{
        "zentable(units=1) header(height=20) detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\") column=(type=date name=due dbname=\"due\"))"
        "data(1, 2026-05-01) text(band=header name=id_t text=\"Id\" x=\"0\" y=\"2\" width=\"60\" height=\"16\")"
        "text(band=header name=due_t text=\"Due\" x=\"128\" y=\"2\" width=\"80\" height=\"16\")"
        "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
        "column(band=detail id=2 x=\"128\" y=\"0\" width=\"80\" height=\"16\")"};
    const HWND tooltip = tooltipOf(report);
    TOOLINFOA tool = wholeWindowTool(report, "");
    ASSERT_TRUE(SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
    char under[140] = "";
    report.on(ZT_EVENT_MOUSE_MOVE, [&](const ZtNotifyArgs&) {
        if (ztGetObjectUnderMouse(report, under) == 1 && strchr(under, '\t')) *strchr(under, '\t') = 0;
        tool.lpszText = under;
        SendMessageA(tooltip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
        return 0;
    });
    SetForegroundWindow(report.frame());
    for (const auto& [x, text] : {std::pair{20, "id_t"}, {150, "due_t"}}) {
        POINT over{x, 10};
        ClientToScreen(report, &over);
        SetCursorPos(over.x, over.y);
        char shown[80] = "";
        for (int wait = 0; wait < 40 && strcmp(shown, text) != 0; ++wait) {
            pumpMessages();
            if (IsWindowVisible(tooltip)) GetWindowTextA(tooltip, shown, sizeof shown);
        }
        EXPECT_STREQ(shown, text);
    }
    DestroyWindow(tooltip);
}

// The tooltip decides at its delay after a move whether it has a text to show: a text set later, while the pointer
// rests (from a timer of the host's own), shows only once the pointer moves again.
TEST(MouseOverCells, ATipTextSetWhileThePointerRestsShowsAtTheNextMove) {
    Report report{
        "zentable(units=1) header(height=20) detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\")) data(1)"
        "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"};
    const HWND tooltip = tooltipOf(report);
    TOOLINFOA tool = wholeWindowTool(report, "");
    ASSERT_TRUE(SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
    SetForegroundWindow(report.frame());
    const auto moveTo = [&](int x, int y) {
        POINT over{x, y};
        ClientToScreen(report, &over);
        SetCursorPos(over.x, over.y);
    };
    const auto waitForTip = [&] {
        for (int wait = 0; wait < 40 && !IsWindowVisible(tooltip); ++wait) pumpMessages();
        return IsWindowVisible(tooltip) != FALSE;
    };
    moveTo(20, 30);
    EXPECT_FALSE(waitForTip());  // an empty text shows nothing
    tool.lpszText = const_cast<char*>("a late text");
    SendMessageA(tooltip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    EXPECT_FALSE(waitForTip());
    moveTo(22, 31);
    EXPECT_TRUE(waitForTip());
    DestroyWindow(tooltip);
}

}  // namespace
