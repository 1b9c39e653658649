/*
 * Runs the system's save and open dialogs for a report, with a hook that centers them, colors
 * their background and answers their Help button. The two public functions set what differs and
 * leave the rest to `askForFile`, which passes the report to the hook in `lCustData`. The hook
 * keeps its state as a window property of the dialog. Messages are handled while a dialog is open,
 * so the report can go meanwhile: the hook looks it up anew, and the callers test for it
 * afterwards.
 */
#include "zentable/persistence/file_dialogs.h"

#include <zentable/dialog_services.h>
#include <zentable/paths.h>
#include <zentable/persistence.h>

#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>

#include "resources/persistence_ids.h"
#include "support/gdi/owners.h"
#include "support/os/module.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/message_box.h"

namespace zentable {
namespace {

constexpr char stateProperty[] = "PIMPORTDLG";

struct HookState {
    // Kept untyped because it may dangle: it is only handed to `liveInstance`, which answers with
    // the report to use.
    const void* report;
    HelpTopic topic;
};

HookState* stateOf(HWND dialog) { return static_cast<HookState*>(GetPropA(dialog, stateProperty)); }

void startHook(HWND dialog, const OPENFILENAMEA& request) {
    // Only the import request sets this flag, which is how the hook tells the two dialogs apart.
    const HelpTopic topic = request.Flags & OFN_FILEMUSTEXIST ? HelpTopic::ImportFile : HelpTopic::SaveAs;
    SetPropA(dialog, stateProperty, new (std::nothrow) HookState{reinterpret_cast<void*>(request.lCustData), topic});
    shCenterWindow(dialog);
}

// Can run twice for a dialog, on its closing button and on its destruction. The second time the
// property is gone, and deleting null does nothing.
void endHook(HWND dialog) { delete static_cast<HookState*>(RemovePropA(dialog, stateProperty)); }

void showHelp(HWND dialog) {
    const HookState* state = stateOf(dialog);
    ZtInstance* instance = state ? liveInstance(state->report) : nullptr;
    if (instance) guarded(*instance, false, [&] { return ztShowHelp(*instance, instance->help.topic(state->topic)); });
}

UINT_PTR backgroundOf(HWND dialog, HDC dc) {
    if (!stateOf(dialog)) return 0;
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<UINT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

// The filter's last character is the one that parts its texts.
Text askForFile(ZtInstance& instance, OPENFILENAMEA& request, std::string filter, decltype(&osFileDialogOpen) run) {
    // `Text|*.txt|` becomes two texts that each end in a null; the terminator of `c_str` adds the
    // second null that ends the list. The filter must not be empty.
    std::ranges::replace(filter, char{filter.back()}, '\0');
    char name[longestFileName + 1] = "";
    request.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    request.hwndOwner = ztTopLevelWindow(instance.window, false);
    request.hInstance = support::moduleHandle();
    request.lpstrFilter = filter.c_str();
    request.lpstrFile = name;
    request.nMaxFile = sizeof name;
    request.lpstrInitialDir = "";
    request.Flags |= OFN_ENABLEHOOK | (instance.help.file ? OFN_SHOWHELP : 0);
    request.lCustData = reinterpret_cast<LPARAM>(&instance);
    request.lpfnHook = ZT_ImportDlgProc;

    const HWND frame = ztTopLevelWindow(instance.window, true);
    const bool wasDisabled = EnableWindow(frame, FALSE);
    const bool chosen = run(&request);
    // `EnableWindow` told whether the frame was disabled before, and that state returns. This must
    // come before `throwIfGone`, or a throw would leave the frame disabled.
    EnableWindow(frame, !wasDisabled);
    throwIfGone(instance);
    return chosen ? Text{name} : std::nullopt;
}

}  // namespace

Text ztSaveRowsAsPrompt(ZtInstance& instance, unsigned& entry) {
    std::string filter;
    // Relies on the four ids being consecutive.
    for (UINT id = IDS_SAVE_ROWS_TYPES_1; id <= IDS_SAVE_ROWS_TYPES_4; ++id) filter += support::loadString(id);
    OPENFILENAMEA request{};
    request.nFilterIndex = entry;
    request.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    request.lpstrDefExt = "*.*";

    const support::WaitCursor waiting;
    const HWND focus = GetFocus();
    const Text name = askForFile(instance, request, filter, osFileDialogSave);
    SetFocus(focus);
    throwIfGone(instance);
    entry = request.nFilterIndex;
    return name;
}

Text ztImportDialog(ZtInstance& instance) {
    const std::string title = support::loadString(IDS_IMPORT_TITLE);
    char fileTitle[longestFileName + 1] = "";
    OPENFILENAMEA request{};
    request.nFilterIndex = 1;
    request.lpstrFileTitle = fileTitle;
    request.nMaxFileTitle = sizeof fileTitle;
    request.lpstrTitle = title.c_str();
    request.Flags = OFN_FILEMUSTEXIST | OFN_EXTENSIONDIFFERENT;
    request.lpstrDefExt = "*.txt";
    return askForFile(instance, request, support::loadString(IDS_IMPORT_TYPES), osFileDialogOpen);
}

}  // namespace zentable

UINT_PTR CALLBACK ZT_ImportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace zentable;
    switch (message) {
    case WM_INITDIALOG:
        if (lParam) startHook(dialog, *reinterpret_cast<const OPENFILENAMEA*>(lParam));
        break;
    case WM_NOTIFY:
        if (lParam && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_HELP) showHelp(dialog);
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) endHook(dialog);
        // Old-style dialogs report Help as this button, Explorer-style ones as the `CDN_HELP`
        // notification above.
        if (LOWORD(wParam) == pshHelp) showHelp(dialog);
        break;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: return backgroundOf(dialog, reinterpret_cast<HDC>(wParam));
    case WM_DESTROY: endHook(dialog); break;
    }
    // Zero leaves the message to the dialog's own handling.
    return 0;
}
