// Flat and three-dimensional edges of a rectangle.
#include <zentable/drawing.h>

#include <initializer_list>

#include "support/gdi/owners.h"

using namespace support;

namespace {

struct LayerColors {
    int topLeft;
    int softTopLeft;
    int bottomRight;
};

constexpr LayerColors raisedOuter{COLOR_3DLIGHT, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW};
constexpr LayerColors sunkenOuter{COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT};
constexpr LayerColors raisedInner{COLOR_BTNHIGHLIGHT, COLOR_3DLIGHT, COLOR_BTNSHADOW};
constexpr LayerColors sunkenInner{COLOR_3DDKSHADOW, COLOR_BTNSHADOW, COLOR_3DLIGHT};

COLORREF resolve(COLORREF color, uint32_t flags) {
    if (flags & OS_DRAW_BLACK) return RGB(0, 0, 0);
    if (flags & OS_DRAW_WHITE) return RGB(255, 255, 255);
    return flags & OS_DRAW_SYSTEM_COLOR ? osGetSysColor(static_cast<int32_t>(color)) : color;
}

RECT movedIn(RECT box, uint32_t sides, int inset) {
    if (sides & BF_LEFT) box.left += inset;
    if (sides & BF_TOP) box.top += inset;
    if (sides & BF_RIGHT) box.right -= inset;
    if (sides & BF_BOTTOM) box.bottom -= inset;
    return box;
}

void polyline(HDC dc, std::initializer_list<POINT> points) {
    Polyline(dc, points.begin(), static_cast<int>(points.size()));
}

void drawLayer(HDC dc, const RECT& box, const LayerColors& colors, uint32_t sides) {
    const int topLeft = sides & BF_SOFT ? colors.softTopLeft : colors.topLeft;
    osDrawEdge2D(dc, &box, topLeft, (sides & BF_TOPLEFT) | OS_DRAW_SYSTEM_COLOR);
    osDrawEdge2D(dc, &box, colors.bottomRight, (sides & BF_BOTTOMRIGHT) | OS_DRAW_SYSTEM_COLOR);
}

}  // namespace

COLORREF ZTAPI osGetSysColor(int32_t index) {
    static const bool has3dColors = LOBYTE(GetVersion()) >= 4;
    if (!has3dColors && index == COLOR_3DDKSHADOW) return GetSysColor(COLOR_WINDOWFRAME);
    if (!has3dColors && index == COLOR_3DLIGHT) return GetSysColor(COLOR_BTNFACE);
    return GetSysColor(index);
}

void ZTAPI osDrawMiddle(HDC dc, const RECT* box, COLORREF color, uint32_t flags, int32_t inset) {
    const RECT middle = movedIn(*box, flags, inset);
    FillRect(dc, &middle, Brush{resolve(color, flags)});
}

void ZTAPI osDrawEdge2D(HDC dc, const RECT* box, COLORREF color, uint32_t flags) {
    if (!(flags & BF_RECT)) return;
    const Pen pen{PS_SOLID, 1, resolve(color, flags)};
    const Selected selection{dc, pen};
    const auto [left, top, right, bottom] = *box;
    const LONG lastX = right - 1;
    const LONG lastY = bottom - 1;

    if ((flags & BF_RECT) == BF_RECT) {
        polyline(dc, {{left, top}, {lastX, top}, {lastX, lastY}, {left, lastY}, {left, top}});
        return;
    }
    switch (flags & BF_TOPLEFT) {
    case BF_TOPLEFT: polyline(dc, {{left, lastY}, {left, top}, {right, top}}); break;
    case BF_LEFT: polyline(dc, {{left, top}, {left, bottom}}); break;
    case BF_TOP: polyline(dc, {{left, top}, {right, top}}); break;
    }
    switch (flags & BF_BOTTOMRIGHT) {
    case BF_BOTTOMRIGHT: polyline(dc, {{left, lastY}, {lastX, lastY}, {lastX, top - 1}}); break;
    case BF_RIGHT: polyline(dc, {{lastX, top}, {lastX, bottom}}); break;
    case BF_BOTTOM: polyline(dc, {{left, lastY}, {right, lastY}}); break;
    }
}

void ZTAPI osDrawEdge3D(HDC dc, const RECT* box, uint32_t edges, uint32_t sides) {
    RECT rest = *box;
    if (edges & BDR_OUTER) {
        drawLayer(dc, rest, edges & BDR_RAISEDOUTER ? raisedOuter : sunkenOuter, sides);
        rest = movedIn(rest, sides, 1);
    }
    if (edges & BDR_INNER) {
        drawLayer(dc, rest, edges & BDR_RAISEDINNER ? raisedInner : sunkenInner, sides);
        rest = movedIn(rest, sides, 1);
    }
    if (sides & BF_MIDDLE) osDrawMiddle(dc, &rest, COLOR_BTNFACE, OS_DRAW_SYSTEM_COLOR, 0);
}
