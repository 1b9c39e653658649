// The columns of a grid or crosstab: which objects stand in each, and where it is.
#pragma once

#include <vector>

#include "zentable/model/instance.h"
#include "zentable/model/objects.h"

namespace zentable {

struct GridColumn {
    ZtObject* object;                // the detail band's column or computed field
    std::vector<ZtObject*> members;  // of all bands, that one too
};

struct GridDrag {
    int column = -1;    // that a press would resize or move
    int dropIndex = 0;  // the column that it would be moved in front of
    int32_t x = -1;     // of the mouse, when the line was last drawn
    bool running = false;
    bool moving = false;
    bool rightPane = false;
};

struct GridState {
    int count() const { return static_cast<int>(columns.size()); }

    std::vector<GridColumn> columns;
    int visibleCount = 0;  // up to the last one that is not hidden
    GridDrag drag;
};

// Pixels.
struct ColumnSpan {
    int32_t width() const { return right - left; }

    int32_t left;
    int32_t right;
};

// In the document, for ZtInstance::evalRow.
ColumnSpan spanOf(ZtInstance& instance, const ZtObject& object);
ColumnSpan clientSpanOf(ZtInstance& instance, const ZtObject& object, bool rightPane);

// A column without width can be pointed at only when it is the first.
inline bool canBeHit(int index, ColumnSpan span) { return index == 0 || span.width() != 0; }

// The objects of the columns that meet a document rectangle in the rows from first to last.
std::vector<ZtObject*> ztGridColumnsInRect(ZtInstance& instance, const RECT& area, int32_t firstRow, int32_t lastRow);

}  // namespace zentable
