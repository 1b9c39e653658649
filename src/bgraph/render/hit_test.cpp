/*
 * Answers what lies at a point of a finished picture and inverts the area of one of its parts.
 * Shapes are asked first, through the scene; the bands of axis labels come from the layout, and in
 * three dimensions are projected with the scene's view. Both public functions share the same band
 * outlines, so a highlighted axis covers just the area that reacts to a point.
 */
#include "bgraph/render/hit_test.h"

#include "bgraph/render/titles.h"

namespace bgraph {
namespace {

// In three dimensions a band follows the projected edge of the plot.
Points labelBandOf(const Picture& picture, const BgrAxis& axis) {
    const Box& band = picture.bandsOf(axis).labels;
    if (!picture.graph.is3D) return outlineOf(band);

    // Only the edge is projected; the far side is that edge moved by whole pixels on the screen,
    // so perspective does not change the band's width. The first point is repeated to close the
    // outline.
    const auto along = [&](BgrPoint3D start, BgrPoint3D end, POINT outward) {
        const POINT from = picture.scene.view.apply(start).flat();
        const POINT to = picture.scene.view.apply(end).flat();
        return Points{from, to, moved(to, outward.x, outward.y), moved(from, outward.x, outward.y), from};
    };
    const bool floorUp = picture.isFloorUp();
    if (&axis == &picture.horizontalAxis()) {
        const int32_t y = floorUp ? band.bottom() : band.y;
        return along({band.x, y}, {band.right(), y}, {0, floorUp ? -band.height : band.height});
    }
    // The vertical axis has its labels on the left until the wall moves right, and the series axis
    // the reverse: with the wall on the right, true == true puts the series band on the left.
    const bool isLeft = (axis.index == BGR_AXIS_SERIES) == picture.isWallRight();
    const int32_t x = isLeft ? band.right() : band.x;
    const POINT outward{isLeft ? -band.width : band.width, 0};
    if (axis.index != BGR_AXIS_SERIES) return along({x, band.y}, {x, band.bottom()}, outward);
    const int32_t floor = floorUp ? band.y : band.bottom();
    return along({x, floor}, {x, floor, picture.depthPixels() - 2}, outward);
}

// In three dimensions the layout's title box is not used: the area is the bounds of the title
// shape in the scene, or empty when there is no such shape.
Points titleBandOf(const Picture& picture, const BgrAxis& axis) {
    if (!picture.graph.is3D) return outlineOf(picture.bandsOf(axis).title);
    const BgrShape* title = picture.scene.shapes.find(titleTypeOf(axis.index));
    return title ? outlineOf(title->bounds.flat()) : Points{};
}

// Empty when there is none.
Points bgrAreaPolygon(const Picture& picture, int32_t type) {
    if (type == BGR_OBJECT_TITLE) return outlineOf(picture.layout.title);
    if (type == BGR_OBJECT_LEGEND) return outlineOf(picture.layout.legend);
    for (const BgrAxis* axis : picture.graph.axes()) {
        if (type == titleTypeOf(axis->index)) return titleBandOf(picture, *axis);
        if (type == axis->objectType()) return labelBandOf(picture, *axis);
    }
    return {};
}

// Counts down from the last series and ends at 0 when no id matches, which is also the result for
// an element without a series.
int32_t positionOf(const BgrGraph& graph, std::optional<uint32_t> seriesId) {
    int32_t position = graph.seriesCount();
    while (position > 0 && graph.seriesAt(position)->id != seriesId) --position;
    return position;
}

}  // namespace

std::optional<Hit> bgrHitTest(const Picture& picture, POINT point) {
    if (const BgrElement* element = picture.scene.shapes.hitTest(point)) {
        return Hit{element->objectType, element->painterType, positionOf(picture.graph, element->seriesId),
                   element->item};
    }
    // The band also covers the gaps between the label texts, where no shape is hit. Series and
    // item stay 0.
    for (const BgrAxis* axis : {&picture.horizontalAxis(), &picture.verticalAxis(), &picture.graph.seriesAxis}) {
        if (axis->isDrawn() && polygonContains(labelBandOf(picture, *axis), point)) {
            return Hit{axis->objectType(), axis->objectType()};
        }
    }
    return std::nullopt;
}

bool bgrInvertPainterObject(const Picture& picture, HWND window, POINT offset, int32_t painterType) {
    // Must come before the lookup, which finds no area for this type and would turn the answer
    // into false.
    if (painterType == pieLabelPainterType) return true;
    Points area = bgrAreaPolygon(picture, painterType);
    if (area.empty()) return false;
    const support::WindowDc dc{window};
    if (!dc) return false;

    for (POINT& point : area) point = moved(point, toPixel(offset.x), toPixel(offset.y));
    // Inverting the same region again restores the pixels, so a second call with the same
    // arguments takes the highlight away.
    InvertRgn(dc, support::Region{CreatePolygonRgn(area.data(), static_cast<int>(area.size()), WINDING)});
    return true;
}

}  // namespace bgraph
