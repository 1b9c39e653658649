/* Library files: named entries in a file of their own, or at the end of an .exe or .dll. The names of libraries and
 * entries, and patterns, are put into lower case in the caller's buffer. The int32_t calls answer LMI_OK or one of
 * the negative codes below (LMI_EntryExists LMI_NOT_FOUND for an entry that is not there), unless their comment
 * says otherwise. A library is made with the library maker: DIR/bin/ztlibrary.exe of the package,
 * build/x64/bin/ztlibrary.exe of a build tree. */
#pragma once

#include <zentable/environment.h>

ZT_BEGIN_C

typedef struct LmiHandle LmiHandle;

/* The modes of a library; an entry is opened with LMI_READ or LMI_WRITE. */
enum { LMI_READ = 1, LMI_READ_WRITE = 2, LMI_WRITE = 3 };

enum {
    LMI_OK = 0,
    LMI_DISK_ERROR = -3,
    LMI_NO_BUFFER = -4,
    LMI_NO_COUNT = -5,
    LMI_NO_HANDLE = -6,
    LMI_NO_RECORD = -7,
    LMI_BAD_PATTERN = -8,
    LMI_BAD_MODE = -9,
    LMI_BAD_NAME = -10,
    LMI_NO_FREE_BLOCKS = -11,
    LMI_NOT_FOUND = -12,
    LMI_NO_ENTRY_OPEN = -13,
    LMI_CANNOT_READ = -14,
    LMI_CANNOT_WRITE = -15,
    LMI_BUSY = -16,
    LMI_DISK_FULL = -17,
    LMI_DAMAGED = -18
};

/* Times are seconds since 1970. Texts that these records point to last until the next call on the handle. */
typedef struct LmiEntryInfo {
    uint32_t time;
    uint32_t size;
    const char* name;
} LmiEntryInfo;
ZT_ASSERT_SIZE32(LmiEntryInfo, 12);

typedef struct LmiEntryInfoEx {
    char comment[256];
    uint32_t time;
    uint32_t size;
    const char* name;
} LmiEntryInfoEx;
ZT_ASSERT_SIZE32(LmiEntryInfoEx, 268);

typedef struct LmiListedEntry {
    LmiEntryInfoEx info;
    char status; /* 'x' not in the check-out list, 'r' registered, anything else checked out */
} LmiListedEntry;
ZT_ASSERT_OFFSET32(LmiListedEntry, status, 268);

typedef struct LmiLibraryInfo {
    uint32_t checkOutLength;
    uint32_t creationTime;
    const char* comment;
} LmiLibraryInfo;
ZT_ASSERT_SIZE32(LmiLibraryInfo, 12);

/* An item of the environment's hash of open libraries. */
typedef struct LmiSharedLibrary {
    char* fileName;
    LmiHandle* handle;
} LmiSharedLibrary;
ZT_ASSERT_SIZE32(LmiSharedLibrary, 8);

/* The file must exist. A buffer size of 0 means 16384; otherwise it is at least 512. */
LmiHandle* ZTAPI LMI_OpenLibrary(QxstgHeap* heap, char* fileName, int32_t mode, uint32_t bufferSize);
/* For reading. When the environment has a hash of libraries, the handle is kept there and outlives its close. */
LmiHandle* ZTAPI LMI_OpenRuntimeLibrary(ZtEnvironment* environment, QxstgHeap* heap, char* fileName);
/* Always null. */
LmiHandle* ZTAPI LMI_FindRuntimeLibrary(ZtEnvironment* environment, QxstgHeap* heap, char* entry, int32_t mode,
                                        char* comment);
/* After a failure the handle is still there, and may be closed again. */
int32_t ZTAPI LMI_CloseLibrary(LmiHandle* library);

/* One entry at a time. Writing replaces the entry; without a comment it keeps its old one. */
int32_t ZTAPI LMI_OpenEntry(LmiHandle* library, char* name, int32_t mode, const char* comment);
/* These two answer the bytes moved. */
int32_t ZTAPI LMI_ReadEntry(LmiHandle* library, void* buffer, uint32_t count);
int32_t ZTAPI LMI_WriteEntry(LmiHandle* library, const void* data, uint32_t count);
int32_t ZTAPI LMI_CloseEntry(LmiHandle* library);

int32_t ZTAPI LMI_EntryExists(LmiHandle* library, char* name);
int32_t ZTAPI LMI_EntryInformation(LmiHandle* library, char* name, LmiEntryInfo* info);
int32_t ZTAPI LMI_EntryInfoExtended(LmiHandle* library, char* name, LmiEntryInfoEx* info);
int32_t ZTAPI LMI_LibraryInformation(LmiHandle* library, LmiLibraryInfo* info);

/* Visits the entries whose names match a regular expression, in the order in which they are stored; the visitor's
 * answer is not read. LMI_BAD_PATTERN for a pattern that does not compile. */
typedef int32_t(ZTAPI* LmiVisit)(const LmiEntryInfo* entry, void* user);
typedef int32_t(ZTAPI* LmiVisitExtended)(const LmiListedEntry* entry, void* user);
int32_t ZTAPI LMI_ListEntries(LmiHandle* library, char* pattern, LmiVisit visit, void* user);
int32_t ZTAPI LMI_ListEntriesExtended(LmiHandle* library, char* pattern, LmiVisitExtended visit, void* user);

ZT_END_C
