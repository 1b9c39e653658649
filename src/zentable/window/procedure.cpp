// The procedure of the report window.
#include <zentable/locale.h>
#include <zentable/messages.h>

#include <windowsx.h>

#include "support/os/scope.h"
#include "zentable/embedded/report_ole.h"
#include "zentable/model/instance.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/events.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/scopes.h"
#include "zentable/window/commands.h"
#include "zentable/window/control_brush.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/handlers.h"
#include "zentable/window/mouse.h"
#include "zentable/window/paint/painter.h"
#include "zentable/window/life_cycle.h"
#include "zentable/window/window_state.h"

namespace zentable {
namespace {

// Bits that add up in the key event's modifiers: Shift and Ctrl together give 3.
constexpr int shiftModifier = 1;
constexpr int controlModifier = 2;

// Holds the arguments of one message while it is handled, so that the handlers need no parameters.
// The window handle is copied, so that byDefault does not read it from the instance again after a
// handler has run.
class Message {
public:
    Message(ZtInstance& instance, UINT code, WPARAM wParam, LPARAM lParam)
        : instance{instance}, window{instance.window}, code{code}, wParam{wParam}, lParam{lParam} {}

    LRESULT dispatch() {
        switch (code) {
        // The engine's own work is done first, and Windows' default handling follows with the
        // copied handle.
        case WM_DESTROY: return ztOnDestroy(instance), byDefault();
        case WM_MOVE: return ztOnMove(instance);
        case WM_SIZE: return ztOnSize(instance, wParam, LOWORD(lParam), HIWORD(lParam));
        case WM_ACTIVATE: return onActivate();
        case WM_SETFOCUS: return ztOnSetFocus(instance, reinterpret_cast<HWND>(wParam));
        case WM_KILLFOCUS: return ztOnKillFocus(instance, reinterpret_cast<HWND>(wParam));
        case WM_ENABLE: return ztOnEnable(instance, wParam != 0), 0;
        case WM_SETREDRAW: return ztOnSetRedraw(instance, wParam != 0);
        case WM_PAINT: return onPaint();
        // DefWindowProc would destroy the window on this message, so it is not called; the result
        // is only an answer to the sender, nonzero while printing.
        case WM_CLOSE: return instance.printing || (instance.oleActiveInPlace && !deactivateOleObject());
        case WM_QUERYENDSESSION: return !instance.printing && !(instance.oleActiveInPlace && deactivateOleObject());
        // A nonzero answer tells Windows that the background needs no further erasing.
        case WM_ERASEBKGND: return 1;
        case WM_SHOWWINDOW: return onShowWindow();
        case WM_WININICHANGE: return onSettingChange();
        case WM_CANCELMODE: return onCancelMode();
        case WM_SETCURSOR: return onSetCursor();
        case WM_MOUSEACTIVATE: return onMouseActivate();
        case WM_NCHITTEST: return askHost(ZT_EVENT_NC_HITTEST);
        case WM_NCLBUTTONDOWN: return askHost(ZT_EVENT_NC_LBUTTON_DOWN);
        case WM_NCLBUTTONDBLCLK: return askHost(ZT_EVENT_NC_LBUTTON_DBLCLK);
        case WM_NCRBUTTONDOWN: return askHost(ZT_EVENT_NC_RBUTTON_DOWN);
        // Inside a dialog this brings Tab, Enter and the arrow keys here instead of to the
        // dialog's own navigation.
        case WM_GETDLGCODE: return DLGC_WANTTAB | DLGC_WANTALLKEYS;
        case WM_KEYDOWN: return onKeyDown();
        case WM_CHAR: return ztOnChar(instance, wParam, lParam);
        case WM_SYSCHAR: return onSystemCharacter();
        case WM_COMMAND: return ztOnCommand(instance, control(), LOWORD(wParam), HIWORD(wParam));
        // The flag is set by onSystemCharacter and cleared as it is read, so it swallows one
        // system command and no more.
        case WM_SYSCOMMAND: return std::exchange(instance.windowState->swallowSystemCommand, false) ? 0 : byDefault();
        case WM_TIMER: return instance.printing ? byDefault() : ztOnTimer(instance, wParam);
        case WM_HSCROLL: return onHScroll(instance, control(), wParam);
        case WM_VSCROLL: return onVScroll(instance, control(), wParam);
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSTATIC: return onControlColor();
        case WM_MOUSEMOVE: return ztOnMouseMove(instance, point(), wParam);
        case WM_LBUTTONDOWN: return painted(ztOnLButtonDown(instance, point(), wParam));
        case WM_LBUTTONUP: return ztOnLButtonUp(instance, point(), wParam);
        case WM_LBUTTONDBLCLK: return ztOnLButtonDblClk(instance, point(), wParam);
        case WM_RBUTTONDOWN: return onRightButton(ZT_EVENT_RBUTTON_DOWN);
        case WM_RBUTTONUP: return onRightButton(ZT_EVENT_RBUTTON_UP);
        case WM_RBUTTONDBLCLK: return onRightButton(ZT_EVENT_RBUTTON_DBLCLK);
        case WM_QUERYNEWPALETTE:
        case WM_PALETTECHANGED: return onPalette();
        default: return onOther();
        }
    }

private:
    LRESULT byDefault() const { return DefWindowProcA(window, code, wParam, lParam); }
    HWND control() const { return reinterpret_cast<HWND>(lParam); }
    // The macros keep the sign. With the mouse captured, a point left of the window can be -5,
    // which LOWORD would turn into 65531.
    POINT point() const { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }
    bool neverActivates() const { return (instance.style & (ZT_STYLE_DROP_DOWN | ZT_STYLE_NESTED)) != 0; }
    bool deactivateOleObject() const { return ztOleDeactivate(instance, false, window); }

