/* File names: splitting and joining, path records, directory lists and the open and save dialogs. */
#pragma once

#include <zentable/base.h>
#include <zentable/containers.h>
#include <zentable/storage.h>

#include <commdlg.h>

ZT_BEGIN_C

/* These three answer the length copied, or -1 unless the text, its terminator and one spare byte fit. */
int32_t ZTAPI osPathGetDir(const char* path, char* destination, int32_t size);
int32_t ZTAPI osPathGetFile(const char* path, char* destination, int32_t size);
int32_t ZTAPI osPathJoin(const char* directory, const char* name, char* destination, int32_t size);

/* The extension must be ".exe" (or, for a module, ".dll") in lower case. */
int32_t ZTAPI osFileIsExe(const char* path);
int32_t ZTAPI osFileIsModule(const char* path);

typedef struct OsPath {
    QxstgHeap* heap;
    uint32_t pool;
    char fullPath[260];
    char name[256];    /* without directory and, at creation, without extension */
    char extension[4]; /* without the period */
    void* attributes;  /* the host's own data */
    uint32_t valid;    /* 1 from creation on */
    char separator;
    uint32_t parsed;
} OsPath;
ZT_ASSERT_OFFSET32(OsPath, attributes, 528);
ZT_ASSERT_SIZE32(OsPath, 544);

/* A new record of the full path (a name without folder is completed from the current one), a block of the heap; an
 * empty or null path gives an empty record. Adding an extension replaces the one there in the full path and adds
 * it to the name; the attributes are a copy of the host's bytes. The int32_t calls answer 1, and SetAttrs 0 for a
 * null record or data; Destroy frees the record and its attributes. */
OsPath* ZTAPI osPathCreate(QxstgHeap* heap, uint32_t pool, const char* path);
int32_t ZTAPI osPathAddExtension(OsPath* path, const char* extension);
int32_t ZTAPI osPathRemExtension(OsPath* path);
int32_t ZTAPI osPathSetAttrs(OsPath* path, const void* data, uint32_t size);
void* ZTAPI osPathGetAttrs(const OsPath* path);
uint32_t ZTAPI osPathGetAttrSize(const OsPath* path);
int32_t ZTAPI osPathDestroy(OsPath* path);

/* Makes the directory of `pathAndPattern` (260 bytes) current, leaves the pattern there, and lists what the DDL_ flags
   ask for. Either control id may be 0. Answers 0 when the directory cannot be entered. */
int32_t ZTAPI osDirList(HWND dialog, char* pathAndPattern, int32_t listId, int32_t staticId, uint32_t flags,
                        int32_t isCombo);
int32_t ZTAPI osDlgDirList(HWND dialog, char* pathAndPattern, int32_t listId, int32_t staticId, uint32_t flags);
int32_t ZTAPI osDlgDirListComboBox(HWND dialog, char* pathAndPattern, int32_t comboId, int32_t staticId,
                                   uint32_t flags);

/* A multiple selection always comes back as the directory and the names, each terminated, then an empty text. */
BOOL ZTAPI osFileDialogOpen(OPENFILENAMEA* request);
BOOL ZTAPI osFileDialogSave(OPENFILENAMEA* request);
/* A new list of the full paths in such a selection, each a heap block. */
ShList* ZTAPI osFileDialogResultList(QxstgHeap* heap, uint32_t pool, const char* selection);

ZT_END_C
