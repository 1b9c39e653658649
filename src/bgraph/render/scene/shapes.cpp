/*
 * Computes the bounds of shapes and decides whether a point hits them. BgrShape::isHit chooses the
 * test by the kind of figure: lines by distance, polygons and clipped texts by a GDI region, and
 * symbols and other texts by their bounds alone.
 */
#include "bgraph/render/scene/shapes.h"

#include <cmath>

namespace bgraph {
namespace {

void lower(LONG& minimum, LONG value) {
    // The first value replaces -1 even though it is larger: 10 after -1 gives 10, and then 7 gives
    // 7.
    if (minimum == -1 || value < minimum) minimum = value;
}

bool bgrHitSegment(POINT point, POINT from, POINT to) {
    constexpr int tolerance = 2;
    const auto isBetween = [](LONG value, LONG a, LONG b) {
        return value >= std::min(a, b) - tolerance && value <= std::max(a, b) + tolerance;
    };
    if (!isBetween(point.x, from.x, to.x) || !isBetween(point.y, from.y, to.y)) return false;
    // The range test above is enough for an upright line, and its slope would divide by zero.
    if (from.x == to.x) return true;

    const double slope = static_cast<double>(to.y - from.y) / (to.x - from.x);
    // Measures the distance straight up or down, not at right angles. For a line from (0, 0) to
    // (10, 20) and the point (5, 12), the line is at 10, so the distance of 2 is still a hit.
    return std::abs(to.y - to.x * slope + point.x * slope - point.y) <= tolerance;
}

// A longer line is hit only inside the polygon of its points; the outline of a wall is hit anywhere there.
bool hitsPolyline(const BgrShape& shape, const Points& points, POINT point) {
    const auto hits = [&](POINT from, POINT to) { return bgrHitSegment(point, from, to); };
    if (points.size() == 2) return hits(points[0], points[1]);
    if (!shape.bounds.contains(point) || !polygonContains(points, point)) return false;
    // adjacent_find passes each pair of neighbouring points to hits, as one segment of the line.
    return shape.depthSorted || std::ranges::adjacent_find(points, hits) != points.end();
}

}  // namespace

Points outlineOf(const Box& box) {
    return {{box.x, box.y}, {box.right(), box.y}, {box.right(), box.bottom()}, {box.x, box.bottom()}, {box.x, box.y}};
}

bool polygonContains(std::span<const POINT> polygon, POINT point) {
    const support::Region region{CreatePolygonRgn(polygon.data(), static_cast<int>(polygon.size()), WINDING)};
    // If the region could not be created, the point counts as outside.
    return region.get() && PtInRegion(region, point.x, point.y);
}

void BgrBox3D::merge(const BgrBox3D& other) {
    for (const auto axis : {&BgrPoint3D::x, &BgrPoint3D::y, &BgrPoint3D::z}) {
        lower(min.*axis, other.min.*axis);
        max.*axis = std::max(max.*axis, other.max.*axis);
    }
}

bool BgrBox3D::contains(POINT point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

BgrBox3D boundsOf(std::span<const POINT> points) {
    BgrBox3D bounds;
    // Each point enters at depth -1, and no points at all leave the box unset.
    for (const POINT point : points) bounds.extend(point);
    return bounds;
}

bool BgrShape::isHit(POINT point) const {
    // Lines come before the bounds test because the tolerance lets a two-point line be hit up to 2
    // pixels outside its bounds.
    if (const auto* line = std::get_if<BgrPolyline>(&figure)) return hitsPolyline(*this, line->points, point);
    if (!bounds.contains(point)) return false;
    if (const auto* polygon = std::get_if<BgrPolygon>(&figure)) return polygonContains(polygon->points, point);
    if (const auto* text = std::get_if<BgrClippedText>(&figure)) {
        return text->clip.empty() || polygonContains(text->clip, point);
    }
    return std::holds_alternative<BgrSymbolShape>(figure);
}

}  // namespace bgraph
