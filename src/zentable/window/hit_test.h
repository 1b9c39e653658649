// What lies under a point of the client area. Rows are 0-based.
#pragma once

#include <windows.h>

#include "zentable/model/objects.h"
#include "zentable/rows/current_row.h"

namespace zentable {

struct ZtHit {
    ZtObject* object = nullptr;
    ZtBand* band = nullptr;
    int32_t row = -1;        // for a column of an n-up report, the row that it shows
    int32_t bandTop = 0;     // document y of a detail row, group band or summary
    bool onRowEdge = false;  // no object, but the bottom edge of a row that the user may resize
};

// Leaves the row that was hit in ZtInstance::evalRow.
ZtHit ztHitTest(ZtInstance& instance, POINT point);
// The client rectangle that the attributes give the object which was hit.
RECT hitObjectRect(ZtInstance& instance, const ZtHit& hit, bool rightPane);

// The row that a y belongs to, with the bands around it; -1 without rows.
int32_t ztRowFromY(ZtInstance& instance, int32_t y);

// The cell that can be edited there.
std::optional<Cell> ztHitTestCell(ZtInstance& instance, POINT point);
// Records the row, and the column or table blob, as the clicked ones.
void ztHitTestRow(ZtInstance& instance, POINT point);
// The OLE object of the foreground or background that a double click there activates; clears the clicked row.
OleObject* ztFindLayerObjectAt(ZtInstance& instance, POINT point);

}  // namespace zentable
