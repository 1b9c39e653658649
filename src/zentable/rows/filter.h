// Moving the rows that do not pass the filter into the filter buffer, and back.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

// Only stores the filter. A null text asks the user, an empty one removes it. 0 set, -1 refused or cancelled.
int32_t ztSetFilter(ZtInstance& instance, const char* text);

// Answers the rows filtered out, or -1 when the pending edit was refused.
int32_t ztFilterApply(ZtInstance& instance, bool redraw, bool layout);

}  // namespace zentable