    // Brings the window up to date before the message returns, rather than at the next WM_PAINT
    // from the queue.
    LRESULT painted(LRESULT result) const {
        updateWindow(instance);
        return result;
    }

    // A reply of 0 means that the host leaves the message to Windows, so a host cannot give 0 as
    // its own answer.
    LRESULT askHost(ZtEventCode event) const {
        const int32_t reply = ztNotifyHost(instance, event);
        return reply != 0 ? reply : byDefault();
    }

    LRESULT onActivate() const {
        if (neverActivates()) return MA_NOACTIVATE;
        if (instance.oleActiveInPlace) {
            // The high word is nonzero for a minimized window, which counts as inactive here
            // whatever the low word says.
            const bool active = LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0;
            ztOleDocWindowActivate(instance, active);
            ztNotifyHost(instance, active ? ZT_EVENT_WINDOW_ACTIVATED : ZT_EVENT_WINDOW_DEACTIVATED);
        }
        return byDefault();
    }

    LRESULT onMouseActivate() const {
        if (neverActivates()) return MA_NOACTIVATE;
        SetFocus(window);
        // SetFocus sends the focus messages before it returns, and their handlers may have
        // destroyed the report.
        throwIfGone(instance);
        return byDefault();
    }

    LRESULT onPaint() const {
        // Pending values are worked out first, so that the paint below does not draw old ones.
        if (instance.recalcPending) ztRecalcAll(instance);
        if (!isShownByEngine(instance)) return byDefault();
        ztPaintWindow(instance, nullptr);
        return 0;
    }

    LRESULT onShowWindow() const {
        if (wParam) {
            // Showing the window switches drawing back on, even if WM_SETREDRAW had switched it
            // off.
            instance.redrawOff = false;
        } else {
            onHide(instance);
        }
        return byDefault();
    }

    LRESULT onSettingChange() const {
        dropControlBrush();
        qxshr_intl();
        return byDefault();
    }

    LRESULT onCancelMode() const {
        // The flag is cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once, so
        // whatever runs then already finds the mouse free. Without a capture there is no drag to
        // undo.
        if (!std::exchange(instance.mouseCaptured, false)) return 0;
        ReleaseCapture();
        abandonGridDrag(instance);
        ztInvalidate(instance, nullptr);  // the outline of a drag
        return 0;
    }

    LRESULT onSetCursor() const {
        if (!instance.mouseCaptured && LOWORD(lParam) != HTCLIENT) return byDefault();
        // WM_SETCURSOR carries no position, so it is asked for and turned into client coordinates.
        POINT position{};
        GetCursorPos(&position);
        ScreenToClient(window, &position);
        ztSetCursorForPoint(instance, position);
        // TRUE ends the processing, so nothing else sets the cursor over the one just chosen.
        return TRUE;
    }

