// Repainting what is computed.
#include "zentable/expression/tree.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/upcalls.h"

namespace zentable {

void ztRedrawComputes(ZtInstance& instance) {
    forEachObject<ComputeObject>(instance,
                                 [&](ComputeObject& field) { ztInvalidateObject(instance, field, allVisibleRows); });
}

void ztRedrawComputedColumns(ZtInstance& instance, int32_t row) {
    const ZtTable& table = *instance.table;
    // Computed columns are the last ones of the table: with 10 columns, 3 of them computed, the
    // loop runs from 8 to 10. The max keeps the start at 1 or above, as column numbers begin
    // there.
    for (int number = std::max(table.columnCount() - table.computedColumns, 0) + 1; number <= table.columnCount();
         ++number) {
        // A column without an object has nothing on screen to repaint.
        const ZtColumnDesc& column = table.columns[number];
        if (column.compute && column.object) ztInvalidateObject(instance, *column.object, row);
    }
}

}  // namespace zentable
