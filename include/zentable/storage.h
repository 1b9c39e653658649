/* Storage heaps: memory in numbered pools that are released whole, and the text and byte routines that go with it. */
#pragma once

#include <zentable/base.h>

ZT_BEGIN_C

/* Used by one thread at a time. Wherever a pool is named, 0 means the heap's default pool. */
typedef struct QxstgHeap QxstgHeap;

#define QXSTG_ALIGNMENT 8

/* Every figure stops at the largest that its field holds. */
typedef struct QxstgStatistics {
    uint32_t allocations;
    uint32_t peakBytes; /* the block size times the most blocks ever held */
    uint32_t totalBytes;
    uint32_t heldBytes; /* the same as totalBytes */
    uint32_t usedBytes;
    uint32_t freeBytes;
} QxstgStatistics;
ZT_ASSERT_SIZE(QxstgStatistics, 24);

/* A new heap, whose blocks are taken from Windows `blockSize` bytes at a time (0 chooses; the allocflags form passes
 * its GlobalAlloc flags); ending it frees every block of every pool. */
QxstgHeap* ZTAPI qxstg_begin(uint16_t blockSize);
QxstgHeap* ZTAPI qxstg_begin_allocflags(uint16_t blockSize, uint32_t globalFlags);
void ZTAPI qxstg_end(QxstgHeap* heap);

/* The number of a pool not yet used: the next one, unless set_next_pool chose it. */
uint32_t ZTAPI qxstg_new_pool(QxstgHeap* heap);
void ZTAPI qxstg_set_next_pool(QxstgHeap* heap, uint32_t pool);
void ZTAPI qxstg_free_pool(QxstgHeap* heap, uint32_t pool);
/* These two answer the previous setting. */
uint32_t ZTAPI qxstg_default_pool(QxstgHeap* heap, uint32_t pool);
uint32_t ZTAPI qxstg_sos(QxstgHeap* heap, uint32_t reserve);

/* Never null and not cleared: when memory runs out, the user is asked to retry or to end the process. */
void* ZTAPI qxstg_alloc(QxstgHeap* heap, uint32_t size, uint32_t pool);
/* Null for memory of another heap. */
void* ZTAPI qxstg_realloc(QxstgHeap* heap, void* memory, uint32_t size, uint32_t pool);
void ZTAPI qxstg_free(QxstgHeap* heap, void* memory);
/* A block's usable size, which may exceed the size asked for, and its pool. */
uint32_t ZTAPI qxstg_size(QxstgHeap* heap, const void* memory);
uint32_t ZTAPI qxstg_get_pointer_subpool(QxstgHeap* heap, const void* memory);
/* Null for a null text. */
char* ZTAPI qxstg_strdup(QxstgHeap* heap, const char* text, uint32_t pool);

/* Room for a text of `size` bytes, terminator included, that remembers its size. */
char* ZTAPI qxstg_allocstring(QxstgHeap* heap, uint32_t size, uint32_t pool);
/* That size less 1; for any other allocation the length of the text in it. */
uint32_t ZTAPI qxstg_allocstringlen(const char* text);

void ZTAPI qxstg_stat(QxstgHeap* heap, QxstgStatistics* statistics);
/* Dumps the start of each block of a pool (0: of every pool); 0 when the file cannot be made. */
int32_t ZTAPI qxstg_write_debug(QxstgHeap* heap, uint32_t pool, const char* fileName);
/* Always 1. */
int32_t ZTAPI qxstg_validate(QxstgHeap* heap);
/* Not offered: always null. */
void* ZTAPI qxstg_alloc_align(QxstgHeap* heap, uint32_t size, uint32_t alignment, uint32_t pool);
void* ZTAPI qxstg_realloc_align(QxstgHeap* heap, void* memory, uint32_t size, uint32_t alignment, uint32_t pool);

/* Growable strings: the caller keeps the buffer, its capacity and the text's length, all 0 at first. */
void ZTAPI qxstg_str_build(QxstgHeap* heap, uint32_t pool, char** buffer, uint32_t* capacity, uint32_t* length,
                           const char* text);
void ZTAPI qxstg_str_build_huge(QxstgHeap* heap, uint32_t pool, char** buffer, uint32_t* capacity, uint32_t* length,
                                const char* text);
void ZTAPI qxstg_str_build_char(QxstgHeap* heap, uint32_t pool, char** buffer, uint32_t* capacity, uint32_t* length,
                                char character);

/* These change a text in place and answer it. */
char* ZTAPI qxstg_str_remove_char(char* text, char character);
char* ZTAPI qxstg_str_trim_char(char* text, char character);
char* ZTAPI qxstg_str_wordcap(char* text);

/* Compares signed bytes. */
int16_t ZTAPI qxstg_huge_memcmp(const void* a, const void* b, uint32_t count);
/* Copies front to back, also when the ranges overlap. */
void ZTAPI qxstg_huge_memcpy(void* destination, const void* source, uint32_t count);
void* ZTAPI qxstg_huge_memmove(void* destination, const void* source, uint32_t count);
void* ZTAPI qxstg_huge_memset(void* destination, int32_t byte, uint32_t count);
/* Never finds the terminator. */
char* ZTAPI qxstg_huge_strchr(const char* text, char character);
char* ZTAPI qxstg_huge_strcpy(char* destination, const char* source);
uint32_t ZTAPI qxstg_huge_strlen(const char* text);
/* Writes count + 1 bytes. */
char* ZTAPI qxstg_huge_strncpy(char* destination, const char* source, uint32_t count);
char* ZTAPI qxstg_huge_strstr(const char* text, const char* pattern);

/* As the C library's, but the end pointer is never written. */
int32_t ZTAPI qxstg_strtol(const char* text, char** ignored, int32_t base);
uint32_t ZTAPI qxstg_strtoul(const char* text, char** ignored, int32_t base);
double ZTAPI qxstg_atof(const char* text);
int32_t ZTAPI qxstg_atoi(const char* text);
int32_t ZTAPI qxstg_atol(const char* text);
/* Digits only, after white space; the value wraps. */
uint32_t ZTAPI qxstg_atou(const char* text);
uint32_t ZTAPI qxstg_atoul(const char* text);

/* Single characters, in the user's collation and code page; the comparisons answer below 0, 0 or above 0. */
int32_t ZTAPI qxstg_lchrcmp(char a, char b);
int32_t ZTAPI qxstg_lchrcmpi(char a, char b);
int32_t ZTAPI qxstg_ansitoupper(char character);
int32_t ZTAPI qxstg_ansitolower(char character);

/* Deletes a file: 0, or -1. */
int32_t ZTAPI qxstg_remove(const char* path);

/* Shared global blocks for dynamic data exchange; the data starts one pointer behind the block's start. */
void* ZTAPI qxstg_dde_alloc(uint16_t size);
void ZTAPI qxstg_dde_free(void* data);
HGLOBAL ZTAPI qxstg_dde_get_handle(const void* data);
void* ZTAPI qxstg_dde_lock(HGLOBAL handle);
void ZTAPI qxstg_dde_unlock(HGLOBAL handle);

ZT_END_C
