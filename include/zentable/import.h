/* Importing tab-separated text and files: the caller's request, and the context that filter libraries work on. */
#pragma once

#include <zentable/base.h>
#include <zentable/storage.h>

ZT_BEGIN_C

typedef enum ZtImportKind { ZT_IMPORT_CLIPBOARD = 1, ZT_IMPORT_STRING = 2, ZT_IMPORT_FILE = 3 } ZtImportKind;

/* ZTM_IMPORT answers the number of lines imported, 0 when no request was given and the Select Import File dialog
   was cancelled, 0 in a crosstab report, or one of these. A reading routine answers 0 when done, ZT_IMPORT_NO_DATA
   or ZT_IMPORT_END_OF_LINE as below, and any other value to stop the import, which then answers that value. */
enum {
    ZT_IMPORT_NO_DATA = -1,     /* from begin: the source holds no line to import; from next row or get item: no
                                   further data, which ends the import as at its last line */
    ZT_IMPORT_END_OF_LINE = -2, /* from get item: the line has no further field; from the clipboard's begin: the
                                   clipboard holds no text */
    ZT_IMPORT_BAD_RANGE = -3,   /* the first source column lies beyond the last */
    ZT_IMPORT_BAD_KIND = -4,    /* a kind other than those of ZtImportKind */
    ZT_IMPORT_NO_FILTER = -8,   /* the file name has no extension, or its filter library is missing, does not load or
                                   lacks one of the four routines */
    ZT_IMPORT_DECLINED = -9     /* a value was refused, and the user answered No to going on, or the report is quiet */
};

#pragma pack(push, 1)
/* Rows and columns count from 1; a last row or column of 0 or less sets no limit. */
typedef struct ZtImportRequest {
    const char* text; /* the file name or the text itself; not read for the clipboard, and may be null */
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

/* A filter library for files named *.EXT is vqiEXT50.dll, the extension in lower case and at most three letters or
   digits, found where Windows finds a program's libraries. It exports four of these, undecorated and stdcall:
     import_begin     opens the file named by `text` and skips to `firstRow`; 0, ZT_IMPORT_NO_DATA for nothing to
                      import, or an error. No end follows a begin that does not answer 0.
     import_get_item  sets `item` to the next field of the line, a zero-terminated block of `heap` and `pool` that the
                      import frees, or null for a null value; 0, ZT_IMPORT_END_OF_LINE with no further field,
                      ZT_IMPORT_NO_DATA when there is no more data (the import then ends and counts the lines read
                      to their end; the row begun for this line stays, as far as it was read), or an error.
     import_next_row  moves to the next line; 0, ZT_IMPORT_NO_DATA at the end (the import then ends and counts the
                      lines), or an error.
     import_end       releases what begin took; its answer is not used.
   A filter may hand its routines to the built-in reader of tab-separated text (textStart, textGetItem, textNextRow,
   textEnd) once it has pointed `position` at a zero-terminated text of its own, which lives until import_end: the
   reader starts from `position`, not from `text`, and answers -1 from textStart without it. */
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
