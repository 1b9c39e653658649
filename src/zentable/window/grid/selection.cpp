// Selecting cells with the mouse, and showing them selected.
#include "zentable/window/grid/selection.h"

#include "support/containers/heap_sort.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/refresh.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/grid/grid_table.h"
#include "zentable/window/hit_test.h"
#include "zentable/window/mouse.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/scroll/scroll_state.h"

namespace zentable {
namespace {

CellSelection* selectionOf(const ZtInstance& instance) {
    return instance.mouse ? instance.mouse.find()->selection.find() : nullptr;
}

// Subtracts the client position of document point 0 in that pane. If document x 0 stands at client
// x -300, client x 20 becomes 320. The difference is taken in 64 bits and saturated, so that it
// cannot wrap.
POINT inDocument(const ZtInstance& instance, POINT point, bool rightPane) {
    return {saturate<int32_t>(int64_t{point.x} - ztDocToClientX(instance, rightPane, 0, false)),
            saturate<int32_t>(int64_t{point.y} - ztDocToClientY(instance, instance.detail, 0, false))};
}

// A point on no existing row gives `otherwise`. ztHitTest also overwrites instance.evalRow.
int32_t rowAt(ZtInstance& instance, POINT point, int32_t otherwise) {
    const int32_t row = ztHitTest(instance, point).row;
    return instance.table->primary().has(row) ? row : otherwise;
}

// Invalidates the columns over all visible rows, not just those of the range, so it serves before
// and after a change of the range's rows.
void invalidateCells(ZtInstance& instance, const ZtCellRange& range) {
    for (ZtObject* object : range.columns) ztInvalidateObject(instance, *object, allVisibleRows);
}

// The rows between the first and the last lie wholly inside the rectangle, so one of them stands for all.
std::vector<ZtObject*> fieldsInRect(ZtInstance& instance, const RECT& area, const ZtCellRange& range) {
    // Rows 3 to 9 are tested as 3, 4 and 9. For a range of one row, min keeps the second entry
    // from passing the last row.
    const int32_t rows[] = {range.firstRow(), std::min(range.firstRow() + 1, range.lastRow()), range.lastRow()};
    std::vector<ZtObject*> found;
    forEachObject<FieldObject>(instance, [&](FieldObject& field) {
        const auto meetsArea = [&](int32_t row) {
            const ForRow scope{instance, row};
            return ztRectsOverlap(ztObjectRect(instance, field), area);
        };
        // Visibility is judged at the row where the drag began, so it takes a field in or leaves
        // it out for the whole range, while the rectangle is taken row by row.
        const ForRow scope{instance, range.anchorRow};
        if (isVisible(instance, field) && std::ranges::any_of(rows, meetsArea)) found.push_back(&field);
    });
    return found;
}

// Merging can bring the same column in twice; the first occurrence is kept. Positions are then
// compared as they are in the range's first row.
void orderColumns(ZtInstance& instance, ZtCellRange& range) {
    std::vector<ZtObject*> distinct;
    for (ZtObject* object : range.columns) {
        if (std::ranges::find(distinct, object) == distinct.end()) distinct.push_back(object);
    }
    const ForRow scope{instance, range.firstRow()};
    support::heapSort(distinct, [&](const ZtObject* a, const ZtObject* b) -> int64_t {
        // Only two fields are compared by x; a pair with another kind of object counts as equal.
        // The 64-bit difference cannot overflow.
        if (!a->as<FieldObject>() || !b->as<FieldObject>()) return 0;
        return int64_t{ztObjectRawX(instance, *a)} - ztObjectRawX(instance, *b);
    });
    range.columns = std::move(distinct);
}

// Ranges over the same rows become one.
void ztSelectionNormalize(ZtInstance& instance) {
    std::vector<ZtCellRange> merged;
    std::map<std::pair<int32_t, int32_t>, size_t> byRows;
    // This walks a copy, so ranges can be moved out of it while the selection itself stays as it
    // was until the end.
    for (ZtCellRange& range : selectedRanges(instance)) {
        if (range.columns.empty()) continue;
        // The key is first and last row, so the direction of the drag does not matter: 2 to 5 with
        // a, and 5 to 2 with b, become one range with a and b, which keeps the anchor of the
        // earlier one. The map holds indices because `merged` may reallocate.
        const auto [entry, isNew] = byRows.try_emplace({range.firstRow(), range.lastRow()}, merged.size());
        if (isNew) {
            merged.push_back(std::move(range));
        } else {
            std::ranges::copy(range.columns, std::back_inserter(merged[entry->second].columns));
        }
    }
    for (ZtCellRange& range : merged) {
        range.rightPane = false;
        orderColumns(instance, range);
    }
    // Without a range there is no selection object either, which is what selectionOf's callers
    // test for.
    if (merged.empty()) return instance.mouse->selection.reset();
    instance.mouse->selection->ranges = std::move(merged);
}

}  // namespace

std::vector<ZtCellRange> selectedRanges(ZtInstance& instance) {
    const CellSelection* selection = selectionOf(instance);
    return selection ? selection->ranges : std::vector<ZtCellRange>{};
}

void selectRanges(ZtInstance& instance, std::vector<ZtCellRange> ranges) {
    // Clearing invalidates the old cells itself. Below, the old ranges are replaced without that,
    // which is why the whole window is invalidated.
    if (ranges.empty()) return ztSelectionClear(instance);
    instance.mouse->selection->ranges = std::move(ranges);
    ztSelectionNormalize(instance);
    ztInvalidate(instance, nullptr);
}

bool ztSelectionStart(ZtInstance& instance, POINT point) {
    const bool adds = GetKeyState(VK_CONTROL) < 0;
    // Shift extends the last range, but only if there is a selection and Ctrl is up. Otherwise a
    // new range starts, and without Ctrl the old ones go first.
    if (const bool extends = !adds && GetKeyState(VK_SHIFT) < 0 && selectionOf(instance); !extends) {
        if (!adds) ztSelectionClear(instance);
        const bool rightPane = isInRightPane(instance, point.x);
        const int32_t row = rowAt(instance, point, instance.table->firstVisibleRow);
        std::vector<ZtCellRange>& ranges = instance.mouse->selection->ranges;
        ranges.push_back({.anchorRow = row, .currentRow = row, .anchor = inDocument(instance, point, rightPane)});
        for (ZtCellRange& range : ranges) range.rightPane = rightPane;
    }
    // The new range has no columns yet. Extending it to the point of the press gives a rectangle
    // without size, which picks what lies under the mouse.
    ztSelectionExtend(instance, point);
    return true;
}

void ztSelectionExtend(ZtInstance& instance, POINT point) {
    CellSelection* selection = selectionOf(instance);
    if (!selection) return;
    ZtCellRange& range = selection->ranges.back();
    // The old cells must be invalidated before the list is cleared, since nothing else remembers
    // them.
    invalidateCells(instance, range);
    range.columns.clear();
    range.currentRow = rowAt(instance, point, range.currentRow);

    const ZtRowBuffer& rows = instance.table->primary();
    if (rows.has(range.anchorRow) && rows.has(range.currentRow)) {
        // The anchor is kept in document coordinates, so scrolling during a drag does not move it.
        // The mouse is converted for the pane where the drag began, even when it is now over the
        // other.
        const POINT from = range.anchor, to = inDocument(instance, point, range.rightPane);
        // Sorts the corners, so that dragging up or left works: from (50, 80) to (10, 20) gives
        // 10, 20, 50, 80.
        const RECT area{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
        range.columns = instance.grid ? ztGridColumnsInRect(instance, area, range.firstRow(), range.lastRow())
                                      : fieldsInRect(instance, area, range);
        invalidateCells(instance, range);
    }
    updateWindow(instance);
}

void ztSelectionRefresh(ZtInstance& instance) { ztSelectionNormalize(instance); }

void ztSelectionClear(ZtInstance& instance) {
    if (!selectionOf(instance)) return;
    for (const ZtCellRange& range : selectionOf(instance)->ranges) invalidateCells(instance, range);
    instance.mouse->selection.reset();
    const ZtTable& table = *instance.table;
    if (const auto cell = ztCellRect(instance, table.currentRow, table.currentTab)) {
        invalidateRect(instance, inflated(*cell, 1, 1));
    }
    updateWindow(instance);
}

// Afterwards no range points to the object. A range may be left without columns; normalizing and
// the text functions skip such ranges.
void dropFromSelection(ZtInstance& instance, const ZtObject& object) {
    if (CellSelection* selection = selectionOf(instance)) {
        for (ZtCellRange& range : selection->ranges) std::erase(range.columns, &object);
    }
}

// The row is taken from instance.evalRow, so that must be the row being painted. Cells outside the
// selection keep their colours.
void ztSetSelectionColors(ZtInstance& instance, ZtPaintContext& context, ZtObject& object) {
    const CellSelection* selection = selectionOf(instance);
    const auto holdsCell = [&](const ZtCellRange& range) {
        return range.firstRow() <= instance.evalRow && instance.evalRow <= range.lastRow() &&
               std::ranges::find(range.columns, &object) != range.columns.end();
    };
    if (!selection || std::ranges::none_of(selection->ranges, holdsCell)) return;
    setTransparent(context, false);
    setBackColor(context, RGB(0, 0, 0));
    ztSetTextColor(instance, RGB(255, 255, 255), context);
}

}  // namespace zentable
