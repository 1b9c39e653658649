/*
 * Lets the user stop a running print by handling the thread's messages while it goes on. A
 * RunningPrint marks the shared state as running and clears it when destroyed. The cancel dialog
 * and a quit message set the aborted flag in it, and both message functions return false from then
 * on, or once the report is gone.
 */
#include "zentable/window/print/cancellation.h"

#include <zentable/dialog_services.h>
#include <zentable/printing.h>

#include "resources/printing_ids.h"
#include "support/os/module.h"
#include "zentable/model/instance.h"

namespace zentable {
namespace {

// The abort procedure is told nothing but the device, so this cannot live in a report.
struct {
    bool running = false;
    bool aborted = false;
    HWND dialog = nullptr;
} print;

// Without an instance, as from the abort procedure, the flag alone decides.
bool goesOn(const ZtInstance* instance) { return !print.aborted && !(instance && instance->gone); }

// False for a quit message, which stops the print.
bool handle(const ZtInstance* instance, MSG& message) {
    if (message.message == WM_QUIT) {
        RunningPrint::abort();
        // The quit message has been taken off the queue, so it is posted again for the program's
        // own message loop.
        PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, 0,
                           instance && instance->environment ? instance->environment->option : 0);
        return false;
    }
    if (print.dialog && IsDialogMessageA(print.dialog, &message)) return true;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return true;
}

}  // namespace

bool RunningPrint::exists() { return print.running; }
// Without a running print this leaves the flag false.
void RunningPrint::abort() { print.aborted = print.running; }
bool RunningPrint::isAborted() { return print.aborted; }

RunningPrint::RunningPrint() { print.running = true; }

RunningPrint::~RunningPrint() {
    // Destroying the dialog runs its WM_DESTROY, which still compares handles in the state, so the
    // reset follows.
    if (print.dialog) DestroyWindow(print.dialog);
    print = {};
}

void RunningPrint::openCancelDialog(HWND owner, const std::string& caption) {
    print.dialog = CreateDialogParamA(support::moduleHandle(), MAKEINTRESOURCEA(IDD_PRINT_CANCEL), owner, ztPrtAbortDlg,
                                      reinterpret_cast<LPARAM>(caption.c_str()));
}

bool RunningPrint::hasCancelDialog() const { return print.dialog != nullptr; }

void RunningPrint::showProgress(const std::string& text) {
    SetDlgItemTextA(print.dialog, IDC_PRINT_PROGRESS, text.c_str());
}

bool pumpPrintMessages(const ZtInstance* instance) {
    // Checked again before each message, since handling the last one may have aborted the print or
    // closed the report.
    for (MSG message; goesOn(instance) && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
        if (!handle(instance, message)) return false;
    }
    return goesOn(instance);
}

// Handles one message at most, where pumpPrintMessages empties the queue.
bool dispatchPrintMessage(const ZtInstance* instance) {
    MSG message;
    if (goesOn(instance) && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) && !handle(instance, message)) {
        return false;
    }
    return goesOn(instance);
}

}  // namespace zentable

BOOL ZTAPI ztPrtAbortProc(HDC, int) { return zentable::pumpPrintMessages(nullptr); }

INT_PTR ZTAPI ztPrtAbortDlg(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (lParam) SetWindowTextA(dialog, reinterpret_cast<const char*>(lParam));
        EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_GRAYED);
        shCenterWindow(dialog);
        return TRUE;
    case WM_COMMAND:
        zentable::RunningPrint::abort();
        DestroyWindow(dialog);
        return TRUE;
    case WM_DESTROY:
        // Clears the handle, so that no later message or destructor uses a destroyed window.
        if (zentable::print.dialog == dialog) zentable::print.dialog = nullptr;
        return FALSE;
    default: return FALSE;
    }
}
