/*
 * Inserts, deletes and discards rows and then brings aggregates, layout, current cell and window
 * into line. Data changes come first, positions next, focus events and painting last, so that the
 * host finds the rows in their places when it hears of them. Callers count rows from 1, the code
 * inside from 0. Rows at equal steps are shifted by the detail height, while others need a full
 * layout. Pending text, nested reports and blob positions depend on row numbers and are dealt with
 * around each move.
 */
#include "zentable/rows/row_commands.h"

#include "zentable/model/instance.h"
#include "zentable/model/objects.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/db/commands.h"
#include "zentable/rows/events.h"
#include "zentable/rows/groups.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/scopes.h"
#include "zentable/model/upcalls.h"

namespace zentable {
namespace {

// Whether the rows simply follow each other at the detail band's height, so that no layout is needed to place one.
bool rowsAreEvenlySpaced(const ZtInstance& instance) {
    return instance.rowsPerDetail <= 1 && !instance.detail.autoHeight && !instance.rowHeightsSet &&
           !instance.printPreview && instance.groups.empty();
}

void shiftRows(ZtTable& table, int32_t first, int32_t distance) {
    for (int32_t row = first; row < table.rowCount(); ++row) table.view(row).y += distance;
}

// Moves the last row to an index, pushing the rows from there on down. Rows at equal steps need no moving.
void moveLastRowTo(ZtInstance& instance, int32_t index) {
    ZtTable& table = *instance.table;
    std::vector<RowPtr>& rows = table.primary().rows;
    const bool placed = !table.evenRows;
    // The new row takes the top of the row now at the index, so this must precede the rotation.
    // With tops 0, 20, 40 and height 20, a row moved to index 1 gets 20, and the rows behind it go
    // to 40 and 60.
    if (placed) table.view(*rows.back()).y = table.rowTop(index);
    std::rotate(rows.begin() + index, rows.end() - 1, rows.end());
    if (placed) shiftRows(table, index + 1, detailHeight(instance));
}

// The layout runs before the visible rows are worked out, and both run even with redraw off; just
// the invalidation is skipped then.
void showInsertedRow(ZtInstance& instance, int32_t index) {
    if (!instance.nestedChild && !rowsAreEvenlySpaced(instance)) ztLayout(instance);
    refreshViewport(instance);
    if (instance.redrawOff) return;
    ztInvalidateDependents(instance, instance.table->rowSetDependents, -1);
    invalidateRowsFrom(instance, index);
    for (const ZtColumnDesc& column : instance.table->columns)
        ztInvalidateDependents(instance, column.dependents, index);
}

// The same record stays current but its number grows by one, so the host is told of a move
// although the user sees none. The event carries the number counted from 1.
void followCurrentRowDown(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    ztChangeCurrentRow(instance, table.currentRow + 1, table.currentRow);
    if (!isEventEnabled(instance, ZT_EVENT_ITEM_FOCUS_CHANGED)) return;
    ColumnObject* column = currentColumnObject(table);
    // Held in a local so that the pointer handed to the host stays valid during the call.
    const std::string name = column ? ztOleItemName(instance, column, column->column) : "";
    ztNotifyHost(instance, ZT_EVENT_ITEM_FOCUS_CHANGED, {table.currentRow + 1, column ? name.c_str() : nullptr});
}

// The cell that keeps showing the current data row once another row, or that row itself, is deleted.
Cell cellAfterDeleting(const ZtInstance& instance, int32_t index) {
    const ZtTable& table = *instance.table;
    if (table.rowCount() == 1) return {};
    const int32_t dataRow = currentDataRow(table);
    // With five rows and row 3 current, deleting row 1 moves the cell up to 2. Deleting row 3
    // itself leaves the cell at 3, where the next record arrives. Deleting row 4 while it is
    // current moves up, as nothing follows it.
    const bool movesUp = dataRow > index || (dataRow == index && index == table.rowCount() - 1);
    if (!movesUp) return {table.currentRow, table.currentTab};

    const ColumnObject* column = currentColumnObject(table);
    // With several rows side by side in a band, the previous data row may sit in the same band
    // under another tab, so its cell is looked up by column.
    if (column && instance.rowsPerDetail > 1) {
        if (const std::optional<Cell> cell = cellShowing(instance, dataRow - 1, column->column)) return *cell;
    }
    return table.currentRow > 0 ? Cell{table.currentRow - 1, table.currentTab} : Cell{};
}

// Expects the row to be gone already: `index` is now the first row below the gap, or the row count
// if the last one went.
void closeGap(ZtInstance& instance, int32_t index) {
    const int32_t position = instance.view.scrollY;
    if (rowsAreEvenlySpaced(instance)) {
        shiftRows(*instance.table, index, -detailHeight(instance));
    } else {
        ztRecalcGroups(instance);
        ztLayout(instance);
    }
    refreshViewport(instance);
    // A changed scroll position moves all that is on view, not just the rows below the gap.
    if (instance.view.scrollY != position) ztInvalidate(instance, nullptr);
}

}  // namespace

int32_t ztInsertRow(ZtInstance& instance, int32_t before) {
    dropNestedOccurrences(instance);
    if (before != 0) ++instance.dataGeneration;
    // Pending text is accepted while the row numbers still fit the cell it was typed in.
    if (isShownByEngine(instance)) ztAcceptText(instance);

    ZtTable& table = *instance.table;
    // With 5 rows, 3 inserts at index 2 and answers 3; 0, negative numbers and 6 append at index 5
    // and answer 6.
    const bool appends = before < 1 || before > table.rowCount();
    const int32_t index = appends ? table.rowCount() : before - 1;
    ztNewRowInitialValues(instance);
    if (!appends) {
        moveLastRowTo(instance, index);
        // Blobs carry their row's index, which the move has changed.
        ztOleBlobRenumber(instance);
    }
    ztRecalcAggregates(instance);
    if (!isShownByEngine(instance)) return index + 1;

    showInsertedRow(instance, index);
    if (table.rowCount() == 1) {
        ztDdztShareTrans(instance);
        ztSetCurrentCell(instance, 0, 0, true);
    } else if (table.currentTab >= 0 && table.currentRow >= index) {
        followCurrentRowDown(instance);
    }
    if (instance.processing == Processing::Crosstab) ztInvalidate(instance, nullptr);
    updateWindow(instance);
    return index + 1;
}

int32_t ztOnDeleteRow(ZtInstance& instance, int32_t row) {
    ++instance.dataGeneration;
    ZtTable& table = *instance.table;
    // For 0 the current data row is meant, but only in a report with tab stops; otherwise -1 makes
    // the call fail below. Negative numbers also arrive at the current row here, which is why they
    // are refused separately.
    const int32_t index = row > 0 ? row - 1 : table.tabStops > 0 ? currentDataRow(table) : -1;
    if (row < 0 || !table.primary().has(index)) return -1;

    dropNestedOccurrences(instance);
    // Marked before the aggregates are recalculated, because the row is still in the buffer then.
    table.primary()[index].deleting = true;
    ztRecalcAggregates(instance);
    // Worked out before the deletion, as it compares with the old row numbers and count.
    const Cell cell = cellAfterDeleting(instance, index);
    // The current cell keeps its record when another row goes, and so does a text the user typed there.
    const int32_t dataRow = currentDataRow(table);
    const bool keepsRecord = dataRow != index && table.primary().has(dataRow);
    const std::optional<TypedText> typed = keepsRecord ? typedText(instance) : std::nullopt;
    // Its address identifies the record later: deletion moves the pointers in the buffer, not the
    // rows themselves.
    const ZtRow* record = typed ? &table.primary()[dataRow] : nullptr;
    const int typedTab = table.currentTab;
    const bool movedUp = cell.row >= 0 && (cell.row != table.currentRow || cell.tab != table.currentTab);
    // Invalidated while the old row positions still hold.
    if (instance.groups.empty()) {
        invalidateRowsFrom(instance, std::max(index, table.firstVisibleRow));
    } else {
        ztInvalidate(instance, nullptr);
    }

    // The host hears of the new current cell only once the remaining rows are in their places.
    ztDeleteRow(instance, index);
    table.contents.aggregatesStale = true;
    closeGap(instance, index);
    ztSetCurrentCell(instance, cell.row, cell.tab, movedUp);
    // Unless the host moved the cell elsewhere in the focus events.
    const int32_t rowNow = currentDataRow(table);
    // The text goes back only into the same record and the same tab; otherwise it would land in
    // another item.
    if (typed && table.primary().has(rowNow) && &table.primary()[rowNow] == record && table.currentTab == typedTab) {
        retype(instance, *typed);
    }

    ztInvalidateDependents(instance, table.rowSetDependents, -1);
    ztInvalidateDependents(instance, instance.pageDependents, -1);
    continueOpenRetrieve(instance);
    updateWindow(instance);
    return 1;
}

int32_t ztReset(ZtInstance& instance) {
    const DataRowsScope dataRows{instance};
    ++instance.dataGeneration;
    // In query mode the rows are freed without touching the visible cell or painting.
    ztFreeAllRows(instance, !dataRows.leftQueryMode());
    ztRecalcTableAggregates(instance);
    if (dataRows.leftQueryMode() || !isShownByEngine(instance)) return 1;

    refreshViewport(instance);
    sendScrollToTop(instance);
    repaintNow(instance);
    return 1;
}

}  // namespace zentable
