// What the library does with a masked edit control. On any other window these do nothing and answer "nothing".
// Whatever changes the text notifies the parent, which may destroy the control meanwhile.
#pragma once

#include <windows.h>

#include "editmask/format.h"

namespace editmask {

bool emRegisterClasses();
// Only a flag of 0 unregisters them.
void emUnregisterClasses(int flag);

// Also empties the text. False when the kind's default mask took the place of the given one.
bool emSetMask(HWND window, std::string_view mask, Kind kind);
bool emSetAutoSkip(HWND window, bool on);

// Takes a text as EmCreateParams::value describes it. Under a percent mask that is the number to be shown.
void emSetValue(HWND window, std::string_view text);
void emShowValue(HWND window, const Value& value);
// A text for strings and numbers (with the user's decimal separator); a ShDateTime or no value for the other kinds.
// A date comes as it was typed: its day or month may not exist.
Value emGetValue(HWND window);
// Through the control's mask and code table; the control itself stays as it is.
std::optional<EmFormatResult> emFormatValue(HWND window, const Value& value);

// The bits of a column's style word that emSetSpinOptions reads.
constexpr uint32_t readOnlyStyle = 0x10000000;
constexpr uint32_t codeTableStyle = 0x08000000;

void emSetSpinOptions(HWND window, int increment, std::string_view range, std::string_view codeTable, uint32_t style);
void emCreateSpin(HWND window);
void emDestroySpin(HWND window);
// 0 is no colour.
void emSetSpinColor(HWND window, COLORREF color);
// Keeps the text clear of the spin buttons.
void emSetEditRect(HWND window);

// The room that spin buttons take at the right of a box.
int emSpinWidth(const RECT& box);

enum class SpinButton { None, Up, Down };

// Fills the box with the colour (unless it is 0) and draws the buttons at its right. Needs no control.
void emPaintSpin(HDC dc, const RECT& box, COLORREF color, SpinButton pressed = SpinButton::None);

}  // namespace editmask
