// The parts of a table that both Describe and the source writer give as text.
#pragma once

#include "zentable/model/sort_list.h"

namespace zentable {

// The SELECT or procedure call with ":name" at each argument reference, if asked with the criteria and the order of
// query mode merged in. None when the table has no such text.
Text ztTableSelectText(ZtInstance& instance, bool applyQuery);

// The column's code table in the form of a VALUES text; none without one. A datetime column's table has each midnight
// in two spellings; a definition leaves the second out, or it would grow each time that it is compiled and written.
Text ztColumnValuesText(const ZtColumnDesc& column, bool forDefinition = false);

// "char(20)", "decimal(2)", "long" and so on; empty for a type that has no word.
std::string columnTypeText(const ZtColumnDesc& column);

// "a A, b + 1 D".
std::string sortText(const ZtSortList& keys);

}  // namespace zentable
