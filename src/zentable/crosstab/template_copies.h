// Copying the template objects of a dynamic crosstab's source design into the crosstab: each object once, once for
// each group or once where each COLUMNS level closes, placed as the group layout says, named apart and reading its own
// group's columns and fields.
#pragma once

#include "zentable/crosstab/group_layout.h"
#include "zentable/crosstab/work.h"
#include "zentable/model/instance.h"

namespace zentable {

// Copies every object of the design but its crosstab definition into the band of the instance at the same place, and
// prepares the report for run time. The instance's table must be the generated one. Each template keeps the list of
// its copies, so that a later change of it reaches them.
void ztCrosstabCopyTemplates(ZtInstance& instance, ZtInstance& design, const CrosstabWork& work,
                             const GroupLayout& layout);

}  // namespace zentable
