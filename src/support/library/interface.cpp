// The exported face of the library files.
#include "support/library/handle.h"
#include "support/os/scope.h"
#include "support/storage/pool_resource.h"
#include "support/text/ascii.h"
#include "support/text/pattern.h"

using namespace support;

namespace {

constexpr uint32_t defaultBuffer = 16384;
// Larger requests are lowered to this: 100000 becomes 64000.
constexpr uint32_t largestBuffer = 64000;
constexpr char notCheckedOut = 'x';

// Only the bytes that change are stored, so a literal in lower case is safe.
std::string lowerInPlace(char* name) {
    // The caller's buffer ends up in lower case too, and the copy is what the library works with.
    // Directory names are compared byte by byte, so each name must pass through here before a
    // search.
    std::string lowered = name;
    CharLowerA(lowered.data());
    for (size_t i = 0; i < lowered.size(); ++i) {
        if (name[i] != lowered[i]) name[i] = lowered[i];
    }
    return lowered;
}

// Keeps exceptions from crossing the exported functions: a LibraryError becomes its code, any
// other standard exception LMI_DISK_ERROR, and a null handle LMI_NO_HANDLE. The library is not
// touched after the work returns, because closing deletes it.
template <class Work>
int32_t onLibrary(LmiHandle* library, Work work) noexcept try {
    return library ? static_cast<int32_t>(work(*library)) : int32_t{LMI_NO_HANDLE};
} catch (const LibraryError& error) {
    return error.code;
} catch (const std::exception&) {
    return LMI_DISK_ERROR;
}

template <class T>
T* required(T* pointer, int32_t code) {
    if (!pointer) throw LibraryError{code};
    return pointer;
}

// The name is borrowed from the record and is valid only as long as that record is unchanged.
LmiEntryInfo infoOf(const LmiEntryRecord& entry) { return {entry.time, entry.contentSize(), entry.name.c_str()}; }

LmiEntryInfoEx extendedInfoOf(LmiHandle& library, const LmiEntryRecord& entry) {
    LmiEntryInfoEx info{.time = entry.time, .size = entry.contentSize(), .name = entry.name.c_str()};
    // Reads the comment from the entry's data; one that cannot be read comes out empty, so it does
    // not stop a listing.
    copyText(info.comment, library.commentOf(entry));
    return info;
}

template <class Visit>
int32_t list(LmiHandle& library, char* patternText, Visit visit) {
    library.requireIdle();
    const Pattern pattern{lowerInPlace(required(patternText, LMI_BAD_PATTERN))};
    if (pattern.error() != 0) return LMI_BAD_PATTERN;
    // While this is set, a callback that opens, describes or closes an entry, or closes the
    // library, gets LMI_BUSY. The directory thus stays unchanged during the walk. The flag falls
    // back even when the walk throws.
    const Restore busy{library.listing, true};
    library.directory.forEachEntry([&](const LmiEntryRecord& entry) {
        if (pattern.matches(entry.name)) visit(entry);
    });
    return LMI_OK;
}

}  // namespace

LmiHandle* ZTAPI LMI_OpenLibrary(QxstgHeap* heap, char* fileName, int32_t mode, uint32_t bufferSize) try {
    if (!heap || !fileName) return nullptr;
    const std::string name = lowerInPlace(fileName);
    // Zero asks for the default size; any other size below one block is refused.
    if ((bufferSize != 0 && bufferSize < libraryBlockSize) || mode < LMI_READ || mode > LMI_WRITE) return nullptr;
    return new LmiHandle{name, mode, bufferSize == 0 ? defaultBuffer : std::min(bufferSize, largestBuffer)};
} catch (...) {
    return nullptr;
}

LmiHandle* ZTAPI LMI_OpenRuntimeLibrary(ZtEnvironment* environment, QxstgHeap* heap, char* fileName) {
    ShHash* open = environment && environment->runtime ? environment->runtime->libraries : nullptr;
    // Without a host table of libraries the caller gets a private handle, which it must close
    // itself.
    if (!open || !fileName) return LMI_OpenLibrary(heap, fileName, LMI_READ, 0);
    // The table is keyed by file name, so the lowered form has to be used for the search and the
    // insertion alike.
    lowerInPlace(fileName);
    if (const auto* known = static_cast<LmiSharedLibrary*>(shhash_search(open, fileName))) return known->handle;

    // The handle and its table item outlive this call and belong to the host, so they come from
    // its heap rather than the caller's.
    QxstgHeap* hostHeap = environment->heap;
    LmiHandle* library = LMI_OpenLibrary(hostHeap, fileName, LMI_READ, 0);
    if (!library) return nullptr;
    // From here on LMI_CloseLibrary only settles the handle and leaves it open for the next user.
    library->shared = true;
    auto* item = allocateZeroed<LmiSharedLibrary>(hostHeap, 0);
    *item = {qxstg_strdup(hostHeap, fileName, 0), library};
    shhash_insert(open, item);
    return library;
}

LmiHandle* ZTAPI LMI_FindRuntimeLibrary(ZtEnvironment*, QxstgHeap*, char*, int32_t, char*) { return nullptr; }

