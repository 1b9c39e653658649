/* Writers of exchange files. With each family: Begin once, Column for each column, Item for each cell row by row, and
 * End in any case. Begin answers null on failure (a file that cannot be made, more columns or rows than the format
 * holds), the others 1 or 0; a Column or Item that answers 0 makes End answer 0 too. The file is written beside the
 * one it replaces and takes its place only when End succeeds, so a failed save keeps the old file. Headers hold the
 * row count given to Begin. The heap and pool hold the writer until End frees it. `flags` is OS_SAVE_HEADINGS or 0:
 * a first row of the column names in text, CSV, clipboard, SYLK, Excel and WK1 files; DIF always has its labels
 * (which Gnumeric and LibreOffice Calc read as no row), dBase and SQL their field names. In text, CSV and clipboard
 * files a date or time is in the user's short date and time form, and a number in its general form with the user's
 * decimal point (win.ini's [intl] sDecimal) and no group separators: 1234.5, or 1234,5 under sDecimal ","; a decimal
 * with its places (2.50). The others write each format's own values. The CSV separator is always the comma, and a
 * field that holds it, a CR or an LF or begins with a double quote is written between double quotes, each one inside
 * doubled: a number too, "1234,5". In text, CSV and clipboard files a null item is an empty field; a null number is 0
 * in dBase, DIF and SYLK files. `width` is read by dBase text fields and by the SQL script (a text's char(width), a
 * decimal's scale), and by no other family. */
#pragma once

#include <zentable/storage.h>

ZT_BEGIN_C

typedef struct OsSaveContext OsSaveContext;

enum { OS_SAVE_HEADINGS = 1 };

/* A column's type, and what Item's value points to; a null pointer is a null value. */
enum {
    OS_SAVE_TEXT = 1,      /* a terminated text */
    OS_SAVE_NUMBER = 2,    /* a double */
    OS_SAVE_DATE_TIME = 3, /* these three: an ShDateTime */
    OS_SAVE_DATE = 4,
    OS_SAVE_TIME = 5,
    OS_SAVE_DECIMAL = 6 /* an SHDEC */
};

/* Tab-separated text. */
OsSaveContext* ZTAPI osSaveTextBegin(QxstgHeap* heap, uint32_t pool, const char* fileName, int32_t rows,
                                     int32_t columns, uint32_t flags);
int32_t ZTAPI osSaveTextColumn(OsSaveContext* context, const char* name, int32_t width, int32_t type);
int32_t ZTAPI osSaveTextItem(OsSaveContext* context, const void* value);
int32_t ZTAPI osSaveTextEnd(OsSaveContext* context);

/* Comma-separated text. */
OsSaveContext* ZTAPI osSaveCsvBegin(QxstgHeap* heap, uint32_t pool, const char* fileName, int32_t rows, int32_t columns,
                                    uint32_t flags);
int32_t ZTAPI osSaveCsvColumn(OsSaveContext* context, const char* name, int32_t width, int32_t type);
int32_t ZTAPI osSaveCsvItem(OsSaveContext* context, const void* value);
int32_t ZTAPI osSaveCsvEnd(OsSaveContext* context);

/* Tab-separated text with CR LF line ends, put on the clipboard as CF_TEXT by End. There is no file: fileName is not
 * read and may be null. A host passes a heap of its own (qxstg_begin(0)) and the pool 0. */
OsSaveContext* ZTAPI osSaveClipBegin(QxstgHeap* heap, uint32_t pool, const char* fileName, int32_t rows,
                                     int32_t columns, uint32_t flags);
int32_t ZTAPI osSaveClipColumn(OsSaveContext* context, const char* name, int32_t width, int32_t type);
int32_t ZTAPI osSaveClipItem(OsSaveContext* context, const void* value);
int32_t ZTAPI osSaveClipEnd(OsSaveContext* context);

/* A CREATE TABLE, named for the file without its folder and extension, and one INSERT for each row; a null is NULL.
 * Dates and times are handed over as texts, and written as they are. */
OsSaveContext* ZTAPI osSaveSqlBegin(QxstgHeap* heap, uint32_t pool, const char* fileName, int32_t rows, int32_t columns,
                                    uint32_t flags);
