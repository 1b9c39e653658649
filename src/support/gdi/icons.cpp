// Icons and cursors, read from their file formats so that they can come out of a library entry.
#include <zentable/byte_order.h>
#include <zentable/images.h>

#include <algorithm>
#include <cstdio>

#include "resources/services_ids.h"
#include "support/gdi/dib.h"
#include "support/gdi/owners.h"
#include "support/library/entry_lookup.h"
#include "support/os/file.h"
#include "support/os/module.h"
#include "support/os/path.h"
#include "support/storage/bytes.h"
#include "support/text/ascii.h"

using namespace support;

namespace {

enum class FileType : uint16_t { Icon = 1, Cursor = 2 };

struct Entry {
    uint8_t width;
    uint8_t height;
    POINT hotSpot;
    std::string_view image;  // from its header to the end of the file
};

struct Planes {
    Dib colors;
    std::string_view mask;
};

// Empty unless the file is of that type and holds its whole directory.
std::vector<Entry> readDirectory(std::string_view file, FileType type) {
    ByteReader in{file};
    in.skip(2);
    if (FileType{in.u16()} != type) return {};
    std::vector<Entry> entries;
    for (int count = in.u16(); count > 0 && in.ok(); --count) {
        Entry& entry = entries.emplace_back();
        entry.width = in.u8();
        entry.height = in.u8();
        in.skip(2);  // the colour count, which the image's own header knows better
        entry.hotSpot = {in.u16(), in.u16()};
        in.skip(4);  // likewise its size
        entry.image = file.substr(std::min<size_t>(in.u32(), file.size()));
    }
    return in.ok() ? entries : std::vector<Entry>{};
}

// The image holds the colour rows and then the mask rows, under one header of twice the height.
std::optional<Planes> readPlanes(std::string_view image, SIZE size) {
    std::optional<Dib> dib = readDibHeader(image);
    if (!dib || dib->header.biWidth != size.cx || dib->header.biHeight / 2 != size.cy) return std::nullopt;
    if (dib->header.biCompression != BI_RGB && dib->header.biCompression != BI_BITFIELDS) return std::nullopt;
    const auto colorBytes = static_cast<size_t>(dibRowBytes(size.cx, dib->header.biBitCount) * size.cy);
    const auto maskBytes = static_cast<size_t>(dibRowBytes(size.cx, 1) * size.cy);
    if (colorBytes + maskBytes > dib->pixels.size()) return std::nullopt;

    const std::string_view mask = dib->pixels.substr(colorBytes, maskBytes);
    dib->pixels = dib->pixels.substr(0, colorBytes);
    dib->header.biHeight = size.cy;
    dib->header.biSizeImage = 0;
    return Planes{std::move(*dib), mask};
}

// A one-bit plane as the system wants it: top row first, each padded to 16 bits.
std::vector<uint8_t> devicePlane(std::string_view rows, SIZE size) {
    const auto storedBytes = static_cast<size_t>(dibRowBytes(size.cx, 1));
    const size_t deviceBytes = (size.cx + 15) / 16 * 2;
    std::vector<uint8_t> plane;
    for (size_t row = size.cy; row-- > 0;) {
        const std::string_view stored = rows.substr(row * storedBytes, deviceBytes);
        plane.insert(plane.end(), stored.begin(), stored.end());
    }
    return plane;
}

HINSTANCE instanceOf(HWND window) { return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)); }

HICON makeIcon(HWND window, const Planes& planes, SIZE size) {
    const WindowDc dc{window};
    const Palette palette{makePalette(planes.colors)};
    const Bitmap bitmap{makeBitmap(dc, planes.colors, palette)};
    const BITMAP shape = shapeOf(bitmap);
    std::vector<uint8_t> colors(static_cast<size_t>(shape.bmWidthBytes) * shape.bmHeight * shape.bmPlanes);
    if (colors.empty() || !GetBitmapBits(bitmap, static_cast<LONG>(colors.size()), colors.data())) return nullptr;
    return CreateIcon(instanceOf(window), size.cx, size.cy, static_cast<BYTE>(shape.bmPlanes),
                      static_cast<BYTE>(shape.bmBitsPixel), devicePlane(planes.mask, size).data(), colors.data());
}

