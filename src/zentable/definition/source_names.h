// The SOURCENAMES of a crosstab definition: the names that the columns of its source go by.
#pragma once

#include <vector>

#include "zentable/model/forward.h"

namespace zentable {

// The names as written; empty when the report has none, or when one is malformed, reserved or given twice.
std::vector<std::string> ztCrosstabSourceNames(const ZtInstance& instance);

// Renames the table's columns, if there are exactly as many source names.
void ztCrosstabApplySourceNames(ZtInstance& instance);

}  // namespace zentable
