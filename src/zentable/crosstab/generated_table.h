// The table of a dynamic crosstab generated again: its row columns and one group of value columns for each COLUMNS
// combination of the data, and the crosstab rows that fill them.
#pragma once

#include "zentable/crosstab/work.h"
#include "zentable/model/instance.h"

namespace zentable {

// Replaces the instance's columns and rows by the row columns and value templates of the design, then one copy of the
// templates for each further group: "amount", "amount_1" and so on, or "col_" and the group past 40 characters. The
// table takes the design's sort.
void ztCrosstabBuildTable(ZtInstance& instance, const ZtInstance& design, const CrosstabWork& work);

// Appends one row for each crosstab row of the work, with its cells; a null cell stays null.
void ztCrosstabPopulateDynamic(ZtInstance& instance, const CrosstabWork& work);

}  // namespace zentable
