/*
 * Keeps track of the current row and column, moves them and gives the host access to the editor's
 * text. The position is held as currentRow, the first data row of a detail, and currentTab, an
 * index into the tab order. Where a detail shows several rows side by side, the column object's
 * rowOffset is added to get the data row. Host calls count rows from 1 and the table counts from
 * 0, so the conversion happens at the edges. moveCurrentCell checks a request and hands it to
 * ztGotoCell, or to ztChangeCurrentRow when there are no tab stops.
 */
#include "zentable/rows/current_row.h"

#include <zentable/messages.h>
#include <zentable/rows.h>

#include "support/os/scope.h"
#include "zentable/model/objects.h"
#include "zentable/model/saturate.h"
#include "zentable/rows/events.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_focus.h"
#include "zentable/rows/scopes.h"
#include "zentable/model/upcalls.h"

namespace zentable {
namespace {

void invalidateCurrentRowMarks(ZtInstance& instance, int32_t row) {
    // A row of -1, or one that no longer exists, has no marks to repaint.
    if (!instance.table->primary().has(row)) return;
    ztInvalidateRowFocus(instance, row);
    ztInvalidateDependents(instance, instance.currentRowDependents, row);
    // A band colour may use currentrow(); no object's repaint covers the band beside and between the objects.
    invalidateRowStatus(instance, row);
}

bool hasCurrentCell(const ZtInstance& instance) {
    return !instance.nestedChild && instance.table->rowCount() > 0 && currentColumnObject(*instance.table);
}

// Runs `use` on the editor's text, or answers why there is none.
template <class Use>
int16_t withCurrentText(HWND window, Use use) {
    return onReport(window, [&](ZtInstance& instance) -> int16_t {
        if (!hasCurrentCell(instance)) return ZT_NOT_AVAILABLE;
        const Text text = currentEditorText(instance);
        return text ? use(*text) : int16_t{ZT_NULL_ITEM};
    });
}

}  // namespace

ColumnObject* currentColumnObject(const ZtTable& table) {
    // The cast turns a negative tab into a huge number, so one comparison rules out both ends.
    return static_cast<size_t>(table.currentTab) < table.tabOrder.size() ? table.tabOrder[table.currentTab] : nullptr;
}

int32_t currentDataRow(const ZtTable& table) {
    const ColumnObject* column = currentColumnObject(table);
    // The sum is formed in 64 bits and then limited, so a row near the top of the range cannot
    // overflow.
    return saturate<int32_t>(int64_t{table.currentRow} + (column ? column->rowOffset : 0));
}

std::optional<Cell> cellShowing(const ZtInstance& instance, int32_t dataRow, int column) {
    const ZtTable& table = *instance.table;
    const bool across = instance.rowsPerDetail > 1;
    // With 3 rows per detail, data row 7 has offset 1 and lies in the detail that starts at row 6.
    // The object must then match both the column and that offset. With one row per detail the
    // offset is not compared.
    const int32_t offset = across ? dataRow % instance.rowsPerDetail : 0;
    for (int tab = 0; tab < table.tabStops; ++tab) {
        const ColumnObject& object = *table.tabOrder[tab];
        if (object.column == column && (!across || object.rowOffset == offset)) return Cell{dataRow - offset, tab};
    }
    return std::nullopt;
}

int32_t ztGetCurrentRow(const ZtInstance& instance) {
    return instance.nestedChild || instance.table->rowCount() == 0 ? 0 : currentDataRow(*instance.table) + 1;
}

LRESULT ztGetCurrentColumn(const ZtInstance& instance, bool asName) {
    if (!hasCurrentCell(instance)) return 0;
    const ColumnObject& object = *currentColumnObject(*instance.table);
    if (!asName) return object.column;
    const std::string& name = object.name.empty() ? instance.table->columns[object.column].name : object.name;
    // The result points into the stored name, so it is good for as long as that string is neither
    // changed nor destroyed.
    return name.empty() ? 0 : reinterpret_cast<LRESULT>(name.c_str());
}

void ztChangeCurrentRow(ZtInstance& instance, int32_t newRow, int32_t oldRow) {
    if (instance.nestedChild && !instance.querySortSwitching) return;
    const bool selectsRows = (instance.style & ZT_STYLE_ROW_SELECT) != 0;
    // ztSelectRow counts from 1. The old row is deselected before the new one is selected, and a
    // negative number on either side skips its step.
    if (selectsRows && oldRow >= 0) ztSelectRow(instance, oldRow + 1, false, false);
    if (selectsRows && newRow >= 0) ztSelectRow(instance, newRow + 1, true, false);

    // The old row is made current again while its marks are invalidated, then the new one for its
    // own. currentRow must hold the new row before the event below, whose handler may read it.
    instance.table->currentRow = oldRow;
    invalidateCurrentRowMarks(instance, oldRow);
    instance.table->currentRow = newRow;
    invalidateCurrentRowMarks(instance, newRow);

    // If a handler moves the row again, the move takes effect but raises no second event inside
    // the first. Restore puts the flag back on the way out.
    if (bool& raising = instance.events->inRowFocusChanged; !raising) {
        const support::Restore mark{raising, true};
        raiseEvent(instance, ZT_EVENT_ROW_FOCUS_CHANGED, {newRow + 1});
    }
    if (selectsRows) updateWindow(instance);
}

int16_t moveCurrentCell(ZtInstance& instance, int32_t row, int column, Landing landing) {
    const ZtTable& table = *instance.table;
    if (instance.nestedChild || instance.processing == Processing::Crosstab) return ZT_NOT_AVAILABLE;
    if (row < 1 || row > table.rowCount()) return ZT_BAD_ROW;
    // Without tab stops there is no cell to find, so the column is ignored and just the row moves.
    // Asking for the row that is already current raises no event.
    if (table.tabStops == 0) {
        if (row - 1 != table.currentRow) ztChangeCurrentRow(instance, row - 1, table.currentRow);
        return ZT_OK;
    }
    const std::optional<Cell> cell = cellShowing(instance, row - 1, column);
    if (!cell) return ZT_BAD_COLUMN;
    const bool exact = landing == Landing::Exact;
    if (exact && !ztCanBeCurrent(instance, cell->row, cell->tab)) return ZT_NOT_AVAILABLE;
    const Cell before{table.currentRow, table.currentTab};
    ztGotoCell(instance, cell->row, cell->tab);
    updateWindow(instance);
    // The text accepted on the way out may have protected the cell, and the current cell went on past it.
    const Cell landed{table.currentRow, table.currentTab};
    // An exact move fails if it ended in some third cell. Staying in the cell it started from
    // still answers ZT_OK.
    return exact && landed != *cell && landed != before ? ZT_NOT_AVAILABLE : ZT_OK;
}

}  // namespace zentable

