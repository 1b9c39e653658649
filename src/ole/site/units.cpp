/*
 * Converts metric and logical measures to pixels with the device context of the screen or of a
 * window.
 */
#include "ole/site/units.h"

#include "support/gdi/owners.h"

namespace ole {

RECT loMetricToPixels(RECT rect) {
    const support::WindowDc screen{nullptr};
    const support::SavedDc saved{screen};
    SetMapMode(screen, MM_LOMETRIC);
    // The rectangle is passed as two points, left-top and right-bottom. In this mode y grows
    // upwards, so positive heights come out negative.
    LPtoDP(screen, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE hiMetricToPixels(SIZEL extent) {
    constexpr int perInch = 2540;
    const support::WindowDc screen{nullptr};
    // At 96 dots per inch, 2540 units give 96 pixels and 1270 give 48.
    return {MulDiv(extent.cx, GetDeviceCaps(screen, LOGPIXELSX), perInch),
            MulDiv(extent.cy, GetDeviceCaps(screen, LOGPIXELSY), perInch)};
}

RECT windowUnitsToPixels(HWND window, RECT rect) {
    const support::WindowDc dc{window};
    if (!HDC{dc}) return loMetricToPixels(rect);
    LPtoDP(dc, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace ole
