#include "support/gdi/dib.h"

#include <algorithm>
#include <cstring>

#include "support/storage/bytes.h"

namespace support {
namespace {

constexpr uint16_t bitmapSignature = 0x4D42;  // "BM"
constexpr uint32_t fileHeaderSize = 14;
constexpr uint32_t coreHeaderSize = 12;
constexpr uint32_t infoHeaderSize = 40;
constexpr size_t largestPalette = 256;
// A few bytes of runs can claim a picture of any size, so that size needs limits of its own.
constexpr LONG longestRunLengthSide = 32767;
constexpr int64_t mostRunLengthPixels = int64_t{1} << 26;

BITMAPINFOHEADER readHeaderFields(ByteReader& in, bool isCore) {
    BITMAPINFOHEADER header{};
    header.biSize = infoHeaderSize;
    header.biWidth = isCore ? in.u16() : in.i32();
    header.biHeight = isCore ? in.u16() : in.i32();
    header.biPlanes = in.u16();
    header.biBitCount = in.u16();
    if (isCore) return header;
    header.biCompression = in.u32();
    header.biSizeImage = in.u32();
    header.biXPelsPerMeter = in.i32();
    header.biYPelsPerMeter = in.i32();
    header.biClrUsed = in.u32();
    header.biClrImportant = in.u32();
    return header;
}

bool isKnownFormat(const BITMAPINFOHEADER& header) {
    const int bits = header.biBitCount;
    if (header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == INT32_MIN || header.biPlanes != 1)
        return false;
    switch (header.biCompression) {
    case BI_RGB: return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case BI_RLE4: return bits == 4 && header.biHeight > 0;
    case BI_RLE8: return bits == 8 && header.biHeight > 0;
    case BI_BITFIELDS: return bits == 16 || bits == 32;
    default: return false;
    }
}

uint32_t indexableColors(const BITMAPINFOHEADER& header) {
    return header.biBitCount <= 8 ? 1u << header.biBitCount : 0;
}

// Cuts the bytes behind the pixel offset to the pixels. `claimed` is their count by the file header, 0 when unknown.
bool takePixels(Dib& dib, std::string_view present, uint32_t claimed) {
    BITMAPINFOHEADER& header = dib.header;
    if (claimed > present.size() || present.empty()) return false;
    if (header.biCompression == BI_RLE4 || header.biCompression == BI_RLE8) {
        dib.pixels = claimed ? present.substr(0, claimed) : present;
        const auto size = static_cast<DWORD>(dib.pixels.size());
        if (header.biSizeImage == 0 || header.biSizeImage > size) header.biSizeImage = size;
        return std::max(header.biWidth, header.biHeight) <= longestRunLengthSide &&
               int64_t{header.biWidth} * header.biHeight <= mostRunLengthPixels;
    }
    const int64_t rowBytes = dibRowBytes(header.biWidth, header.biBitCount);
    const int64_t rows = std::abs(header.biHeight);
    if (rows > std::ssize(present) / rowBytes) return false;
    dib.pixels = present.substr(0, static_cast<size_t>(rows * rowBytes));
    if (header.biSizeImage > dib.pixels.size()) header.biSizeImage = static_cast<DWORD>(dib.pixels.size());
    return true;
}

}  // namespace

std::vector<uint32_t> Dib::info() const {
    std::vector<uint32_t> words(sizeof header / sizeof(uint32_t));
    std::memcpy(words.data(), &header, sizeof header);
    words.insert(words.end(), masks.begin(), masks.end());
    const size_t tableSize = words.size() + std::max<size_t>(colors.size(), indexableColors(header));
    for (const RGBQUAD& color : colors) words.push_back(color.rgbRed << 16 | color.rgbGreen << 8 | color.rgbBlue);
    words.resize(tableSize);  // every index that a pixel can hold has an entry
    return words;
}

std::optional<Dib> readDibHeader(std::string_view bytes) {
    ByteReader in{bytes};
    const uint32_t headerSize = in.u32();
    const bool isCore = headerSize == coreHeaderSize;
    if (!isCore && headerSize != infoHeaderSize) return std::nullopt;

    Dib dib;
    dib.header = readHeaderFields(in, isCore);
    if (!in.ok() || !isKnownFormat(dib.header)) return std::nullopt;
    // A core header has no count of its own: its table is always full.
    if (isCore) dib.header.biClrUsed = indexableColors(dib.header);
    if (dib.header.biCompression == BI_BITFIELDS) dib.masks = {in.u32(), in.u32(), in.u32()};

    const uint32_t colorCount = dib.header.biClrUsed ? dib.header.biClrUsed : indexableColors(dib.header);
    if (!in.ok() || colorCount > in.remaining() / (isCore ? 3 : 4)) return std::nullopt;
    dib.colors.resize(colorCount);
    for (RGBQUAD& color : dib.colors) {
        color = {in.u8(), in.u8(), in.u8(), 0};
        if (!isCore) in.u8();
    }
    if (colorCount > largestPalette) dib.colors.resize(dib.header.biClrUsed = largestPalette);
    dib.pixels = bytes.substr(in.position());
    return dib;
}

std::optional<Dib> readBitmapFile(std::string_view file) {
    ByteReader in{file};
    const uint16_t signature = in.u16();
    const uint32_t fileSize = in.u32();
    in.u32();
    const uint32_t pixelOffset = in.u32();
    if (!in.ok() || signature != bitmapSignature || pixelOffset < fileHeaderSize || pixelOffset > file.size()) {
        return std::nullopt;
    }
    std::optional<Dib> dib = readDibHeader(file.substr(fileHeaderSize, pixelOffset - fileHeaderSize));
    const uint32_t claimed = fileSize > pixelOffset ? fileSize - pixelOffset : 0;
    return dib && takePixels(*dib, file.substr(pixelOffset), claimed) ? dib : std::nullopt;
}

HPALETTE makePalette(const Dib& dib) {
    struct {
        WORD version = 0x300;
        WORD count = 0;
        PALETTEENTRY entries[largestPalette];
    } palette;
    const auto add = [&](int red, int green, int blue) {
        palette.entries[palette.count++] = {static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue),
                                            0};
    };
    for (const RGBQUAD& color : dib.colors) add(color.rgbRed, color.rgbGreen, color.rgbBlue);
    if (dib.colors.empty() && dib.header.biBitCount == 24) {
        for (int i = 0; i < 256; ++i) add(i % 8 * 32, i / 8 % 8 * 32, i / 64 * 64);
    }
    return palette.count ? CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette)) : nullptr;
}

HBITMAP makeBitmap(HDC dc, const Dib& dib, HPALETTE palette) {
    const RealizedPalette realized{dc, palette, false};
    const std::vector<uint32_t> info = dib.info();
    return CreateDIBitmap(dc, &dib.header, CBM_INIT, dib.pixels.data(),
                          reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
}

BITMAP shapeOf(HBITMAP bitmap) {
    BITMAP shape{};
    GetObjectA(bitmap, sizeof shape, &shape);
    return shape;
}

RealizedPalette::RealizedPalette(HDC dc, HPALETTE palette, bool background) : dc_{dc}, background_{background} {
    if (!palette) return;
    previous_ = SelectPalette(dc, palette, background);
    RealizePalette(dc);
}

RealizedPalette::~RealizedPalette() {
    if (previous_) SelectPalette(dc_, previous_, background_);
}

}  // namespace support
