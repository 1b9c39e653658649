/* Reading and writing single items of a report. Rows and columns count from 1; computed fields, which can only be
 * read, from 1001 in the order of the definition: ztGetColumnNumber (columns.h) answers that number for a computed
 * field's name (1001 for the first, `compute(... name=rowno ...)`), and the getters take it from then on; a computed
 * field's number that ztGetColumnNumber has not yet answered is ZT_BAD_COLUMN to them. The answers are those of
 * results.h. */
#pragma once

#include <zentable/date_time.h>
#include <zentable/decimal.h>
#include <zentable/results.h>

ZT_BEGIN_C

enum { ZT_BUFFER_PRIMARY, ZT_BUFFER_DELETE, ZT_BUFFER_FILTER };

enum { ZT_STATUS_UNCHANGED, ZT_STATUS_MODIFIED, ZT_STATUS_NEW, ZT_STATUS_NEW_MODIFIED };

/* What ztGetItemType answers for each type a definition's column names:
 *     char(n)           ZT_TYPE_CHAR        date       ZT_TYPE_DATE       decimal(n)              ZT_TYPE_DECIMAL
 *     number            ZT_TYPE_NUMBER      time       ZT_TYPE_TIME       real                    ZT_TYPE_REAL
 *     datetime          ZT_TYPE_DATETIME    timestamp  ZT_TYPE_TIMESTAMP  long                    ZT_TYPE_LONG
 *     blob              ZT_TYPE_BLOB                                      ulong, unsignedlong     ZT_TYPE_ULONG
 * A computed field answers the type of its expression's value: ZT_TYPE_NUMBER for a number, ZT_TYPE_CHAR for a
 * string, and ZT_TYPE_DATETIME for a date (`today()`). */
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

/* There are four getters of a value, ztGetItemString, ztGetItemDouble, ztGetItemDecimal and ztGetItemDateTime, and no
 * ztGetItemLong, ztGetItemULong or ztGetItemReal: a long, ulong or real column is read with ztGetItemDouble (or
 * ztGetItemDecimal). The getters answer ZT_OK, ZT_NULL_ITEM for a null item (a text then reads as empty), ZT_BAD_TYPE
 * for a column whose type the function does not take (a blob, for all of them), ZT_BAD_ROW, ZT_BAD_COLUMN, or
 * ZT_BAD_ARGUMENT for a null pointer, a size below 1 or a buffer other than the three above. ztGetItemDateTime takes
 * date, time and datetime columns, not timestamp (read it with ztGetItemString). A computed field is taken by every
 * getter and never answers ZT_BAD_TYPE: ztGetItemDouble of a text field answers ZT_OK and 0. ztGetItemString gives a
 * table column's value in the user's settings (win.ini's [intl]), whatever its column object's display format: a date
 * as the short date (sShortDate; 3/3/2027 on the test bed), a time as hh:mm:ss with the sTime separator (09:30:05), a
 * datetime as the two parted by a blank (3/3/2027 09:30:05) or the short date alone at midnight, and a number in its
 * general form (1234.5, -7); a text as it stands. A computed field's text is the one it shows, through its own display
 * format: 1315.5 under `#,##0.00` reads "1,315.50"; without a format a number reads in its general form ("25" for 4
 * * 6.25, "0.5", "-4000000", "1.333333333333333" for 4 / 3). A computed field that comes out null answers ZT_OK with an
 * empty text from ztGetItemString, and ZT_NULL_ITEM from ztGetItemDouble. ztGetItemDouble and ztGetItemDecimal take any
 * numeric column: ztGetItemDouble reads a long column too (its -3 as -3.0) and answers ZT_OK with the value in
 * *value, ZT_NULL_ITEM for a null item and ZT_BAD_TYPE for a text column. A computed field is evaluated on the
 * primary buffer's row of that number, whatever the buffer, so an aggregate over every row (`for all`, as in a
 * summary band's field) reads the same at every row. `original` 0 reads the item as it is; any other value (1) reads
 * a changed item as it was before it changed (ztGetItemDouble answers 40 for a price of 40 set to 12). An item that
 * has not changed, an item of an inserted row and a computed field read the same either way. A text that fills the
 * buffer gets no terminator, so size the buffer from ztGetItemLength plus one. */
int16_t ZTAPI ztGetItemString(HWND window, int32_t row, int16_t column, char* text, int16_t size, int16_t buffer,
                              int32_t original);
int16_t ZTAPI ztGetItemDouble(HWND window, int32_t row, int16_t column, double* value, int16_t buffer,
                              int32_t original);
int16_t ZTAPI ztGetItemDecimal(HWND window, int32_t row, int16_t column, SHDEC* value, int16_t buffer,
                               int32_t original);
