// Generating a dynamic crosstab again: its table gets one group of value columns for each COLUMNS combination that
// the data holds, and its objects are made anew from the templates of its source design.
#pragma once

#include "zentable/crosstab/work.h"

namespace zentable {

// The instance's table is the crosstab table. False, with the report as it was, when there is no source design or
// it does not have the row and value columns of the lists.
bool ztCrosstabRegenerate(ZtInstance& instance, const CrosstabWork& work);

}  // namespace zentable
