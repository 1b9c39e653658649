// Compiling the expressions of a live report again from their texts.
#pragma once

#include <vector>

#include "zentable/model/forward.h"

namespace zentable {

// Compiles everything against the report's present columns, and makes its aggregate and dependency lists anew.
// Answers the computed fields whose expressions no longer compile.
std::vector<ComputeObject*> recompileReport(ZtInstance& instance);

// Gives a display format another value type, without changing it for those who share it.
void retypeFormat(ZtInstance& instance, ExprRef& format, ZtColumnType type);

// The aggregates of graphs and OLE objects are only ever appended. This closes the gaps once they have become many.
void compactObjectAggregates(ZtInstance& instance);

}  // namespace zentable
