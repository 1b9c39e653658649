// The marks that show an object as selected or active.
#pragma once

#include <windows.h>

namespace ole {

void oleDrawHandles(HDC dc, const RECT& handle, bool filled, bool inverted);
// Around the rectangle, `width` pixels wide.
void oleDrawHatchedBorder(HDC dc, RECT rect, int width);

}  // namespace ole
