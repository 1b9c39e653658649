// Placeable metafiles: read with every check, played into a rectangle, and made of a recorded metafile.
#pragma once

#include <zentable/images.h>

#include <optional>
#include <string>
#include <string_view>

struct OsMetafile {
    HMETAFILE handle = nullptr;
    RECT bounds{};           // in the metafile's own units
    bool placeable = false;  // `bounds` and `size` count
    SIZE size{};             // in pixels
};

namespace support {

// The caller deletes the handle. The size in pixels is that on `dc`.
std::optional<OsMetafile> readMetafile(std::string_view file, HDC dc);
void playMetafile(const OsMetafile& metafile, HDC dc, POINT at, SIZE size);

// The file of a recorded metafile (its header and records) that readers take at its size: the recorded window
// extent, at the screen's pixels per inch. Empty when the records give no window extent.
std::string placeableMetafile(std::string_view recorded, int pixelsPerInch);

}  // namespace support
