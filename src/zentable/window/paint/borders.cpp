#include "zentable/window/paint/borders.h"

#include <zentable/drawing.h>

#include "zentable/model/instance.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/paint/geometry.h"

namespace zentable {

namespace {

void drawRectangle(HDC dc, const RECT& box) { Rectangle(dc, box.left, box.top, box.right, box.bottom); }

void drawLine(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void drawShadow(HDC dc, const RECT& box) {
    drawRectangle(dc, inflated(box, 1, 1));
    const support::Selected brush{dc, GetStockObject(BLACK_BRUSH)};
    drawRectangle(dc, {box.right + 1, box.top + 2, box.right + 4, box.bottom + 4});
    drawRectangle(dc, {box.left + 1, box.bottom + 1, box.right + 1, box.bottom + 4});
}

// Like the frame of a window that can be sized, with ticks where the corner handles end.
void drawSizingFrame(HDC dc, const RECT& box) {
    const RECT outer = ztBorderOutsetRect(BorderStyle::Resize, box);
    const RECT inner = inflated(box, 1, 1);
    const support::Region frame{outer};
    CombineRgn(frame, frame, support::Region{inner}, RGN_DIFF);
    FillRgn(dc, frame, GetSysColorBrush(COLOR_ACTIVEBORDER));
    drawRectangle(dc, outer);
    drawRectangle(dc, inner);

    const SIZE corner{GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CYSIZE)};
    if (box.bottom - box.top > 2 * corner.cy) {
        for (const LONG y : {box.top + corner.cy, box.bottom - corner.cy}) {
            drawLine(dc, outer.left, y, inner.left, y);
            drawLine(dc, inner.right, y, outer.right, y);
        }
    }
    if (box.right - box.left > 2 * corner.cx) {
        for (const LONG x : {box.left + corner.cx, box.right - corner.cx}) {
            drawLine(dc, x, outer.top, x, inner.top);
            drawLine(dc, x, inner.bottom, x, outer.bottom);
        }
    }
}

}  // namespace

BorderStyle borderOf(ZtInstance& instance, const ZtObject& object) {
    const auto* box = object.as<BoxObject>();
    return box ? static_cast<BorderStyle>(attributeInt(instance, box->border)) : BorderStyle::None;
}

RECT ztBorderOutsetRect(BorderStyle style, const RECT& box) {
    switch (style) {
    case BorderStyle::Shadow: return {box.left - 1, box.top - 1, box.right + 4, box.bottom + 4};
    case BorderStyle::Box: return inflated(box, 1, 1);
    case BorderStyle::Resize: return inflated(box, GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
    case BorderStyle::Underline: return {box.left, box.top, box.right, box.bottom + 2};
    case BorderStyle::Lowered:
    case BorderStyle::Raised: return inflated(box, 2, 2);
    default: return box;
    }
}

RECT ztInflateBorderRect(ZtInstance& instance, const ZtObject& object, const RECT& box) {
    if (object.kind == ZtObjectKind::Report || object.kind == ZtObjectKind::TableBlob) return box;
    return ztBorderOutsetRect(borderOf(instance, object), box);
}

void ztDrawBorder(const ZtInstance& instance, ZtPaintContext& context, const RECT& box, BorderStyle style) {
    if (style == BorderStyle::None || box.bottom <= box.top) return;
    if (instance.printing && (style == BorderStyle::Lowered || style == BorderStyle::Raised)) style = BorderStyle::Box;

    const HDC dc = context.dc;
    const support::Selected pen{dc, GetStockObject(BLACK_PEN)};
    const support::Selected brush{dc, GetStockObject(NULL_BRUSH)};
    const RECT outer = ztBorderOutsetRect(style, box);
    switch (style) {
    case BorderStyle::Shadow: return drawShadow(dc, box);
    case BorderStyle::Box: return drawRectangle(dc, outer);
    case BorderStyle::Resize: return drawSizingFrame(dc, box);
    case BorderStyle::Underline: return drawLine(dc, box.left, box.bottom + 1, box.right, box.bottom + 1);
    case BorderStyle::Lowered: return osDrawEdge3D(dc, &outer, EDGE_SUNKEN, BF_RECT);
    case BorderStyle::Raised: return osDrawEdge3D(dc, &outer, EDGE_RAISED, BF_RECT | BF_SOFT);
    default: return;
    }
}

}  // namespace zentable
