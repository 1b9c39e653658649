// The choice of painter, and the painters of shapes, lines and the objects that others draw.
#include "zentable/window/paint/object_painters.h"

#include <zentable/graph.h>

#include <algorithm>

#include "zentable/embedded/graph_object.h"
#include "zentable/embedded/ole_display.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/units.h"
#include "zentable/nested/placement.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/paint/borders.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/sliding.h"
#include "zentable/window/print/print_state.h"

namespace zentable {

namespace {

// The OLE objects whose drawing is under way. Their servers may dispatch a paint meanwhile.
std::vector<const ZtObject*> oleObjectsBeingDrawn;

bool isBeingDrawn(const ZtObject& object) {
    const auto* graph = object.as<GraphObject>();
    return graph ? isGraphBusy(*graph) : std::ranges::count(oleObjectsBeingDrawn, &object) != 0;
}

void paintShape(ZtInstance& instance, ZtPaintContext& context, ShapeObject& shape) {
    const RECT box = paintedRect(instance, context, shape, instance.evalRow);
    const int32_t overhang = std::max(attributeInt(instance, shape.pen.width), 0) / 2;
    if (!context.needs(instance, inflated(box, overhang, overhang))) return;

    ztSelectPen(instance, shape.pen, context);
    ztSetBkAttrs(instance, shape.background, context);
    ztSelectBrush(instance, shape.brush, context);
    // A hatch moves with its shape, so that what is painted after a scroll meets what was moved.
    POINT brushOrigin{};
    SetBrushOrgEx(context.dc, box.left, box.top, &brushOrigin);
    const support::OnExit restoreOrigin{[&] { SetBrushOrgEx(context.dc, brushOrigin.x, brushOrigin.y, nullptr); }};
    if (const auto* rounded = shape.as<RoundRectangleObject>()) {
        RoundRect(context.dc, box.left, box.top, box.right, box.bottom, attributeInt(instance, rounded->ellipseWidth),
                  attributeInt(instance, rounded->ellipseHeight));
    } else {
        (shape.kind == ZtObjectKind::Ellipse ? Ellipse : Rectangle)(context.dc, box.left, box.top, box.right,
                                                                    box.bottom);
    }
}

void paintLine(ZtInstance& instance, ZtPaintContext& context, LineObject& line) {
    const int32_t dx = ztSlideLeftX(instance, line, context, instance.evalRow) - ztObjectRawX(instance, line);
    const int32_t dy = ztSlideUpY(instance, line, context, instance.evalRow) - ztObjectRawY(instance, line);
    const auto end = [&](const ExprRef& x, const ExprRef& y) {
        const int32_t down = context.rowTop + attributeInt(instance, y) + dy;
        return POINT{ztDocToClientX(instance, context.rightPane, attributeInt(instance, x) + dx, true),
                     ztDocToClientY(instance, *context.band, down, true)};
    };
    const POINT from = end(line.x1, line.y1);
    const POINT to = end(line.x2, line.y2);
    const RECT box{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
    const int32_t overhang = std::max(attributeInt(instance, line.pen.width), 0) / 2 + 1;
    if (!context.needs(instance, inflated(box, overhang, overhang))) return;

    ztSelectPen(instance, line.pen, context);
    ztSetBkAttrs(instance, line.background, context);
    MoveToEx(context.dc, from.x, from.y, nullptr);
    LineTo(context.dc, to.x, to.y);
}

void paintTableBlob(ZtInstance& instance, ZtPaintContext& context, TableBlobObject& blob) {
    const RECT box = paintedRect(instance, context, blob, instance.evalRow);
    if (paintBorderOf(instance, context, blob, box)) ztOleBlobDraw(instance, context, instance.evalRow, blob);
}

// What a graph or OLE object covers when it fills the report.
RECT wholeArea(ZtInstance& instance, const ZtPaintContext& context) {
    if (instance.nestedChild) return nestedPaintArea(instance);
    const Viewport& view = instance.view;
    if (instance.printPreview) {
        RECT page{view.paintOrigin.x, view.paintOrigin.y, instance.preview->width - instance.printState->rightMargin,
                  instance.preview->height - instance.printState->bottomMargin};
        OffsetRect(&page, -view.scrollX[context.rightPane], -view.verticalAdjustment);
        return page;
    }
    RECT area{view.paintOrigin.x, view.paintOrigin.y, view.clientWidth, view.paintOrigin.y + view.clientHeight};
    if (context.rightPane) area.left = view.splitPos + splitBarWidth() - 1;
    if (!context.rightPane && view.splitPos != 0) area.right = view.splitPos;
    return area;
}

}  // namespace

void paintObject(ZtInstance& instance, ZtPaintContext& context, ZtObject& object) {
    switch (object.kind) {
    case ZtObjectKind::Bitmap: return ztPaintBitmap(instance, context, *object.as<BitmapObject>());
    case ZtObjectKind::Column: return ztPaintColumn(instance, context, *object.as<ColumnObject>());
    case ZtObjectKind::Compute: return ztPaintCompute(instance, context, *object.as<ComputeObject>());
    case ZtObjectKind::Text: return ztPaintText(instance, context, *object.as<TextObject>());
    case ZtObjectKind::Line: return paintLine(instance, context, *object.as<LineObject>());
    case ZtObjectKind::Ellipse:
    case ZtObjectKind::Rectangle:
    case ZtObjectKind::RoundRectangle: return paintShape(instance, context, *object.as<ShapeObject>());
    case ZtObjectKind::TableBlob: return paintTableBlob(instance, context, *object.as<TableBlobObject>());
    case ZtObjectKind::Graph: return ztPaintGraph(instance, context, *object.as<GraphObject>());
    case ZtObjectKind::Ole: return ztPaintOle(instance, context, *object.as<OleObject>());
    case ZtObjectKind::Report:
        if (instance.table->rowCount() != 0) ztPaintNested(instance, context, *object.as<ReportObject>());
        return;
    case ZtObjectKind::Crosstab: return;
    }
}

RECT paintedRect(ZtInstance& instance, ZtPaintContext& context, BoxObject& object, int32_t row) {
    const int32_t x = ztSlideLeftX(instance, object, context, row);
    const int32_t y = ztSlideUpY(instance, object, context, row);
    const int32_t left = ztDocToClientX(instance, context.rightPane, x, true);
    const int32_t top = ztDocToClientY(instance, *context.band, context.rowTop + y, !instance.printing);
    return {left, top, left + objectRawWidth(instance, object), top + objectRawHeight(instance, object)};
}

bool paintBorderOf(ZtInstance& instance, ZtPaintContext& context, const BoxObject& object, const RECT& box) {
    const BorderStyle border = borderOf(instance, object);
    if (!context.needs(instance, ztBorderOutsetRect(border, box))) return false;
    ztDrawBorder(instance, context, box, border);
    return context.needs(instance, box);
}

void ztPaintGraph(ZtInstance& instance, ZtPaintContext& context, GraphObject& object) {
    const bool whole = object.sizeToDisplay;
    const RECT area = whole ? wholeArea(instance, context) : paintedRect(instance, context, object, instance.evalRow);
    if (whole ? !context.needs(instance, area) : !paintBorderOf(instance, context, object, area)) return;

    const SIZE size{area.right - area.left, area.bottom - area.top};
    const HDC reference = context.measuringDc(instance);
    drawGraphObject(instance, object, size, reference, [&](BgrGraph* graph) {
        const support::SavedDc saved{context.dc};
        if (instance.printing || instance.drawingMetafile) {
            BGR_ShowGraphDirect(graph, reference, context.dc, area.left, area.top, size.cx, size.cy);
        } else {
            BGR_ShowGraph(graph, context.dc, area.left, area.top, size.cx, size.cy);
        }
    });
}

void ztPaintOle(ZtInstance& instance, ZtPaintContext& context, OleObject& object) {
    const bool whole = object.sizeToDisplay;
    RECT area = whole ? wholeArea(instance, context) : paintedRect(instance, context, object, instance.evalRow);
    if (!whole) OffsetRect(&area, 1, 0);
    if (!whole && !paintBorderOf(instance, context, object, area)) return;

    if (isBeingDrawn(object)) return;
    oleObjectsBeingDrawn.push_back(&object);
    const support::OnExit done{[] { oleObjectsBeingDrawn.pop_back(); }};
    const support::SavedDc saved{context.dc};
    drawOleControl(instance, context, object, area);
    throwIfGone(instance);
}

bool isDrawingWholeAreaObject(ZtInstance& instance) {
    return instance.foreground && std::ranges::any_of(instance.foreground->objects, [](const ObjectPtr& object) {
               return object->sizeToDisplay && isBeingDrawn(*object);
           });
}

}  // namespace zentable
