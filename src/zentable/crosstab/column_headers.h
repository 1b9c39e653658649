// The values that head a generated column of a crosstab.
#pragma once

#include <string>

#include "zentable/model/table.h"

namespace zentable {

// The column's text in the header band of a level, from 1; null when it has none.
const std::string* crosstabHeaderText(const ZtColumnDesc& column, int level);

}  // namespace zentable
