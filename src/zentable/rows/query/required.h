// The columns that must have criteria before a query is run: at least one comparison with "=", and no other
// comparison where the column's criteria are joined by OR.
#pragma once

#include "zentable/window/current_cell.h"

namespace zentable {

// Whether the column's criteria break the rule; the sort row never counts.
bool ztQueryCheckRequired(ZtInstance& instance, int column);

// From a 0-based row and a column on, the first required column whose criteria break the rule: the row of the cell
// that breaks it, counting the sort row, or row 0 when the column has no criteria at all.
std::optional<DataCell> ztQueryFindRequired(ZtInstance& instance, DataCell start);

}  // namespace zentable
