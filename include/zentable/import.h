/* Importing tab-separated text and files: the caller's request, and the context that filter libraries work on. */
#pragma once

#include <zentable/base.h>
#include <zentable/storage.h>

ZT_BEGIN_C

typedef enum ZtImportKind { ZT_IMPORT_CLIPBOARD = 1, ZT_IMPORT_STRING = 2, ZT_IMPORT_FILE = 3 } ZtImportKind;

/* What reading routines answer, and what an import answers when it cannot start. */
enum {
    ZT_IMPORT_NO_DATA = -1,
    ZT_IMPORT_END_OF_LINE = -2, /* from the clipboard's begin routine: it holds no text */
    ZT_IMPORT_BAD_RANGE = -3,
    ZT_IMPORT_BAD_KIND = -4,
    ZT_IMPORT_NO_FILTER = -8
};

#pragma pack(push, 1)
/* Rows and columns count from 1; a last row or column of 0 or less sets no limit. */
typedef struct ZtImportRequest {
    const char* text; /* the file name or the text itself */
    int16_t kind;     /* ZtImportKind */
    int32_t firstRow;
    int32_t lastRow;
    int16_t firstColumn;
    int16_t lastColumn;
    int16_t firstReportColumn;
} ZtImportRequest;
#pragma pack(pop)
ZT_ASSERT_SIZE32(ZtImportRequest, 20);
ZT_ASSERT_OFFSET32(ZtImportRequest, firstRow, 6);

typedef struct ZtImportContext ZtImportContext;

/* A filter library exports four of these: import_begin, import_next_row, import_get_item and import_end. */
typedef int32_t(ZTAPI* ZtImportRoutine)(ZtImportContext* context);

struct ZtImportContext {
    QxstgHeap* heap;
    uint32_t pool;
    const char* text;
    int32_t kind;
    int32_t firstRow;
    int32_t lastRow;
    int32_t firstReportColumn;
    int32_t firstColumn;
    int32_t lastColumn;
    HWND window;
    ZtImportRoutine textNextRow; /* the built-in reader, which a filter may use on a text of its own */
    ZtImportRoutine textGetItem;
    ZtImportRoutine textStart;
    ZtImportRoutine textEnd;
    ZtImportRoutine nextRow;
    ZtImportRoutine getItem;
    ZtImportRoutine begin;
    ZtImportRoutine end;
    char* item;           /* the field just read: a block of the heap and pool, or null */
    const char* position; /* of the built-in reader */
    void* filterData[3];  /* free for a filter library */
    HMODULE filter;
};
ZT_ASSERT_SIZE32(ZtImportContext, 96);
ZT_ASSERT_OFFSET32(ZtImportContext, item, 72);

ZT_END_C
