/* The procedures of the windows in which a report's cells are edited. The library installs them itself. */
#pragma once

#include <zentable/base.h>

ZT_BEGIN_C

/* Stands in front of every editor window. */
LRESULT CALLBACK ztWinProcEdit(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/* Of ZT_LIST_CLASS and ZT_STATIC_CLASS. */
LRESULT CALLBACK ztWinProcListbox(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ztWinProcStatic(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/* The order of two texts in a sorted list. */
int32_t ZTAPI ztLBSortCmp(const void* a, const void* b);

ZT_END_C
