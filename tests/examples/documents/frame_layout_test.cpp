// A host's frame that holds a label above a report and lays both out in its WM_SIZE: the report takes each size the
// host gives it, and the frame's first WM_SIZE comes while the frame is made, before children made after it exist.
#include <gtest/gtest.h>
#include <zentable/definition.h>
#include <zentable/window.h>

#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

constexpr int labelId = 1, reportId = 2, labelHeight = 20;
bool childrenInCreate = false;
ZtInstance* compiled = nullptr;

void makeChildren(HWND frame) {
    CreateWindowA("STATIC", "Orders", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frame,
                  reinterpret_cast<HMENU>(INT_PTR{labelId}), nullptr, nullptr);
    ztCreateWindow(nullptr, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ZT_STYLE_QUIET, 0, 0, 0, 0, frame, reportId,
                   nullptr, compiled);
}

LRESULT CALLBACK frameProcedure(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE && childrenInCreate) makeChildren(frame);
    if (message == WM_SIZE) {
        const int width = LOWORD(lParam), height = HIWORD(lParam);
        if (const HWND label = GetDlgItem(frame, labelId)) MoveWindow(label, 0, 0, width, labelHeight, TRUE);
        if (const HWND report = GetDlgItem(frame, reportId))
            MoveWindow(report, 0, labelHeight, width, height - labelHeight, TRUE);
    }
    return DefWindowProcA(frame, message, wParam, lParam);
}

std::string rowsOf(int count) {
    std::string data;
    for (int row = 1; row <= count; ++row) data += (row > 1 ? ", " : "") + std::to_string(row);
    return data;
}

// The report's height, and the last row it shows.
std::string layoutOf(HWND report) {
    RECT client{};
    GetClientRect(report, &client);
    char* last = ztDescribe(report, "zentable.lastrowonpage");
    const std::string answer = std::to_string(client.bottom) + " " + (last ? last : "");
    if (last) ztStgFree(report, last);
    return answer;
}

TEST(FrameLayout, ChildrenMadeInWmCreateAreLaidOutByTheFirstWmSize) {
    static const ATOM frameClass = RegisterClassA(&(const WNDCLASSA&)WNDCLASSA{
        .lpfnWndProc = frameProcedure, .hCursor = LoadCursor(nullptr, IDC_ARROW), .lpszClassName = "FrameLayout"});
    ASSERT_NE(frameClass, 0);
    for (const bool inCreate : {true, false}) {
        SCOPED_TRACE(inCreate ? "in WM_CREATE" : "after CreateWindow");
        compiled = compileReport(
            "zentable(units=1) detail(height=20) table(column=(type=long name=n dbname=\"n\"))"
            " data(" +
            rowsOf(50) + ") column(band=detail id=1 x='0' y='0' width='80' height='20')");
        childrenInCreate = inCreate;
        // A client area of 300 by 220: the report below the label is 200 high, and shows nine rows of 20 whole.
        RECT outer{0, 0, 300, 220};
        AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
        const HWND frame =
            CreateWindowA("FrameLayout", "Orders", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, outer.right - outer.left,
                          outer.bottom - outer.top, nullptr, nullptr, nullptr, nullptr);
        if (!inCreate) makeChildren(frame);
        pumpMessages();
        const HWND report = GetDlgItem(frame, reportId);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(layoutOf(report), inCreate ? "200 9" : "0 1");

        // Made after the frame, the children wait for a size: the host's own call of its layout gives it.
        RECT client{};
        GetClientRect(frame, &client);
        SendMessageA(frame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        pumpMessages();
        EXPECT_EQ(layoutOf(report), "200 9");

        // Every later size reaches the report through the frame's WM_SIZE.
        SetWindowPos(frame, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + 100,
                     SWP_NOMOVE | SWP_NOZORDER);
        pumpMessages();
        EXPECT_EQ(layoutOf(report), "300 14");
        DestroyWindow(frame);
        pumpMessages();
    }
}

}  // namespace
