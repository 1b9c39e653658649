/* Saving reports and their rows, and loading them again. No function shows a message. */
#pragma once

#include <zentable/definition.h>
#include <zentable/results.h>

#include <objidl.h>

ZT_BEGIN_C

/* Besides ZT_OK and ZT_BAD_ARGUMENT. */
enum { ZT_STORAGE_FAILED = -8 };

/* A report file is written by these four in this order; ztSaveFile replaces the file and answers 1 for success, 0
 * for a failure (also a null instance or source) and ZT_STORAGE_FAILED when the new file cannot hold its storages;
 * the others answer ZT_OK, ZT_STORAGE_FAILED, or ZT_BAD_ARGUMENT for a null path or a window without a report. The
 * source is the definition text that is kept beside the compiled report. ztSaveData with a null window writes
 * placeholders, which cannot be loaded as rows. */
int16_t ZTAPI ztSaveFile(const wchar_t* path, const char* source, ZtInstance* instance, void* reserved1,
                         void* reserved2);
int16_t ZTAPI ztSaveOle(const wchar_t* path, HWND window);
int16_t ZTAPI ztSaveObjects(const wchar_t* path, HWND window);
int16_t ZTAPI ztSaveData(const wchar_t* path, HWND window);

/* The same into the host's own storage, without OLE objects and child reports: ztSaveStorage answers 1 or 0,
 * ztSaveDataStorage ZT_OK or ZT_STORAGE_FAILED. */
int16_t ZTAPI ztSaveStorage(IStorage* storage, const char* source, ZtInstance* instance, void* reserved1,
                            void* reserved2);
int16_t ZTAPI ztSaveDataStorage(IStorage* storage, HWND window);

/* Copies the saved rows: ZT_OK, or ZT_STORAGE_FAILED, after which the destination holds the placeholders. The heap
 * and pool are not read. */
int16_t ZTAPI ztSaveDataCopy(const wchar_t* destination, const wchar_t* source, QxstgHeap* heap, uint32_t pool);
int16_t ZTAPI ztSaveDataCopyStorage(IStorage* destination, IStorage* source, QxstgHeap* heap, uint32_t pool);

/* Writes the compiled report as an entry of a library that exists: 1 or 0. The name is used as it is, while
 * ztLoadLibrary adds ".zto" to a name without a period. */
int16_t ZTAPI ztSaveLibrary(ZtInstance* instance, const char* library, const char* entry);

/* Each answers a new report without a window and without retrieved rows, or null. The environment may be null. */
ZtInstance* ZTAPI ztLoadFile(const wchar_t* path, ZtEnvironment* environment);
ZtInstance* ZTAPI ztLoadStorage(IStorage* storage, ZtEnvironment* environment);
ZtInstance* ZTAPI ztLoadLibrary(const char* const* libraries, int32_t count, const char* entry,
                                ZtEnvironment* environment);
/* The bytes of a report file's "object" stream, which must all be there. */
ZtInstance* ZTAPI ztLoadMemory(const void* image);
/* A nested or drop-down report out of the file that ztLoadFile loaded the instance from. */
ZtInstance* ZTAPI ztLoadZT(ZtInstance* instance, const char* name);

/* Replace the window's rows with the saved ones: ZT_OK, ZT_STORAGE_FAILED (no rows there, or they do not match), or
 * ZT_BAD_ARGUMENT. Columns are matched by position, type, size and scale. A window that shares another's rows loads
 * them into that one. */
int16_t ZTAPI ztLoadData(const wchar_t* path, HWND window);
int16_t ZTAPI ztLoadDataStorage(IStorage* storage, HWND window);
/* Loads the data of the report's OLE objects again; nothing for a null instance or a file without them. */
void ZTAPI ztLoadDataOle(const wchar_t* path, ZtInstance* instance);

/* The hook of the file dialogs of Save Rows As and import. */
UINT_PTR CALLBACK ZT_ImportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

ZT_END_C
