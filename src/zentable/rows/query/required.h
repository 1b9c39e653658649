// The columns that must have criteria before a query is run.
#pragma once

#include "zentable/window/current_cell.h"

namespace zentable {

// From a 0-based row and a column on, the first required column whose criteria break the rule.
std::optional<DataCell> ztQueryFindRequired(ZtInstance& instance, DataCell start);

}  // namespace zentable
