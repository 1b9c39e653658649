// A subclass of a frame window that tells the host when the frame gets and loses the focus.
#pragma once

#include <windows.h>

#include <cstdint>

namespace ole {

class QXOLEDATAOBJECT;

class FocusHook {
public:
    explicit FocusHook(QXOLEDATAOBJECT& site) : site_{site} {}

    // Does nothing while a window is hooked.
    int32_t HookFrameWindow(HWND window);
    void remove();

private:
    static LRESULT CALLBACK QXROI_FrameHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    QXOLEDATAOBJECT& site_;
    HWND window_ = nullptr;
    WNDPROC oldProcedure_ = nullptr;
};

}  // namespace ole
