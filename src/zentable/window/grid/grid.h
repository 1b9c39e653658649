// Grid columns, their lines and the selection of cells, as the painter, scrolling and the mouse use them.
// `instance.grid` exists only for a report that has a column table.
#pragma once

#include <vector>

#include "zentable/model/instance.h"
#include "zentable/model/objects.h"
#include "zentable/window/paint/context.h"

namespace zentable {

inline bool isGridLike(const ZtInstance& instance) {
    return instance.processing == Processing::Grid || instance.processing == Processing::Crosstab;
}

void ztGridPaint(ZtInstance& instance, ZtPaintContext& context);
bool ztGridLinesVisible(const ZtInstance& instance);
// The object of the grid column under a point of a 0-based row, or null.
ZtObject* ztGridColumnAt(ZtInstance& instance, int32_t row, POINT point);
// The objects that stand in one grid column with this one, without itself.
std::vector<ZtObject*> objectsStackedWith(ZtInstance& instance, const ZtObject& column);
// The distance of a horizontal scroll request, adjusted to end at the edge of a column.
int32_t ztGridScrollSnap(ZtInstance& instance, int request, bool rightPane, int32_t distance);

// The cursor for a column's drag handle, or null; prepares the drag.
HCURSOR ztGridResizeCursor(ZtInstance& instance, POINT point);
// Whether a press of the button now would resize or move a column.
bool canStartGridDrag(ZtInstance& instance, POINT point);
// Marks the drag as running and draws its first line.
void startGridDrag(ZtInstance& instance, int32_t x);
bool isGridDragging(const ZtInstance& instance);
bool isMovingGridColumn(const ZtInstance& instance);  // a drag that keeps the cell selection
void ztGridTrack(ZtInstance& instance, int32_t x, bool done);
void ztGridEndTrack(ZtInstance& instance);
// The system has taken the mouse away: the columns stay as they were. The caller repaints the tracking line away.
void abandonGridDrag(ZtInstance& instance);

bool ztSelectionStart(ZtInstance& instance, POINT point);
void ztSelectionExtend(ZtInstance& instance, POINT point);
void ztSelectionRefresh(ZtInstance& instance);
void ztSelectionClear(ZtInstance& instance);
// The object is about to be destroyed.
void dropFromSelection(ZtInstance& instance, const ZtObject& object);
// Switches the context's colours when the object's cell of ZtInstance::evalRow is selected. Called for every item.
void ztSetSelectionColors(ZtInstance& instance, ZtPaintContext& context, ZtObject& object);

}  // namespace zentable
