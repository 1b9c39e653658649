// Where groups open and close in the primary rows, their aggregate values, and the repeats of sparse columns.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

// Finds the breaks, computes each group's aggregates and sorts the groups of levels that have a sort.
void ztRecalcGroups(ZtInstance& instance);

// The aggregate values of the group of a level that a 0-based row lay in at the last calculation; may be null.
const ZtAggregateResults* groupResults(const ZtTable& table, int32_t row, int level);

// Sets each sparse object's `suppressed` mark for the row that is about to be painted.
void ztSparseMark(ZtInstance& instance, int32_t row);

}  // namespace zentable
