/*
 * Computes client rectangles for rows, items and cells from document positions. placedRect does
 * the shared work for items and cells: it applies sliding and automatic height in document units,
 * then converts to the client area. ztCellRect goes further, since it cuts the result to the
 * active pane and takes away what foreground objects cover. A row outside the visible range yields
 * no rectangle, so the visible rows must be up to date before a call.
 */
#include "zentable/window/cell_rects.h"

#include <algorithm>

#include "zentable/model/instance.h"
#include "zentable/model/units.h"
#include "zentable/model/upcalls.h"
#include "zentable/window/paint/borders.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/layout.h"
#include "zentable/window/paint/sliding.h"

namespace zentable {

namespace {

bool isRowVisible(const ZtTable& table, int32_t row) {
    // The last test guards against a visible range that is older than the rows, for instance after
    // some were removed.
    return row >= table.firstVisibleRow && row <= table.lastVisibleRow && table.primary().has(row);
}

RECT wholeRowRect(const ZtInstance& instance, int32_t row) {
    const int32_t y = ztDocToClientY(instance, instance.detail, instance.table->rowTop(row), false);
    // A row far above the client area, beyond the 16-bit range, is treated as starting at 0.
    const int32_t top = y < INT16_MIN ? 0 : y;
    // On the screen the bottom edge stops at 32767; printing and metafiles have the full 32 bits.
    // The sum is taken in 64 bits so that it cannot overflow before the limit applies.
    const int64_t limit = instance.printing || instance.drawingMetafile ? INT32_MAX : INT16_MAX;
    const auto bottom = static_cast<LONG>(std::min(int64_t{top} + rowHeight(instance, row), limit));
    return {0, top, instance.view.clientWidth, bottom};
}

// After sliding and at its measured height, which is `emptyHeight` when there is nothing to measure.
RECT placedRect(ZtInstance& instance, ScratchContext& scratch, int32_t row, ZtObject& item, bool rightPane,
                std::optional<int32_t> emptyHeight) {
    // A sliding object's place depends on the data of the row, so it is worked out for each row;
    // other objects keep their raw position.
    const int32_t x = item.slideLeft ? ztSlideLeftX(instance, item, scratch, row) : ztObjectRawX(instance, item);
    const int32_t y = slidesUp(item) ? ztSlideUpY(instance, item, scratch, row) : ztObjectRawY(instance, item);
    int32_t height = objectRawHeight(instance, item);
    if (item.autoHeight) {
        // The height is measured for the row that holds the item's data, which lies
        // rowOffsetOf(item) after the first row of the detail.
        const ForRow scope{instance, row + rowOffsetOf(item)};
        const int32_t measured = ztObjectAutoHeight(instance, item, scratch, instance.evalRow);
        height = measured != 0 ? measured : emptyHeight.value_or(height);
    }
    // Objects in the detail band move with their row; those in other bands have one position for
    // all rows.
    const int32_t rowTop = item.band == &instance.detail ? instance.table->rowTop(row) : 0;
    const int32_t left = ztDocToClientX(instance, rightPane, x, true);
    const int32_t top = ztDocToClientY(instance, *item.band, rowTop + y, true);
    return {left, top, left + objectRawWidth(instance, item), top + height};
}

void clipToActivePane(const ZtInstance& instance, RECT& cell) {
    const Viewport& view = instance.view;
    if (instance.rightPaneActive) {
        cell.right = std::min<LONG>(cell.right, view.clientWidth);
        // A cell that begins left of the split is cut to begin after the bar. With a split at 200
        // and a bar of 4, a cell from 150 to 300 becomes 204 to 300.
        if (cell.left < view.splitPos) cell.left = view.splitPos + splitBarWidth();
    } else if (view.splitPos != 0) {
        cell.right = std::min<LONG>(cell.right, view.splitPos);
    }
}

// False when nothing of the cell is left.
bool cutByForeground(ZtInstance& instance, RECT& cell) {
    if (!instance.foreground) return true;
    for (const ObjectPtr& object : instance.foreground->objects) {
        // Crosstab objects and invisible ones do not cut the cell.
        if (object->kind == ZtObjectKind::Crosstab || !isVisible(instance, *object)) continue;
        const RECT cover = layerObjectRect(instance, *object, instance.rightPaneActive);
        if (!ztRectsOverlap(cell, cover)) continue;
        // Cuts are made in width only, even when the cover overlaps just part of the height. For a
        // cell from 100 to 200, a cover from 150 to 250 leaves 100 to 150, and one from 50 to 150
        // leaves 150 to 200. A cover in the middle keeps just the part to its left. One that spans
        // the whole width leaves nothing.
        if (cover.left > cell.left && cover.left < cell.right) {
            cell.right = cover.left;
        } else if (cover.right > cell.left && cover.right < cell.right) {
            cell.left = cover.right;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<RECT> ztItemRect(ZtInstance& instance, int32_t row, ZtObject* item, bool rightPane) {
    if (!isRowVisible(*instance.table, row)) return std::nullopt;
    if (!item) return wholeRowRect(instance, row);
    if (item->kind != ZtObjectKind::Column && item->kind != ZtObjectKind::TableBlob) return std::nullopt;

    ScratchContext scratch{instance};
    RECT box = placedRect(instance, scratch, row, *item, rightPane, std::nullopt);
    if (item->slideLeft) {
        // A sliding item takes its actual width for this row, but at most its design width.
        box.right =
            box.left + std::min(ztObjectDesignWidth(instance, *item), ztObjectWidth(instance, *item, scratch, row));
    }
    return box;
}

std::optional<RECT> ztCellRect(ZtInstance& instance, int32_t row, int tab) {
    const ZtTable& table = *instance.table;
    // The cast turns a negative tab, such as -1 for no current column, into a huge index, so one
    // comparison rejects both ends.
    if (static_cast<size_t>(tab) >= table.tabOrder.size() || !isRowVisible(table, row)) return std::nullopt;
    ColumnObject& column = *table.tabOrder[tab];
    instance.evalRow = row + column.rowOffset;
    // With several rows in one detail the column may belong to a later row: row 4 with an offset
    // of 1 needs row 5, which can be lacking at the end of the data.
    if (!table.primary().has(instance.evalRow)) return std::nullopt;

    // An empty cell with automatic height keeps 2 pixels, so it still has a rectangle with some
    // area.
    constexpr int32_t emptyCellHeight = 2;
    ScratchContext scratch{instance};
    RECT cell = placedRect(instance, scratch, row, column, instance.rightPaneActive, emptyCellHeight);
    clipToActivePane(instance, cell);
    return cutByForeground(instance, cell) ? std::optional{cell} : std::nullopt;
}

RECT ztObjectAttrRect(ZtInstance& instance, const ZtObject& object) {
    return toClientRect(instance, *object.band, false, objectRawRect(instance, object));
}

RECT layerObjectRect(ZtInstance& instance, const ZtObject& object, bool rightPane) {
    // Such an object fills the client area, whatever its own position, and gets no border added.
    if (object.sizeToDisplay) return clientArea(instance);
    const RECT box = toClientRect(instance, *object.band, rightPane, objectRawRect(instance, object));
    return ztInflateBorderRect(instance, object, box);
}

RECT clientArea(const ZtInstance& instance) { return {0, 0, instance.view.clientWidth, instance.view.clientHeight}; }

RECT toClientRect(const ZtInstance& instance, const ZtBand& band, bool rightPane, const RECT& box) {
    return {ztDocToClientX(instance, rightPane, box.left, true), ztDocToClientY(instance, band, box.top, true),
            ztDocToClientX(instance, rightPane, box.right, true), ztDocToClientY(instance, band, box.bottom, true)};
}

std::optional<RECT> rowRectangle(ZtInstance& instance, int32_t row) {
    return ztItemRect(instance, row, nullptr, false);
}

}  // namespace zentable
