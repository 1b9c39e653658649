// Blocks kept in a temporary file, one after another, each behind its size.
#include <zentable/files.h>

#include <new>

#include "support/os/file.h"
#include "support/storage/bytes.h"

using namespace support;

namespace {

constexpr uint32_t sizeFieldBytes = 4;

// The sum is taken in 64 bits, so a position or size near the 32-bit limit cannot wrap round and
// pass.
bool holds(const QxfstgStore& store, uint32_t position, uint32_t size) {
    return uint64_t{position} + sizeFieldBytes + size <= store.end;
}

}  // namespace

QxfstgStore* ZTAPI qxfstg_begin(QxstgHeap* heap, uint32_t pool) {
    char directory[MAX_PATH] = "";
    char name[MAX_PATH] = "";
    GetTempPathA(sizeof directory, directory);
    // With 0 as its number, Windows picks an unused name and also creates the file, which the
    // later opens rely on.
    if (!GetTempFileNameA(directory, "QXTP", 0, name)) name[0] = '\0';
    return new (qxstg_alloc(heap, sizeof(QxfstgStore), pool))
        QxfstgStore{heap, pool, qxstg_strdup(heap, name, pool), 0};
}

uint32_t ZTAPI qxfstg_alloc(QxfstgStore* store, const void* data, uint32_t size) {
    const uint32_t position = store->end;
    // Keeps `end` within 32 bits, since positions are handed out as 32-bit numbers.
    if (uint64_t{position} + sizeFieldBytes + size > UINT32_MAX) return 0;

    ByteWriter sizeField;
    sizeField.u32(size);
    const OpenedFile file{store->fileName, OF_READWRITE};
    if (!file || !file.seek(position) || !writeAll(file.handle(), sizeField.data().data(), sizeFieldBytes) ||
        !writeAll(file.handle(), data, size)) {
        return 0;
    }
    // The end moves only once both writes have succeeded, so the next block overwrites whatever a
    // failed one left. A first block of 10 bytes takes 0 to 13, and the next starts at 14.
    store->end += sizeFieldBytes + size;
    return position;
}

void* ZTAPI qxfstg_get(QxfstgStore* store, uint32_t position) {
    const OpenedFile file{store->fileName, OF_READ};
    char sizeField[sizeFieldBytes];
    if (!file || !file.seek(position) || !file.readExactly(sizeField, sizeFieldBytes)) return nullptr;
    const uint32_t size = ByteReader{sizeField, sizeFieldBytes}.u32();
    // The size comes from the file, so it is checked against the store's end before it decides how
    // much to allocate.
    if (!holds(*store, position, size)) return nullptr;

    void* block = qxstg_alloc(store->heap, size, store->pool);
    if (file.readExactly(block, size)) return block;
    qxstg_free(store->heap, block);
    return nullptr;
}

// Space is not reused: a block's bytes stay in the file until `qxfstg_end` deletes it.
int32_t ZTAPI qxfstg_free(QxfstgStore*, uint32_t) { return 1; }

int32_t ZTAPI qxfstg_end(QxfstgStore* store) {
    OsOpenInfo info;
    osOpenFileEx(store->fileName, &info, OF_DELETE);
    // The name goes after the file is deleted by it, and before the store that holds its pointer.
    qxstg_free(store->heap, store->fileName);
    qxstg_free(store->heap, store);
    return 1;
}
