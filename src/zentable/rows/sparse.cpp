// Which sparse columns repeat the row before, and so are not painted.
#include "support/os/scope.h"
#include "zentable/expression/attributes.h"
#include "zentable/model/instance.h"
#include "zentable/model/item_access.h"
#include "zentable/model/objects.h"
#include "zentable/rows/groups.h"
#include "zentable/rows/order_keys.h"

namespace zentable {
namespace {

bool maySuppress(const ZtInstance& instance, int32_t row) {
    const ZtTable& table = *instance.table;
    if (row < 1 || row >= table.rowCount() || row == table.firstVisibleRow) return false;
    const ZtRowView& view = table.view(row);
    const ZtGroupBreak* groupBreak = view.groupBreak();
    if (groupBreak && groupBreak->opens >= 0 && instance.processing != Processing::Crosstab) return false;

    // Each newspaper column is laid out as a page of its own.
    const bool laterPrintColumn = instance.print.columns > 1 && instance.printColumn > 1;
    return !laterPrintColumn || table.rowPage(row) == table.rowPage(row - 1);
}

std::string computedText(ZtInstance& instance, ZtObject& field, int32_t row) {
    const support::Restore evalRow{instance.evalRow, row};
    COLORREF color = 0;
    return ztExprEvalComputeText(instance, field, color);
}

bool repeats(ZtInstance& instance, ZtObject& object, int32_t row) {
    if (const auto* column = object.as<ColumnObject>()) {
        const ZtTable& table = *instance.table;
        return sameKeyValue(readItem(table, row, column->column), readItem(table, row - 1, column->column));
    }
    if (!object.as<ComputeObject>()) return true;
    return lstrcmpA(computedText(instance, object, row).c_str(), computedText(instance, object, row - 1).c_str()) == 0;
}

}  // namespace

void ztSparseMark(ZtInstance& instance, int32_t row) {
    if (instance.sparseObjects.empty()) return;
    bool repeated = maySuppress(instance, row);
    for (ZtObject* object : instance.sparseObjects) {
        if (!object) continue;
        repeated = repeated && repeats(instance, *object, row);
        object->suppressed = repeated;
    }
}

}  // namespace zentable
