// A whole file or library entry as one heap block.
#include <zentable/files.h>

#include <algorithm>

#include "support/library/entry_lookup.h"
#include "support/os/file.h"

using namespace support;

void* ZTAPI osLoadFileData(QxstgHeap* heap, uint32_t pool, const char* path, uint32_t* size) {
    const OpenedFile file{path, OF_READ};
    if (!file) return nullptr;
    const uint32_t length = sizeOfFile(file.handle());
    // Set before the read, so it holds the length even when reading fails and nullptr is returned.
    if (size) *size = length;
    void* block = qxstg_alloc(heap, length, pool);
    // The caller owns the block and frees it on the same heap. It holds just the bytes of the
    // file, with no terminating zero.
    if (file.readExactly(block, length)) return block;
    qxstg_free(heap, block);
    return nullptr;
}

void* ZTAPI osLoadEntryData(QxstgHeap* heap, uint32_t pool, const char* const* libraries, const char* entry,
                            uint32_t* size) {
    const auto bytes = readLibraryEntry(heap, libraries, entry);
    if (!bytes) return nullptr;
    const auto length = static_cast<uint32_t>(bytes->size());
    if (size) *size = length;
    // The bytes are copied into a block of the pool that the caller chose. When the entry is not
    // found, size stays untouched.
    auto* block = static_cast<char*>(qxstg_alloc(heap, length, pool));
    std::ranges::copy(*bytes, block);
    return block;
}
