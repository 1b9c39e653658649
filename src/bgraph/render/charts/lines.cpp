// Flat lines with symbols at their points: line graphs, scatter graphs and overlays.
#include "bgraph/render/charts/category_geometry.h"
#include "bgraph/render/charts/charts.h"
#include "bgraph/render/charts/line_course.h"
#include "bgraph/render/charts/series_parts.h"
#include "bgraph/statistics.h"

namespace bgraph {
namespace {

constexpr int32_t dropLineKey = 25000;
constexpr int32_t segmentKey = 50000;

void addSymbol(Picture& picture, const BgrSeries& series, int position, int32_t key, POINT point) {
    const BgrSymbol* symbol = series.itemSymbol(position);
    if (!symbol->isShown()) return;
    picture.scene.addSymbol(itemElement(series, position).inLayer(key), point,
                            (picture.graph.width + picture.graph.height) / 100, *symbol,
                            series.items.at(position)->colors().foreground);
}

// A segment has the style and colours of the item at which it ends.
bool hasSegment(const BgrSeries& series, int position) {
    // Only the item before is tested, because callers have already skipped a missing item at this
    // position. A missing item thus breaks the line on both sides, although the caller's previous
    // point still holds the last item that was present.
    const int32_t style = series.itemLineType(position);
    return presentItem(series, position - 1) && style != BGR_LINE_NONE && style != BGR_INHERITED;
}

void addSegment(Picture& picture, const BgrSeries& series, int position, int32_t key, POINT from, POINT to) {
    if (!hasSegment(series, position)) return;
    picture.scene.addLine(elementOf(series).inLayer(key), {from, to}, {series.itemLineColors(position)},
                          series.itemLineType(position));
}

// Joins the segments that meet and look alike into one line, so that its dashes run on.
class Run {
public:
    // The destructor draws nothing, so whoever fills a run must call close() at the end, or its
    // last line is lost.
    Run(Scene& scene, const BgrElement& element) : scene_{scene}, element_{element} {}

    void add(POINT from, POINT to, const BgrColorSet& colors, int32_t style) {
        // Colour sets are compared by address, so two sets with equal colours still begin separate
        // lines. Segments A to B and B to C of one look become a single line of three points; a
        // gap in the series fails the test on the end point and starts a new line.
        if (points_.empty() || points_.back().x != from.x || points_.back().y != from.y || &colors != colors_ ||
            style != style_) {
            close();
            points_ = {from};
            // Only the address is kept, so the colour set has to live until close() has used it.
            colors_ = &colors;
            style_ = style;
        }
        points_.push_back(to);
    }

    void close() {
        // The exchange leaves points_ empty, so the add() that follows starts afresh and a second
        // close() draws nothing.
        if (!points_.empty()) scene_.addLine(element_, std::exchange(points_, {}), {*colors_}, style_);
    }

private:
    Scene& scene_;
    BgrElement element_;
    Points points_;
    const BgrColorSet* colors_ = nullptr;
    int32_t style_ = 0;
};

// None is drawn where the line of an axis already stands.
void addDropLines(Picture& picture, const BgrSeries& series, int position, POINT point, int32_t firstX) {
    const BgrGraph& graph = picture.graph;
    const BgrElement element = itemElement(series, position).inLayer(dropLineKey);
    // The first item of a line graph lies on the left edge, where the value axis stands.
    if (position == 1) return;
    // The last item lies on the right edge, so it gets its line to the category axis only if no
    // secondary line is there.
    if (position < series.items.count() || graph.categoryAxis.secondaryLine == BGR_LINE_NONE) {
        addDropLine(picture, graph.categoryAxis, element, point, {point.x, picture.layout.plot.bottom()});
    }
    addDropLine(picture, graph.valuesAxis, element, {firstX, point.y}, moved(point, 1, 0));
}

void drawLines(Picture& picture, bool overlays) {
    const LineCourse course{picture};
    int32_t key = frontKey;
    for (const BgrSeries& series : backToFront(picture.graph)) {
        // Series of the other kind are passed over before the key changes, so keys stay
        // consecutive among the series that are drawn.
        if ((series.overlay != 0) != overlays) continue;
        Run run{picture.scene, elementOf(series).inLayer(key)};
        POINT previous{};
        for (int position = 1; position <= series.items.count(); ++position) {
            if (!presentItem(series, position)) continue;
            const POINT point = course.pointOf(series, position);
            if (hasSegment(series, position))
                run.add(previous, point, series.itemLineColors(position), series.itemLineType(position));
            // Lower keys lie further forward. Since the key falls by one for each series, the
            // distance of 100 puts the symbols of even the rearmost series in front of the lines
            // of all others, for up to 100 series.
            addSymbol(picture, series, position, key - 100, point);
            if (!overlays) addDropLines(picture, series, position, point, course.firstX);
            // Set for present items only; hasSegment keeps the initial empty point from ever being
            // used as a start.
            previous = point;
        }
        run.close();
        --key;
    }
}

}  // namespace

void bgrDrawLines(Picture& picture) { drawLines(picture, false); }
void bgrDrawLineOverlays(Picture& picture) { drawLines(picture, true); }

void bgrDrawScatter(Picture& picture) {
    const BgrGraph& graph = picture.graph;
    const Box& plot = picture.layout.plot;
    const AxisMapping across{graph.categoryAxis, plot.x, plot.right()};
    // The mapping starts one pixel above the bottom of the plot, and the drop lines below end on
    // that same row.
    const AxisMapping upward{graph.valuesAxis, plot.bottom() - 1, plot.y};
    for (const BgrSeries& series : backToFront(graph)) {
        POINT previous{};
        for (int position = 1; position <= series.items.count(); ++position) {
            const BgrDataItem* item = presentItem(series, position);
            if (!item) continue;
            const POINT point{across.pixelOf(item->category), upward.pixelOf(item->value)};
            const BgrElement drop = itemElement(series, position).inLayer(segmentKey);
            addSymbol(picture, series, position, frontKey, point);
            // Segments join the items in the order of their positions, not of their x, so the line
            // may run backwards. Each is added on its own, without a Run.
            addSegment(picture, series, position, segmentKey, previous, point);
            addDropLine(picture, graph.categoryAxis, drop, point, {point.x, plot.bottom() - 1});
            addDropLine(picture, graph.valuesAxis, drop, {plot.x, point.y}, moved(point, 1, 0));
            previous = point;
        }
    }
}

void bgrDrawBarOverlays(Picture& picture) {
    const Box& plot = picture.layout.plot;
    const CategoryGeometry slots{picture.graph, plot.height};
    const AxisMapping values{picture.graph.valuesAxis, plot.x, plot.right()};
    // The middle of the lowest group, as gap plus half a group equals (gap + pitch) / 2. Later
    // categories lie above it, hence the subtraction in the loop.
    const int32_t firstY = plot.bottom() - toPixel(slots.gap + slots.pitch) / 2;
    int32_t key = segmentKey;
    for (const BgrSeries& series : backToFront(picture.graph)) {
        POINT previous{};
        // For a series that is no overlay the condition fails at once, but its key is still used
        // up below.
        for (int position = 1; series.overlay && position <= series.items.count(); ++position) {
            if (!presentItem(series, position)) continue;
            const POINT point{values.pixelOf(bgrItemNumber(series, position)),
                              firstY - nearestPixel((position - 1) * slots.pitch)};
            addSegment(picture, series, position, key, previous, point);
            addSymbol(picture, series, position, key, point);
            previous = point;
        }
        --key;
    }
}

}  // namespace bgraph