int32_t ZTAPI LMI_CloseLibrary(LmiHandle* handle) {
    return onLibrary(handle, [](LmiHandle& library) {
        // Commits an open entry and may throw; the handle then still exists and remains the
        // caller's.
        library.settle();
        if (library.shared) return LMI_OK;
        // Closed explicitly before the delete, so that a failure still reaches the caller as a
        // code.
        library.file.close();
        delete &library;
        return LMI_OK;
    });
}

int32_t ZTAPI LMI_OpenEntry(LmiHandle* handle, char* name, int32_t mode, const char* comment) {
    return onLibrary(handle, [&](LmiHandle& library) {
        // Only one entry can be open at a time: a second open gets LMI_BUSY and leaves the first
        // as it was.
        library.requireIdle();
        library.openEntry(lowerInPlace(required(name, LMI_BAD_NAME)), mode, orEmpty(comment));
        return LMI_OK;
    });
}

int32_t ZTAPI LMI_ReadEntry(LmiHandle* handle, void* buffer, uint32_t count) {
    return onLibrary(handle, [&](LmiHandle& library) -> int32_t {
        required(buffer, LMI_NO_BUFFER);
        // A result of 0 marks the end of the entry, so a request for 0 bytes gets an error code
        // instead. LmiHandle caps a read at INT32_MAX, which keeps the result from turning
        // negative.
        return count == 0 ? int32_t{LMI_NO_COUNT} : static_cast<int32_t>(library.read(buffer, count));
    });
}

int32_t ZTAPI LMI_WriteEntry(LmiHandle* handle, const void* data, uint32_t count) {
    return onLibrary(handle, [&](LmiHandle& library) -> int32_t {
        required(data, LMI_NO_BUFFER);
        if (count == 0) return LMI_NO_COUNT;
        library.write({static_cast<const char*>(data), count});
        // The answer is the whole count or an error; a partial write is not reported as a smaller
        // number.
        return count;
    });
}

int32_t ZTAPI LMI_CloseEntry(LmiHandle* handle) {
    return onLibrary(handle, [](LmiHandle& library) { return library.closeEntry(), LMI_OK; });
}

int32_t ZTAPI LMI_EntryExists(LmiHandle* handle, char* name) {
    return onLibrary(handle, [&](LmiHandle& library) {
        // Refuses even the name of the open entry, unlike LMI_EntryInformation, which answers for
        // it.
        library.requireIdle();
        library.describe(lowerInPlace(required(name, LMI_BAD_NAME)));
        return LMI_OK;
    });
}

int32_t ZTAPI LMI_EntryInformation(LmiHandle* handle, char* name, LmiEntryInfo* info) {
    return onLibrary(handle, [&](LmiHandle& library) {
        required(name, LMI_BAD_NAME);
        // Checked before the lookup, which replaces the handle's current record when no entry is
        // open. The name placed in the info points into that record and lasts until it is
        // replaced.
        required(info, LMI_NO_RECORD);
        *info = infoOf(library.describe(lowerInPlace(name)));
        return LMI_OK;
    });
}

int32_t ZTAPI LMI_EntryInfoExtended(LmiHandle* handle, char* name, LmiEntryInfoEx* info) {
    return onLibrary(handle, [&](LmiHandle& library) {
        required(name, LMI_BAD_NAME);
        // The same order as in LMI_EntryInformation, and the same borrowed name; the comment,
        // however, is copied into the info.
        required(info, LMI_NO_RECORD);
        *info = extendedInfoOf(library, library.describe(lowerInPlace(name)));
        return LMI_OK;
    });
}

int32_t ZTAPI LMI_LibraryInformation(LmiHandle* handle, LmiLibraryInfo* info) {
    return onLibrary(handle, [&](LmiHandle& library) {
        // The comment handed out points into this header and must not outlive the library.
        const LmiHeader& header = library.file.header();
        *required(info, LMI_NO_RECORD) = {header.checkOutLength, header.creationTime, header.comment.c_str()};
        return LMI_OK;
    });
}

int32_t ZTAPI LMI_ListEntries(LmiHandle* handle, char* pattern, LmiVisit visit, void* user) {
    return onLibrary(handle, [&](LmiHandle& library) {
        return list(library, pattern, [&](const LmiEntryRecord& entry) {
            const LmiEntryInfo info = infoOf(entry);
            // The info exists only during the call, so a visitor copies what it wants to keep, as
            // collectEntryName does. Without a visitor the pattern is still checked.
            if (visit) visit(&info, user);
        });
    });
}

int32_t ZTAPI LMI_ListEntriesExtended(LmiHandle* handle, char* pattern, LmiVisitExtended visit, void* user) {
    return onLibrary(handle, [&](LmiHandle& library) {
        // Read once for the whole listing. When the check-out list cannot be read the map is
        // empty, and each entry is reported as not checked out.
        const std::map<std::string, char> states = library.checkOutStates();
        return list(library, pattern, [&](const LmiEntryRecord& entry) {
            // Exact match, including case, between the check-out list and the directory's name.
            const auto state = states.find(entry.name);
            const LmiListedEntry listed{extendedInfoOf(library, entry),
                                        state == states.end() ? notCheckedOut : state->second};
            if (visit) visit(&listed, user);
        });
    });
}
