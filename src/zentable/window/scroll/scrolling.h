// Moving the current cell with the view, moving the view alone, and moving the pixels. All may throw ReportGone.
#pragma once

#include <windows.h>

#include "zentable/model/forward.h"

namespace zentable {

enum ZtScrollCode : int16_t {
    ZT_SCROLL_PRIORROW = 1,
    ZT_SCROLL_NEXTROW,
    ZT_SCROLL_PRIORCOLUMN,
    ZT_SCROLL_NEXTCOLUMN,
    ZT_SCROLL_FIRSTCOLUMN,
    ZT_SCROLL_FIRSTROW,
    ZT_SCROLL_LASTCOLUMN,
    ZT_SCROLL_LASTROW,
    ZT_SCROLL_PRIORPAGE,
    ZT_SCROLL_NEXTPAGE,
    ZT_SCROLL_TOROW,     // the argument is the row, from 1
    ZT_SCROLL_TOCOLUMN,  // the argument is the column's number
};

// Moves the current cell and brings it into view. True when the move ran into the edge of the report.
bool ztScroll(ZtInstance& instance, ZtScrollCode code, int32_t argument = 0);
// The same for hosts and keys, who need no move to the row of a report that has only one.
bool ztScrollRequest(ZtInstance& instance, ZtScrollCode code, int32_t argument = 0);

// A request beside Windows' SB_ codes: go to a position in pixels.
constexpr int ZT_SB_SETPOS = 1000;

// `position` is the thumb's or, for ZT_SB_SETPOS, the one to go to. The current cell stays.
void scrollHorizontally(ZtInstance& instance, bool rightPane, int request, int32_t position = 0);
void scrollVertically(ZtInstance& instance, int request, int32_t position = 0);

// The row that a page up from the first visible one leads to, when rows differ in height.
int32_t rowOnePageUp(const ZtInstance& instance);

struct RowRange {
    int32_t first = 0;
    int32_t last = 0;
};

// The positions have changed: moves the pixels by `shift`, paints what that uncovers and tells the host the new
// `position`. `oldRows` were visible before.
void ztScrollContents(ZtInstance& instance, POINT position, POINT shift, bool rightPane, RowRange oldRows);

}  // namespace zentable
