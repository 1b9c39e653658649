/*
 * Registers the window classes and creates report windows of the first of them. ztRegisterClasses
 * must have run before ztCreateWindow can succeed, since the window is made by class name.
 * ztCreateWindow hands the instance to the window procedure as the creation parameter and then,
 * given a usable size, moves the new window twice to force a layout. The class name and module
 * among its arguments are ignored in favour of the library's own.
 */
#include "zentable/window/window_classes.h"

#include <zentable/definition.h>
#include <zentable/editors.h>
#include <zentable/messages.h>

#include "support/os/module.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"

namespace zentable {
namespace {

struct WindowClass {
    const char* name;
    UINT style;
    WNDPROC procedure;
};

constexpr UINT commonStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;

constexpr WindowClass classes[] = {
    {ZT_REPORT_CLASS, commonStyle, ztWinProc},
    {ZT_LIST_CLASS, commonStyle | CS_SAVEBITS, ztWinProcListbox},
    {ZT_STATIC_CLASS, commonStyle, ztWinProcStatic},
};

}  // namespace

void ztRegisterClasses(HINSTANCE module) {
    for (const auto& [name, style, procedure] : classes) {
        WNDCLASSA description{};
        description.style = style;
        description.lpfnWndProc = procedure;
        // Room for one pointer to the instance. Windows fills these bytes with zeros, so a window
        // has no instance until one is stored.
        description.cbWndExtra = sizeof(ZtInstance*);
        description.hInstance = module;
        description.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        // A system colour stands for a brush when one is added to it, because zero would mean no
        // brush.
        description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        description.lpszClassName = name;
        RegisterClassA(&description);
    }
}

void unregisterClasses(HINSTANCE module) {
    for (const WindowClass& registered : classes) UnregisterClassA(registered.name, module);
}

}  // namespace zentable

HWND ZTAPI ztCreateWindow(const char*, const char* windowName, DWORD style, int x, int y, int width, int height,
                          HWND parent, UINT_PTR identifier, HINSTANCE, ZtInstance* instance) {
    // A report lives in one window: a second window for it would be an empty one that answers no message.
    const ZtInstance* live = zentable::liveInstance(instance);
    if (!live || live->window || (style & ZT_STYLE_NO_WINDOW)) return nullptr;
    // ztUpdateChildScrollBars treats a report as split only when both bits are set, so asking for
    // the first brings the second along.
    if (style & ZT_STYLE_SPLIT_SCROLL) style |= WS_HSCROLL;
    const HWND window =
        CreateWindowExA(0, ZT_REPORT_CLASS, windowName, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, y, width, height,
                        parent, reinterpret_cast<HMENU>(identifier), support::moduleHandle(), instance);
    if (window && width != CW_USEDEFAULT && width != 0 && height != 0) {
        if (x == CW_USEDEFAULT || y == CW_USEDEFAULT) {
            // The default is no position: the window stays where Windows placed it.
            RECT placed{};
            GetWindowRect(window, &placed);
            // GetWindowRect answers in screen coordinates, but MoveWindow takes those of the
            // parent's client area for a child. With the parent's client area starting at 200 on
            // the screen, a left edge of 230 becomes 30.
            MapWindowPoints(nullptr, (style & WS_CHILD) ? parent : nullptr, reinterpret_cast<POINT*>(&placed), 2);
            x = placed.left;
            y = placed.top;
        }
        // Two changes of size make the window lay itself out for the final one.
        MoveWindow(window, x, y, std::min(width, INT_MAX - 5) + 5, height, FALSE);
        MoveWindow(window, x, y, width, height, TRUE);
        InvalidateRect(window, nullptr, TRUE);
    }
    return window;
}
