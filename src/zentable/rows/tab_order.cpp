// The order in which the editor visits the columns.
#include <zentable/rows.h>

#include "support/containers/heap_sort.h"
#include "zentable/model/instance.h"
#include "zentable/model/objects.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/order_keys.h"

namespace zentable {
namespace {

bool isTabStop(const ColumnObject* object) { return object->tabSequence != noTabStop; }

// The keys put real tab stops first, objects without one after them and null last. For tab values
// 10, none, 20 and the null entry the keys are 10, 2147483646, 20 and 2147483647, which sorts to
// 10, 20, none, null.
int32_t placeInOrder(const ColumnObject* object) {
    if (!object) return INT32_MAX;
    return isTabStop(object) ? object->tabSequence : INT32_MAX - 1;
}

// After the order has changed: the same object stays current if it can, else the first tab stop becomes current.
void keepCurrentCell(ZtInstance& instance, ColumnObject* current) {
    ZtTable& table = *instance.table;
    if (current)
        table.currentTab = static_cast<int>(std::ranges::find(table.tabOrder, current) - table.tabOrder.begin());
    // The index had to be looked up anew even when the object stays current, since sorting may
    // have moved it.
    if (current && isTabStop(current)) return;

    if (table.tabStops > 0 && table.rowCount() > 0) {
        ztGotoCell(instance, std::max(table.currentRow, 0), 0);
    } else if (current) {
        // The old cell is invalidated while currentTab still names it; the next call replaces that
        // index with -1.
        ztInvalidateCellFocus(instance, table.currentRow, table.currentTab);
        ztSetCurrentCell(instance, table.currentRow, -1, false);
    }
}

}  // namespace

// The null entry takes part, since it decides the order of equal tab values.
void ztSortTabOrder(ZtInstance& instance) {
    std::vector<ColumnObject*>& order = instance.table->tabOrder;
    order.push_back(nullptr);
    support::heapSort(order, ztTabSortCmp);
    // Null has the greatest key, so after the sort it is the last entry and no column is removed
    // here.
    order.pop_back();
    // The stops now fill the indices 0 to tabStops - 1.
    instance.table->tabStops = static_cast<int>(std::ranges::count_if(order, isTabStop));
}

int32_t ztSetColumnTabOrder(ZtInstance& instance, int column, int32_t value, ColumnObject* object) {
    ZtTable& table = *instance.table;
    if (value < 0 || value > UINT16_MAX || instance.nestedChild) return ZT_BAD_ARGUMENT;
    if (!table.hasColumn(column) || instance.processing == Processing::Crosstab) return ZT_BAD_COLUMN;
    if (!object && table.columns[column].object) object = table.columns[column].object->as<ColumnObject>();
    if (!object || object->band != &instance.detail) return 0;

    const int32_t old = isTabStop(object) ? object->tabSequence : 0;
    // Zero takes the column out of the order, and a column without a stop is likewise reported as
    // 0 in the return value.
    const auto sequence = static_cast<uint16_t>(value == 0 ? noTabStop : value);
    if (sequence == object->tabSequence) return old;
    // This must come before the sort: currentTab is an index into the order that the sort
    // rearranges.
    ColumnObject* current = currentColumnObject(table);
    object->tabSequence = sequence;
    ztSortTabOrder(instance);
    keepCurrentCell(instance, current);
    return old;
}

}  // namespace zentable

int32_t ZTAPI ztTabSortCmp(const void* a, const void* b) {
    using namespace zentable;
    return threeWay(placeInOrder(static_cast<const ColumnObject*>(a)),
                    placeInOrder(static_cast<const ColumnObject*>(b)));
}
