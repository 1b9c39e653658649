// OLE objects and blob cells, as the painter and the mouse of the report window use them. Rows are 0-based.
#pragma once

#include "zentable/model/objects.h"
#include "zentable/rows/hooks.h"
#include "zentable/window/paint/context.h"

namespace zentable {

// Makes the object's control ready for ZtInstance::evalRow and has it draw itself.
void drawOleControl(ZtInstance& instance, ZtPaintContext& context, OleObject& object, const RECT& area);
// Has the object loaded again at its next use.
void markOleControlStale(ZtInstance& instance, OleObject& object);
void ztOleControlActivate(ZtInstance& instance, OleObject& object);

void ztOleBlobDraw(ZtInstance& instance, ZtPaintContext& context, int32_t row, TableBlobObject& object);
void ztOleBlobRename(ZtInstance& instance, int32_t row, TableBlobObject& object);

// An object is active in place, and the point is not in its window.
bool ztOleIsOutsideActive(ZtInstance& instance, POINT point);
// Ends the in-place activation, if there is one; false when the object refuses.
bool leaveActiveOleObject(ZtInstance& instance);

}  // namespace zentable
