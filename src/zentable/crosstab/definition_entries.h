// Starting a crosstab from a report that has a crosstab definition.
#pragma once

#include "zentable/crosstab/work.h"

namespace zentable {

// Compiles the definition's lists against the report's table and makes the generated columns: for a static crosstab
// one group of value columns for each COLUMNS combination of the rows, for a dynamic one a group of "@" templates.
// False when there is no definition, a list is missing, does not compile or is empty, or a static one has no row.
// With texts, those are compiled in place of the definition's own.
bool ztCrosstabPrepareWork(ZtInstance& instance, CrosstabWork& work, bool dynamic,
                           const CrosstabTexts* texts = nullptr);

}  // namespace zentable
