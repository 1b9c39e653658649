// What Modify asks of query mode, besides ztQueryModeToggle.
#pragma once

#include <cstdint>
#include <span>

#include "zentable/model/forward.h"

namespace zentable {

// Empties the criteria, if the table has any.
void ztQueryClear(ZtInstance& instance);
// Switches the row of sort orders on or off.
void ztQuerySortToggle(ZtInstance& instance);
// These add the sort row before the criteria rows that are shown, or take it away.
void ztQuerySortRowAdd(ZtInstance& instance);
void ztQuerySortRowRemove(ZtInstance& instance);

// One more than the last criteria row that holds a cell of a visible column, and at least one row of criteria.
int16_t ztQueryDataRowCount(ZtInstance& instance);

// The report has a new table, and query mode is off: the criteria of each column of the old table go to the column
// whose number stands at its own; 0 drops them.
void carryCriteria(ZtInstance& instance, ZtTable& oldTable, std::span<const uint16_t> newNumbers);

}  // namespace zentable
