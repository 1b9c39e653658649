/* A report's rows as a whole: the current cell, searching, groups and sharing. Rows and columns count from 1. */
#pragma once

#include <zentable/definition.h>
#include <zentable/results.h>

ZT_BEGIN_C

/* The current cell. Getting answers ZT_OK, or ZT_NOT_AVAILABLE for a report without rows or without a column that
 * takes the focus (nothing is written then); a row's current column is 0 when no column object is current.
 * Setting answers ZT_OK, ZT_BAD_ROW, ZT_BAD_COLUMN for a column that no column object with a tab order shows in that
 * row, or ZT_NOT_AVAILABLE in a crosstab or a nested child; in a report without tab order only the row changes. For a
 * cell that cannot be current (its `protect` is not 0 in that row, or its `visible` is 0) it answers ZT_NOT_AVAILABLE
 * and the current cell stays where it was. Leaving the old cell accepts its editor's text first; when that text
 * protects the cell asked for, the current cell goes on to the next cell that can be current, and the call answers
 * ZT_NOT_AVAILABLE too. So after any answer but ZT_OK, read ZTM_GETROW and ZTM_GETCOLUMN before setting a text. It
 * never scrolls: a grid's view stays where it is, and a one-record form's record does not come into view, while
 * ZTM_SCROLLTOROW (lParam the row) makes the row current and brings it into view. The column is the table column's
 * number, as ztGetColumnNumber answers it and ZTM_GETCOLUMN reads it back, whatever the place or tab order of its
 * column object. */
int16_t ZTAPI ztGetCurrentRowCol(HWND window, uint32_t* row, uint16_t* column);
int16_t ZTAPI ztSetCurrentRowCol(HWND window, int32_t row, int16_t column);

/* The text in the current cell's editor, as typed and not yet accepted (ZTM_ACCEPTTEXT stores it). ZT_OK, the length,
 * ZT_NOT_AVAILABLE without a current cell (also for setting in a crosstab), ZT_NULL_ITEM when the editor has no
 * text. A cell that holds null gives its editor an empty text: ZT_OK and "", with or without the focus. Setting runs no
 * check: that waits until the text is accepted. It puts the editor's caret before the first character, with nothing
 * selected, wherever it stood; ZTM_ACCEPTTEXT leaves it there. */
int16_t ZTAPI ztGetCurrentText(HWND window, char* buffer, int16_t size);
int16_t ZTAPI ztGetCurrentTextLength(HWND window);
int16_t ZTAPI ztSetCurrentText(HWND window, const char* text);

/* The first row from `start` towards `end`, in either direction, for which the condition holds; 0 for none or for a
 * report without rows, ZT_BAD_ARGUMENT for a condition that does not compile. Rows out of range are taken as the
 * first or the last. The filtered rows are not searched. */
int32_t ZTAPI ztFind(HWND window, const char* condition, uint32_t start, uint32_t end);
/* The first row from the given one on where a group of this level, or of one outside it, begins; 0 for none. */
int32_t ZTAPI ztFindGroupChange(HWND window, uint32_t row, int16_t level);
/* Finds the groups again in the rows as they stand, orders them by each group's sort, recomputes the group totals and
 * makes the first row current. A retrieve does this by itself; ZTM_FILTER and ZTM_SORT do not: until this call each
 * row keeps the group it was found in and that group's totals, filtered rows included, and a group's header and
 * trailer print where the group began and ended. So a grouped report's host calls it after each ZTM_FILTER and
 * ZTM_SORT. ZT_OK. */
int16_t ZTAPI ztGroupCalc(HWND window);

/* The secondary report drops its own rows and shows the primary's from now on, with a layout, selection and scroll
 * position of its own. The rows belong to the primary: a retrieve or update sent to the secondary runs in the
 * primary, on the primary's connection, with the primary's events; a sort, insert or delete in either window changes
 * the rows of both; an item set in either is set in both, and the other window's editor of that cell follows without
 * an event. An update first commits the editor's text of every window that shows the rows, and answers -1 without
 * writing when one is refused. A secondary given a window that itself shares another's rows shares that window's
 * primary; a primary made a secondary lets its own secondaries go first. The columns match when there are as many and
 * each has the type of the primary's column of that number (a date may stand for a datetime); their names, lengths and
 * objects may differ. 0 shared (also when it already was); -2 the column counts differ; -5 a type differs, a window
 * holds no report, or the secondary is the primary or one that shares its rows already sits above it. When the
 * primary's window is destroyed, every secondary is left without rows, as a report of its own. */
int16_t ZTAPI ztShareData(HWND primary, HWND secondary);
/* Ends sharing: a secondary leaves its primary and is left without rows, and a primary lets every secondary go. The
 * primary and the other secondaries keep the rows. 0, or -5 for a window that holds no report. */
int16_t ZTAPI ztShareDataOff(HWND window);

/* The report of a window, or null for a window without one or with a nested child's. */
ZtInstance* ZTAPI ztGetProgram(HWND window);
/* The library files in which nested and drop-down reports, and cursors, are looked for, in their order: Windows names,
 * each with its folder (a bare name is looked for along the search path). The report keeps copies and opens none
 * yet; 0, or -5 for an instance that is not a report's or is a nested child's. */
int16_t ZTAPI ztSetLibrary(ZtInstance* instance, const char* const* files, int32_t count);

/* The engine's own comparators, on records that only it knows, and the procedure of its filter dialog. */
int32_t ZTAPI ztTableSortCmp(void* context, const void* a, const void* b);
int32_t ZTAPI ztTableGroupSortCmp(void* context, const void* a, const void* b);
int32_t ZTAPI ztTableAggrSortCmp(void* context, const void* a, const void* b);
int32_t ZTAPI ztTabSortCmp(const void* a, const void* b);
INT_PTR CALLBACK ztFilterDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

ZT_END_C
