/*
 * Runs the report's modal dialogs and warnings and opens its help. A message goes from
 * ztMessageBox through runReportDialog to ztMessageBoxDlgProc, with the error record travelling as
 * the dialog's parameter. A modal loop lets other code run, which may end the report, so a guard
 * holds the record meanwhile and throwIfGone unwinds afterwards.
 */
#include "zentable/model/message_box.h"

#include <zentable/definition.h>
#include <zentable/dialog_services.h>

#include "resources/definition_ids.h"
#include "support/gdi/owners.h"
#include "support/os/module.h"
#include "support/os/scope.h"
#include "support/text/ascii.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"

namespace zentable {
namespace {

static_assert(IDD_ERROR == ZT_ERROR_DIALOG, "hosts run the error dialog by its public number");

// The record comes from hosts as well as from the engine, so the report in it is checked before it is read.
void fillErrorDialog(HWND dialog, const ZtErrorDialogParam& error) {
    constexpr size_t longestStaticText = 100;
    const std::string_view text = support::orEmpty(error.text);
    // The dialog has two text controls: 100 characters go in the short one, 101 in the long one,
    // and the other is hidden.
    const bool scrolls = text.size() > longestStaticText;
    SetDlgItemTextA(dialog, scrolls ? IDC_ERROR_LONG_TEXT : IDC_ERROR_SHORT_TEXT, std::string{text}.c_str());
    ShowWindow(GetDlgItem(dialog, scrolls ? IDC_ERROR_SHORT_TEXT : IDC_ERROR_LONG_TEXT), SW_HIDE);
    const ZtInstance* instance = error.instance ? liveInstance(error.instance) : nullptr;
    if (instance && instance->messageTitle) SetWindowTextA(dialog, instance->messageTitle->c_str());
    shCenterWindow(dialog);
}

}  // namespace

INT_PTR runReportDialog(ZtInstance& instance, int dialog, DLGPROC procedure, const void* state) {
    const EntryGuard guard{instance};
    // The window to disable may be a popup met on the way up, while the dialog's owner is found by
    // climbing all the way.
    const HWND frame = ztTopLevelWindow(instance.window, true);
    const support::WaitCursor wait;
    const bool wasDisabled = EnableWindow(frame, FALSE);
    const INT_PTR result =
        DialogBoxParamA(support::moduleHandle(), MAKEINTRESOURCEA(dialog), ztTopLevelWindow(instance.window, false),
                        procedure, reinterpret_cast<LPARAM>(state));
    // EnableWindow told whether the frame was already disabled, and it goes back to that state.
    // This comes before throwIfGone, whose exception would otherwise leave the frame disabled.
    EnableWindow(frame, !wasDisabled);
    throwIfGone(instance);
    return result;
}

void ztMessageBox(ZtInstance& instance, const std::string& text) {
    if (instance.quiet) return;
    const ZtErrorDialogParam error{&instance, text.c_str()};
    ShowCursor(TRUE);
    // Runs also when runReportDialog throws, so the cursor's display count stays balanced.
    const support::OnExit hideCursor{[] { ShowCursor(FALSE); }};
    runReportDialog(instance, IDD_ERROR, ztMessageBoxDlgProc, &error);
}

void showWarning(ZtInstance& instance, const std::string& text, const std::string& caption) {
    const EntryGuard guard{instance};
    MessageBoxA(nullptr, text.c_str(), instance.messageTitle.value_or(caption).c_str(),
                MB_TASKMODAL | MB_ICONEXCLAMATION);
    throwIfGone(instance);
}

bool ztShowHelp(const ZtInstance& instance, const Text& topic) {
    const HelpSettings& help = instance.help;
    if (!help.file) return false;
    // A topic that is present but empty is still used; only an absent one falls back to the
    // default.
    const std::string wanted = topic ? *topic : help.topic(HelpTopic::Default).value_or("");
    const auto show = [&](UINT command, ULONG_PTR data) {
        return WinHelpA(ztTopLevelWindow(instance.window, false), help.file->c_str(), command, data) != FALSE;
    };
    constexpr uint16_t byContext = 1;
    constexpr uint16_t byKeyword = 2;
    // A topic that does not begin with a number becomes context 0.
    if (help.command == byContext) return show(HELP_CONTEXT, static_cast<DWORD>(std::atol(wanted.c_str())));
    if (help.command == byKeyword) return show(HELP_KEY, reinterpret_cast<ULONG_PTR>(wanted.c_str()));
    return show(HELP_CONTENTS, 0);
}

HWND ztTopLevelWindow(HWND window, bool stopAtPopup) {
    while (const HWND parent = GetParent(window)) {
        // GetParent answers a popup's owner, so without this the climb would go on past the popup.
        if (stopAtPopup && (GetWindowLongA(window, GWL_STYLE) & WS_POPUP)) break;
        window = parent;
    }
    return window;
}

}  // namespace zentable

INT_PTR CALLBACK ztMessageBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (lParam) zentable::fillErrorDialog(dialog, *reinterpret_cast<const ZtErrorDialogParam*>(lParam));
        return TRUE;
    case WM_COMMAND:
        // Other commands count as handled and leave the dialog open.
        if (LOWORD(wParam) == IDOK) EndDialog(dialog, IDOK);
        return TRUE;
    default: return FALSE;
    }
}
