// Searching the primary rows with a condition.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

// The first row from `start` towards `end` (from 1, clamped to the rows) for which the condition holds; 0 for none,
// ZT_BAD_ARGUMENT when it does not compile.
int32_t findRow(ZtInstance& instance, std::string_view condition, uint32_t start, uint32_t end);

}  // namespace zentable
