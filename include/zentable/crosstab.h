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

ZT_END_C
