/*
 * Reads or writes a whole entry in one call, on top of the LMI_ functions, and supplies two small
 * list and hash callbacks. A read tries the libraries in order until one opens the entry; a write
 * opens the library, replaces the entry and lets the close commit it. Both end through the same
 * close helper, so that a failed close does not leak a private handle.
 */
#include "support/library/entry_lookup.h"

#include "support/library/handle.h"
#include "support/os/scope.h"

namespace support {
namespace {

// Piece by piece: the size that a library claims is not trusted with memory.
std::optional<std::string> readOpenEntry(LmiHandle* library) {
    std::string bytes;
    char piece[16384];
    for (;;) {
        const int32_t count = LMI_ReadEntry(library, piece, sizeof piece);
        if (count < 0) return std::nullopt;
        if (count == 0) return bytes;
        bytes.append(piece, count);
    }
}

// A close that fails leaves the handle to its caller.
int32_t closeForGood(LmiHandle* library) {
    // Read beforehand, because a close that succeeds deletes a handle that is not shared.
    const bool shared = library->shared;
    const int32_t code = LMI_CloseLibrary(library);
    if (code != LMI_OK && !shared) delete library;
    return code;
}

}  // namespace

std::optional<std::string> readLibraryEntry(QxstgHeap* heap, const char* const* libraries, const char* entry,
                                            void* runtimeContext) {
    for (; entry && libraries && *libraries; ++libraries) {
        // Copies, since the LMI_ functions lower names in the buffer they are given.
        std::string fileName = *libraries, name = entry;
        LmiHandle* library = LMI_OpenRuntimeLibrary(static_cast<ZtEnvironment*>(runtimeContext), heap, fileName.data());
        if (!library) continue;
        const int32_t opened = LMI_OpenEntry(library, name.data(), LMI_READ, nullptr);
        // The host is using this shared handle itself.
        if (opened == LMI_BUSY) continue;
        const OnExit close{[&] { closeForGood(library); }};
        // The bytes are read before the close runs. A failed read ends the search too; later
        // libraries are not tried.
        if (opened == LMI_OK) return readOpenEntry(library);
    }
    return std::nullopt;
}

int32_t writeLibraryEntry(QxstgHeap* heap, std::string fileName, std::string entry, std::string_view bytes) {
    LmiHandle* library = LMI_OpenLibrary(heap, fileName.data(), LMI_WRITE, 0);
    if (!library) return LMI_NO_HANDLE;
    int32_t code = LMI_OpenEntry(library, entry.data(), LMI_WRITE, nullptr);
    // LMI_WriteEntry refuses a count of zero, so empty bytes skip it and leave an entry without
    // content.
    if (code == LMI_OK && !bytes.empty())
        code = LMI_WriteEntry(library, bytes.data(), static_cast<uint32_t>(bytes.size()));
    const int32_t closed = closeForGood(library);
    // The first error wins; otherwise the close reports whether the commit succeeded.
    return code < 0 ? code : closed;
}

int32_t ZTAPI collectEntryName(const LmiEntryInfo* entry, void* entryNameList) {
    const auto& list = *static_cast<EntryNameList*>(entryNameList);
    return shlist_insert(list.names, qxstg_strdup(list.heap, entry->name, 0));
}

void* ZTAPI sharedLibraryName(void* item) { return static_cast<LmiSharedLibrary*>(item)->fileName; }

}  // namespace support
