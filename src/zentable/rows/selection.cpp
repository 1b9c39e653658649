// The selected rows of one window.
#include <zentable/results.h>

#include "zentable/expression/tree.h"
#include "zentable/model/instance.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/model/upcalls.h"

namespace zentable {
namespace {

void invalidateSelection(ZtInstance& instance, int32_t row) {
    const ZtTable& table = *instance.table;
    // The row behind the last visible one may show in part.
    if (row < table.firstVisibleRow - 1 || row > int64_t{table.lastVisibleRow} + instance.rowsPerDetail) return;
    if (std::optional<RECT> area = rowRectangle(instance, row)) {
        --area->top;
        ztInvalidate(instance, &*area);
    }
}

}  // namespace

int16_t ztSelectRow(ZtInstance& instance, int32_t row, bool select, bool update) {
    const ZtTable& table = *instance.table;
    if (instance.nestedChild) return ZT_BAD_ARGUMENT;
    if (row < 0 || row > table.rowCount()) return ZT_BAD_ROW;

    for (int32_t index = std::max(row - 1, 0); index < (row == 0 ? table.rowCount() : row); ++index) {
        if (std::exchange(table.view(index).selected, select) != select) invalidateSelection(instance, index);
    }
    if (table.usesSelection) {
        ztRecalcAggregates(instance);
        ztRedrawComputes(instance);
    }
    if (update) updateWindow(instance);
    return ZT_OK;
}

int32_t ztNextSelectedRow(const ZtInstance& instance, int32_t after) {
    if (instance.nestedChild) return 0;
    for (int32_t index = std::max(after, 0); index < instance.table->rowCount(); ++index) {
        if (instance.table->view(index).selected) return index + 1;
    }
    return 0;
}

int32_t ztIsRowSelected(const ZtInstance& instance, int32_t row) {
    if (instance.nestedChild) return 0;
    if (row < 1 || row > instance.table->rowCount()) return ZT_BAD_ROW;
    return instance.table->view(row - 1).selected;
}

}  // namespace zentable
