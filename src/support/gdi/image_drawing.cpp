// Drawing, printing and scaling images.
#include <zentable/images.h>

#include <cstdlib>

#include "support/gdi/device.h"
#include "support/gdi/dib.h"
#include "support/gdi/metafile.h"
#include "support/gdi/owners.h"

using namespace support;

namespace {

// Some display drivers can leave out the pixels of one colour; they say so in a capability of their own.
constexpr int extraCapabilities = 94;
constexpr int canLeaveOutColor = 0x0001;
constexpr int leaveOutBackgroundColor = 3;

// The context that a memory context should be made for; null is the screen.
HDC rasterDevice(HDC dc) { return isMetafile(dc) ? nullptr : dc; }

void drawBitmap(const OsImage& image, HDC dc, int x, int y) {
    osPictureDraw(dc, image.bitmap, x, y, image.width, image.height);
}

void drawTransparently(const OsImage& image, HDC dc, int x, int y) {
    const int mode = SetBkMode(dc, leaveOutBackgroundColor);
    const COLORREF color = SetBkColor(dc, image.transparentColor);
    drawBitmap(image, dc, x, y);
    SetBkColor(dc, color);
    SetBkMode(dc, mode);
}

void playIfMetafile(const OsImage& image, HDC dc, int x, int y) {
    if (image.metafile) playMetafile(*image.metafile, dc, {x, y}, {image.width, image.height});
}

SIZE sizeOf(const BITMAPINFO& info) {
    if (info.bmiHeader.biSize != sizeof(BITMAPCOREHEADER)) {
        return {info.bmiHeader.biWidth, std::abs(info.bmiHeader.biHeight)};
    }
    const auto& core = reinterpret_cast<const BITMAPCOREHEADER&>(info);
    return {core.bcWidth, core.bcHeight};
}

}  // namespace

int32_t ZTAPI osImageDraw(const OsImage* image, HDC dc, int32_t x, int32_t y) {
    if (!image) return 0;
    if (!image->bitmap) {
        playIfMetafile(*image, dc, x, y);
        return 0;
    }
    const RealizedPalette palette{dc, image->palette, true};
    if (image->flags & OS_IMAGE_TRANSPARENT && GetDeviceCaps(dc, extraCapabilities) & canLeaveOutColor) {
        drawTransparently(*image, dc, x, y);
    } else {
        drawBitmap(*image, dc, x, y);
    }
    return 1;
}

int32_t ZTAPI osImagePrint(const OsImage* image, HDC dc, int32_t x, int32_t y) {
    if (!image) return 0;
    if (!image->bitmap || !image->bits || !image->header) {
        playIfMetafile(*image, dc, x, y);
        return 0;
    }
    const RealizedPalette palette{dc, image->palette, true};
    osPicturePrint(dc, x, y, image->width, image->height, image->bits, image->header);
    return 1;
}

HPALETTE ZTAPI osImagePalette(const OsImage* image, HDC dc, int32_t) {
    if (!image || !image->palette) return nullptr;
    const HPALETTE previous = SelectPalette(dc, image->palette, TRUE);
    RealizePalette(dc);
    return previous;
}

void ZTAPI osPictureDraw(HDC dc, HBITMAP bitmap, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!dc || !bitmap) return;
    const BITMAP shape = shapeOf(bitmap);
    const MemoryDc source{rasterDevice(dc)};
    const Selected selection{source, bitmap};
    StretchBlt(dc, x, y, width, height, source, 0, 0, shape.bmWidth, shape.bmHeight, SRCCOPY);
}

void ZTAPI osPicturePrint(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, const void* bits,
                          const BITMAPINFO* header) {
    if (!bits || !header) return;
    const SIZE source = sizeOf(*header);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, x, y, width, height, 0, 0, source.cx, source.cy, bits, header, DIB_RGB_COLORS, SRCCOPY);
}

HBITMAP ZTAPI osPictureSize(HDC dc, HBITMAP bitmap, int32_t width, int32_t height) {
    if (!bitmap || width <= 0 || height <= 0) return nullptr;
    const BITMAP shape = shapeOf(bitmap);
    const HBITMAP scaled = CreateBitmap(width, height, shape.bmPlanes, shape.bmBitsPixel, nullptr);
    if (!scaled) return nullptr;
    const MemoryDc target{rasterDevice(dc)};
    const Selected selection{target, scaled};
    osPictureDraw(target, bitmap, 0, 0, width, height);
    return scaled;
}
