// Whole entries of library files, for the loaders of reports, pictures, icons and cursors.
#pragma once

#include <zentable/library.h>

#include <optional>
#include <string>

namespace support {

// The entry of the first library in the null-terminated list (which may be null) that has it; nothing when none has,
// or when it cannot be read whole. With a runtime context (a ZtEnvironment) the libraries are opened through that.
std::optional<std::string> readLibraryEntry(QxstgHeap* heap, const char* const* libraries, const char* entry,
                                            void* runtimeContext = nullptr);

// Replaces or adds an entry of a library that exists; answers an LMI_ code, LMI_NO_HANDLE when it cannot be opened.
int32_t writeLibraryEntry(QxstgHeap* heap, std::string library, std::string entry, std::string_view bytes);

// A callback for LMI_ListEntries that appends a copy of each name to a list.
struct EntryNameList {
    QxstgHeap* heap;
    ShList* names;
};
int32_t ZTAPI collectEntryName(const LmiEntryInfo* entry, void* entryNameList);

// The key callback of a hash of LmiSharedLibrary items.
void* ZTAPI sharedLibraryName(void* item);

}  // namespace support
