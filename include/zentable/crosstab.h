/* Crosstab reports: generating one from a report with a crosstab definition. */
#pragma once

#include <zentable/definition.h>

ZT_BEGIN_C

/* The report's crosstab definition over its rows becomes a new report in a hidden pop-up window, whose instance goes
 * to `out`; null, with `out` untouched, when there is no definition, no list, a list that does not compile, or (for
 * the static one) no row. The static crosstab fixes its value columns from the rows retrieved now; the dynamic one
 * makes them anew from templates after every retrieve. */
HWND ZTAPI ztCrosstabDef(ZtInstance* instance, ZtInstance** out);
HWND ZTAPI ztCrosstabDefDynamic(ZtInstance* instance, ZtInstance** out);

/* Lets the user redefine the crosstab of the window by dragging its source columns into the lists Columns, Rows and
 * Values. 1 after OK once the crosstab has its new definition, 0 after Cancel, on a refusal or when nothing could be
 * generated. The dialog's lists are report controls of the host's class "qxzt050" showing the entry "crosstab" of
 * "qxtyp050.dll". */
int32_t ZTAPI ztCrosstabDLG(HWND window);
INT_PTR CALLBACK ztCrosstabDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

ZT_END_C
