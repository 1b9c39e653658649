/*
 * Takes the current cell away before rows are reordered and puts it on the first cell afterwards.
 * The two calls belong around the move, in this order. Cells count rows from 0, ztSelectRow from
 * 1.
 */
#include "zentable/rows/reorder_focus.h"

#include <zentable/messages.h>

#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/hooks.h"

namespace zentable {

namespace {

bool selectsCurrentRow(const ZtInstance& instance) { return (instance.style & ZT_STYLE_ROW_SELECT) != 0; }

}  // namespace

void leaveCurrentCellForReorder(ZtInstance& instance) {
    const int32_t row = instance.table->currentRow;
    if (selectsCurrentRow(instance) && instance.table->primary().has(row)) ztSelectRow(instance, row + 1, false, false);
    ztSetCurrentCell(instance, row, -1, false);
}

void enterFirstCellAfterReorder(ZtInstance& instance) {
    const ZtTable& table = *instance.table;
    ztSetCurrentCell(instance, table.rowCount() > 0 ? 0 : -1, 0, true);
    throwIfGone(instance);
    // The current row is read again, since the focus events may have moved it.
    if (selectsCurrentRow(instance) && table.primary().has(table.currentRow))
        ztSelectRow(instance, table.currentRow + 1, true, false);
}

}  // namespace zentable
