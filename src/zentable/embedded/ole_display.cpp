#include "zentable/embedded/ole_display.h"

namespace zentable {

// TODO(ole-report): reports hold no OLE controls yet.
void drawOleControl(ZtInstance&, ZtPaintContext&, OleObject&, const RECT&) {}
void markOleControlStale(ZtInstance&, OleObject&) {}
void ztOleControlActivate(ZtInstance&, OleObject&) {}
void ztOleBlobDraw(ZtInstance&, ZtPaintContext&, int32_t, TableBlobObject&) {}
void ztOleBlobRename(ZtInstance&, int32_t, TableBlobObject&) {}
void ztOleBlobActivate(ZtInstance&, TableBlobObject&, int32_t) {}
bool ztOleIsOutsideActive(ZtInstance&, POINT) { return false; }
bool leaveActiveOleObject(ZtInstance&) { return true; }

}  // namespace zentable
