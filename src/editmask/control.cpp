// The window procedure of the masked edit control.
#include "editmask/control.h"

#include "editmask/caret.h"
#include "editmask/conventions.h"
#include "editmask/fixed_entry.h"
#include "editmask/number_entry.h"
#include "editmask/spin_step.h"
#include "editmask/spin_window.h"
#include "editmask/values.h"
#include "support/os/module.h"
#include "support/text/ascii.h"

namespace editmask {
namespace {

using support::orEmpty;

constexpr char controlC = 3;
constexpr char controlD = 4;
constexpr char controlV = 22;

// Works in a fixed order: state and spin options, the standard edit, the mask, then the value. The
// value follows the mask because setting a mask empties the text. Without creation parameters or a
// state the answer is -1, which makes the creation of the window fail.
LRESULT onCreate(HWND window, WPARAM wParam, LPARAM lParam) {
    const auto& creation = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
    const auto* params = static_cast<const EmCreateParams*>(creation.lpCreateParams);
    const StateRef state = params ? emSetState(window) : nullptr;
    if (!state) return -1;
    state->parent = creation.hwndParent;
    // For a child window the menu handle carries the control's identifier.
    state->id = LOWORD(reinterpret_cast<UINT_PTR>(creation.hMenu));
    state->autoSkip = params->options & EM_OPTION_AUTO_SKIP;
    emSetSpinOptions(window, params->spinIncrement, orEmpty(params->spinRange), orEmpty(params->codeTable),
                     (params->options & EM_OPTION_READ_ONLY ? readOnlyStyle : 0) |
                         (params->options & EM_OPTION_CODE_TABLE ? codeTableStyle : 0));

    const LRESULT answer = state->base(WM_CREATE, wParam, lParam);
    if (answer == -1) return answer;
    const auto kind = static_cast<Kind>(params->kind);
    emSetMask(window, orEmpty(params->mask), isNumeric(kind) || isTemporal(kind) ? kind : Kind::String);
    if (params->value) emSetValue(window, params->value);
    if (params->options & EM_OPTION_SPIN) createSpinWindow(*state);
    return answer;
}

void onDelete(EmState& state, bool backwards) {
    if (state.readOnly) return emBeep();
    state.currentEntry.reset();
    isNumeric(state.mask.kind) ? deleteInNumber(state, backwards) : deleteFixed(state, backwards);
}

// Each of these answers whether it consumed the message.

bool emKeyDown(EmState& state, WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool masked = !state.mask.slots.empty();
    // Backspace arrives twice, as this key and then as a WM_CHAR. The flag lets onCharacter
    // swallow the second, and clearing it at each key keeps an old mark from swallowing a later
    // character.
    state.backspaceHandled = false;
    switch (key) {
    case VK_BACK:
    case VK_DELETE:
        // An unmasked, writable control leaves deletion to the standard edit; an unmasked
        // read-only one goes on to onDelete, which beeps.
        if (!masked && !state.readOnly) return false;
        state.backspaceHandled = key == VK_BACK;
        onDelete(state, key == VK_BACK);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        // With Shift down, the standard edit extends the selection itself.
        if (!masked || shift || !state.overwrite) return false;
        emMoveCaret(state, key == VK_LEFT ? -1 : 1);
        return true;
    case VK_UP:
    case VK_DOWN:
        if (!state.spin.window) return false;
        emSpinStep(state, key == VK_UP ? SpinButton::Up : SpinButton::Down);
        invalidateSpinWindow(state);
        return true;
    case VK_INSERT:
        if (!masked || !shift) return false;
        emPaste(state);
        return true;
    default: return false;
    }
}

void typeThroughMask(EmState& state, char c) {
    Line line = state.line();
    const std::string before = line.text;
    state.currentEntry.reset();
    // With spun set, the shown text of a code table is not edited in place: the key is applied to
    // the blank mask instead.
    if (state.usesCodeTable && state.spun) {
        const EmFormatResult blank = emFormatValue(state.mask, nullptr, {});
        line = {blank.text, blank.caret, blank.caret};
        state.firstPosition = blank.caret;
    }
    isNumeric(state.mask.kind) ? emCharNumber(state, line, c) : emCharFixed(state, line, c);
    // A refused key leaves the text and therefore spun as they were, so the next key starts from
    // the blank mask again.
    if (state.line().text != before) state.spun = false;
}

bool onCharacter(EmState& state, char c) {
    if (c == controlC || c == controlD) return false;
    if (std::exchange(state.backspaceHandled, false) && c == VK_BACK) return true;
    if (state.mask.slots.empty() && !state.readOnly) return false;
    if (c == '\t' || c == '\n' || c == VK_ESCAPE) return true;

    if (c == controlV) {
        emPaste(state);
    } else if (c == VK_BACK) {
        onDelete(state, true);
    } else if (state.readOnly && state.usesCodeTable) {
        emCodeTypeAhead(state, c);
    } else if (state.readOnly || static_cast<unsigned char>(c) < ' ') {
        // The unsigned cast in the condition matters where char is signed: a letter from 128 up
        // would be negative there and be refused as a control character.
        emBeep();
    } else {
        typeThroughMask(state, c);
    }
    return true;
}

bool beforeBase(EmState& state, UINT message, WPARAM wParam) {
    switch (message) {
    case WM_KEYDOWN: return emKeyDown(state, wParam);
    case WM_CHAR: return onCharacter(state, static_cast<char>(wParam));
    case WM_PASTE: emPaste(state); return true;
    case WM_CUT:
    case WM_CLEAR: return state.readOnly;
    case WM_MOVE: state.currentEntry.reset(); return false;
    case WM_WININICHANGE: emLoadIntl(); return false;
    // The spin window goes while the state still exists; the later WM_NCDESTROY removes the state.
    case WM_DESTROY: emDestroySpin(state.window); return false;
    default: return false;
    }
}

// The standard edit paints over its whole client area, so the buttons come after it.
void afterBase(EmState& state, UINT message) {
    switch (message) {
    case WM_SIZE: placeSpinWindow(state); break;
    case WM_LBUTTONUP: settleAfterClick(state); break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: invalidateSpinWindow(state); break;
    case WM_PAINT:
        if (!state.spin.window) break;
        ShowWindow(state.spin.window, SW_SHOWNA);
        RedrawWindow(state.spin.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        break;
    }
}

// Takes a message through beforeBase, the standard edit and afterBase. Exceptions end here, as
// they must not pass through the system code that calls a window procedure; a failed WM_CREATE
// answers -1, so the window is not kept.
LRESULT CALLBACK emWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
    if (message == WM_CREATE) return onCreate(window, wParam, lParam);
    if (message == WM_NCDESTROY) emRemoveState(window);
    const StateRef state = emGetState(window);
    if (!state) return callBase(window, message, wParam, lParam);
    if (beforeBase(*state, message, wParam)) return 0;
    const LRESULT answer = state->base(message, wParam, lParam);
    // A notification sent during the message may have led the parent to destroy the control, so
    // the window is tested before anything more is done with it.
    if (state->window) afterBase(*state, message);
    return answer;
} catch (const std::exception&) {
    return message == WM_CREATE ? -1 : 0;
}

}  // namespace

// The second class is registered even if the first fails. The conventions are read here, so the
// designators follow the user's settings from the start.
bool emRegisterClasses() {
    const bool control = registerControlClass(emWndProc);
    const bool spin = registerSpinClass();
    emLoadIntl();
    return control && spin;
}

void emUnregisterClasses(int flag) {
    if (flag != 0) return;
    UnregisterClassA(EM_CLASS_NAME, support::moduleHandle());
    unregisterSpinClass();
}

bool emSetAutoSkip(HWND window, bool on) {
    const StateRef state = emGetState(window);
    if (state) state->autoSkip = on;
    return state != nullptr;
}

}  // namespace editmask
