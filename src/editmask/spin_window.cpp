/*
 * Runs the child window that shows the buttons and turns the mouse into steps. A press captures
 * the mouse, steps once and starts a timer that steps again until the button is let go or the
 * capture is lost. In the shared state, held is the button the mouse went down on and pressed is
 * the one drawn and stepped; they differ while the pointer is outside. The class must be
 * registered before a spin window is created, and placing the window also narrows the text area of
 * the edit.
 */
#include "editmask/spin_window.h"

#include <windowsx.h>

#include "editmask/spin_step.h"
#include "support/gdi/owners.h"
#include "support/os/module.h"

namespace editmask {
namespace {

constexpr char spinClass[] = "spin";
constexpr UINT_PTR EM_TIMER_SPIN = 1;
constexpr UINT repeatMilliseconds = 150;

bool registered = false;  // the name may belong to somebody else

RECT clientOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

void showPressed(EmState& state, SpinButton button) {
    if (std::exchange(state.spin.pressed, button) != button) invalidateSpinWindow(state);
}

void paint(HWND window, const EmState& state) {
    PAINTSTRUCT painting;
    emPaintSpin(BeginPaint(window, &painting), clientOf(window), state.spin.color, state.spin.pressed);
    EndPaint(window, &painting);
}

void press(HWND window, EmState& state, int y) {
    state.spin.held = y < clientOf(window).bottom / 2 ? SpinButton::Up : SpinButton::Down;
    showPressed(state, state.spin.held);
    SetCapture(window);
    SetFocus(state.window);
    // SetFocus runs other code, which may take the capture and so clear pressed; the step then
    // does nothing. The parent may also end the press or the window during the step, hence the
    // check before the timer starts.
    emSpinStep(state, state.spin.pressed);
    if (state.spin.window && state.spin.held != SpinButton::None) {
        SetTimer(window, EM_TIMER_SPIN, repeatMilliseconds, nullptr);
    }
}

void track(HWND window, EmState& state, POINT pointer) {
    const RECT client = clientOf(window);
    // Outside the window the timer keeps running, but steps with None do nothing until the pointer
    // comes back.
    showPressed(state, PtInRect(&client, pointer) ? state.spin.held : SpinButton::None);
}

void release(HWND window, EmState& state) {
    KillTimer(window, EM_TIMER_SPIN);
    showPressed(state, SpinButton::None);
    // ReleaseCapture sends WM_CAPTURECHANGED, which leads back here; with held cleared first, the
    // inner call does not release again. The capture may belong to another window by now, so that
    // is checked too.
    if (std::exchange(state.spin.held, SpinButton::None) != SpinButton::None && GetCapture() == window)
        ReleaseCapture();
}

// The share taken here keeps the state alive if a step makes the parent destroy the control.
// Exceptions are caught because they must not pass through the system code that calls this.
LRESULT CALLBACK emSpinWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
    const StateRef state = emGetState(GetParent(window));
    // WM_CREATE arrives before createSpinWindow has stored the handle, so it is handled ahead of
    // the test on spin.window. A creator that does not pass the parent's own state gets -1, which
    // makes the creation fail.
    if (message == WM_CREATE) {
        return state && reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams == state.get() ? 0 : -1;
    }
    if (!state || state->spin.window != window) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY: state->spin.window = nullptr; break;
    case WM_SETREDRAW:
        if (wParam) ShowWindow(window, SW_HIDE);
        break;
    case WM_PAINT: paint(window, *state); break;
    case WM_TIMER: emSpinStep(*state, state->spin.pressed); break;
    case WM_MOUSEMOVE: track(window, *state, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); break;
    case WM_LBUTTONDOWN: press(window, *state, GET_Y_LPARAM(lParam)); break;
    case WM_LBUTTONUP: release(window, *state); break;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != window) release(window, *state);
        break;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
    return 0;
} catch (const std::exception&) {
    return 0;
}

