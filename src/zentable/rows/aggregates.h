// Computing aggregates over ranges of primary rows, and when that happens.
#pragma once

#include "zentable/expression/aggregate_list.h"
#include "zentable/model/objects.h"

namespace zentable {

// Computes a list over the rows [first, end).
void ztAggregateRange(ZtInstance& instance, const ZtAggregateList& list, ZtAggregateResults& results, int32_t first,
                      int32_t end);

// The same for the aggregates of one graph, crosstab or OLE object, into the report's object results.
void ztAggregateForObject(ZtInstance& instance, const ZtObject& object, int32_t first, int32_t end);

// The values over all rows, computed now if the rows have changed since; null when the report has none.
const ZtAggregateResults* tableResults(ZtInstance& instance);

bool ztHasAggregates(const ZtInstance& instance);

// While redraw is off and the report is not printing, each of these leaves its work to a later ztRecalcAll.
void ztRecalcTableAggregates(ZtInstance& instance);
void ztRecalcPageAggregates(ZtInstance& instance);
void ztRecalcAggregates(ZtInstance& instance);  // both
void ztRecalcAfterModify(ZtInstance& instance);
// Waits also while the window is hidden.
void ztRecalcAll(ZtInstance& instance);

}  // namespace zentable
