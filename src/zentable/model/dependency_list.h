// The objects to repaint when one source (a column, the page, the clock, the row set, the current row) changes.
#pragma once

#include <vector>

#include "zentable/model/forward.h"

namespace zentable {

struct ZtDependEntry {
    ZtObject* object = nullptr;
    uint16_t column = 0;          // a column object that got here through its computed column: that column's number
    bool showsOtherRows = false;  // the whole window is repainted
};

// Oldest entry first. Repainting and stored reports take the list from its newest entry, the head.
using DependencyList = std::vector<ZtDependEntry>;

}  // namespace zentable
