// The bar that divides a report into a left and a right pane.
#pragma once

#include "zentable/window/paint/context.h"

namespace zentable {

bool ztSplitBoxHit(ZtInstance& instance, POINT point);
// Moves the outline of the bar that is being dragged to x, or only takes it away when done.
void ztSplitBarTrack(ZtInstance& instance, int32_t x, bool done);
// A position at either edge of the window removes the split.
void ztSetSplitPosition(ZtInstance& instance, int32_t x);
void ztPaintSplitBar(const ZtInstance& instance, ZtPaintContext& context);

}  // namespace zentable