using namespace zentable;

int16_t ZTAPI ztGetCurrentRowCol(HWND window, uint32_t* row, uint16_t* column) {
    if (!row || !column) return ZT_BAD_ARGUMENT;
    return onReport(window, [&](ZtInstance& instance) {
        const ZtTable& table = *instance.table;
        // A table with a tab order but no current column still reports its row, with 0 as the
        // column.
        if (instance.nestedChild || table.rowCount() == 0 || table.tabOrder.empty()) return ZT_NOT_AVAILABLE;
        const ColumnObject* object = currentColumnObject(table);
        *row = currentDataRow(table) + 1;
        *column = object ? object->column : 0;
        return ZT_OK;
    });
}

int16_t ZTAPI ztSetCurrentRowCol(HWND window, int32_t row, int16_t column) {
    return onReport(window,
                    [&](ZtInstance& instance) { return moveCurrentCell(instance, row, column, Landing::Exact); });
}

int16_t ZTAPI ztGetCurrentText(HWND window, char* buffer, int16_t size) {
    if (!buffer || size < 1) return ZT_BAD_ARGUMENT;
    return withCurrentText(window, [&](const std::string& text) -> int16_t {
        copyToHost(buffer, size, text);
        return ZT_OK;
    });
}

int16_t ZTAPI ztGetCurrentTextLength(HWND window) { return withCurrentText(window, lengthForHost); }

int16_t ZTAPI ztSetCurrentText(HWND window, const char* text) {
    if (!text) return ZT_BAD_ARGUMENT;
    return onReport(window, [&](ZtInstance& instance) {
        if (!hasCurrentCell(instance) || instance.processing == Processing::Crosstab) return ZT_NOT_AVAILABLE;
        ztEditLoadText(instance, text);
        // Set after the load, so the text counts as changed whatever loading does to the flag.
        instance.editorChanged = true;
        return ZT_OK;
    });
}
