/* A report's rows as a whole: the current cell, searching, groups and sharing. Rows and columns count from 1. */
#pragma once

#include <zentable/definition.h>
#include <zentable/results.h>

ZT_BEGIN_C

int16_t ZTAPI ztGetCurrentRowCol(HWND window, uint32_t* row, uint16_t* column);
int16_t ZTAPI ztSetCurrentRowCol(HWND window, int32_t row, int16_t column);

/* The text in the current cell's editor. */
int16_t ZTAPI ztGetCurrentText(HWND window, char* buffer, int16_t size);
int16_t ZTAPI ztGetCurrentTextLength(HWND window);
int16_t ZTAPI ztSetCurrentText(HWND window, const char* text);

/* The first row from `start` towards `end`, in either direction, for which the condition holds; 0 for none. */
int32_t ZTAPI ztFind(HWND window, const char* condition, uint32_t start, uint32_t end);
/* The first row from the given one on where a group of this level, or of one outside it, begins; 0 for none. */
int32_t ZTAPI ztFindGroupChange(HWND window, uint32_t row, int16_t level);
/* Finds the groups again; neither a sort nor a filter does. */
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
