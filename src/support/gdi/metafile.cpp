#include "support/gdi/metafile.h"

#include <cstdlib>
#include <utility>

#include "support/gdi/owners.h"
#include "support/storage/bytes.h"

namespace support {
namespace {

constexpr uint32_t placeableKey = 0x9AC6CDD7;
constexpr size_t placeableHeaderSize = 22;
constexpr size_t standardHeaderSize = 18;
constexpr uint32_t smallestRecordWords = 3;
constexpr uint16_t setWindowExtent = 0x020C;

// The system follows the records' sizes when it plays them, so each must end inside the metafile.
bool recordsStayInside(std::string_view records) {
    while (!records.empty()) {
        ByteReader in{records};
        const uint32_t words = in.u32();
        const uint16_t function = in.u16();
        if (!in.ok() || words < smallestRecordWords || words > records.size() / 2) return false;
        if (function == 0) break;  // the end mark
        records = records.substr(size_t{words} * 2);
    }
    return true;
}

// The extent that the records set, as (x, y); the records keep y first.
std::optional<std::pair<int16_t, int16_t>> windowExtentOf(std::string_view records) {
    while (!records.empty()) {
        ByteReader in{records};
        const uint32_t words = in.u32();
        const uint16_t function = in.u16();
        if (!in.ok() || words < smallestRecordWords || words > records.size() / 2 || function == 0) break;
        if (function == setWindowExtent && words >= smallestRecordWords + 2) {
            const int16_t y = in.i16();
            return std::pair{in.i16(), y};
        }
        records = records.substr(size_t{words} * 2);
    }
    return std::nullopt;
}

}  // namespace

std::string placeableMetafile(std::string_view recorded, int pixelsPerInch) {
    const auto extent =
        recorded.size() > standardHeaderSize ? windowExtentOf(recorded.substr(standardHeaderSize)) : std::nullopt;
    if (!extent || pixelsPerInch <= 0 || pixelsPerInch > UINT16_MAX) return {};
    ByteWriter header;
    header.u32(placeableKey);
    header.u16(0);  // a handle, for the reader to fill
    for (const int16_t corner : {int16_t{0}, int16_t{0}, extent->first, extent->second}) header.i16(corner);
    header.u16(static_cast<uint16_t>(pixelsPerInch));
    header.u32(0);  // reserved
    uint16_t checksum = 0;
    for (size_t at = 0; at < header.size(); at += 2) {
        checksum ^= static_cast<uint16_t>(static_cast<uint8_t>(header.data()[at]) |
                                          static_cast<uint8_t>(header.data()[at + 1]) << 8);
    }
    header.u16(checksum);
    header.bytes(recorded);
    return header.take();
}

std::optional<OsMetafile> readMetafile(std::string_view file, HDC dc) {
    ByteReader in{file};
    OsMetafile metafile;
    const uint32_t key = in.u32();
    in.skip(2);  // a handle
    metafile.bounds = {in.i16(), in.i16(), in.i16(), in.i16()};
    const uint16_t unitsPerInch = in.u16();
    in.skip(6);  // reserved, checksum
    const uint16_t type = in.u16();
    in.skip(4);  // header size, version
    const uint64_t size = uint64_t{in.u32()} * 2;
    if (!in.ok() || key != placeableKey || unitsPerInch == 0) return std::nullopt;
    if (size < standardHeaderSize || size > file.size() - placeableHeaderSize) return std::nullopt;

    const auto body = file.substr(placeableHeaderSize, static_cast<size_t>(size));
    if (!recordsStayInside(body.substr(standardHeaderSize))) return std::nullopt;
    metafile.handle = SetMetaFileBitsEx(static_cast<UINT>(size), reinterpret_cast<const BYTE*>(body.data()));
    if (!metafile.handle) return std::nullopt;

    metafile.placeable = type == 1 || type == 2;
    if (metafile.placeable) {
        const RECT& bounds = metafile.bounds;
        metafile.size = {MulDiv(std::abs(bounds.right - bounds.left), GetDeviceCaps(dc, LOGPIXELSX), unitsPerInch),
                         MulDiv(std::abs(bounds.bottom - bounds.top), GetDeviceCaps(dc, LOGPIXELSY), unitsPerInch)};
    }
    return metafile;
}

void playMetafile(const OsMetafile& metafile, HDC dc, POINT at, SIZE size) {
    const RECT window = metafile.placeable ? metafile.bounds : RECT{at.x, at.y, at.x + size.cx, at.y + size.cy};
    const SavedDc saved{dc};
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, window.left, window.top, nullptr);
    SetWindowExtEx(dc, std::abs(window.right - window.left), std::abs(window.bottom - window.top), nullptr);
    SetViewportOrgEx(dc, at.x, at.y, nullptr);
    SetViewportExtEx(dc, size.cx, size.cy, nullptr);
    if (!metafile.placeable) SetMapMode(dc, MM_TEXT);
    PlayMetaFile(dc, metafile.handle);
}

}  // namespace support

int ZTAPI osImageMetaEnumProc(HDC dc, HANDLETABLE* handles, METARECORD* record, int objectCount, LPARAM) {
    PlayMetaFileRecord(dc, handles, record, objectCount);
    return 1;
}
