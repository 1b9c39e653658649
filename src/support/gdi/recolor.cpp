// Changing the palette of a 16-colour bitmap, so that it follows the user's colours.
#include <zentable/drawing.h>

#include <array>
#include <vector>

#include "support/gdi/dib.h"
#include "support/gdi/owners.h"

using namespace support;

namespace {

constexpr int32_t paletteSize = 16;
using ColorTable = std::array<RGBQUAD, paletteSize>;

RGBQUAD quadOf(COLORREF color) { return {GetBValue(color), GetGValue(color), GetRValue(color), 0}; }

bool equals(const RGBQUAD& entry, COLORREF color) {
    return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue) == (color & 0xFFFFFF);
}

template <class Change>
void recolor(HBITMAP bitmap, Change change) {
    const BITMAP shape = shapeOf(bitmap);
    struct {
        BITMAPINFOHEADER header;
        ColorTable colors;
    } dib{};
    dib.header.biSize = sizeof dib.header;
    dib.header.biWidth = shape.bmWidth;
    dib.header.biHeight = shape.bmHeight;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 4;
    auto* info = reinterpret_cast<BITMAPINFO*>(&dib);

    std::vector<uint8_t> pixels(static_cast<size_t>(dibRowBytes(shape.bmWidth, 4) * shape.bmHeight));
    const WindowDc screen{nullptr};
    if (pixels.empty() || !GetDIBits(screen, bitmap, 0, shape.bmHeight, pixels.data(), info, DIB_RGB_COLORS)) return;
    change(dib.colors);
    SetDIBits(screen, bitmap, 0, shape.bmHeight, pixels.data(), info, DIB_RGB_COLORS);
}

}  // namespace

void ZTAPI shBitmapColor(QxstgHeap* heap, uint32_t pool, HBITMAP bitmap, int32_t entry, int32_t systemColor) {
    shBitmapColorSet(heap, pool, bitmap, entry, GetSysColor(systemColor));
}

void ZTAPI shBitmapColorSet(QxstgHeap*, uint32_t, HBITMAP bitmap, int32_t entry, COLORREF color) {
    if (entry >= 0 && entry < paletteSize) recolor(bitmap, [&](ColorTable& colors) { colors[entry] = quadOf(color); });
}

void ZTAPI shBitmapColorMap(QxstgHeap*, uint32_t, HBITMAP bitmap, const COLORREF* from, const COLORREF* to,
                            int32_t count) {
    recolor(bitmap, [&](ColorTable& colors) {
        for (RGBQUAD& entry : colors) {
            for (int32_t pair = 0; pair < count; ++pair) {
                if (equals(entry, from[pair])) entry = quadOf(to[pair]);
            }
        }
    });
}

void ZTAPI shBitmapColorMap3D(QxstgHeap* heap, uint32_t pool, HBITMAP bitmap) {
    const COLORREF greys[] = {RGB(128, 128, 128), RGB(192, 192, 192), RGB(223, 223, 223)};
    const COLORREF buttonColors[] = {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE),
                                     GetSysColor(COLOR_BTNHIGHLIGHT)};
    shBitmapColorMap(heap, pool, bitmap, greys, buttonColors, static_cast<int32_t>(std::size(greys)));
}
