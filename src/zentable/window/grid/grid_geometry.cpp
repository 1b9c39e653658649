// Finding grid columns by position: under the mouse, in a rectangle, and as the stops of horizontal scrolling.
#include <zentable/messages.h>

#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/grid/grid_table.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/layout.h"
#include "zentable/window/scroll/scroll_state.h"

namespace zentable {
namespace {

// Chooses the column that a scroll request brings to the left edge of a pane.
class ScrollStops {
public:
    // Keeps only visible columns that have a width, so the indices in this class count stops and
    // are not grid column indices.
    ScrollStops(ZtInstance& instance, bool rightPane)
        : viewLeft{instance.view.scrollX[rightPane]},
          viewWidth{instance.scroll->paneWidth[rightPane]},
          range{instance.scroll->maxX[rightPane]} {
        const GridState& grid = instance.grid.get();
        for (int index = 0; index < grid.visibleCount; ++index) {
            const ColumnSpan span = spanOf(instance, *grid.columns[index].object);
            if (span.width() > 0) spans.push_back(span);
        }
    }

    // Turns the chosen stop into a distance from the present position. Without a usable stop the
    // requested distance stands, except that line right then stays put.
    int32_t snap(int request, int32_t distance) const {
        const std::optional<int> target = targetOf(request, int64_t{viewLeft} + distance);
        if (!target || *target < 0 || *target >= count()) return target && request == SB_LINERIGHT ? 0 : distance;
        // The first stop scrolls to 0 and not to its own left edge, so the gap in front of it
        // shows too. From 150, stop 0 gives -150 and a stop at 202 gives 52.
        return (*target == 0 ? 0 : spans[*target].left) - viewLeft;
    }

private:
    int count() const { return static_cast<int>(spans.size()); }
    bool fillsView(ColumnSpan span) const { return span.width() >= viewWidth; }

    template <class Test>
    int firstWhere(Test test) const {
        // Yields count() if nothing matches, which snap treats as no stop.
        return static_cast<int>(std::ranges::find_if(spans, test) - spans.begin());
    }

    std::optional<int> targetOf(int request, int64_t position) const {
        // The first column with any part right of the view's left edge; it may be cut off.
        const int first = firstWhere([&](ColumnSpan span) { return span.right > viewLeft; });
        if (first == count()) return std::nullopt;
        const int64_t viewRight = int64_t{viewLeft} + viewWidth;
        switch (request) {
        // A column that is cut off on the left is first brought fully into view, and only then the
        // one before it.
        case SB_LINELEFT: return spans[first].left < viewLeft ? first : std::max(first - 1, 0);
        // While the first column runs beyond the right edge of the view, count() makes snap answer
        // 0.
        case SB_LINERIGHT: return spans[first].right > viewRight ? count() : first + 1;
        // Takes the last column that starts inside the view, so one cut off on the right comes to
        // the left edge next.
        case SB_PAGERIGHT: return pageRight(firstWhere([&](ColumnSpan span) { return span.left >= viewRight; }) - 1);
        }
        if (position >= range) return count() - 1;
        if (position <= 0) return 0;
        // Dragging the thumb and paging left take the first column that starts at the position or
        // behind it. Paging left also stops at a column wider than the view that reaches the
        // position, which would otherwise be jumped over.
        return firstWhere([&](ColumnSpan span) {
            return span.left >= position || (request == SB_PAGELEFT && span.right >= position && fillsView(span));
        });
    }

    // A column that fills the view is passed over once it has been shown.
    int pageRight(int last) const {
        // Take a view 300 wide and columns at 2, 202 and 604, the second 400 wide. From 0, the
        // second is not yet shown and becomes the stop; from 202, the left edge is past the first
        // column's start, so the third follows.
        const bool shown = last == 0 || (last > 0 && viewLeft > spans[last - 1].left);
        return shown && fillsView(spans[last]) ? last + 1 : last;
    }

    int32_t viewLeft;
    int32_t viewWidth;
    int32_t range;
    std::vector<ColumnSpan> spans;
};

}  // namespace

ColumnSpan spanOf(ZtInstance& instance, const ZtObject& object) {
    const RECT box = objectRawRect(instance, object);
    // Within these limits no width exceeds 2^30, so widths and midpoints of spans can be computed
    // in int32_t.
    constexpr LONG limit = 1 << 29;
    return {std::clamp(box.left, -limit, limit), std::clamp(box.right, -limit, limit)};
}

ColumnSpan clientSpanOf(ZtInstance& instance, const ZtObject& object, bool rightPane) {
    const ColumnSpan span = spanOf(instance, object);
    return {ztDocToClientX(instance, rightPane, span.left, false),
            ztDocToClientX(instance, rightPane, span.right, false)};
}

ZtObject* ztGridColumnAt(ZtInstance& instance, int32_t row, POINT point) {
    const GridState* grid = instance.grid.find();
    if (!grid || !instance.table->primary().has(row)) return nullptr;
    // The rim of a cell is where a selection begins.
    const int rim = instance.selectedMouse ? 3 : 0;
    const int64_t top = ztDocToClientY(instance, instance.detail, instance.table->rowTop(row), false);
    if (point.y < top + rim || point.y > top + rowHeight(instance, row) - rim) return nullptr;

    // Positions can be expressions, so the columns are measured as they stand in this row.
    const ForRow scope{instance, row};
    for (int index = 0; index < grid->count(); ++index) {
        ZtObject* object = grid->columns[index].object;
        const ColumnSpan span = clientSpanOf(instance, *object, isInRightPane(instance, point.x));
        if (!canBeHit(index, span) || point.x < span.left + rim || point.x > span.right - rim) continue;
        const auto* column = object->as<ColumnObject>();
        // The first column that is hit decides, even if the answer is null. A computed field
        // answers only in a drop-down.
        const bool answers = (column && column->tabSequence != noTabStop) || (instance.style & ZT_STYLE_DROP_DOWN);
        return answers ? object : nullptr;
    }
    return nullptr;
}

std::vector<ZtObject*> ztGridColumnsInRect(ZtInstance& instance, const RECT& area, int32_t firstRow, int32_t lastRow) {
    const ZtTable& table = *instance.table;
    const GridState& grid = instance.grid.get();
    const int32_t top = table.rowTop(firstRow);
    // The bottom of the last row is added in 64 bits and saturated, because a long table can come
    // close to the limit.
    const int32_t bottom = saturate<int32_t>(int64_t{table.rowTop(lastRow)} + rowHeight(instance, lastRow));
    std::vector<ZtObject*> found;
    for (int index = 0; index < grid.visibleCount; ++index) {
        ZtObject* object = grid.columns[index].object;
        const ColumnSpan span = spanOf(instance, *object);
        if (canBeHit(index, span) && ztRectsOverlap({span.left, top, span.right, bottom}, area))
            found.push_back(object);
    }
    return found;
}

int32_t ztGridScrollSnap(ZtInstance& instance, int request, bool rightPane, int32_t distance) {
    if (!instance.grid) return distance;
    // The end of scrolling is no movement of its own.
    return request == SB_ENDSCROLL ? 0 : ScrollStops{instance, rightPane}.snap(request, distance);
}

}  // namespace zentable