// Setting the rectangle repaints the whole edit even when nothing moves, and the text is set again on every change, so
// a rectangle that the edit still keeps as it made it from the same request is not asked for again. A multiline edit
// repaints only inside its rectangle for a new text, so what lies around it is repainted here, as setting it would.
void setFormattingRect(EmState& state, int margin) {
    const RECT client = clientOf(state.window);
    RECT area = client;
    area.right -= margin;
    RECT kept{};
    state.base(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&kept));
    if (EqualRect(&area, &state.spin.askedRect) && EqualRect(&kept, &state.spin.madeRect)) {
        const support::Region around{client};
        if (CombineRgn(around, around, support::Region{kept}, RGN_DIFF) != NULLREGION)
            InvalidateRgn(state.window, around, TRUE);
        return;
    }
    state.base(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&area));
    state.spin.askedRect = area;
    state.base(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&state.spin.madeRect));
}

}  // namespace

bool registerSpinClass() {
    WNDCLASSA description{};
    description.lpfnWndProc = emSpinWndProc;
    description.cbWndExtra = sizeof(void*);
    description.hInstance = support::moduleHandle();
    description.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    description.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    description.lpszClassName = spinClass;
    if (!RegisterClassA(&description)) return false;
    return registered = true;
}

void unregisterSpinClass() {
    if (std::exchange(registered, false)) UnregisterClassA(spinClass, support::moduleHandle());
}

void createSpinWindow(EmState& state) {
    if (!registered || !state.window) return;
    state.spin.window =
        CreateWindowExA(0, spinClass, "", WS_CHILD, 0, 0, 0, 0, state.window, nullptr, support::moduleHandle(), &state);
}

void placeSpinWindow(const EmState& state) {
    const RECT client = clientOf(state.window);
    if (!state.spin.window || IsRectEmpty(&client)) return;
    const int width = emSpinWidth(client);
    MoveWindow(state.spin.window, client.right - width, client.top, width, client.bottom, TRUE);
    ShowWindow(state.spin.window, SW_SHOWNA);
    emSetEditRect(state.window);
}

void invalidateSpinWindow(const EmState& state) {
    if (state.spin.window) InvalidateRect(state.spin.window, nullptr, TRUE);
}

void emSetSpinOptions(HWND window, int increment, std::string_view range, std::string_view codeTable, uint32_t style) {
    const StateRef state = emGetState(window);
    if (!state) return;
    // A range of 1~10 gives a minimum of 1 and a maximum of 10; without a tilde the whole text is
    // the minimum and the maximum is empty.
    const size_t tilde = range.find('~');
    state->spin.minimum = range.substr(0, tilde);
    state->spin.maximum = tilde == range.npos ? "" : range.substr(tilde + 1);
    state->spin.increment = std::max(increment, 1);
    state->codeTable = emParseCodeTable(codeTable);
    // An index into the old table means nothing in the new one.
    state->currentEntry.reset();
    state->readOnly = style & readOnlyStyle;
    state->usesCodeTable = style & codeTableStyle;
}

void emCreateSpin(HWND window) {
    const StateRef state = emGetState(window);
    if (!state || state->spin.window) return;
    createSpinWindow(*state);
    placeSpinWindow(*state);
}

void emDestroySpin(HWND window) {
    const StateRef state = emGetState(window);
    if (!state || !state->spin.window) return;
    // Stops the timer and gives up the capture while the handle is still there; DestroyWindow then
    // clears it through WM_DESTROY.
    release(state->spin.window, *state);
    DestroyWindow(state->spin.window);
    // A margin of 0 gives the text the full width again.
    setFormattingRect(*state, 0);
    InvalidateRect(window, nullptr, TRUE);
}

void emSetSpinColor(HWND window, COLORREF color) {
    // Shows at the next painting, as nothing is invalidated here.
    if (const StateRef state = emGetState(window)) state->spin.color = color;
}

void emSetEditRect(HWND window) {
    const StateRef state = emGetState(window);
    if (state && state->spin.window) setFormattingRect(*state, emSpinWidth(clientOf(window)));
}

}  // namespace editmask
