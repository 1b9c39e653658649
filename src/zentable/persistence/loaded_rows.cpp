#include "zentable/persistence/loaded_rows.h"

#include "support/os/scope.h"
#include "zentable/persistence/load_state.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/filter.h"
#include "zentable/rows/groups.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/sharing.h"
#include "zentable/rows/sort.h"

namespace zentable {

bool rowsNeedLayout(const ZtInstance& instance) {
    return !instance.groups.empty() || instance.detail.autoHeight || instance.printPreview ||
           instance.hasNestedReports || instance.rowHeightsSet;
}

void orderLoadedRows(ZtInstance& instance) {
    ztSortRows(instance, false);
    if (instance.table->contents.filter) ztFilterApply(instance, false, false);
}

void showLoadedRows(ZtInstance& instance, IStorage* nestedRows) {
    const ZtTable& table = *instance.table;
    const bool rowsMove = !table.sort.empty() || table.contents.filter || rowsNeedLayout(instance);
    ztRecalcTableAggregates(instance);
    if (rowsMove) ztRecalcGroups(instance);
    if (rowsMove && !instance.nestedChild) {
        const support::Restore saved{instance.load->nestedRows, nestedRows};
        ztLayout(instance);
    }
    refreshViewport(instance);
    ztRefreshSharers(instance);
    if (!instance.nestedChild) repaintNow(instance);
}

}  // namespace zentable
