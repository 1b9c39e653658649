// The aggregate functions themselves: one value from a range of rows.
#pragma once

#include "zentable/expression/aggregate_list.h"

namespace zentable {

// Over the primary rows [first, end), less those being deleted and those that DISTINCT passes over.
ZtAggregateValue computeAggregate(ZtInstance& instance, const ZtExprNode& function, int32_t first, int32_t end);

}  // namespace zentable
