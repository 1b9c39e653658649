// The selected blocks of cells.
#pragma once

#include <vector>

#include "zentable/model/instance.h"

namespace zentable {

struct ZtCellRange {
    int32_t firstRow() const { return std::min(anchorRow, currentRow); }
    int32_t lastRow() const { return std::max(anchorRow, currentRow); }

    int32_t anchorRow = 0;
    int32_t currentRow = 0;
    std::vector<ZtObject*> columns;
    // Only of a range that is being dragged. The anchor is a point of the document.
    POINT anchor{};
    bool rightPane = false;
};

struct CellSelection {
    std::vector<ZtCellRange> ranges;
};

// Empty when nothing is selected.
std::vector<ZtCellRange> selectedRanges(ZtInstance& instance);
// Replaces the selection, and invalidates the window.
void selectRanges(ZtInstance& instance, std::vector<ZtCellRange> ranges);

}  // namespace zentable
