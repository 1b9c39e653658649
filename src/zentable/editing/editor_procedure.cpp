// The procedure in front of every editor window: which keys and clicks are the editor's, and which the report's.
#include <windowsx.h>
#include <zentable/editors.h>

#include <cstdlib>
#include <optional>

#include "support/os/scope.h"
#include "support/ui/keys.h"
#include "zentable/editing/drop_down.h"
#include "zentable/editing/editor_state.h"
#include "zentable/model/lifetime.h"
#include "zentable/rows/events.h"
#include "zentable/window/cell_styles.h"
#include "zentable/window/current_cell.h"
#include "zentable/window/handlers.h"
#include "zentable/window/mouse.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/window_state.h"

namespace zentable {

namespace {

WNDPROC classProcedure(HWND window) { return reinterpret_cast<WNDPROC>(GetClassLongPtrA(window, GCLP_WNDPROC)); }

bool hasRoomForLines(ZtInstance& instance, ColumnObject& column) {
    const ForRow scope{instance, currentDataRow(*instance.table)};
    ScratchContext scratch{instance};
    return column.autoHeight ||
           objectRawHeight(instance, column) > 2 * ztSelectFont(instance, *column.font, scratch).lineHeight;
}

bool ztEnterStaysInEditor(ZtInstance& instance) {
    const ZtTable& table = *instance.table;
    ColumnObject* column = currentColumnObject(table);
    if (!column || ztColumnUsesPlainEdit(instance, *column) || column->editStyle.is(EditKind::EditMask)) return false;
    if (!table.hasColumn(column->column) || table.columns[column->column].type != ZtColumnType::Char) return false;
    return hasRoomForLines(instance, *column) && raiseEvent(instance, ZT_EVENT_ENTER) == 0;
}

class EditorMessage {
public:
    EditorMessage(ZtInstance& report, HWND editor, UINT code, WPARAM first, LPARAM second)
        : instance{report}, window{editor}, message{code}, wParam{first}, lParam{second} {}

    LRESULT handle() {
        switch (message) {
        case WM_KEYDOWN: return onKeyDown();
        case WM_KEYUP: return onKeyUp();
        case WM_CHAR: return isSpentCharacter() ? 0 : toEditor();
        case WM_SYSKEYDOWN: return ztCheckDropKey(instance, wParam), toEditor();
        case WM_SYSCHAR: return onSysChar();
        case WM_SYSCOMMAND: return onSysCommand();
        case WM_SETFOCUS: return onSetFocus();
        case WM_KILLFOCUS: return ztOnKillFocus(instance, reinterpret_cast<HWND>(wParam)), toEditor();
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK: return onRightButton();
        case WM_LBUTTONDOWN: return onLeftButton();
        case WM_LBUTTONDBLCLK: return onDoubleClick();
        default: return toEditor();
        }
    }

private:
    // The slot is looked up every time: the host may have replaced the editor since.
    LRESULT callEditor(UINT code, WPARAM first, LPARAM second) {
        if (!IsWindow(window)) return 0;
        const ZtEditSlot* slot = slotWithId(instance, GetDlgCtrlID(window));
        const WNDPROC procedure = slot && slot->editor == window ? slot->editorProcedure : classProcedure(window);
        const LRESULT result = CallWindowProcA(procedure, window, code, first, second);
        throwIfGone(instance);
        return result;
    }

    LRESULT toEditor() { return callEditor(message, wParam, lParam); }
    LRESULT toReport() { return sendToEditor(instance, instance.window, message, wParam, lParam); }

    LRESULT clickReport(UINT code) {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        MapWindowPoints(window, instance.window, &point, 1);
        return sendToEditor(instance, instance.window, code, wParam, MAKELPARAM(point.x, point.y));
    }

    void announceKey() {
        raiseEvent(instance, ZT_EVENT_KEY, {wParam, support::isKeyDown(VK_SHIFT) + 2 * support::isKeyDown(VK_CONTROL)});
    }

    LRESULT announcedToEditor() {
        announceKey();
        return toEditor();
    }

    bool isReportKey() {
        switch (wParam) {
        case VK_TAB:
        case VK_ESCAPE:
        case VK_PRIOR:
        case VK_NEXT: return true;
        case VK_RETURN: return !ztEnterStaysInEditor(instance);
        case VK_HOME:
        case VK_END: return support::isKeyDown(VK_CONTROL);
        default: return false;
        }
    }

    // Its key has done the work already.
    bool isSpentCharacter() {
        if (wParam == '.')
            return instance.decimalSeparator != '.' && support::isKeyDown(VK_DECIMAL) && (GetKeyState(VK_NUMLOCK) & 1);
        if (wParam == '\r' && instance.editor->enterSentOn) return true;
        return wParam == '\t' || wParam == VK_ESCAPE || (wParam == '\r' && !ztEnterStaysInEditor(instance));
    }

    LRESULT onKeyUp() {
        if (wParam == VK_RETURN) instance.editor->enterSentOn = false;
        return isReportKey() ? 0 : toEditor();
    }

    LRESULT onKeyDown() {
        switch (wParam) {
        case VK_UP:
        case VK_DOWN: return onUpOrDown();
        case VK_DECIMAL: return onPadDecimal();
        case VK_F4: return onF4();
        case VK_RETURN: return onEnter();
        default: return isReportKey() ? toReport() : announcedToEditor();
        }
    }

