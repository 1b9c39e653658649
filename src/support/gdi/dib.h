// Device-independent bitmaps: read with every check from bytes of any origin, and turned into bitmaps and palettes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace support {

// A header with its colours, and the pixels that it describes. The pixels stay in the bytes they were read from.
struct Dib {
    BITMAPINFOHEADER header{};
    std::vector<uint32_t> masks;  // red, green and blue, when the pixels are bit fields
    std::vector<RGBQUAD> colors;
    std::string_view pixels;

    // Header, masks and colours in one piece, as a BITMAPINFO.
    std::vector<uint32_t> info() const;
};

constexpr int64_t dibRowBytes(int64_t width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// A header of 40 or 12 bytes with its colour table. The bytes behind them become the pixels, whose size is not checked.
std::optional<Dib> readDibHeader(std::string_view bytes);
// A whole BMP file.
std::optional<Dib> readBitmapFile(std::string_view file);

// The caller owns what these answer. A picture that has neither a colour table nor 24 bits has no palette.
HPALETTE makePalette(const Dib& dib);
HBITMAP makeBitmap(HDC dc, const Dib& dib, HPALETTE palette);

// All zero when the handle is no bitmap.
BITMAP shapeOf(HBITMAP bitmap);

// Selects and realises a palette, if there is one, for the length of a scope.
class RealizedPalette {
public:
    RealizedPalette(HDC dc, HPALETTE palette, bool background);
    ~RealizedPalette();
    RealizedPalette(const RealizedPalette&) = delete;
    RealizedPalette& operator=(const RealizedPalette&) = delete;

private:
    HDC dc_;
    HPALETTE previous_ = nullptr;
    bool background_;
};

}  // namespace support
