// What expressions read from the row store.
#include "zentable/expression/inputs.h"
#include "zentable/model/instance.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/groups.h"

namespace zentable {

// Null when the row is not in the primary buffer, when no groups have been calculated, or when no
// run of that level surrounds the row.
const ZtAggregateResults* readGroupResults(const ZtEvalContext& context, int level) {
    return groupResults(*context.table, context.row, level);
}

const ZtAggregateResults* readTableResults(ZtInstance& instance) { return tableResults(instance); }

int32_t readCurrentRow(ZtInstance& instance) { return ztGetCurrentRow(instance); }

}  // namespace zentable
