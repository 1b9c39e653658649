#include "ole/site/focus_hook.h"

#include <utility>

#include "ole/codes.h"
#include "ole/site/site.h"

namespace ole {
namespace {

constexpr char hookProperty[] = "QXOLEIP";

WNDPROC setProcedure(HWND window, WNDPROC procedure) {
    return reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

}  // namespace

int32_t FocusHook::HookFrameWindow(HWND window) {
    if (window_) return code::Ok;
    if (!SetPropA(window, hookProperty, this)) return code::HookAllocFailed;
    window_ = window;
    oldProcedure_ = setProcedure(window, QXROI_FrameHookProc);
    return code::Ok;
}

void FocusHook::remove() {
    if (const HWND window = std::exchange(window_, nullptr)) {
        setProcedure(window, oldProcedure_);
        RemovePropA(window, hookProperty);
    }
}

LRESULT CALLBACK FocusHook::QXROI_FrameHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* hook = static_cast<FocusHook*>(GetPropA(window, hookProperty));
    if (!hook) return 0;
    const WNDPROC next = hook->oldProcedure_;  // the host's answer may end the hook
    if (message == WM_SETFOCUS) hook->site_.host()->AppNotify(OLE_NOTIFY_FRAME_FOCUS, static_cast<intptr_t>(wParam));
    if (message == WM_KILLFOCUS) hook->site_.host()->AppNotify(OLE_NOTIFY_FRAME_UNFOCUS);
    return CallWindowProcA(next, window, message, wParam, lParam);
}

}  // namespace ole
