/*
 * Turns the elements of a picture into shapes and adds them to one list. Flat elements are already
 * in device coordinates, while those with a depth go through the view first and are marked for
 * depth sorting. Solids collect their faces in a Body, which leaves out those turned away from the
 * viewer and adds the rest at the end. Layer keys fix the order of the parts of one element, and
 * the bounds settle the rest, so both must fit what is drawn.
 */
#include "bgraph/render/scene/scene.h"

#include <cmath>
#include <ranges>

namespace bgraph {
namespace {

struct Projected {
    Points points;
    BgrBox3D bounds;
};

Projected project(const BgrView3D& view, std::span<const BgrPoint3D> world) {
    Projected result;
    // The extra place is for the closing point that addFace appends.
    result.points.reserve(world.size() + 1);
    for (const BgrPoint3D point : world) {
        const BgrPoint3D projected = view.apply(point);
        result.points.push_back(projected.flat());
        result.bounds.extend(projected);
    }
    return result;
}

// Whether a closed outline runs counter-clockwise on the screen.
bool looksAway(const Points& outline) {
    double doubledArea = 0;
    for (size_t index = 1; index < outline.size(); ++index) {
        const POINT from = outline[index - 1];
        const POINT to = outline[index];
        // Sums the trapezoids between the edges and the x axis. As y grows downward, a 10 by 10
        // square gives -200 when run clockwise and 200 the other way. The product is taken in
        // double because it can exceed 32 bits.
        doubledArea += static_cast<double>(from.y + to.y) * (to.x - from.x);
    }
    // A face seen edge-on has a sum near 0 and is kept; only an area of at least one pixel counts
    // as turned away.
    return doubledArea >= 2;
}

// Collects the faces of one body. Their corners are given clockwise as seen from outside.
class Body {
public:
    explicit Body(Scene& scene) : scene_{scene} {}

    void addFace(const BgrElement& element, const std::vector<BgrPoint3D>& corners, const Ink& ink) {
        Projected face = project(scene_.view, corners);
        face.points.push_back(face.points.front());
        // Merged before the test below, so that the body's bounds also cover the faces that are
        // left out.
        bounds_.merge(face.bounds);
        if (!looksAway(face.points))
            faces_.push_back({element, BgrPolygon{std::move(face.points), ink}, face.bounds, true});
    }

