// What hosts.md says of a host that subclasses the report window: the report keeps working, the host's answer to
// WM_SETCURSOR sets a cursor that no `pointer` names, and a mouse move does not set it back.
#include <gtest/gtest.h>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

WNDPROC reportProcedure = nullptr;
bool handOver = false;

LRESULT CALLBACK handOverFirstColumn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT && handOver) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
    return CallWindowProcA(reportProcedure, window, message, wParam, lParam);
}

TEST(Subclassing, TheReportWorksOnAndTheHostsCursorStays) {
    Report report{
        "zentable(units=1) detail(height=20) table(column=(type=long name=a dbname='a')) data(1, 2)"
        " column(band=detail id=1 x='0' y='0' width='80' height='16' tabsequence=10)"};
    const auto setCursor = [&] {
        SendMessageA(report, WM_SETCURSOR, reinterpret_cast<WPARAM>(static_cast<HWND>(report)),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    };
    setCursor();
    EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_HAND));

    reportProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(report, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&handOverFirstColumn)));
    handOver = true;
    setCursor();
    report.send(WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
    EXPECT_EQ(report.rowCount(), 2);
    EXPECT_EQ(ztSetCurrentRowCol(report, 2, 1), ZT_OK);
    EXPECT_EQ(report.currentRow(), 2);

    handOver = false;
    setCursor();
    EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_HAND));
    SetWindowLongPtrA(report, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(reportProcedure));
}

}  // namespace
