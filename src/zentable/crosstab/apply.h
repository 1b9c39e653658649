// Redefining a crosstab with new lists, as its dialog does: the crosstab becomes dynamic, its source design is
// generated anew from the lists, and it is built again from the source rows that it keeps.
#pragma once

#include "zentable/crosstab/work.h"

namespace zentable {

// False, with the crosstab as it was, when there is no kept source, a text does not compile against the source or
// is empty, or no report could be generated. True when the new definition is in place, also when the source rows
// could not be read back and the crosstab was therefore not built again.
bool ztCrosstabApply(ZtInstance& instance, const CrosstabTexts& texts);

// The same without the build, which the caller does.
bool ztCrosstabRedefine(ZtInstance& instance, const CrosstabTexts& texts);

// The source texts of the definition's lists.
CrosstabTexts crosstabTexts(const ZtCrosstabDef& definition);

}  // namespace zentable
