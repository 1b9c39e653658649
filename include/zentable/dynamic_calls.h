/* Calling a function of another library that is known only at run time. */
#pragma once

#include <zentable/base.h>
#include <zentable/containers.h>
#include <zentable/storage.h>

ZT_BEGIN_C

/* LoadLibrary, GetProcAddress and FreeLibrary: null or FALSE on failure. Both flags get 1 when the library loaded, else
 * 0; neither pointer may be null. */
HMODULE ZTAPI os_openlib(const char* fileName, int32_t* succeeded, int32_t* loaded);
FARPROC ZTAPI os_get_funcptr(const char* name, HMODULE library);
BOOL ZTAPI os_closelib(HMODULE library);

/* Builds an argument block, first argument first. Each is padded to 2 bytes on x86 and to 8 on x86-64. */
typedef struct OsVabuild {
    ShGrwblk* block;
    uint32_t pool;
} OsVabuild;
ZT_ASSERT_SIZE32(OsVabuild, 8);

/* Start answers the builder's growable block; add appends `size` bytes and pads them, ptrarg one pointer. */
ShGrwblk* ZTAPI os_vabuild_start(QxstgHeap* heap, OsVabuild* builder, uint32_t pool);
void ZTAPI os_vabuild_add(QxstgHeap* heap, OsVabuild* builder, uint32_t size, const void* bytes);
void ZTAPI os_vabuild_ptrarg(QxstgHeap* heap, OsVabuild* builder, const void* pointer);
/* Answers the block, which is now the caller's. */
void* ZTAPI os_vabuild_end(QxstgHeap* heap, OsVabuild* builder, uint32_t* size);

/* A result size above 4 stores a double; 4 and 2 store that many bytes of the integer result, any other size one byte.
   Answers 0 when the function did not remove exactly its arguments from the stack, which happens on x86 only. */
int32_t ZTAPI os_callc(FARPROC function, const void* arguments, uint32_t size, void* result, uint32_t resultSize);

ZT_END_C
