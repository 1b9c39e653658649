// Resizing, selecting and moving grid columns by their headers.
#include "zentable/model/object_walk.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/grid/grid_commands.h"
#include "zentable/window/grid/grid_table.h"
#include "zentable/window/grid/selection.h"
#include "zentable/window/mouse.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/placement_attributes.h"
#include "zentable/window/scroll/scroll_state.h"
#include "zentable/window/tracking_marks.h"

namespace zentable {
namespace {

// Measures in the pane where the drag began, so positions stay comparable when the mouse crosses
// into the other pane.
ColumnSpan draggedPaneSpan(ZtInstance& instance, int index) {
    const GridState& grid = instance.grid.get();
    return clientSpanOf(instance, *grid.columns[index].object, grid.drag.rightPane);
}

bool isInHeaderArea(const ZtInstance& instance, int32_t y) {
    // The first header band gives the top and all header bands together the height. The lower edge
    // already belongs to the rows.
    const int32_t top = ztDocToClientY(instance, *instance.headers.front(), 0, false);
    return y >= top && y < top + ztBandListHeight(instance, instance.headers);
}

// Right of a border, the last of the collapsed columns behind it is pulled open.
int columnBeforeNextOpen(ZtInstance& instance, int index) {
    while (index + 1 < instance.grid->visibleCount && draggedPaneSpan(instance, index + 1).width() <= 0) ++index;
    // With columns 3 and 4 collapsed behind column 2, the loop stops at 4, whose right neighbour
    // is open or missing, and dragging widens column 4.
    return index;
}

// Fills in the drag for the place under the mouse without starting it. If nothing fits, the column
// stays at its initial value, and canStartGridDrag then refuses.
void chooseDrag(ZtInstance& instance, int32_t x) {
    GridState& grid = instance.grid.get();
    const int grab = GetSystemMetrics(SM_CXFRAME);
    for (int index = 0; index < grid.visibleCount; ++index) {
        const ColumnSpan span = draggedPaneSpan(instance, index);
        if (!canBeHit(index, span)) continue;
        // The border can be grabbed on both sides. Its left half resizes this column and its right
        // half looks for a collapsed one behind it.
        if (x >= span.right - grab && x < span.right + grab) {
            grid.drag.column = x < span.right ? index : columnBeforeNextOpen(instance, index);
            return;
        }
        // The inside of a header starts a move only if the column is wider than both grab zones
        // together; a narrower column can only be resized.
        if (span.width() > 2 * grab && x >= span.left && x < span.right) {
            grid.drag.moving = instance.gridColumnMove;
            if (grid.drag.moving) grid.drag.column = grid.drag.dropIndex = index;
            return;
        }
    }
}

// Yields a gap between columns, from 0 to visibleCount, and not a column. With columns at 0 to 100
// and 100 to 200, x 30 gives 0, x 70 gives 1 and x 250 gives 2.
int ztGridDropColumn(ZtInstance& instance, int32_t x) {
    for (int index = 0; index < instance.grid->visibleCount; ++index) {
        const ColumnSpan span = draggedPaneSpan(instance, index);
        if (span.width() > 0 && span.right >= x) return x < span.left + span.width() / 2 ? index : index + 1;
    }
    return instance.grid->visibleCount;
}

int32_t ztGridColumnLeftX(ZtInstance& instance, int index) {
    // The gap behind the last column has no column to its right, so its place is the right edge of
    // the last one.
    const int count = instance.grid->visibleCount;
    return index < count ? draggedPaneSpan(instance, index).left
                         : draggedPaneSpan(instance, std::max(count - 1, 0)).right;
}

// Drawing the same line twice removes it. It is placed by drag.x or drag.dropIndex, so the old
// line has to be removed before either of them changes.
void invertTrackingLine(ZtInstance& instance) {
    const GridDrag& drag = instance.grid->drag;
    if (!drag.moving) return TrackingCanvas{instance, TrackingCanvas::Stroke::Thin}.verticalLine(drag.x);

    const TrackingCanvas canvas{instance, TrackingCanvas::Stroke::Broad};
    const int32_t x = ztGridColumnLeftX(instance, drag.dropIndex), half = GetSystemMetrics(SM_CXSIZE) / 2;
    canvas.verticalLine(x);
    for (const int32_t y : {0, instance.view.clientHeight - 1}) canvas.line({x - half, y}, {x + half, y});
}

// Shift reaches from the first column of the last range to this one; Ctrl adds this one.
void selectColumn(ZtInstance& instance, int index) {
    const std::vector<GridColumn>& columns = instance.grid->columns;
    const int32_t lastRow = instance.table->rowCount() - 1;
    // Comes before the check for rows, so the column gets its name even in an empty table.
    if (columns[index].object->name.empty()) ztUniqueObjectName(instance, columns[index].object, nullptr);
    if (lastRow < 0) return;

    std::vector<ZtCellRange> ranges = selectedRanges(instance);
    int anchor = index;
    // Shift stretches the last range over all rows and starts from its first column. With that one
    // at 4 and this one at 2, the new range holds columns 2, 3 and 4. If the first column is not
    // in the grid, only this column is added.
    if (!ranges.empty() && GetKeyState(VK_SHIFT) < 0) {
        ZtCellRange& last = ranges.back();
        last.anchorRow = 0;
        last.currentRow = lastRow;
        const ZtObject* first = last.columns.empty() ? nullptr : last.columns.front();
        const auto found = std::ranges::find(columns, first, &GridColumn::object);
        if (found != columns.end()) anchor = static_cast<int>(found - columns.begin());
    } else if (GetKeyState(VK_CONTROL) >= 0) {
        ranges.clear();
    }
    ZtCellRange& added = ranges.emplace_back(ZtCellRange{.currentRow = lastRow});
    for (int i = std::min(index, anchor); i <= std::max(index, anchor); ++i) added.columns.push_back(columns[i].object);
    selectRanges(instance, std::move(ranges));
    updateWindow(instance);
}

// Here to is a gap as ztGridDropColumn counts them, so from and from + 1 are the two gaps beside
// the column itself and change nothing.
void ztGridMoveColumn(ZtInstance& instance, int from, int to) {
    if (to == from || to == from + 1) return;
    const auto columns = instance.grid->columns.begin();
    if (to < from) {
        std::rotate(columns + to, columns + from, columns + from + 1);
    } else {
        // Moving 1 to gap 4 shifts columns 2 and 3 one place left and puts the column at index 3,
        // since its own removal closes a place. Moving left, it lands at to itself.
        std::rotate(columns + from, columns + from + 1, columns + to);
    }
    // Only the order has changed so far; the layout derives the new positions and tab sequence
    // from it.
    ztGridLayoutColumns(instance);
    repaintNow(instance);
}

void widen(ZtInstance& instance, ZtObject& object, int32_t pixels) {
    const ColumnSpan span = spanOf(instance, object);
    // Shrinking by more than the width leaves 0 and never a negative width.
    const int32_t width = std::max(span.width() + pixels, 0);
    if (auto* bitmap = object.as<BitmapObject>()) bitmap->picture.reset();
    // A line has no width, so its second end is set from the left edge.
    if (auto* line = object.as<LineObject>()) setPixels(instance, line->x2, ZtExprAxis::Horizontal, span.left + width);
    if (auto* box = object.as<BoxObject>()) {
        setLength(instance, box->width, ZtExprAxis::Horizontal, width == 0 ? 0 : ztPixelsToUnitsX(instance, width));
    }
}

// Texts that head several columns follow each of them.
void widenSpanningHeaders(ZtInstance& instance, const GridColumn& column, ColumnSpan old, int32_t pixels) {
    for (const auto& header : instance.headers) {
        for (const ObjectPtr& object : header->objects) {
            // Members of the column are skipped because resizeColumn has already widened them.
            if (object->kind != ZtObjectKind::Text || std::ranges::count(column.members, object.get()) != 0) continue;
            const ColumnSpan span = spanOf(instance, *object);
            // Compares with the span from before the resize, as the column itself has its new
            // width by now.
            if (span.left <= old.right && span.right >= old.left) widen(instance, *object, pixels);
        }
    }
}

void ztGridShiftColumns(ZtInstance& instance, int32_t pixels, std::span<const GridColumn> columns) {
    const auto shift = [&](ExprRef& x) {
        // Adds in 64 bits, so a position near the limit of int32_t does not overflow.
        setPixels(instance, x, ZtExprAxis::Horizontal, int64_t{attributeInt(instance, x)} + pixels);
    };
    for (const GridColumn& column : columns) {
        for (ZtObject* object : column.members) {
            if (auto* box = object->as<BoxObject>()) shift(box->x);
            if (auto* line = object->as<LineObject>()) shift(line->x1), shift(line->x2);
        }
    }
}

void resizeColumn(ZtInstance& instance, int index, int32_t clientRight) {
    const std::span<const GridColumn> columns = instance.grid->columns;
    const GridColumn& column = columns[index];
    // Measured before anything moves; growth and the search for spanning headers both depend on
    // the old edges.
    const ColumnSpan old = spanOf(instance, *column.object);
    // Carries the distance dragged on the client over to the document, where scrolling and panes
    // play no part.
    int32_t right = old.right + clientRight - draggedPaneSpan(instance, index).right;
    // Dragging past the left edge collapses the column and its gap. With the previous column
    // ending at 100 and this one at 102 to 200, the growth is -100: the width becomes 0 and a next
    // column at 202 moves to 102.
    if (right < old.left) right = index > 0 ? spanOf(instance, *columns[index - 1].object).right : 0;
    const int32_t growth = right - old.right;
    // A collapsed column cannot shrink further, and its neighbours must not shift for it.
    if (growth < 0 && old.width() <= 0) return;

    const support::WaitCursor wait;
    instance.layoutModified = true;
    for (ZtObject* object : column.members) widen(instance, *object, growth);
    if (instance.headers.size() > 1) widenSpanningHeaders(instance, column, old, growth);
    // The following columns include the hidden ones at the end, so the order by position is kept.
    ztGridShiftColumns(instance, growth, columns.subspan(index + 1));
    const int64_t total = int64_t{ztUnitsToPixelsX(instance, instance.reportWidth)} + growth;
    instance.reportWidth = ztPixelsToUnitsX(instance, std::max(saturate<int32_t>(total), 0));

    const bool changesRowHeights = instance.detail.autoHeight && column.object->autoHeight;
    // In the preview a changed width can move page breaks, which shifting alone does not take into
    // account.
    if (instance.printPreview) ztGridLayoutColumns(instance);
    ztPlaceBands(instance, instance.view.clientWidth, instance.view.clientHeight);
    if (const ZtTable& table = *instance.table; changesRowHeights) {
        ztLayout(instance);
        // New row heights move the row tops, so the scroll position is set again to the row that
        // was first visible.
        if (table.primary().has(table.firstVisibleRow)) instance.view.scrollY = table.rowTop(table.firstVisibleRow);
    }
    refreshViewport(instance);
    repaintNow(instance);
}

}  // namespace

bool ztGridLinesVisible(const ZtInstance& instance) {
    enum { Always, Never, OnScreen, OnPaper };
    const bool onPaper = instance.printing || instance.printPreview;
    // Printing and the preview both count as paper. The value Never matches neither comparison.
    return instance.gridLines == Always || instance.gridLines == (onPaper ? OnPaper : OnScreen);
}

HCURSOR ztGridResizeCursor(ZtInstance& instance, POINT point) {
    if (!instance.grid || !ztGridLinesVisible(instance)) return nullptr;
    GridDrag& drag = instance.grid->drag;
    // While no drag runs, each call chooses anew what a press at this point would do, and
    // startGridDrag relies on that choice. A running drag must keep its column and pane.
    if (!drag.running) {
        drag = {.rightPane = isInRightPane(instance, point.x)};
        if (isInHeaderArea(instance, point.y)) chooseDrag(instance, point.x);
    }
    return drag.column >= 0 && !drag.moving ? columnDragCursor() : nullptr;
}

bool canStartGridDrag(ZtInstance& instance, POINT) {
    // The column was chosen by ztGridResizeCursor, so the point itself is not needed here.
    return instance.grid && instance.grid->drag.column >= 0 && ztGridLinesVisible(instance);
}

void startGridDrag(ZtInstance& instance, int32_t x) {
    if (!canStartGridDrag(instance, {})) return;
    instance.grid->drag.running = true;
    // A negative x says that no line has been drawn yet. Both this and running have to be set
    // before ztGridTrack, which reads them.
    instance.grid->drag.x = -1;
    ztGridTrack(instance, x, false);
}

bool isGridDragging(const ZtInstance& instance) { return instance.grid && instance.grid.find()->drag.running; }

bool isMovingGridColumn(const ZtInstance& instance) {
    return isGridDragging(instance) && instance.grid.find()->drag.moving;
}

void ztGridTrack(ZtInstance& instance, int32_t x, bool done) {
    if (!isGridDragging(instance) || (x < 0 && !done)) return;
    // The first step of a move selects the column; later steps find x at 0 or more and leave the
    // selection alone.
    if (const GridDrag& begun = instance.grid->drag; begun.moving && begun.x < 0) selectColumn(instance, begun.column);
    // Painting the selection may have reached the host.
    if (!isGridDragging(instance)) return;

    GridDrag& drag = instance.grid->drag;
    const int dropIndex = drag.moving ? ztGridDropColumn(instance, x) : 0;
    // Removes the line at its old place. In a move nothing is redrawn while the drop gap stays the
    // same, which avoids flicker.
    if (drag.x >= 0) {
        if (drag.moving && !done && dropIndex == drag.dropIndex) return;
        invertTrackingLine(instance);
    }
    // The last call only removes the line. The position and gap of the step before stay in the
    // drag for ztGridEndTrack.
    if (done) return;
    drag.x = x;
    drag.dropIndex = dropIndex;
    invertTrackingLine(instance);
}

void ztGridEndTrack(ZtInstance& instance) {
    if (!isGridDragging(instance)) return;
    instance.grid->drag.running = false;
    // The copy keeps the column, the gap and x at hand while the layout and repainting run.
    const GridDrag drag = instance.grid->drag;
    // No line was ever drawn, so there is no position to act on.
    if (drag.x < 0) return;
    if (!drag.moving) return resizeColumn(instance, drag.column, drag.x);
    instance.layoutModified = true;
    ztGridMoveColumn(instance, drag.column, drag.dropIndex);
}

void abandonGridDrag(ZtInstance& instance) {
    if (isGridDragging(instance)) instance.grid->drag = {};
}

}  // namespace zentable
