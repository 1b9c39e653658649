// Lines in three dimensions: each series is a ribbon in its own row.
#include "bgraph/render/charts/category_geometry.h"
#include "bgraph/render/charts/charts.h"
#include "bgraph/render/charts/line_course.h"
#include "bgraph/render/charts/series_parts.h"
#include "bgraph/statistics.h"

#include <functional>

namespace bgraph {
namespace {

struct RibbonChart {
    bool overlays;
    int32_t firstKey;
    bool reversed;  // the items are taken from the last to the first, which is from the far end
    POINT heading;  // the axis along which the categories run, as a unit step
    double step;    // between two items
    // Both functions are made from lambdas that refer to locals of the function that builds the
    // chart, so a RibbonChart must not outlive that call.
    std::function<POINT(const BgrSeries&, int position)> pointOf;
    std::function<void(const BgrSeries&, int position, POINT point, int32_t z)> addDropLines;
};

// False for both ends, and so for the only item of a series.
bool isInner(const BgrSeries& series, int position) { return position > 1 && position < series.items.count(); }

// The short piece that shows a point which no ribbon reaches.
std::pair<POINT, POINT> stubOf(const RibbonChart& chart, const BgrSeries& series, int position, POINT point) {
    const auto along = [&](int32_t by) { return moved(point, by * chart.heading.x, by * chart.heading.y); };
    // An inner item has a piece on both sides and an end item on one, so both come to an eighth of
    // a step: with a step of 80, twice 5 pixels or once 10.
    const int32_t length =
        nearestPixel((chart.reversed ? -chart.step : chart.step) / (isInner(series, position) ? 16 : 8));
    return {along(position > 1 ? -length : 0), along(position < series.items.count() ? length : 0)};
}

void drawRibbon(Scene& scene, const RibbonChart& chart, const BgrSeries& series, const SeriesRows& row, int32_t& key) {
    const int count = series.items.count();
    for (int taken = 0; taken < count; ++taken) {
        const int position = chart.reversed ? count - taken : taken + 1;
        // The neighbour that was taken just before, whichever way the items run. For the first
        // item taken this is position 0 or count + 1, which presentItem has to answer with null.
        const int before = chart.reversed ? position + 1 : position - 1;
        const BgrDataItem* item = presentItem(series, position);
        if (!item) continue;
        const POINT point = chart.pointOf(series, position);
        const BgrElement element = itemElement(series, position);

        // The ends are handed over in rising order of position in both directions; only the order
        // in which the pieces are added changes.
        if (presentItem(series, before)) {
            const POINT other = chart.pointOf(series, before);
            scene.addRibbon(elementOf(series).inLayer(key), chart.reversed ? point : other,
                            chart.reversed ? other : point, row.z, row.depth, series.colors());
            // The key is shared with the caller and falls with each piece, so later pieces, and
            // later series, lie further forward.
            key -= 4;
        } else if (count > 1 && isIsolated(series, position)) {
            const auto [from, to] = stubOf(chart, series, position, point);
            scene.addRibbon(element.inLayer(key), from, to, row.z, row.depth, item->colors());
            key -= 4;
        }
        // Across the ribbon, for a click to find the item.
        scene.addLine3D(element.invisible(), std::array{atDepth(point, row.z - 1), atDepth(point, row.z + row.depth)},
                        {}, BGR_LINE_SOLID);
        // Drop lines are added for every present item; the chart's own function decides which of
        // them are left out.
        chart.addDropLines(series, position, point, row.z);
    }
}

void drawRibbons(Picture& picture, const RibbonChart& chart) {
    const BgrGraph& graph = picture.graph;
    // The rows start at the back, which fits the last series coming first.
    SeriesRows rows{graph, (picture.layout.plot.width - 2) * graph.depth};
    // Overlays take the rows that the chart has left free in front.
    if (chart.overlays) rows.moveForward(graph.seriesCount() - bgrLeadingOverlayCount(graph));
    int32_t key = chart.firstKey;
    for (const BgrSeries& series : backToFront(graph)) {
        // A series of the other kind uses up neither a row nor a key. Its row is accounted for by
        // the jump above.
        if ((series.overlay != 0) != chart.overlays) continue;
        drawRibbon(picture.scene, chart, series, rows, key);
        rows.moveForward();
    }
}

void drawLevelRibbons(Picture& picture, bool overlays) {
    const BgrGraph& graph = picture.graph;
    const Box& plot = picture.layout.plot;
    const LineCourse course{picture};
    const bool reversed = graph.rotation > 0;
    // Seen from the other side, the value lines start at the mirrored edge: with a plot from 10 to
    // 210 and firstX 30, axisX is 210 - 20 = 190.
    const int32_t axisX = reversed ? plot.right() - (course.firstX - plot.x) : course.firstX;
    const auto pointOf = [&](const BgrSeries& series, int position) { return course.pointOf(series, position); };
    const auto addDropLines = [&](const BgrSeries& series, int position, POINT point, int32_t z) {
        if (isInner(series, position))
            addDropLine3D(picture, graph.categoryAxis, series, position, point, {point.x, plot.bottom() + 1}, z);
        if (position > 1)
            addDropLine3D(picture, graph.valuesAxis, series, position, {axisX, point.y}, moved(point, 1, 0), z - 1);
    };
    // Overlays start at a lower key than the chart, and so in front of it.
    drawRibbons(picture, {overlays, overlays ? 25000 : chartKey, reversed, {1, 0}, course.step, pointOf, addDropLines});
}

}  // namespace

void bgrDrawLines3D(Picture& picture) { drawLevelRibbons(picture, false); }
void bgrDrawLineOverlays3D(Picture& picture) { drawLevelRibbons(picture, true); }

void bgrDrawBarOverlays3D(Picture& picture) {
    const BgrGraph& graph = picture.graph;
    const Box& plot = picture.layout.plot;
    const CategoryGeometry slots{graph, plot.height};
    const AxisMapping values{graph.valuesAxis, plot.x, plot.right()};
    // Seen from below, the items are taken from the top down, so that the nearer pieces come last.
    const bool reversed = graph.elevation < 0;
    const auto pointOf = [&](const BgrSeries& series, int position) {
        const int count = series.items.count();
        // Both formulas give the middle of the same bar when a group holds one bar, measured from
        // the top or from the bottom. With height 130, three categories, gap 10, bar 30 and pitch
        // 40, position 1 of three lies at 40 - 15 + 80 = 105 and at 130 - 40 + 15 = 105. They can
        // differ by the fraction that is lost in whole-pixel bars.
        const double y = reversed ? plot.y + (slots.count - count + 1) * slots.pitch - slots.barWidth / 2 +
                                        (count - position) * slots.pitch
                                  : plot.bottom() - slots.pitch + slots.barWidth / 2 - (position - 1) * slots.pitch;
        return POINT{values.pixelOf(bgrItemNumber(series, position)), nearestPixel(y)};
    };
    const auto addDropLines = [&](const BgrSeries& series, int position, POINT point, int32_t z) {
        // The categories run upward here, so their lines go to the left edge and those of the
        // values go down, the reverse of the level ribbons.
        if (isInner(series, position))
            addDropLine3D(picture, graph.categoryAxis, series, position, {plot.x, point.y}, moved(point, 1, 0), z - 1);
        if (position > 1)
            addDropLine3D(picture, graph.valuesAxis, series, position, point, {point.x, plot.bottom() + 1}, z - 1);
    };
    drawRibbons(picture, {true, 50000, reversed, {0, 1}, slots.pitch, pointOf, addDropLines});
}

}  // namespace bgraph
