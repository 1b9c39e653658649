/*
 * Turns changes of rows and items into invalid areas, new layout and immediate painting. An item
 * change runs from ztRefreshItem through repaintItem, which checks the position and resets the
 * editor, to invalidateItem, which picks the areas; the sharing windows follow. While redrawOff is
 * set, layout is still kept current but item areas are not invalidated. Calls that can run host
 * code end in throwIfGone, so callers must expect an exception there.
 */
#include "zentable/rows/refresh.h"

#include <zentable/messages.h>

#include "zentable/expression/expr.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/objects.h"
#include "zentable/model/units.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/sharing.h"
#include "zentable/model/upcalls.h"

namespace zentable {
namespace {

void invalidateRow(ZtInstance& instance, int32_t row) {
    if (const std::optional<RECT> area = rowRectangle(instance, row)) ztInvalidate(instance, &*area);
}

// With the pixel line above it, which the row's fill covers.
void invalidateRowFill(ZtInstance& instance, int32_t row) {
    if (std::optional<RECT> area = rowRectangle(instance, row)) {
        // Rows 20 to 39 of pixels become 19 to 40, as a RECT's bottom is exclusive.
        --area->top;
        ++area->bottom;
        ztInvalidate(instance, &*area);
    }
}

}  // namespace

int32_t detailHeight(const ZtInstance& instance) { return ztUnitsToPixelsY(instance, instance.detail.height); }

bool bandColorFollowsRow(const ZtInstance& instance) {
    const ExprRef& color = instance.detail.color;
    return color && color->root;
}

void invalidateRowStatus(ZtInstance& instance, int32_t row) {
    if (instance.redrawOff || !bandColorFollowsRow(instance)) return;
    if (row == allVisibleRows) return invalidateRowsFrom(instance, instance.table->firstVisibleRow);
    invalidateRowFill(instance, row);
}

bool isShownByEngine(const ZtInstance& instance) { return instance.processing != Processing::RichText; }

void refreshViewport(ZtInstance& instance) {
    ztCalcVisibleRows(instance);
    const int32_t position = instance.view.scrollY;
    ztSetScrollBars(instance);
    if (instance.view.scrollY != position) ztCalcVisibleRows(instance);
}

void relayout(ZtInstance& instance) {
    ztLayout(instance);
    refreshViewport(instance);
}

// Handling the message may end the instance; throwIfGone then leaves the caller by an exception
// before it touches the instance again.
void sendScrollToTop(ZtInstance& instance) {
    ztSendMessage(instance.window, WM_VSCROLL, SB_TOP, 0);
    throwIfGone(instance);
}

void updateWindow(ZtInstance& instance) {
    if (instance.redrawOff || !instance.window) return;
    UpdateWindow(instance.window);
    throwIfGone(instance);
}

// With redraw off the window is still marked invalid, but nothing is painted now.
void repaintNow(ZtInstance& instance) {
    ztInvalidate(instance, nullptr);
    updateWindow(instance);
}

void ztRefreshItem(ZtInstance& instance, int32_t row, int column) {
    repaintItem(instance, row, column);
    ztRefreshSharedItem(instance, row, column);
}

void repaintItem(ZtInstance& instance, int32_t row, int column) {
    const ZtTable& table = *instance.table;
    if (!table.hasColumn(column) || !table.primary().has(row)) return;
    const ColumnObject* current = currentColumnObject(table);
    // The editor shows just the current item, so a change elsewhere must not disturb what is being
    // typed.
    if (current && current->column == column && currentDataRow(table) == row) ztResetEditText(instance);
    invalidateItem(instance, row, column);
}

// Indexes the columns unchecked: the caller must pass an existing column, as repaintItem makes
// sure.
void invalidateItem(ZtInstance& instance, int32_t row, int column) {
    const ZtTable& table = *instance.table;
    ZtObject* object = table.columns[column].object;
    const bool changesHeight = object && object->autoHeight && instance.detail.autoHeight;
    // Comes before the redraw test, so that row positions are right when drawing is switched on
    // again.
    if (changesHeight) relayout(instance);
    if (instance.redrawOff) return;

    // A new height moves the rows below as well, so everything from this row down is repainted.
    if (changesHeight) invalidateRowsFrom(instance, row);
    if (object) ztInvalidateObject(instance, *object, row);
    // With sparse objects a change reaches past its own object, so the whole row and the next one
    // are repainted.
    if (!instance.sparseObjects.empty()) {
        invalidateRow(instance, row);
        invalidateRow(instance, row + 1);
    }
    invalidateRowStatus(instance, row);
    ztInvalidateDependents(instance, table.columns[column].dependents, row);
}

void ztInvalidateColumn(ZtInstance& instance, int column, bool update) {
    ZtObject* object = instance.table->columns[column].object;
    // A negative first visible row means that no row is on view.
    if (!object || instance.table->firstVisibleRow < 0 || instance.redrawOff) return;
    ztInvalidateObject(instance, *object, -1);
    if (update) updateWindow(instance);
}

}  // namespace zentable