bool isColorImage(std::string_view image) {
    constexpr size_t bitCountOffset = 14;
    ByteReader in{image};
    in.skip(bitCountOffset);
    return in.u16() != 1 && in.ok();
}

bool hasCursorSize(const Entry& entry, SIZE size) {
    if (entry.width == 0 && entry.height == 0) return true;
    return entry.width == static_cast<uint8_t>(size.cx) && entry.height == static_cast<uint8_t>(size.cy);
}

std::optional<std::string> readEntryOrFile(QxstgHeap* heap, const char* const* libraries, const char* name) {
    auto bytes = readLibraryEntry(heap, libraries, name);
    return bytes ? bytes : readWholeFile(name);
}

// Tells the user, if the caller wants that, and gives the answer of a failed load.
struct Refusal {
    HWND window;
    const char* name;
    bool shown;

    HICON operator()(UINT message, UINT icon) const {
        if (!shown) return nullptr;
        char text[512];
        std::snprintf(text, sizeof text, loadString(message).c_str(), name);
        MessageBoxA(window, text, "", MB_OK | icon);
        return nullptr;
    }
};

}  // namespace

HCURSOR ZTAPI osLoadCursor(QxstgHeap* heap, uint32_t, HWND window, const char* name, int32_t showErrors,
                           const char* const* libraries) {
    if (!name) return nullptr;
    if (equalsNoCase(extensionOf(name), ".ani")) return LoadCursorFromFileA(name);
    const Refusal refuse{window, name, showErrors != 0};
    const auto file = readEntryOrFile(heap, libraries, name);
    if (!file) return refuse(IDS_CANNOT_OPEN_CURSOR, MB_ICONEXCLAMATION);

    const SIZE size{GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR)};
    const std::vector<Entry> entries = readDirectory(*file, FileType::Cursor);
    if (entries.empty() || !hasCursorSize(entries.front(), size)) return refuse(IDS_INVALID_CURSOR, MB_ICONSTOP);
    const Entry& entry = entries.front();
    if (isColorImage(entry.image)) {
        const HCURSOR cursor = LoadCursorFromFileA(name);
        return cursor ? cursor : refuse(IDS_COLOR_CURSOR, MB_ICONEXCLAMATION);
    }
    const std::optional<Planes> planes = readPlanes(entry.image, size);
    if (!planes) return refuse(IDS_INVALID_CURSOR, MB_ICONSTOP);
    return CreateCursor(instanceOf(window), entry.hotSpot.x, entry.hotSpot.y, size.cx, size.cy,
                        devicePlane(planes->mask, size).data(), devicePlane(planes->colors.pixels, size).data());
}

HICON ZTAPI osLoadIconEx(QxstgHeap* heap, uint32_t, HWND window, const char* name, int32_t showErrors,
                         const char* const* libraries, int32_t width, int32_t height) {
    if (!name) return nullptr;
    const Refusal refuse{window, name, showErrors != 0};
    const auto file = readEntryOrFile(heap, libraries, name);
    if (!file) return refuse(IDS_CANNOT_OPEN_ICON, MB_ICONEXCLAMATION);

    const std::vector<Entry> entries = readDirectory(*file, FileType::Icon);
    const auto entry =
        std::ranges::find_if(entries, [&](const Entry& e) { return e.width == width && e.height == height; });
    const SIZE size{width, height};
    const std::optional<Planes> planes = entry == entries.end() ? std::nullopt : readPlanes(entry->image, size);
    return planes ? makeIcon(window, *planes, size) : refuse(IDS_INVALID_ICON, MB_ICONSTOP);
}

HICON ZTAPI osLoadIcon(QxstgHeap* heap, uint32_t pool, HWND window, const char* name, int32_t showErrors,
                       const char* const* libraries) {
    return osLoadIconEx(heap, pool, window, name, showErrors, libraries, GetSystemMetrics(SM_CXICON),
                        GetSystemMetrics(SM_CYICON));
}

void* ZTAPI osFlipIconHeader(void* header) { return shFlipShort(shFlipShort(shFlipShort(header))); }
