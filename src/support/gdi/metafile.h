// Placeable metafiles: read with every check, and played into a rectangle.
#pragma once

#include <zentable/images.h>

#include <optional>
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

}  // namespace support
