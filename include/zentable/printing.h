/* A report as a picture, and the procedures behind the print command. */
#pragma once

#include <zentable/base.h>

ZT_BEGIN_C

/* Draws all rows on one page. Answers a global block with a METAFILEPICT, which the caller frees together with its
   metafile; null on failure. The size, in pixels, replaces the report's own when both numbers are given. */
HGLOBAL ZTAPI ztMetaFile(HWND window, void* reserved, int32_t width, int32_t height);

/* The abort procedure and the cancel dialog's procedure of a print. */
BOOL ZTAPI ztPrtAbortProc(HDC dc, int code);
INT_PTR ZTAPI ztPrtAbortDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

/* The order of two column objects of a grid, given its instance: by position, hidden ones last. */
int32_t ZTAPI ztSpreadSheetInitSort(void* instance, const void* a, const void* b);
/* The same for two entries of a grid's column table. */
int32_t ZTAPI ztSpreadSheetModifyXSort(void* instance, const void* a, const void* b);

ZT_END_C
