// Where rows, items and cells are in the client area. Rows are 0-based; one that is not visible has no rectangle.
#pragma once

#include <windows.h>

#include "zentable/model/objects.h"

namespace zentable {

// Of a column or table blob; of the whole row for null.
std::optional<RECT> ztItemRect(ZtInstance& instance, int32_t row, ZtObject* item, bool rightPane);
// Of a tab-order entry in the active pane, less what the foreground covers. Leaves the cell's row in `evalRow`.
std::optional<RECT> ztCellRect(ZtInstance& instance, int32_t row, int tab);
// As the object's attributes say for ZtInstance::evalRow, without the row's position, in the left pane.
RECT ztObjectAttrRect(ZtInstance& instance, const ZtObject& object);
// Of an object of the background or foreground, with its border.
RECT layerObjectRect(ZtInstance& instance, const ZtObject& object, bool rightPane);

RECT clientArea(const ZtInstance& instance);
// A rectangle of the document, with y measured from the top of the band, in client coordinates.
RECT toClientRect(const ZtInstance& instance, const ZtBand& band, bool rightPane, const RECT& box);

constexpr RECT inflated(const RECT& box, int32_t dx, int32_t dy) {
    return {box.left - dx, box.top - dy, box.right + dx, box.bottom + dy};
}

void invalidateRect(ZtInstance& instance, const RECT& area);
// After an insert: all below the last row, when the summary follows it.
void ztInvalidateSummaryArea(ZtInstance& instance);

}  // namespace zentable
