// The state of one masked edit control, and its way to the standard edit underneath.
#pragma once

#include <memory>

#include "editmask/control.h"

namespace editmask {

// A copy of the control's text and selection. A keystroke works on it, so that a refused one changes nothing.
struct Line {
    std::string text;
    int caret = 0;
    int selectionEnd = 0;

    int length() const { return static_cast<int>(text.size()); }
    char at(int position) const { return position >= 0 && position < length() ? text[position] : '\0'; }
    bool hasSelection() const { return selectionEnd > caret; }
    void moveTo(int position) { caret = selectionEnd = position; }
    void overwrite(int position, std::string_view characters);
};

struct Spinner {
    HWND window = nullptr;
    std::string minimum;
    std::string maximum;
    int increment = 1;
    COLORREF color = 0;
    SpinButton held = SpinButton::None;     // by the mouse, wherever the pointer has gone since
    SpinButton pressed = SpinButton::None;  // as it is drawn
    RECT askedRect{};                       // the edit's formatting rectangle as last asked for
    RECT madeRect{};                        // and as the edit made it then
};

struct EmState {
    // Answers 0 once the window is gone.
    LRESULT base(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    Line line() const;
    void select(int from, int to) const;
    // A change made by the program, and one made by the user.
    void setText(const std::string& text) const;
    void commit(const Line& changed) const;
    void notify(WORD code) const;

    const EmCodeTable* table() const { return usesCodeTable ? &codeTable : nullptr; }

    HWND window = nullptr;
    HWND parent = nullptr;
    WORD id = 0;

    Mask mask;
    int firstPosition = 0;
    bool overwrite = true;
    bool autoSkip = false;
    bool readOnly = false;
    bool backspaceHandled = false;  // on key-down, so that its character is to be swallowed

    bool usesCodeTable = false;
    EmCodeTable codeTable;
    std::optional<size_t> currentEntry;
    bool spun = false;  // the text was chosen with the spin buttons

    Spinner spin;
};

// A share in the state outlives the window, which the parent may destroy in any notification.
using StateRef = std::shared_ptr<EmState>;

bool registerControlClass(WNDPROC procedure);
LRESULT callBase(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

StateRef emSetState(HWND window);
// Null for any window that is not a living control.
StateRef emGetState(HWND window);
void emRemoveState(HWND window);

void emBeep();

}  // namespace editmask
