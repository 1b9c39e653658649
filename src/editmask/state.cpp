/*
 * Builds the control on top of the standard edit class and ties an EmState to its window. The
 * state sits in a heap-allocated share: a window property holds the pointer for the clean-up, and
 * a slot in the window's extra bytes gives quick access to it. The members of EmState send their
 * messages to the edit's own procedure, past the control's. registerControlClass has to succeed
 * first, since it sets the procedure, the slot and the class atom that the rest relies on.
 */
#include "editmask/state.h"

#include "support/os/module.h"

namespace editmask {
namespace {

constexpr char stateProperty[] = "MAIN";

WNDPROC baseProcedure = nullptr;
ATOM controlClass = 0;
// The control's own slot, after those of the standard edit. A window property costs a call of the window server for
// each message, where a slot costs none.
int stateSlot = 0;

}  // namespace

// Fills a gap with blanks: an x at position 4 of a text of two characters comes after two blanks.
void Line::overwrite(int position, std::string_view characters) {
    if (length() < position) text.resize(position, ' ');
    text.replace(position, characters.size(), characters);
}

LRESULT EmState::base(UINT message, WPARAM wParam, LPARAM lParam) const {
    return window ? callBase(window, message, wParam, lParam) : 0;
}

Line EmState::line() const {
    // The extra character takes the terminator, which the resize then cuts off.
    std::string text(base(WM_GETTEXTLENGTH) + 1, '\0');
    text.resize(base(WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    DWORD from = 0, to = 0;
    base(EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    const auto inside = [&](DWORD position) { return static_cast<int>(std::min<size_t>(position, text.size())); };
    return {text, inside(from), inside(to)};
}

void EmState::select(int from, int to) const {
    base(EM_SETSEL, from, to);
    base(EM_SCROLLCARET);
}

void EmState::setText(const std::string& text) const {
    base(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    emSetEditRect(window);
}

void EmState::commit(const Line& changed) const {
    // Replacing, unlike setting, marks the edit modified before the parent hears of it; but it cuts what does not fit.
    base(EM_SETSEL, 0, -1);
    base(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(changed.text.c_str()));
    const std::string taken = line().text;
    // A text that is just the beginning of the wanted one was cut by the limit; any other
    // difference is left alone. WM_SETTEXT clears the modified flag, so it is set again.
    if (taken != changed.text && changed.text.starts_with(taken)) {
        setText(changed.text);
        base(EM_SETMODIFY, TRUE);
    }
    select(changed.caret, changed.selectionEnd);
}

void EmState::notify(WORD code) const {
    if (window) SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(window));
}

bool registerControlClass(WNDPROC procedure) {
    WNDCLASSA description{};
    if (!GetClassInfoA(nullptr, "edit", &description)) return false;
    baseProcedure = std::exchange(description.lpfnWndProc, procedure);
    stateSlot = description.cbWndExtra;
    description.cbWndExtra += sizeof(StateRef*);
    description.style |= CS_GLOBALCLASS;
    description.hInstance = support::moduleHandle();
    description.lpszMenuName = nullptr;
    description.lpszClassName = EM_CLASS_NAME;
    const ATOM registered = RegisterClassA(&description);
    if (registered) controlClass = registered;
    return registered != 0;
}

LRESULT callBase(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(baseProcedure, window, message, wParam, lParam);
}

StateRef emSetState(HWND window) {
    auto share = std::make_unique<StateRef>(std::make_shared<EmState>());
    // On failure the share is freed here; on success the window owns it until emRemoveState.
    if (!SetPropA(window, stateProperty, share.get())) return nullptr;
    SetWindowLongPtrA(window, stateSlot, reinterpret_cast<LONG_PTR>(share.get()));
    (*share)->window = window;
    return *share.release();
}

StateRef emGetState(HWND window) {
    // Windows of other classes have no such slot, so the class is checked before the slot is read.
    if (!window || GetClassWord(window, GCW_ATOM) != controlClass) return nullptr;
    const auto* share = reinterpret_cast<StateRef*>(GetWindowLongPtrA(window, stateSlot));
    return share ? *share : nullptr;
}

void emRemoveState(HWND window) {
    SetWindowLongPtrA(window, stateSlot, 0);
    const std::unique_ptr<StateRef> share{static_cast<StateRef*>(RemovePropA(window, stateProperty))};
    // Others may still hold the state; without a window, base answers 0 and notify sends nothing.
    if (share) (*share)->window = nullptr;
}

void emBeep() { MessageBeep(0); }

}  // namespace editmask
