// The groups of rows that an OLE object sends one line for: the rows sorted by its GROUPBY values, each evaluated once
// for each row, and equal neighbours taken together. The last expression that differs decides the order.
#pragma once

#include <vector>

#include "zentable/model/objects.h"

namespace zentable {

// The expressions of a list attribute; none for a missing one.
const std::vector<ExprRef>& listOf(const ExprRef& list);

// GROUPBY, and an aggregate in TARGET.
bool isGrouped(const OleObject& object);

// Sorts the primary rows and answers the first row of each group.
std::vector<int32_t> sortIntoGroups(ZtInstance& instance, const OleObject& object);

}  // namespace zentable
