// What the hosts page says of a report inside a child window of a multiple-document frame.
#include <gtest/gtest.h>
#include <zentable/definition.h>
#include <zentable/items.h>
#include <zentable/messages.h>

#include <string>

#include "fixtures/report.h"

namespace {

// Builds a real MDI frame, client and two documents, and gives each document a report with rows of
// its own. Sizes reach a report through its document's WM_SIZE, and destruction reaches it through
// the window tree, so the test drives only the MDI client and the frame and then looks at the
// reports. Everything goes by SendMessage or direct calls, so no message loop is needed.
LRESULT CALLBACK frameProcedure(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefFrameProcA(frame, FindWindowExA(frame, nullptr, "MDICLIENT", nullptr), message, wParam, lParam);
}

// The document window sizes its report to its client area, as a host's does.
LRESULT CALLBACK documentProcedure(HWND document, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) {
        // Creating the document already sends WM_SIZE, before its report exists; GetWindow then
        // returns null and there is nothing to move.
        if (const HWND report = GetWindow(document, GW_CHILD))
            MoveWindow(report, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    }
    // WM_SIZE must go on to the default procedure too, because MDI relies on it to keep maximized
    // documents and the client's scroll bars right.
    return DefMDIChildProcA(document, message, wParam, lParam);
}

void registerClass(const char* name, WNDPROC procedure) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A class brush given as a system colour is the colour's index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
}

// Joins column 1 of the primary buffer with spaces, rows counting from 1: ids 3, 4 and 5 give "3 4
// 5", and a report without rows gives an empty string.
std::string ids(HWND report) {
    std::string texts;
    for (int row = 1; row <= SendMessageA(report, ZTM_ROWCOUNT, 0, 0); ++row) {
        char text[20] = "";
        ztGetItemString(report, row, 1, text, sizeof text, ZT_BUFFER_PRIMARY, 0);
        texts += (texts.empty() ? "" : " ") + std::string{text};
    }
    return texts;
}

}  // namespace

// Each document window of the frame holds a report of its own, made as any child report; Tile sizes the documents,
// which size their reports, and closing a document ends its report alone.
TEST(MdiChildren, EachDocumentHoldsAReportOfItsOwn) {
    registerClass("zt_test_frame", frameProcedure);
    registerClass("zt_test_document", documentProcedure);
    const HWND frame = CreateWindowExA(0, "zt_test_frame", "Orders", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                                       0, 0, 640, 480, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // No window menu; the documents get child ids from 100 upwards, here 100 and 101.
    CLIENTCREATESTRUCT client{nullptr, 100};
    const HWND mdiClient = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 640,
                                           440, frame, nullptr, GetModuleHandleA(nullptr), &client);
    ASSERT_NE(mdiClient, nullptr);
    HWND reports[2] = {};
    HWND documents[2] = {};
    for (int index = 0; index < 2; ++index) {
        MDICREATESTRUCTA document{
            "zt_test_document", "Document", GetModuleHandleA(nullptr), CW_USEDEFAULT, CW_USEDEFAULT, 300, 200,
            WS_VISIBLE,         0};
        documents[index] =
            reinterpret_cast<HWND>(SendMessageA(mdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&document)));
        ASSERT_NE(documents[index], nullptr);
        const std::string rows = index == 0 ? "1, 2" : "3, 4, 5";
        ZtInstance* instance = fixtures::compileReport(
            "zentable(units=1) detail(height=20) table(column=(type=long name=id dbname=\"id\")) data(" + rows +
            ") column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\")");
        // The document's first WM_SIZE has passed by now, so the report needs its starting size
        // from here.
        RECT area{};
        GetClientRect(documents[index], &area);
        reports[index] = ztCreateWindow(nullptr, "", WS_CHILD | WS_VISIBLE | ZT_STYLE_QUIET, 0, 0, area.right,
                                        area.bottom, documents[index], 7, nullptr, instance);
        ASSERT_NE(reports[index], nullptr);
    }
    EXPECT_EQ(ids(reports[0]), "1 2");
    EXPECT_EQ(ids(reports[1]), "3 4 5");

    SendMessageA(mdiClient, WM_MDITILE, MDITILE_VERTICAL, 0);
    for (int index = 0; index < 2; ++index) {
        RECT document{}, report{};
        // A client rectangle starts at 0, 0, so right and bottom are its width and height; the
        // report's rectangle is in screen coordinates and needs the subtraction.
        GetClientRect(documents[index], &document);
        GetWindowRect(reports[index], &report);
        EXPECT_EQ(report.right - report.left, document.right) << index;
        EXPECT_EQ(report.bottom - report.top, document.bottom) << index;
    }

    // An MDI child is closed through its client, which keeps track of the active document.
    SendMessageA(mdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(documents[0]), 0);
    EXPECT_FALSE(IsWindow(reports[0]));
    EXPECT_EQ(ids(reports[1]), "3 4 5");
    // The surviving report still takes changes: its three rows make the new one row 4.
    EXPECT_EQ(SendMessageA(reports[1], ZTM_INSERTROW, 0, 0), 4);
    DestroyWindow(frame);
    EXPECT_FALSE(IsWindow(reports[1]));
}