    // The faces enter the list from the last to the first, which decides among those of equal depth.
    void finish(const BgrElement& whole) {
        for (BgrShape& face : std::views::reverse(faces_)) scene_.shapes.add(std::move(face));
        // Gives keyless shapes an entry with the depth of the whole body to be placed against,
        // besides those of its single faces. Without a key there is no such place to hold.
        if (whole.layerKey != noKey) scene_.shapes.add({whole, BgrSolid3D{}, bounds_, true});
    }

private:
    Scene& scene_;
    std::vector<BgrShape> faces_;
    BgrBox3D bounds_;
};

// About one for every five pixels of the arc.
int32_t arcCount(const Wedge& wedge) { return nearestPixel(std::abs(wedge.start - wedge.end) * wedge.radius * 0.2); }

// From one angle to the other. The last step is twice as long as the others.
Points arcOf(const Wedge& wedge, double from, double to) {
    // Angle 0 lies to the left of the centre and a quarter turn lies above it, since both offsets
    // are subtracted.
    const auto pointAt = [&](double angle) {
        return moved(wedge.centre, toPixel(0.5 - wedge.radius * std::cos(angle)),
                     toPixel(0.5 - wedge.radius * std::sin(angle)));
    };
    const int32_t count = arcCount(wedge);
    Points arc{pointAt(from)};
    // For a radius of 100 and a quarter turn the count is 31: steps 1 to 29 each cover 1/31 of the
    // arc, and the end point closes the remaining 2/31. A count of 2 or less leaves just the two
    // end points.
    for (int32_t step = 1; step <= count - 2; ++step) arc.push_back(pointAt(from + step * ((to - from) / count)));
    arc.push_back(pointAt(to));
    return arc;
}

BgrBox3D cornersOf(const Box& box) { return boundsOf(Points{{box.x, box.y}, {box.right(), box.bottom()}}); }

Box measured(const BgrClippedText& text, HDC reference) {
    return bgrValueTextRect(text.value, reference, text.anchor).value_or(Box{});
}

Box cutTo(const Box& box, const Points& polygon) {
    const auto [leftmost, rightmost] = std::ranges::minmax(polygon, {}, &POINT::x);
    const auto [highest, lowest] = std::ranges::minmax(polygon, {}, &POINT::y);
    const int32_t left = std::max<int32_t>(box.x, leftmost.x);
    const int32_t top = std::max<int32_t>(box.y, highest.y);
    return {left, top, std::min<int32_t>(box.right(), rightmost.x) - left,
            std::min<int32_t>(box.bottom(), lowest.y) - top};
}

}  // namespace

// This is the thickness divided by the root of 2, then halved: 20 gives 14.14, cut to 14, and so
// 7. Squaring in double avoids an overflow.
int32_t slantOf(int32_t thickness) { return toPixel(std::sqrt(static_cast<double>(thickness) * thickness * 0.5)) / 2; }

void Scene::addLine(const BgrElement& element, Points points, const Ink& ink, int32_t style) {
    // The bounds must be taken before the points are moved into the shape.
    const BgrBox3D bounds = boundsOf(points);
    shapes.add({element, BgrPolyline{std::move(points), ink, style}, bounds});
}

void Scene::addPolygon(const BgrElement& element, Points points, const Ink& ink) {
    const BgrBox3D bounds = boundsOf(points);
    shapes.add({element, BgrPolygon{std::move(points), ink}, bounds});
}

void Scene::addSymbol(const BgrElement& element, POINT centre, int32_t size, const BgrSymbol& symbol, BgrColor color) {
    shapes.add({element, BgrSymbolShape{centre, {size, size}, symbol.bitmap, color},
                cornersOf({centre.x - size / 2, centre.y - size / 2, size, size})});
}

void Scene::addText(const BgrElement& element, BgrClippedText text, HDC reference) {
    // A width or height of -1 marks a box without a size, so the text is measured instead. A clip
    // polygon takes precedence over both.
    const bool hasBox = text.box.width != -1 && text.box.height != -1;
    const BgrBox3D bounds =
        !text.clip.empty() ? boundsOf(text.clip) : cornersOf(hasBox ? text.box : measured(text, reference));
    shapes.add({element, std::move(text), bounds});
}

void Scene::addSlantedBar(const BgrElement& element, const Box& front, int32_t slant, bool lying,
                          const BgrColorSet& colors) {
    const auto slanted = [&](POINT from, POINT to) {
        return Points{from, moved(from, slant, -slant), moved(to, slant, -slant), to, from};
    };
    // The corners run from the top left: 1 and 2 bound the right side, 0 and 1 the top.
    const Points corners = outlineOf(front);
    // The larger key is painted earlier, so the top covers the side of a lying bar, and the side
    // covers the top of an upright one.
    addPolygon(element.behind(lying ? 2 : 1), slanted(corners[1], corners[2]), {colors, &BgrColorSet::shade});
    addPolygon(element.behind(lying ? 1 : 2), slanted(corners[0], corners[1]), {colors});
    addPolygon(element, corners, {colors});
}

void Scene::addSlice(const BgrElement& element, const Wedge& wedge, const BgrColorSet& colors) {
    if (arcCount(wedge) <= 0) return;
    // The arc is run backwards, then led through the centre and back to its first point.
    Points outline = arcOf(wedge, wedge.end, wedge.start);
    outline.insert(outline.end(), {wedge.centre, outline.front()});
    // Here the outline is end, start, centre, end. Dropping the first point leaves each corner of
    // the triangle once, and GDI closes a polygon by itself.
    if (arcCount(wedge) == 1) outline.erase(outline.begin());
    addPolygon(element, std::move(outline), {colors});
}

void Scene::addLine3D(const BgrElement& element, std::span<const BgrPoint3D> points, const Ink& ink, int32_t style) {
    Projected line = project(view, points);
    shapes.add({element, BgrPolyline{std::move(line.points), ink, style}, line.bounds, true});
}

void Scene::addPolygon3D(const BgrElement& element, std::span<const BgrPoint3D> points, const Ink& ink) {
    Projected polygon = project(view, points);
    shapes.add({element, BgrPolygon{std::move(polygon.points), ink}, polygon.bounds, true});
}

void Scene::addText3D(const BgrElement& element, BgrClippedText text, int32_t z, POINT offset, HDC reference) {
    // The offset is added after the projection, so it is the same number of pixels at every depth.
    const auto onDevice = [&](POINT world) { return moved(view.apply(atDepth(world, z)).flat(), offset.x, offset.y); };
    const POINT anchor = onDevice(text.anchor);
    const POINT corner = onDevice({text.box.x, text.box.y});
    // The clip polygon is shifted along with the anchor rather than projected, so it keeps its
    // shape. This needs the old anchor and must come before the anchor is replaced.
    for (POINT& point : text.clip) point = moved(point, anchor.x - text.anchor.x, anchor.y - text.anchor.y);
    text.anchor = anchor;
    text.box = {corner.x, corner.y, text.box.width, text.box.height};

    // Measured from the new anchor, so the text must already be in device coordinates.
    const Box covered = measured(text, reference);
    // These bounds are flat, with a depth of -1, so among shapes of equal key the text sorts with
    // the nearest, whatever its z.
    const BgrBox3D bounds = cornersOf(text.clip.empty() ? covered : cutTo(covered, text.clip));
    shapes.add({element, std::move(text), bounds, true});
}

void Scene::addRibbon(const BgrElement& element, POINT from, POINT to, int32_t z, int32_t depth,
                      const BgrColorSet& colors) {
    const BgrPoint3D corners[] = {atDepth(from, z), atDepth(from, z + depth), atDepth(to, z + depth), atDepth(to, z),
                                  atDepth(from, z)};
    // As y grows downward, a ribbon that falls from left to right is shaded, and a level or rising
    // one is in the foreground colour.
    addPolygon3D(element, corners, {colors, from.y < to.y ? &BgrColorSet::shade : &BgrColorSet::foreground});
}

void Scene::addBar3D(const BgrElement& element, const Box& front, int32_t z, int32_t depth, const BgrColorSet& colors) {
    struct Face {
        std::array<int, 4> corners;  // 0 to 3 go round the front from its bottom left; 4 to 7 lie behind them
        ColorRole role;
        int32_t layersBehind;
    };
    static constexpr Face faces[] = {
        {{0, 1, 2, 3}, &BgrColorSet::foreground, 0},  // front
        {{7, 6, 5, 4}, &BgrColorSet::shade, 5},       // back
        {{4, 5, 1, 0}, &BgrColorSet::foreground, 3},  // left
        {{2, 6, 7, 3}, &BgrColorSet::shade, 2},       // right
        {{5, 6, 2, 1}, &BgrColorSet::foreground, 1},  // top
        {{0, 3, 7, 4}, &BgrColorSet::background, 4},  // bottom
    };
    const POINT corners[] = {
        {front.x, front.bottom()}, {front.x, front.y}, {front.right(), front.y}, {front.right(), front.bottom()}};

    // Each face names its corners clockwise as seen from outside, which the test in addFace relies
    // on; changing their order would hide the wrong faces.
    Body body{*this};
    for (const Face& face : faces) {
        std::vector<BgrPoint3D> outline;
        // Corner 5 is corner 1, the top left, moved back to z + depth.
        for (const int corner : face.corners)
            outline.push_back(atDepth(corners[corner % 4], corner < 4 ? z : z + depth));
        body.addFace(element.behind(face.layersBehind), outline, {colors, face.role});
    }
    // Without a key, finish adds no entry for the bar as a whole; its faces carry the order alone.
    body.finish(element.inLayer(noKey));
}

void Scene::addSlice3D(const BgrElement& element, const Wedge& wedge, int32_t z, int32_t depth,
                       const BgrColorSet& colors) {
    const auto top = [&](POINT point) { return atDepth(point, z); };
    const auto bottom = [&](POINT point) { return atDepth(point, z + depth); };
    const Points arc = arcOf(wedge, wedge.start, wedge.end);

    // The triangles of the rim are outlined in their own colour, so that they join without seams.
    Ink rim{colors, &BgrColorSet::shade};
    rim.colors.background = colors.shade;
    Body body{*this};
    // Each step of the arc gives a strip of the rim, split into two triangles that share the edge
    // from the lower start to the upper end. Each is tested on its own for facing away.
    for (size_t index = 1; index < arc.size(); ++index) {
        const POINT from = arc[index - 1];
        const POINT to = arc[index];
        body.addFace(element.behind(1), {top(from), bottom(from), top(to)}, rim);
        body.addFace(element.behind(1), {bottom(from), bottom(to), top(to)}, rim);
    }

    const POINT centre = wedge.centre;
    std::vector<BgrPoint3D> lid{top(centre)};
    std::ranges::transform(arc, std::back_inserter(lid), top);
    // The lid keeps the element's own key and the rim lies one layer behind, so the lid is painted
    // over the rim.
    body.addFace(element, lid, {colors});

    const Ink cut{colors, &BgrColorSet::shade};
    // The two cut sides run from the centre to the ends of the arc. Having no key, they are placed
    // among the keyed shapes by depth alone.
    body.addFace(element.inLayer(noKey), {top(arc.front()), top(centre), bottom(centre), bottom(arc.front())}, cut);
    body.addFace(element.inLayer(noKey), {top(centre), top(arc.back()), bottom(arc.back()), bottom(centre)}, cut);
    body.finish(element);
}

void Scene::addArea3D(const BgrElement& element, Points outline, int32_t z, int32_t depth, const BgrColorSet& colors) {
    const auto front = [&](POINT point) { return atDepth(point, z); };
    const auto back = [&](POINT point) { return atDepth(point, z + depth); };
    // The outline needs at least two points, because the second one tells on which side of the
    // base line the area lies.
    const POINT start = outline.front();
    if (outline.back().x != start.x || outline.back().y != start.y) outline.push_back(start);
    const bool hangs = start.y < outline[1].y;  // below the base line, where the outline runs counter-clockwise

    std::vector<BgrPoint3D> face;
    std::ranges::transform(outline, std::back_inserter(face), front);
    // A closed outline starts and ends at the same point, so reversing it keeps the start. The
    // repeated point is then dropped because addFace closes the face again.
    if (hangs) std::ranges::reverse(face);
    face.pop_back();
    Body body{*this};
    body.addFace(element, face, {colors});

    for (size_t index = 1; index < outline.size(); ++index) {
        const POINT from = outline[index - 1];
        const POINT to = outline[index];
        // Values fall towards the base line downward for a standing area and upward for a hanging
        // one. In a standing area, an edge from y 40 to y 60 is shaded.
        const bool nearsBase = hangs ? from.y > to.y : from.y < to.y;
        // Only the way back along the base line runs to the left, so this test picks out the
        // underside.
        const ColorRole role = from.x > to.x ? &BgrColorSet::background
                               : nearsBase   ? &BgrColorSet::shade
                                             : &BgrColorSet::foreground;
        // A hanging outline runs the other way round, so its walls list their corners in reverse
        // to stay clockwise from outside.
        face = hangs ? std::vector{back(from), front(from), front(to), back(to)}
                     : std::vector{front(from), back(from), back(to), front(to)};
        body.addFace(element.behind(1), face, {colors, role});
    }
    body.finish(element);
}

}  // namespace bgraph
