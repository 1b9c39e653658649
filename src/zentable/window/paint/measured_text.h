// Text drawn on a device that cannot measure it, such as a metafile, with its lines measured on another device.
#pragma once

#include <windows.h>

namespace zentable {

// Lays the text out in the box as DrawText does for these flags (single line or word-wrapped, left, centred or right,
// clipped to the box unless DT_NOCLIP), measuring on `measuring`, and writes each line that begins inside the box
// on `dc`. A clipped line keeps only the characters that reach into the box, whatever its alignment, so that what
// the device records is what it shows. The font must be selected into both devices.
void drawMeasuredText(HDC dc, HDC measuring, const char* text, const RECT& box, UINT flags);

}  // namespace zentable
