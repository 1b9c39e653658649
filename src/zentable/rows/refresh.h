// Bringing a report's window up to date after its rows have changed.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

// The detail band's height in pixels.
int32_t detailHeight(const ZtInstance& instance);

// A detail band whose colour is an expression may colour each row by its values or its status (isrowmodified(),
// isrownew()), which no object's repaint covers: the band shows between and beside the objects.
bool bandColorFollowsRow(const ZtInstance& instance);
// A 0-based row's status or one of its items has changed, or it became or stopped being current (allVisibleRows: of
// any row): repaints the whole row when its band colour may follow it.
void invalidateRowStatus(ZtInstance& instance, int32_t row);

// False for a rich-text report, whose window the engine neither lays out nor edits in.
bool isShownByEngine(const ZtInstance& instance);

// The visible rows and the scroll bars; the rows again when the bars have moved the position.
void refreshViewport(ZtInstance& instance);

// The layout, then the viewport.
void relayout(ZtInstance& instance);

void sendScrollToTop(ZtInstance& instance);

// Paints what is invalid, unless redraw is off.
void updateWindow(ZtInstance& instance);

// Invalidates the whole window and paints it.
void repaintNow(ZtInstance& instance);

// Repaints a changed item of a 0-based row with all that depends on it, here and in the windows that share the row.
void ztRefreshItem(ZtInstance& instance, int32_t row, int column);

// The same in this window alone.
void repaintItem(ZtInstance& instance, int32_t row, int column);
// The same, leaving the editor's text as it is.
void invalidateItem(ZtInstance& instance, int32_t row, int column);

// Invalidates a column's object in all visible rows, and paints if asked.
void ztInvalidateColumn(ZtInstance& instance, int column, bool update);

}  // namespace zentable
