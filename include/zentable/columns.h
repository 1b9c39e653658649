/* A report's columns and objects. A text that fills the host's buffer gets no terminator. */
#pragma once

#include <zentable/results.h>

ZT_BEGIN_C

/* The number of a column, or of a computed field, which can be read from then on; 0 when there is none. Computed
 * fields, in whichever band, are numbered from 1001 in the order of the definition. The name is a table column's, its
 * column object's or a computed field's, in any case ("ID" finds id); any other name, a text object's or "", answers
 * 0, and a null name ZT_BAD_ARGUMENT. */
int16_t ZTAPI ztGetColumnNumber(HWND window, const char* name);
/* The ZT_TYPE_ of a column or computed field, as ztGetItemType answers, but a timestamp is ZT_TYPE_CHAR and a blob
 * ZT_BAD_ARGUMENT. */
int16_t ZTAPI ztGetColumnType(HWND window, int16_t column);

/* The display format of the column's column object: ZT_OK, the length, or ZT_BAD_COLUMN for a column that no column
 * object shows. Setting repaints the column, and answers ZT_OK also for a mask with a typing error ("dd/mm/yyyyy"),
 * which the column then shows in a form of its own: a host checks a mask it builds with shformatCmplDateTimeMask, or
 * the number or string compiler, first. */
int16_t ZTAPI ztGetColumnFormat(HWND window, int16_t column, char* buffer, int16_t size);
int16_t ZTAPI ztGetColumnFormatLength(HWND window, int16_t column);
int16_t ZTAPI ztSetColumnFormat(HWND window, int16_t column, const char* format);

/* The validation rule: ZT_OK, the length (0 without a rule), ZT_BAD_COLUMN. Setting answers ZT_FAILED for a rule that
 * does not compile, ZT_BAD_COLUMN in a crosstab and ZT_BAD_ARGUMENT in a nested child; the rule is checked when
 * the user's text is accepted, never by the setters. An empty text removes the rule. */
int16_t ZTAPI ztGetColumnValidation(HWND window, int16_t column, char* buffer, int16_t size);
int16_t ZTAPI ztGetColumnValidationLength(HWND window, int16_t column);
int16_t ZTAPI ztSetColumnValidation(HWND window, int16_t column, const char* rule);

/* The entries of a code table, from 1: the display text, a tab and the data value. An entry past the last reads as
 * an empty text with ZT_OK; a buffer of more than 256 bytes is refused with ZT_BAD_ARGUMENT. Setting an entry past
 * the last appends; a text without a tab is both display and data; ZT_BAD_ARGUMENT for an entry above 32767 or in a
 * nested child. ztResetColumnValues empties the table: ZT_BAD_COLUMN when the column has none, ZT_BAD_ARGUMENT in a
 * crosstab. A drop-down list shows the change. */
int16_t ZTAPI ztGetColumnValue(HWND window, int16_t column, char* buffer, uint16_t size, uint16_t entry);
int16_t ZTAPI ztGetColumnValueLength(HWND window, int16_t column, uint16_t entry);
int16_t ZTAPI ztSetColumnValue(HWND window, int16_t column, const char* text, uint16_t entry);
int16_t ZTAPI ztResetColumnValues(HWND window, int16_t column);

/* Moves an object to the front or the back of a band ("detail", "header[2]", "trailer.1", ...), or of its own when
 * the band is null or not found. ZT_OK, or ZT_BAD_ARGUMENT for an object that is not there. */
int16_t ZTAPI ztPosition(HWND window, const char* object, const char* band, uint32_t toFront);

/* Under the mouse pointer now: where the pointer is on the screen (GetCursorPos), not the last mouse message nor an
 * event's x and y. The band's or the object's name, a tab and the row ("name\t4"); an empty text where there is
 * none. 1, or ZT_BAD_ARGUMENT. The buffer must hold the longest name and the row: 140 bytes do. */
int16_t ZTAPI ztGetBandUnderMouse(HWND window, char* buffer);
int16_t ZTAPI ztGetObjectUnderMouse(HWND window, char* buffer);

/* Opens a tableblob column's OLE object of that row for editing in its server (an empty cell gets a new object of the
 * tableblob's oleclass); the verb is not read. `column` is the table column's number. ZT_OK once the server has it
 * open; ZT_FAILED when nothing opens: the current cell's text was refused, the cell's bytes hold no object, the class
 * cannot be made, or the server refused. ZT_BAD_ROW, ZT_BAD_COLUMN for a column that no tableblob shows,
 * ZT_BAD_ARGUMENT for one that no object shows. The row is marked modified when the server saves and closes. */
int16_t ZTAPI ztOleActivateItem(HWND window, uint32_t row, int16_t column, uint32_t verb);

/* These do nothing and answer 1. */
int32_t ZTAPI ztGetProperty(intptr_t first, intptr_t second);
int32_t ZTAPI ztGetPropertyItem(intptr_t first, intptr_t second);
int32_t ZTAPI ztSetProperty(intptr_t first, intptr_t second);
int32_t ZTAPI ztSetPropertyItem(intptr_t first, intptr_t second);

ZT_END_C
