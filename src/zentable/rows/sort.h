// Ordering the primary rows by the table's sort specification.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

// Moves the rows and nothing else, unless a layout is asked for. False when there is nothing to sort.
bool ztSortRows(ZtInstance& instance, bool layout);

// The sort command: 1 sorted, 0 nothing to sort, -1 the pending edit was refused.
int32_t ztSort(ZtInstance& instance);

// The set-sort command; a null text asks the user. 1 set, -1 refused or cancelled.
int32_t setSortCommand(ZtInstance& instance, const char* text);

}  // namespace zentable
