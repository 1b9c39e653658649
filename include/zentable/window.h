/* Services of a report window that are not command messages. Rows and columns count from 1; the answers are those of
 * results.h unless said otherwise. */
#pragma once

#include <zentable/definition.h>
#include <zentable/results.h>

ZT_BEGIN_C

enum { ZT_NO_SUCH_OBJECT = -6, ZT_CANCELLED = -9 };

/* Makes a client point relative to the top left corner that the object has in a row (a row outside the rows: the
 * nearest one). 0, ZT_NO_SUCH_OBJECT for a name of no object, or -5 for a null name or point. */
int16_t ZTAPI ztClientToObject(HWND window, const char* name, POINT* point, int32_t row);

/* Lets the user edit an expression. `*text` is null or the text to begin with; after OK it points to the new text,
 * which is freed with ztStgFree. The caption is not read. 0 after OK, ZT_CANCELLED when cancelled, -5 for a null
 * `text`. */
int16_t ZTAPI ztExprDialog(HWND window, HWND owner, const char* caption, char** text);
/* 0 when the text compiles as an expression of the report; ZT_FAILED when it does not, and unless the report is quiet
 * a message box says why; -5 for a null text. */
int16_t ZTAPI ztExprValidate(HWND window, const char* text);
/* The procedure of that dialog. Its creation parameter is the engine's own, so only the engine opens it. */
INT_PTR CALLBACK ztModifyExprDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

/* Makes a column as wide as its widest text in the first rows, and its headings in a grid, plus the extra text,
 * measured on the printer when forPrinter is not 0. 0, or -2 for a column that no object shows. */
int16_t ZTAPI ztFitColumn(HWND window, int16_t column, int32_t rows, int32_t forPrinter, const char* extra);

/* Finds the next required item that is null, from `*row` and `*column` on, in buffer 0 or 2. Both are 0 when there is
 * none. `name` gets the name of the column's object, so it must hold the longest one. 0, or -5 for a null pointer. */
int16_t ZTAPI ztFindRequired(HWND window, int16_t buffer, int32_t* row, int16_t* column, char* name,
                             int32_t modifiedOnly);

/* Gives rows a height of their own, in report units. Rows of height 0 are hidden. 0, or -5 for a detail band whose
 * height follows its contents or for no row in first to last. */
int16_t ZTAPI ztSetDetailHeight(HWND window, int32_t first, int32_t last, int32_t height);

/* Lists the blocks of the report's heap in a file; 0. */
int16_t ZTAPI ztStorageDump(HWND window, const char* fileName);

/* For a host that wraps the report as a control: paints the window's update region into its own device. */
void ZTAPI ztEventPaintOcx(ZtInstance* instance, HDC dc);

ZT_END_C
