/* A report as a picture, and the procedures behind the print command. */
#pragma once

#include <zentable/base.h>

ZT_BEGIN_C

/* Draws all rows on one page, without page breaks: the header is drawn once, and page() and pagecount() answer 1 in
   it (a picture of one printed page: docs/printing.md). Answers a global block with a METAFILEPICT, which the caller
   frees together with its metafile (DeleteMetaFile); null for a window without a report, while the report prints, or
   when the picture is more than 32767 pixels high or wide. `reserved` is not read: pass null. The size, in pixels,
   replaces the report's own when both numbers are given. The report's own is its width and the height of its bands
   and rows, in which a graph of the foreground band takes no room: give the size for a report that shows only such
   a graph.
   The picture is MM_ANISOTROPIC and sets its own window extents (the size in pixels), and xExt and yExt give that
   size in HIMETRIC at the screen's resolution. A host plays it into a device context in MM_ANISOTROPIC whose
   viewport extents (and origin) are the box to fill; played in MM_TEXT it shrinks into the top left corner, its texts
   piled up. CopyMetaFile with a file name writes a .wmf file without its size, which other programs give a size of
   their own; docs/graphs.md writes a placeable one that keeps it. */
HGLOBAL ZTAPI ztMetaFile(HWND window, void* reserved, int32_t width, int32_t height);

/* The abort procedure and the cancel dialog's procedure of a print. */
BOOL ZTAPI ztPrtAbortProc(HDC dc, int code);
INT_PTR ZTAPI ztPrtAbortDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

/* The order of two column objects of a grid, given its instance: by position, hidden ones last. */
int32_t ZTAPI ztSpreadSheetInitSort(void* instance, const void* a, const void* b);
/* The same for two entries of a grid's column table. */
int32_t ZTAPI ztSpreadSheetModifyXSort(void* instance, const void* a, const void* b);

ZT_END_C
