// The units in which OLE and hosts measure, as pixels.
#pragma once

#include <windows.h>

namespace ole {

RECT loMetricToPixels(RECT rect);
SIZE hiMetricToPixels(SIZEL extent);
// By the window's own mapping mode; as MM_LOMETRIC when it has no device context.
RECT windowUnitsToPixels(HWND window, RECT rect);

}  // namespace ole
