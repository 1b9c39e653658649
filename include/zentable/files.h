/* Opening files, buffered files and streams, whole files, text line ends, and a block store in a temporary file. */
#pragma once

#include <zentable/base.h>
#include <zentable/storage.h>

ZT_BEGIN_C

struct IStream;

/* A file handle of the _lopen family: 32 bits on both targets, widened with its sign; -1 is a failure. */
typedef int32_t OsFileHandle;

typedef struct OsOpenInfo {
    uint16_t recordSize;
    uint16_t errorCode; /* the system's last error, or 111 when the full path would not fit */
    uint8_t reserved[4];
    char path[260];
} OsOpenInfo;
ZT_ASSERT_SIZE(OsOpenInfo, 268);

/* A buffered sequential file. Its user embeds the record; the open calls set it up. */
typedef struct OsFile {
    QxstgHeap* heap;
    uint32_t pool;
    OsFileHandle handle; /* 0 after closing */
    char* buffer;
    OsOpenInfo info;
    uint32_t count;    /* reading: bytes still unread; writing: free bytes */
    uint32_t position; /* reading: the next unread byte; writing: bytes waiting */
    uint32_t size;
    uint32_t reading;
} OsFile;
ZT_ASSERT_OFFSET32(OsFile, info, 16);
ZT_ASSERT_SIZE32(OsFile, 300);

/* A buffered stream, set up by its user: a reader starts with count 0, a writer with count = size. */
typedef struct OsStgFile {
    char* buffer;
    struct IStream* stream;
    uint32_t count;
    uint32_t position;
    uint32_t size;
} OsStgFile;
ZT_ASSERT_SIZE32(OsStgFile, 20);

/* Takes the OF_ flags of OpenFile. Answers a handle, 1 for OF_PARSE, OF_EXIST and OF_DELETE, or -1. A bare name is
   looked up on the search path unless it is parsed, deleted or created. */
OsFileHandle ZTAPI osOpenFileEx(const char* path, OsOpenInfo* info, uint16_t flags);
/* 1 when the file is there (along the search path for a bare name), else 0. */
int32_t ZTAPI osFileExists(const char* path);

/* Both answer 1 or 0. A buffer size of 0 chooses the default. */
int32_t ZTAPI osFileOpenRead(QxstgHeap* heap, uint32_t pool, OsFile* file, const char* path, uint32_t bufferSize);
int32_t ZTAPI osFileOpenNew(QxstgHeap* heap, uint32_t pool, OsFile* file, const char* path, uint32_t bufferSize);
/* The bytes read, fewer at the end of the file; 0 for a file opened for writing. */
uint32_t ZTAPI osFileRead(OsFile* file, void* destination, uint32_t count);
/* Answers the count, or 0 on failure. Null data flushes, and answers 1 or 0. */
uint32_t ZTAPI osFileWrite(OsFile* file, const void* data, uint32_t count);
/* 0 for a file opened for writing. */
uint32_t ZTAPI osFileSize(OsFile* file);
/* Answers the flush flag, or 0 when flushing failed. Without the flag the waiting bytes are dropped. */
int32_t ZTAPI osFileClose(OsFile* file, int32_t flush);

/* As osFileRead and osFileWrite, on the stream. */
uint32_t ZTAPI osStgFileRead(OsStgFile* file, void* destination, uint32_t count);
uint32_t ZTAPI osStgFileWrite(OsStgFile* file, const void* data, uint32_t count);

/* A whole file, or a whole entry of the first library of a null-terminated list that has it, as a new heap block.
   Null on failure; `size` may be null. */
void* ZTAPI osLoadFileData(QxstgHeap* heap, uint32_t pool, const char* path, uint32_t* size);
void* ZTAPI osLoadEntryData(QxstgHeap* heap, uint32_t pool, const char* const* libraries, const char* entry,
                            uint32_t* size);

enum { OS_TEXT_READING = 0, OS_TEXT_WRITING = 1 };
enum { OS_LINE_END_CRLF = 1, OS_LINE_END_CR = 2, OS_LINE_END_LF = 3 };

/* The length that osConvText gives the text, or the length as it is for a line end that the direction does not
 * convert. */
uint32_t ZTAPI osConvTextLen(const char* text, uint32_t length, int32_t direction, int32_t lineEnd);
/* Answers 0 for a line end that the direction does not convert. */
int32_t ZTAPI osConvText(const char* text, uint32_t length, char* destination, uint32_t destinationSize,
                         int32_t direction, int32_t lineEnd);
/* Reads up to `count` bytes and completes line ends to CR LF; answers the length of the text in `*buffer`, 0 at the end
 * of the file or for a line end other than 0 and OS_LINE_END_CRLF, and -1 on failure. `*buffer` is a block of the
 * heap, and is resized when the text outgrows it; it gets no terminator. */
int32_t ZTAPI osTextFileRead(QxstgHeap* heap, uint32_t pool, OsFileHandle file, char** buffer, uint32_t count,
                             int32_t lineEnd);
/* Answers `length` when all was written, whatever the conversion removed. */
int32_t ZTAPI osTextFileWrite(QxstgHeap* heap, OsFileHandle file, const char* text, uint32_t length, int32_t lineEnd);

/* Formatted output with the conversions of wsprintf, and no limit to its length. Handles 1 and 2 are the standard
   output and error. Both answer the bytes written. */
int32_t ZTAPI os_vfprintf(OsFileHandle file, const char* format, va_list arguments);
int32_t ZTAPIV _os_fprintf(OsFileHandle file, const char* format, ...);

/* Reports a failed assertion, and offers to abort, to break into the debugger or to go on. */
void ZTAPI osAssert(const char* expression, const char* sourceFile, uint32_t line);

/* Blocks kept in a temporary file, each known by its position. */
typedef struct QxfstgStore {
    QxstgHeap* heap;
    uint32_t pool;
    char* fileName;
    uint32_t end;
} QxfstgStore;
ZT_ASSERT_SIZE32(QxfstgStore, 16);

/* A store in a new temporary file of the folder for temporary files; qxfstg_end deletes the file and frees the
 * store, and answers 1. */
QxfstgStore* ZTAPI qxfstg_begin(QxstgHeap* heap, uint32_t pool);
/* Answers the block's position. 0 is both the first block's position and the answer for a failure. */
uint32_t ZTAPI qxfstg_alloc(QxfstgStore* store, const void* data, uint32_t size);
/* A copy in the store's heap and pool, which the caller frees; or null. */
void* ZTAPI qxfstg_get(QxfstgStore* store, uint32_t position);
/* Space is never reused, so this only answers 1. */
int32_t ZTAPI qxfstg_free(QxfstgStore* store, uint32_t position);
int32_t ZTAPI qxfstg_end(QxfstgStore* store);

ZT_END_C