int16_t ZTAPI ztGetItemDateTime(HWND window, int32_t row, int16_t column, ShDateTime* value, int16_t buffer,
                                int32_t original);
/* A text's length in bytes without its terminator (ZT_NULL_ITEM when null), the storage size of any other type, null
 * or not (8 for number, 12 for the three date and time types, 16 for decimal, 4 for real, long and ulong), and a
 * computed field's estimated display width in characters. A blob column answers ZT_BAD_COLUMN: no export reads or
 * writes a blob item's bytes. */
int16_t ZTAPI ztGetItemLength(HWND window, int32_t row, int16_t column, int16_t buffer, int32_t original);
int16_t ZTAPI ztGetItemType(HWND window, int16_t column);

/* These write to the primary buffer; a null pointer stores null. They answer ZT_OK, ZT_BAD_COLUMN (computed fields
 * included), ZT_BAD_TYPE, ZT_BAD_ROW, or ZT_BAD_ARGUMENT for a number that the column's type cannot hold, which then
 * keeps its value: a long column holds -2147483648 to 2147483647 and a ulong column 0 to 4294967295, so 2147483648
 * into a long and -1 into a ulong answer ZT_BAD_ARGUMENT, from any of the number setters. A real column holds a float,
 * so 465.3 reads back 465.29998779296875. They run no validation rule, and mark the row modified. ztSetItemString takes
 * char and timestamp columns only (ZT_BAD_TYPE for any other, a null text too: null goes into a number column as
 * ztSetItemDouble's null pointer). An empty text "" is stored as an empty text, not as null: ztGetItemString then
 * answers ZT_OK and "", ztGetItemLength 0, isnull() is false, and the update sends an empty text. ztSetItemString keeps
 * a text longer than the column whole: the update then fails in the database call, with a message such as "The value of
 * parameter :1 is too long (41 bytes)." (for 41 characters) that names the parameter, not the column. The number
 * setters take any numeric column: a fraction stored in a long or ulong is cut toward zero by ztSetItemDouble and
 * ztSetItemReal, and rounded half away from zero by ztSetItemDecimal. The date and time setter drops the part that the
 * column has no room for. A window that shares another's rows writes into that one.
 */
int16_t ZTAPI ztSetItemString(HWND window, int32_t row, int16_t column, const char* text);
int16_t ZTAPI ztSetItemDouble(HWND window, int32_t row, int16_t column, const double* value);
int16_t ZTAPI ztSetItemDecimal(HWND window, int32_t row, int16_t column, const SHDEC* value);
int16_t ZTAPI ztSetItemLong(HWND window, int32_t row, int16_t column, const int32_t* value);
int16_t ZTAPI ztSetItemULong(HWND window, int32_t row, int16_t column, const uint32_t* value);
int16_t ZTAPI ztSetItemReal(HWND window, int32_t row, int16_t column, const float* value);
int16_t ZTAPI ztSetItemDateTime(HWND window, int32_t row, int16_t column, const ShDateTime* value);

/* Column 0 is the row itself, which has the four ZT_STATUS_ values; an item is only unchanged or modified. Setting
 * answers ZT_OK, or ZT_BAD_ARGUMENT for a status that the row or the item cannot take (an item set to ZT_STATUS_NEW
 * or _NEW_MODIFIED, or a number outside 0 to 3). Any row takes each of the four; "new" and "modified" are set apart:
 * - ZT_STATUS_UNCHANGED clears "modified" alone: each item becomes unchanged and the original values are forgotten,
 *   so the update leaves the row out; a new row stays new (ZT_STATUS_NEW), and is still left out.
 * - ZT_STATUS_MODIFIED clears "new": a new row becomes a row of the table, whose update is an UPDATE of its modified
 *   items, with the key's current value in its WHERE (an item set afterwards is modified).
 * - ZT_STATUS_NEW keeps "modified" as it is; ZT_STATUS_NEW_MODIFIED sets it: the update INSERTs such a row.
 * Setting an item modified makes its row modified, and keeps "new" as it is.
 * To undo a row, set each modified item back to its original value, then the row unchanged. */
int16_t ZTAPI ztGetItemStatus(HWND window, int32_t row, int16_t column, int16_t buffer);
int16_t ZTAPI ztSetItemStatus(HWND window, int32_t row, int16_t column, int16_t buffer, int16_t status);
/* The first modified row after the given one (0: from the first), 0 for none; ZT_BAD_ARGUMENT in query mode. */
int32_t ZTAPI ztGetNextModifiedRow(HWND window, int32_t row, int16_t buffer);

ZT_END_C
