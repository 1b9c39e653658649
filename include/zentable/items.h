/* Reading and writing single items of a report. Rows and columns count from 1; computed fields, which can only be
 * read, from 1001 (see ztGetColumnNumber). The answers are those of results.h. */
#pragma once

#include <zentable/date_time.h>
#include <zentable/decimal.h>
#include <zentable/results.h>

ZT_BEGIN_C

enum { ZT_BUFFER_PRIMARY, ZT_BUFFER_DELETE, ZT_BUFFER_FILTER };

enum { ZT_STATUS_UNCHANGED, ZT_STATUS_MODIFIED, ZT_STATUS_NEW, ZT_STATUS_NEW_MODIFIED };

enum {
    ZT_TYPE_CHAR = 1,
    ZT_TYPE_NUMBER = 2,
    ZT_TYPE_DATETIME = 3,
    ZT_TYPE_DATE = 4,
    ZT_TYPE_TIME = 5,
    ZT_TYPE_TIMESTAMP = 6,
    ZT_TYPE_BLOB = 7,
    ZT_TYPE_BLOB_OLE = 8,
    ZT_TYPE_DECIMAL = 10,
    ZT_TYPE_REAL = 11,
    ZT_TYPE_LONG = 12,
    ZT_TYPE_ULONG = 13
};

/* With `original`, a changed item gives the value that it had before. A text that fills the buffer gets no terminator.
 */
int16_t ZTAPI ztGetItemString(HWND window, int32_t row, int16_t column, char* text, int16_t size, int16_t buffer,
                              int32_t original);
int16_t ZTAPI ztGetItemDouble(HWND window, int32_t row, int16_t column, double* value, int16_t buffer,
                              int32_t original);
int16_t ZTAPI ztGetItemDecimal(HWND window, int32_t row, int16_t column, SHDEC* value, int16_t buffer,
                               int32_t original);
int16_t ZTAPI ztGetItemDateTime(HWND window, int32_t row, int16_t column, ShDateTime* value, int16_t buffer,
                                int32_t original);
/* A text's length, the storage size of any other type, a computed field's estimated width. */
int16_t ZTAPI ztGetItemLength(HWND window, int32_t row, int16_t column, int16_t buffer, int32_t original);
int16_t ZTAPI ztGetItemType(HWND window, int16_t column);

/* These write to the primary buffer; a null pointer stores null. */
int16_t ZTAPI ztSetItemString(HWND window, int32_t row, int16_t column, const char* text);
int16_t ZTAPI ztSetItemDouble(HWND window, int32_t row, int16_t column, const double* value);
int16_t ZTAPI ztSetItemDecimal(HWND window, int32_t row, int16_t column, const SHDEC* value);
int16_t ZTAPI ztSetItemLong(HWND window, int32_t row, int16_t column, const int32_t* value);
int16_t ZTAPI ztSetItemULong(HWND window, int32_t row, int16_t column, const uint32_t* value);
int16_t ZTAPI ztSetItemReal(HWND window, int32_t row, int16_t column, const float* value);
int16_t ZTAPI ztSetItemDateTime(HWND window, int32_t row, int16_t column, const ShDateTime* value);

/* Column 0 is the row itself. */
int16_t ZTAPI ztGetItemStatus(HWND window, int32_t row, int16_t column, int16_t buffer);
int16_t ZTAPI ztSetItemStatus(HWND window, int32_t row, int16_t column, int16_t buffer, int16_t status);
/* The first modified row after the given one, or 0. */
int32_t ZTAPI ztGetNextModifiedRow(HWND window, int32_t row, int16_t buffer);

ZT_END_C
