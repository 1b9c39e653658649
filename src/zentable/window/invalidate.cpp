// Marking the areas of objects and rows for repainting.
#include <algorithm>

#include "zentable/embedded/graph_object.h"
#include "zentable/embedded/ole_display.h"
#include "zentable/expression/tree.h"
#include "zentable/model/attributes.h"
#include "zentable/model/instance.h"
#include "zentable/model/units.h"
#include "zentable/model/upcalls.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/cell_styles.h"
#include "zentable/window/paint/borders.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/pages.h"
#include "zentable/window/scroll/scrolling.h"

namespace zentable {

namespace {

// A drop-down draws a box of its own unless its border leaves room for one.
BorderStyle repaintedBorder(ZtInstance& instance, const ZtObject& object) {
    const BorderStyle border = borderOf(instance, object);
    const auto* column = object.as<ColumnObject>();
    if (!column || !isDropDown(column->editStyle)) return border;
    if (border == BorderStyle::Underline) return BorderStyle::Shadow;
    return border > BorderStyle::None && border <= BorderStyle::Raised ? border : BorderStyle::Box;
}

RECT withOverhang(ZtInstance& instance, const ZtObject& object, const RECT& box, bool withBorder) {
    const auto byPen = [&](const PenAttrs& pen) {
        const int32_t width = std::max(attributeInt(instance, pen.width), 1);
        return inflated(box, width, width);
    };
    if (const auto* line = object.as<LineObject>()) return byPen(line->pen);
    if (!withBorder) return inflated(box, 1, 1);
    if (const auto* shape = object.as<ShapeObject>()) return byPen(shape->pen);
    return ztBorderOutsetRect(repaintedBorder(instance, object), box);
}

// An object of such a band may move its neighbours, or have been moved itself.
bool hasSlidingObjects(const ZtBand& band) {
    return std::ranges::any_of(band.objects,
                               [](const ObjectPtr& object) { return object->slideLeft || slidesUp(*object); });
}

void invalidateOnRow(ZtInstance& instance, const ZtObject& object, int32_t row, bool withBorder) {
    const ForRow scope{instance, row};
    const RECT box = ztObjectRect(instance, object);
    for (const bool rightPane : {false, true}) {
        if (rightPane && instance.view.splitPos == 0) break;
        const RECT area = toClientRect(instance, *object.band, rightPane, box);
        invalidateRect(instance, withOverhang(instance, object, area, withBorder));
    }
}

// A field's value or an attribute (a bar's width over the largest amount) that reads other rows through an aggregate
// changes in every row when one row's value does.
bool readsAggregate(ZtObject& object) {
    const auto* field = object.as<ComputeObject>();
    bool found = (field && ztExprHasAggregate(field->expression.get())) || ztExprHasAggregate(object.visible.get());
    forEachAttribute(object, [&](const AttributeSlot& slot) { found = found || ztExprHasAggregate(slot.value.get()); });
    return found;
}

// The rows for which an object of a fixed or the detail band has to be painted again.
RowRange affectedRows(const ZtInstance& instance, ZtObject& object, int32_t row) {
    const ZtTable& table = *instance.table;
    if (object.band == &instance.footer) return {table.lastVisibleRow, table.lastVisibleRow};
    if (object.band != &instance.detail) return {table.firstVisibleRow, table.firstVisibleRow};

    const int32_t last = table.rowCount() - 1;
    if (row < 0 || readsAggregate(object)) {
        return {std::max(table.firstVisibleRow, 0), std::min(table.lastVisibleRow, last)};
    }
    return {std::clamp(row, 0, std::max(last, 0)), std::min(row, last)};
}

}  // namespace

void ztInvalidate(ZtInstance& instance, const RECT* area) {
    if (const HWND window = outermostReport(instance).window) InvalidateRect(window, area, FALSE);
}

void invalidateRect(ZtInstance& instance, const RECT& area) { ztInvalidate(instance, &area); }

void ztInvalidateObject(ZtInstance& instance, ZtObject& object, int32_t row, bool withBorder) {
    if (instance.processing == Processing::RichText) return;
    if (auto* graph = object.as<GraphObject>()) ztGraphDestroy(*graph);
    if (auto* ole = object.as<OleObject>()) markOleControlStale(instance, *ole);

    const ZtBand* band = object.band;
    if (object.sizeToDisplay || object.autoHeight || !band || band->group || band == &instance.summary) {
        return ztInvalidate(instance, nullptr);
    }
    const ZtTable& table = *instance.table;
    const bool inDetail = band == &instance.detail;
    const RowRange rows = affectedRows(instance, object, row);
    for (int32_t each = rows.first; each <= rows.last; ++each) {
        if (auto* blob = object.as<TableBlobObject>()) ztOleBlobRename(instance, each, *blob);
        if (instance.redrawOff || (inDetail && (each < table.firstVisibleRow || each > table.lastVisibleRow))) continue;
        if (!hasSlidingObjects(*band)) {
            invalidateOnRow(instance, object, each, withBorder);
        } else if (const auto wholeRow = inDetail ? rowRectangle(instance, each) : clientArea(instance)) {
            invalidateRect(instance, inflated(*wholeRow, 0, 1));
        }
    }
}

void ztInvalidateDependents(ZtInstance& instance, const DependencyList& list, int32_t row) {
    if (instance.redrawOff && !instance.hasGraphs && instance.table->blobColumns == 0) return;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].showsOtherRows) ztInvalidate(instance, nullptr);
        ztInvalidateObject(instance, *list[i].object, row);
    }
}

void invalidateRowsFrom(ZtInstance& instance, int32_t row) {
    const ZtTable& table = *instance.table;
    RECT area = inflated(instance.detail.rect, 0, 1);
    if (instance.printPreview) {
        area = clientArea(instance);
    } else if (row > table.firstVisibleRow && table.primary().has(row)) {
        area.top = ztDocToClientY(instance, instance.detail, table.rowTop(row), true) - 1;
    }
    if (area.top < area.bottom && !instance.redrawOff) invalidateRect(instance, area);
}

void ztInvalidateSummaryArea(ZtInstance& instance) {
    const int32_t last = instance.table->rowCount() - 1;
    if (instance.summary.objects.empty() || last < 0) return;
    const int32_t bottom = instance.table->rowTop(last) + rowHeight(instance, last);
    const int32_t y = ztDocToClientY(instance, instance.detail, bottom, true);
    const Viewport& view = instance.view;
    if (y < view.clientHeight) invalidateRect(instance, {0, y - 1, view.clientWidth, view.clientHeight + 1});
}

}  // namespace zentable