    LRESULT onKeyDown() const {
        const int modifiers =
            (GetKeyState(VK_SHIFT) < 0 ? shiftModifier : 0) | (GetKeyState(VK_CONTROL) < 0 ? controlModifier : 0);
        // The host hears of the key first, and a nonzero reply keeps it from the engine
        // altogether.
        if (raiseEvent(instance, ZT_EVENT_KEY, {wParam, modifiers}) != 0) return 1;
        return painted(ztOnKeyDown(instance, wParam, lParam));
    }

    LRESULT onSystemCharacter() const {
        // The character is offered to the report's accelerators first, then to the host, and to
        // Windows only if neither takes it.
        if (const LRESULT taken = ztAcceleratorKey(instance, wParam)) return taken;
        // The host can read the character only during this notification; the former value comes
        // back when the function is left.
        const support::Restore reported{instance.events->systemCharacter, static_cast<int16_t>(wParam)};
        if (ztNotifyHost(instance, ZT_EVENT_SYS_CHAR) == 0) return byDefault();
        // The host has taken the character, so the next WM_SYSCOMMAND is to have no effect.
        instance.windowState->swallowSystemCommand = true;
        return 0;
    }

    LRESULT onControlColor() const {
        const HBRUSH brush = ztOnCtlColor(instance, reinterpret_cast<HDC>(wParam), control(), code);
        // Without a brush of the engine's own, the control gets the default colours of Windows.
        return brush ? reinterpret_cast<LRESULT>(brush) : byDefault();
    }

    LRESULT onRightButton(ZtEventCode event) const {
        if (isEventEnabled(instance, event)) return ztNotifyMouse(instance, event, point(), wParam);
        // With the event switched off, the previous click is forgotten, so that its row and object
        // are not taken for those of this one.
        instance.clickedRow = -1;
        instance.clickedObject = nullptr;
        return 0;
    }

    LRESULT onPalette() const {
        // wParam names the window that changed the palette. Answering one's own change by
        // realizing the palette again could go on without end.
        if (code == WM_PALETTECHANGED && reinterpret_cast<HWND>(wParam) == window) return 0;
        LRESULT result = ztOnPaletteMessage(instance, code);
        if (!instance.hasOleObjects) return result;
        // Embedded objects have windows of their own, so each direct child gets the message too;
        // one nonzero answer among them makes the result 1.
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (SendMessageA(child, code, wParam, lParam) != 0) result = 1;
        }
        return result;
    }

    LRESULT onOther() const {
        // An empty result means that the message is no command of the engine; a command that
        // answers 0 still counts as handled.
        const std::optional<LRESULT> result = runCommand(instance, code, wParam, lParam);
        return result ? *result : byDefault();
    }

    ZtInstance& instance;
    const HWND window;
    const UINT code;
    const WPARAM wParam;
    const LPARAM lParam;
};

}  // namespace
}  // namespace zentable

using namespace zentable;

LRESULT CALLBACK ztWinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Windows sends some messages, such as WM_NCCREATE, before WM_CREATE. No instance is attached
    // yet, so they take the default path below.
    if (ZtInstance* instance = instanceOf(window)) {
        return guarded(*instance, LRESULT{-1}, [&] { return Message{*instance, message, wParam, lParam}.dispatch(); });
    }
    if (message != WM_CREATE) return DefWindowProcA(window, message, wParam, lParam);
    ztOnCreate(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    // 0 lets the creation of the window go on; -1 would end it.
    return 0;
}

// Calls the procedure directly where the engine shows the window itself. Otherwise the message
// goes through SendMessageA, so that a window procedure the host has put in front sees it too. A
// window without an instance also takes the direct call, which ends in the default handling.
LRESULT ZTAPI ztSendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const ZtInstance* instance = instanceOf(window);
    const bool throughSubclass = instance && !isShownByEngine(*instance);
    return (throughSubclass ? SendMessageA : ztWinProc)(window, message, wParam, lParam);
}
