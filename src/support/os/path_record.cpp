// The path record that a host creates, reads and decorates with data of its own.
#include <zentable/files.h>
#include <zentable/paths.h>

#include <cstring>

#include "support/os/file.h"
#include "support/os/path.h"
#include "support/storage/pool_resource.h"
#include "support/text/ascii.h"

using namespace support;

namespace {

constexpr size_t longestName = 254;

// The extension is a view of the path's own tail, period included, so taking its length off cuts
// both. "C:\a.b\file.txt" has 15 characters and ".txt" 4, which leaves the 11 of "C:\a.b\file";
// the period in the folder name does not count.
std::string withoutExtension(const char* path) { return {path, std::strlen(path) - extensionOf(path).size()}; }

}  // namespace

OsPath* ZTAPI osPathCreate(QxstgHeap* heap, uint32_t pool, const char* path) {
    auto* record = allocateZeroed<OsPath>(heap, pool);
    record->heap = heap;
    record->pool = pool;
    record->valid = 1;
    record->separator = '\\';
    // The record starts zeroed, so without a path its texts are empty and parsed stays 0.
    if (!path || !*path) return record;

    OsOpenInfo info;
    // OF_PARSE fills in the full path without opening the file. When even that fails, the path is
    // kept as it was given.
    copyText(record->fullPath, osOpenFileEx(path, &info, OF_PARSE) == noFile ? path : info.path);
    if (const std::string_view extension = extensionOf(record->fullPath); !extension.empty()) {
        copyText(record->extension, extension.substr(1));
    }
    copyText(record->name, withoutExtension(lastComponent(record->fullPath)).substr(0, longestName));
    record->parsed = 1;
    return record;
}

int32_t ZTAPI osPathAddExtension(OsPath* path, const char* extension) {
    copyText(path->fullPath, withoutExtension(path->fullPath) + '.' + extension);
    copyText(path->name, withoutExtension(path->name) + '.' + extension);
    copyText(path->extension, extension);
    return 1;
}

int32_t ZTAPI osPathRemExtension(OsPath* path) {
    copyText(path->fullPath, withoutExtension(path->fullPath));
    path->extension[0] = '\0';
    return 1;
}

int32_t ZTAPI osPathSetAttrs(OsPath* path, const void* data, uint32_t size) {
    if (!path || !data) return 0;
    // The copy is made before the old block is freed, so data may point into the present
    // attributes.
    void* copy = std::memcpy(qxstg_alloc(path->heap, size, path->pool), data, size);
    qxstg_free(path->heap, path->attributes);
    path->attributes = copy;
    return 1;
}

void* ZTAPI osPathGetAttrs(const OsPath* path) { return path ? path->attributes : nullptr; }

// The record has no length of its own for the attributes; the heap is asked for the size of their
// block.
uint32_t ZTAPI osPathGetAttrSize(const OsPath* path) {
    return osPathGetAttrs(path) ? qxstg_size(path->heap, path->attributes) : 0;
}

int32_t ZTAPI osPathDestroy(OsPath* path) {
    if (!path) return 1;
    // The attributes go first, as both the heap and their address are read from the record.
    qxstg_free(path->heap, path->attributes);
    qxstg_free(path->heap, path);
    return 1;
}
