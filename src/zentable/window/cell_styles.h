// The edit style that a cell has at the moment: in query mode it is not always its column's.
#pragma once

#include "zentable/model/objects.h"

namespace zentable {

// For painting a cell of any row.
ZtEditStyle ztCurrentEditStyleFlags(const ZtInstance& instance, int32_t row, const ColumnObject& column);
// On the current row; no style at all for null.
ZtEditStyle ztEditStyleFlags(const ZtInstance& instance, const ColumnObject* column);
// The same for the current column.
ZtEditStyle currentEditStyle(const ZtInstance& instance);
// In query mode: the current row of this column is edited without the column's own editor.
bool ztColumnUsesPlainEdit(const ZtInstance& instance, const ColumnObject& column);
bool isOnQuerySortRow(const ZtInstance& instance);

constexpr bool isDropDown(ZtEditStyle style) {
    return style.is(EditKind::DropDownList) || style.is(EditKind::DropDownReport);
}
constexpr bool showsArrowAlways(ZtEditStyle style) {
    return style.has(ListOption::UseAsBorder) || style.has(DropDownOption::UseAsBorder);
}
constexpr bool showsListAlways(ZtEditStyle style) {
    return style.has(ListOption::ShowList) || style.has(DropDownOption::ShowList);
}
constexpr bool takesTyping(ZtEditStyle style) {
    return style.is(EditKind::Edit) || style.is(EditKind::EditMask) || style.has(ListOption::AllowEdit) ||
           style.has(DropDownOption::AllowEdit);
}

}  // namespace zentable
