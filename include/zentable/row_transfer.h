/* Discarding, moving, copying and appending whole rows. Rows count from 1; buffers are those of items.h. */
#pragma once

#include <zentable/results.h>

ZT_BEGIN_C

/* Takes rows out for good: unlike deleted rows, they are never written to the database. A last row past the end
 * stops at the end. ZT_OK, or ZT_BAD_ARGUMENT for a bad buffer or a first row out of range or after the last. */
int16_t ZTAPI ztRowsDiscard(HWND window, int32_t first, int32_t last, int16_t buffer);

enum { ZT_ROWS_MOVE = 1, ZT_ROWS_COPY = 2 };

/* Puts rows before a row of a buffer of the same report, or of another with the same columns. Copies, and rows that
 * move to another report, are new and modified (ZT_STATUS_NEW_MODIFIED), so the target's update INSERTs them; a row
 * moved out of a report leaves it without a trace: it is not a deleted row (ZTM_DELETEDCOUNT stays), and the source's
 * update writes no DELETE for it. To move a row between two reports of one table as an UPDATE, set it
 * ZT_STATUS_MODIFIED in the target, then the items to write (docs/editing.md, "Moving rows between two reports").
 * A row moved within its report keeps its values and status: moved from
 * ZT_BUFFER_DELETE back to ZT_BUFFER_PRIMARY, a retrieved row is unchanged again, and the update neither deletes nor
 * inserts it (an undelete). `before` counts from 1: the target's row count + 1 (1 in an empty buffer), or any row
 * past the end, appends; 0 and below are refused with ZT_BAD_ARGUMENT and nothing moves (unlike ZTM_INSERTROW, where 0
 * means the end). Flags ZT_ROWS_MOVE or ZT_ROWS_COPY. Source and target may
 * be the same report: ZT_ROWS_COPY then copies a row within it, as a new row (docs/items.md, "Copying a row into a
 * new one").
 * Both reports first accept the text in their editors. ZT_OK; ZT_BAD_COLUMN when the column counts differ,
 * ZT_BAD_ARGUMENT when a column's type differs (date and datetime go together), for a bad buffer or range, or when an
 * editor's text is refused. */
int16_t ZTAPI ztRowsMove(HWND source, int32_t first, int32_t last, int16_t sourceBuffer, HWND target, int32_t before,
                         int16_t targetBuffer, uint32_t flags);

/* How the values of one column of a ZtRowArray are given. Dates and times are ShDateTime with months from 1. */
enum {
    ZT_VALUE_TEXT = 1,
    ZT_VALUE_DOUBLE = 2,
    ZT_VALUE_DATE_TIME = 3,
    ZT_VALUE_DATE = 4,
    ZT_VALUE_TIME = 5,
    ZT_VALUE_INT16 = 6,
    ZT_VALUE_INT32 = 7,
    ZT_VALUE_LONG = 8
};

typedef struct ZtRowArrayColumn {
    uint8_t hostData[4];
    uint8_t type;
    uint8_t hostByte;
} ZtRowArrayColumn;
ZT_ASSERT_SIZE(ZtRowArrayColumn, 6);

#define ZT_APPEND_REPLACE 0x80000000u /* discard all rows first */
#define ZT_APPEND_REFRESH 0x40000000u /* sort, filter, group and repaint afterwards */

/* The rows of ZTM_APPENDROWS. A null value pointer is a null item. */
typedef struct ZtRowArray {
    uint32_t columnCount;
    int32_t rowCount;
    const void* const* const* rows;
    const ZtRowArrayColumn* columnTypes;
    uint32_t flags;
} ZtRowArray;
ZT_ASSERT_SIZE32(ZtRowArray, 20);

/* What ZTM_APPENDROWS answers besides 0. The rows before the faulty one stay. */
enum { ZT_APPEND_BAD_VALUE = -10, ZT_APPEND_BAD_COLUMN_COUNT = -11, ZT_APPEND_BAD_DATE = -12 };

ZT_END_C
