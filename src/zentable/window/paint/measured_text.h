// Text drawn on a device that cannot measure it, such as a metafile, with its lines measured on another device.
#pragma once

#include <windows.h>

#include <optional>

namespace zentable {

// Lays the text out in the box as DrawText does for these flags (single line or word-wrapped, left, centred or right;
// justified text as shWinDrawText wraps it, each word at its place in its spread line), measuring on `measuring`, and
// writes on `dc` each line that reaches into `shown`, the part of the device that shows the text (none: all of it). A
// line that `shown` cuts keeps only the characters that reach into it, whatever its alignment, and is clipped to it, so
// that what the device records is what it shows. Without DT_NOPREFIX an "&" is left out and the character after it
// underlined in `color`, the text's, as DrawText does it. The font must be selected into both devices.
void drawMeasuredText(HDC dc, HDC measuring, const char* text, const RECT& box, UINT flags,
                      const std::optional<RECT>& shown, COLORREF color);

}  // namespace zentable