    // The character that follows is judged by this cell's answer, not by that of the cell the key moved to.
    LRESULT onEnter() {
        const bool sentOn = isReportKey();
        instance.editor->enterSentOn = sentOn;
        return sentOn ? toReport() : announcedToEditor();
    }

    LRESULT onUpOrDown() {
        if (ztCheckDropKey(instance, wParam) || ztDropDownStep(instance, wParam == VK_DOWN)) return 0;
        const LRESULT line = callEditor(EM_LINEFROMCHAR, -1, 0);
        const bool atEdge = wParam == VK_UP ? line == 0 : line + 1 >= callEditor(EM_GETLINECOUNT, 0, 0);
        return atEdge ? toReport() : announcedToEditor();
    }

    LRESULT onPadDecimal() {
        if (instance.decimalSeparator != '.') {
            DWORD start = 0;
            callEditor(EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
            callEditor(WM_CHAR, static_cast<unsigned char>(instance.decimalSeparator), lParam);
            // A masked control has put the caret behind its separator, wherever that is.
            if (!currentEditStyle(instance).is(EditKind::EditMask)) callEditor(EM_SETSEL, start + 1, start + 1);
            callEditor(EM_SCROLLCARET, 0, 0);
        }
        return toEditor();
    }

    LRESULT onF4() {
        const bool toggled = ztCheckDropKey(instance, wParam);
        announceKey();
        return toggled ? 0 : toEditor();
    }

    LRESULT onSysChar() {
        if (const LRESULT taken = ztAcceleratorKey(instance, wParam)) return taken;
        const support::Restore character{instance.events->systemCharacter, static_cast<int16_t>(wParam)};
        if (raiseEvent(instance, ZT_EVENT_SYS_CHAR) == 0) return DefWindowProcA(window, message, wParam, lParam);
        instance.windowState->swallowSystemCommand = true;
        return 0;
    }

    LRESULT onSysCommand() {
        instance.windowState->swallowSystemCommand = false;
        return DefWindowProcA(window, message, wParam, lParam);
    }

    LRESULT onSetFocus() {
        if (!std::exchange(instance.hasFocus, true)) ztRefreshFocusMarks(instance);
        return toEditor();
    }

    LRESULT onRightButton() {
        const LRESULT reply = clickReport(message);
        return reply != 0 ? reply : toEditor();
    }

    // The first click of a double click went to the report, which then put the editor under the mouse.
    LRESULT onLeftButton() {
        const std::optional<ReportPress> first = std::exchange(instance.mouse->lastPress, std::nullopt);
        const LRESULT result = toEditor();
        instance.mouse->editorEndedDoubleClick = first && completesDoubleClick(*first);
        if (!instance.mouse->editorEndedDoubleClick) return result;
        callEditor(WM_LBUTTONUP, wParam, lParam);
        clickReport(WM_LBUTTONDBLCLK);
        return callEditor(WM_LBUTTONDBLCLK, wParam, lParam);
    }

    // Within the system's double-click time and rectangle. Presses that the mouse gives in one moment carry one
    // time, as does a message sent with the time of the last one taken from the queue, which is no double click:
    // only a press from the queue lies where its message's cursor position says.
    bool completesDoubleClick(const ReportPress& first) {
        const DWORD span = static_cast<DWORD>(GetMessageTime() - first.time);
        if (span > GetDoubleClickTime()) return false;
        POINT here{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(window, &here);
        if (std::abs(here.x - first.screen.x) > GetSystemMetrics(SM_CXDOUBLECLK) / 2 ||
            std::abs(here.y - first.screen.y) > GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
            return false;
        }
        const DWORD position = GetMessagePos();
        return span != 0 || (GET_X_LPARAM(position) == here.x && GET_Y_LPARAM(position) == here.y);
    }

    // After a press that ended a double click, the next press is the first of another, as on any window; Windows
    // sends it as a double click since both presses were the editor's.
    LRESULT onDoubleClick() {
        const LRESULT result = toEditor();
        if (std::exchange(instance.mouse->editorEndedDoubleClick, false)) {
            POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(window, &screen);
            instance.mouse->lastPress = ReportPress{GetMessageTime(), screen};
            return result;
        }
        clickReport(WM_LBUTTONDBLCLK);
        return result;
    }

    ZtInstance& instance;
    const HWND window;
    const UINT message;
    const WPARAM wParam;
    const LPARAM lParam;
};

}  // namespace

}  // namespace zentable

LRESULT CALLBACK ztWinProcEdit(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace zentable;
    if (message == WM_NCDESTROY) RemovePropA(window, ownerProperty);
    ZtInstance* instance = instanceOf(GetParent(window));
    // An editor that has left its slot is on its way out, and no longer the report's concern.
    const ZtEditSlot* slot = instance ? slotWithId(*instance, GetDlgCtrlID(window)) : nullptr;
    if (!slot || slot->editor != window)
        return CallWindowProcA(classProcedure(window), window, message, wParam, lParam);
    return guarded(*instance, LRESULT{0}, [&] {
        return EditorMessage{*instance, window, message, wParam, lParam}.handle();
    });
}
