// The handlers of the standard window messages, which the window procedure names. Each answers the message's result.
#pragma once

#include <windows.h>

#include "zentable/model/forward.h"

namespace zentable {

LRESULT ztOnMove(ZtInstance& instance);
LRESULT ztOnSize(ZtInstance& instance, WPARAM sizing, int width, int height);
LRESULT ztOnSetFocus(ZtInstance& instance, HWND previous);
LRESULT ztOnKillFocus(ZtInstance& instance, HWND next);
void ztOnEnable(ZtInstance& instance, bool enabled);
LRESULT ztOnSetRedraw(ZtInstance& instance, bool on);
LRESULT ztOnTimer(ZtInstance& instance, UINT_PTR timer);
LRESULT ztOnCommand(ZtInstance& instance, HWND control, int id, int notification);
LRESULT ztOnPaletteMessage(ZtInstance& instance, UINT message);
// Null leaves the colours to the system. `message` is one of the WM_CTLCOLOR messages.
HBRUSH ztOnCtlColor(ZtInstance& instance, HDC dc, HWND control, UINT message);
// The window is being hidden: hides the drop-down list, frees the GDI caches and forgets the editor's rectangle.
void onHide(ZtInstance& instance);
void ztHideDropDownList(ZtInstance& instance);

LRESULT ztOnKeyDown(ZtInstance& instance, WPARAM key, LPARAM details);
LRESULT ztOnChar(ZtInstance& instance, WPARAM character, LPARAM details);
// Not 0 when a column takes the character; the next system command is then swallowed.
LRESULT ztAcceleratorKey(ZtInstance& instance, WPARAM character);

// Points are in client coordinates; `keys` is the message's wParam.
LRESULT ztOnMouseMove(ZtInstance& instance, POINT point, WPARAM keys);
LRESULT ztOnLButtonDown(ZtInstance& instance, POINT point, WPARAM keys);
LRESULT ztOnLButtonUp(ZtInstance& instance, POINT point, WPARAM keys);
LRESULT ztOnLButtonDblClk(ZtInstance& instance, POINT point, WPARAM keys);
LRESULT ztNotifyMouse(ZtInstance& instance, int event, POINT point, WPARAM keys);

// `request` is the message's wParam.
LRESULT onHScroll(ZtInstance& instance, HWND bar, WPARAM request);
LRESULT onVScroll(ZtInstance& instance, HWND bar, WPARAM request);

}  // namespace zentable
