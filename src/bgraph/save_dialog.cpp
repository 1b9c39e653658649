/*
 * Shows the system's save dialog with a template of its own that adds a check box for headings.
 * The hook procedure keeps a local flag in step with the box through a pointer passed in the
 * request. The caller's record is written only after the user accepts.
 */
#include "bgraph/save_dialog.h"

#include "resources/graph_ids.h"
#include "support/os/module.h"

#include <commdlg.h>

#include <algorithm>

namespace bgraph {
namespace {

constexpr DWORD textFilter = 2;

// Centres on the primary screen: a window 400 wide on a screen of 1920 starts at 760.
void bgrCenterWindow(HWND window) {
    RECT box;
    GetWindowRect(window, &box);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    MoveWindow(window, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width,
               height, FALSE);
}

UINT_PTR CALLBACK bgrSaveAsHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const LPARAM headings = reinterpret_cast<const OPENFILENAMEA*>(lParam)->lCustData;
        // Only this message brings the request, so the pointer to the flag is kept with the window
        // for later clicks.
        SetWindowLongPtrA(dialog, GWLP_USERDATA, headings);
        CheckDlgButton(dialog, IDC_GRAPH_HEADINGS, *reinterpret_cast<bool*>(headings));
        bgrCenterWindow(dialog);
    } else if (message == WM_COMMAND && LOWORD(wParam) == IDC_GRAPH_HEADINGS) {
        auto* headings = reinterpret_cast<bool*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
        // A command that arrives before WM_INITDIALOG finds no pointer yet.
        if (headings) *headings = IsDlgButtonChecked(dialog, IDC_GRAPH_HEADINGS) == BST_CHECKED;
    }
    return 0;
}

}  // namespace

bool bgrSaveAsDialog(HWND owner, BgrSaveAsRecord& record) {
    const std::string title = support::loadString(IDS_GRAPH_SAVE_TITLE);
    std::string filter = support::loadString(IDS_GRAPH_SAVE_FILTER);
    if (title.empty() || filter.empty()) return false;
    const char separator = filter.back();
    // The resource text must end with its separator. "Text|*.txt|" becomes two null-terminated
    // strings, and the terminator of c_str adds the second null that ends the list.
    std::ranges::replace(filter, separator, '\0');

    char fileName[MAX_PATH] = "";
    bool headings = record.headings;
    OPENFILENAMEA request{};
    request.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    request.hwndOwner = owner;
    request.hInstance = support::moduleHandle();
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = textFilter;
    request.lpstrFile = fileName;
    request.nMaxFile = sizeof fileName;
    request.lpstrTitle = title.c_str();
    request.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST |
                    OFN_NOREADONLYRETURN;
    // The flag lives on this stack frame, which is enough because GetSaveFileNameA returns only
    // after the dialog has closed.
    request.lCustData = reinterpret_cast<LPARAM>(&headings);
    request.lpfnHook = bgrSaveAsHookProc;
    request.lpTemplateName = MAKEINTRESOURCEA(IDD_GRAPH_SAVE);
    if (!GetSaveFileNameA(&request)) return false;

    record = {fileName, headings};
    return true;
}

}  // namespace bgraph