int32_t ZTAPI osSaveSqlColumn(OsSaveContext* context, const char* name, int32_t width, int32_t type);
int32_t ZTAPI osSaveSqlItem(OsSaveContext* context, const void* value);
int32_t ZTAPI osSaveSqlEnd(OsSaveContext* context);

/* dBase II: at most 65535 rows and 32 columns, and 1000 bytes a record. Fields as for dBase III, but a date is a
 * text field of 10 characters, "YYYY/MM/DD". */
OsSaveContext* ZTAPI osSaveDbase2Begin(QxstgHeap* heap, uint32_t pool, const char* fileName, int32_t rows,
                                       int32_t columns, uint32_t flags);
int32_t ZTAPI osSaveDbase2Column(OsSaveContext* context, const char* name, int32_t width, int32_t type);
int32_t ZTAPI osSaveDbase2Item(OsSaveContext* context, const void* value);
int32_t ZTAPI osSaveDbase2End(OsSaveContext* context);

/* dBase III: at most 128 columns, and 4000 bytes a record: the Column past that answers 0 and the save fails whole.
 * A name is put into upper case and cut to 10 bytes. A text field is `width` characters wide, 255 at most, and 255
 * for a width of 0 or less; a longer text is cut. A number or decimal column, whatever its width, is a numeric field
 * of 16 characters with 7 decimals, its value rounded to fit; a date or datetime a date field; a time a text field
 * of 8 characters, "HH:MM:SS". */
OsSaveContext* ZTAPI osSaveDbase3Begin(QxstgHeap* heap, uint32_t pool, const char* fileName, int32_t rows,
                                       int32_t columns, uint32_t flags);
int32_t ZTAPI osSaveDbase3Column(OsSaveContext* context, const char* name, int32_t width, int32_t type);
int32_t ZTAPI osSaveDbase3Item(OsSaveContext* context, const void* value);
int32_t ZTAPI osSaveDbase3End(OsSaveContext* context);

/* Data Interchange Format. */
OsSaveContext* ZTAPI osSaveDifBegin(QxstgHeap* heap, uint32_t pool, const char* fileName, int32_t rows, int32_t columns,
                                    uint32_t flags);
int32_t ZTAPI osSaveDifColumn(OsSaveContext* context, const char* name, int32_t width, int32_t type);
int32_t ZTAPI osSaveDifItem(OsSaveContext* context, const void* value);
int32_t ZTAPI osSaveDifEnd(OsSaveContext* context);

/* Symbolic link file. */
OsSaveContext* ZTAPI osSaveSylkBegin(QxstgHeap* heap, uint32_t pool, const char* fileName, int32_t rows,
                                     int32_t columns, uint32_t flags);
int32_t ZTAPI osSaveSylkColumn(OsSaveContext* context, const char* name, int32_t width, int32_t type);
int32_t ZTAPI osSaveSylkItem(OsSaveContext* context, const void* value);
int32_t ZTAPI osSaveSylkEnd(OsSaveContext* context);

/* BIFF2 worksheet: at most 16384 rows, a heading row included, and 256 columns. Begin answers null for more columns;
 * an item past the last row answers 0, and End then answers 0 and keeps the file that was there. */
OsSaveContext* ZTAPI osSaveExcelBegin(QxstgHeap* heap, uint32_t pool, const char* fileName, int32_t rows,
                                      int32_t columns, uint32_t flags);
int32_t ZTAPI osSaveExcelColumn(OsSaveContext* context, const char* name, int32_t width, int32_t type);
int32_t ZTAPI osSaveExcelItem(OsSaveContext* context, const void* value);
int32_t ZTAPI osSaveExcelEnd(OsSaveContext* context);

/* WK1 worksheet: at most 65536 rows, a heading row included. An item past the last row answers 0, and End then
 * answers 0 and keeps the file that was there. */
OsSaveContext* ZTAPI osSaveWkBegin(QxstgHeap* heap, uint32_t pool, const char* fileName, int32_t rows, int32_t columns,
                                   uint32_t flags);
int32_t ZTAPI osSaveWkColumn(OsSaveContext* context, const char* name, int32_t width, int32_t type);
int32_t ZTAPI osSaveWkItem(OsSaveContext* context, const void* value);
int32_t ZTAPI osSaveWkEnd(OsSaveContext* context);

ZT_END_C
