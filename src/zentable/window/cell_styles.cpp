/*
 * Decides which edit style applies to a cell. Outside query mode it is the column's own. In query
 * mode the first row can be a sort row with drop-down lists, and on criteria rows a column may ask
 * for a plain edit field.
 */
#include "zentable/window/cell_styles.h"

#include "zentable/model/instance.h"
#include "zentable/rows/current_row.h"

namespace zentable {

namespace {

constexpr ZtEditStyle noStyle{0};
constexpr ZtEditStyle sortList{static_cast<uint32_t>(EditKind::DropDownList)};
constexpr ZtEditStyle sortLabel{static_cast<uint32_t>(EditOption::DisplayOnly)};
constexpr ZtEditStyle criteriaEdit{static_cast<uint32_t>(EditKind::Edit) |
                                   static_cast<uint32_t>(EditOption::AutoHScroll)};

}  // namespace

ZtEditStyle ztCurrentEditStyleFlags(const ZtInstance& instance, int32_t row, const ColumnObject& column) {
    // Null stands for two cases, no query mode and no current column, and both lead to the
    // column's own style.
    const ColumnObject* current = instance.queryMode ? currentColumnObject(*instance.table) : nullptr;
    if (!current) return column.editStyle;
    // On the sort row just the current column shows a list; the others are painted as labels.
    if (instance.querySort && row == 0) return column.column == current->column ? sortList : sortLabel;
    return column.criteriaOverrideEdit ? criteriaEdit : column.editStyle;
}

ZtEditStyle ztEditStyleFlags(const ZtInstance& instance, const ColumnObject* column) {
    if (!column) return noStyle;
    if (isOnQuerySortRow(instance)) return sortList;
    return instance.queryMode && column->criteriaOverrideEdit ? criteriaEdit : column->editStyle;
}

ZtEditStyle currentEditStyle(const ZtInstance& instance) {
    return ztEditStyleFlags(instance, currentColumnObject(*instance.table));
}

bool ztColumnUsesPlainEdit(const ZtInstance& instance, const ColumnObject& column) {
    // The sort row counts too, whatever the column asks for.
    return instance.queryMode && (column.criteriaOverrideEdit || isOnQuerySortRow(instance));
}

bool isOnQuerySortRow(const ZtInstance& instance) {
    return instance.queryMode && instance.querySort && instance.table->currentRow == 0;
}

}  // namespace zentable
