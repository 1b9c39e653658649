/*
 * Draws bar charts, standing or lying, in three arrangements: side by side, stacked, and as solids
 * in rows of depth. BarPlot holds what they share, and barAt() hides the direction, so that the
 * drawing functions think only in a start on the category axis and two pixels on the values axis.
 * They differ in how they choose that start, where a bar begins and how the layer key moves, which
 * decides what covers what. Missing items leave their place empty.
 */
#include "bgraph/render/axes/mapping.h"
#include "bgraph/render/charts/category_geometry.h"
#include "bgraph/render/charts/charts.h"
#include "bgraph/render/charts/series_parts.h"
#include "bgraph/statistics.h"

#include <cmath>

namespace bgraph {
namespace {

// The plot of bars that lie or stand. Categories run upward beside lying bars, and to the right under columns.
struct BarPlot {
    explicit BarPlot(Picture& owner)
        : picture{owner},
          plot{owner.layout.plot},
          lying{owner.hasLyingBars()},
          slots{owner.graph, lying ? plot.height : plot.width},
          values{owner.graph.valuesAxis, lying ? plot.x : plot.bottom(), lying ? plot.right() : plot.y} {}

    // The bar that starts at a pixel of the category axis and reaches between two pixels of the values axis.
    Box barAt(int32_t start, int32_t from, int32_t to) const {
        const int32_t nearer = std::min(from, to);
        const int32_t extent = std::abs(to - from);
        // `start` is the lower edge of a lying bar, as y grows downward: with a start of 200, a
        // thickness of 20 and values from 50 to 120, the box lies at 50, 180 and measures 70 by
        // 20.
        return lying ? Box{nearer, start - thickness, extent, thickness} : Box{start, nearer, thickness, extent};
    }

    void addFlat(const BgrSeries& series, int position, int32_t key, const Box& bar) const {
        const BgrElement element = itemElement(series, position).inLayer(key);
        const BgrColorSet& colors = series.items.at(position)->colors();
        if (!picture.graph.is3DObjects) return picture.scene.addPolygon(element, outlineOf(bar), {colors});
        picture.scene.addSlantedBar(element, bar, slantOf(std::max(thickness, 0)), lying, colors);
    }

    Picture& picture;
    const Box plot;
    const bool lying;
    const CategoryGeometry slots;
    const AxisMapping values;
    // Initialized in the order of declaration: the members from here on use `lying`, `plot`,
    // `slots` and `values`, which must stay above them.
    const int sign = lying ? -1 : 1;
    const double firstGroup = lying ? plot.bottom() - slots.gap : plot.x + slots.gap;
    const int32_t thickness = toPixel(slots.barWidth);
    const int32_t base = values.barBase();
};

// The segments on one side of the origin, in one category.
struct Stack {
    // Falling keys put later segments in front of earlier ones, rising keys put them behind.
    int32_t keyStep;
    int32_t end;
    double sum = 0;
    int32_t key = chartKey;
};

}  // namespace

void bgrDrawBars(Picture& picture) {
    const BgrGraph& graph = picture.graph;
    const BarPlot bars{picture};
    // An overlap of 0.25 sets bars of 20 pixels 15 apart; slanted solids ignore the overlap.
    const double seriesStep = std::ceil((1 - (graph.is3DObjects ? 0 : graph.overlap)) * bars.thickness);
    int place = graph.seriesCount() - bgrLeadingOverlayCount(graph);
    int32_t key = chartKey + 10;
    for (const BgrSeries& series : backToFront(graph)) {
        // The place is counted down before overlays are skipped, so they use one up too. With
        // three series and no overlay the places are 2, 1 and 0.
        double start = bars.firstGroup + bars.sign * --place * seriesStep;
        if (series.overlay) continue;
        for (int position = 1; position <= series.items.count(); ++position, start += bars.sign * bars.slots.pitch) {
            const BgrDataItem* item = presentItem(series, position);
            if (!item) continue;
            bars.addFlat(series, position, key,
                         bars.barAt(nearestPixel(start), bars.base, bars.values.pixelOf(item->value)));
            // Solids of earlier series go behind, so that their slanted sides stay hidden by their neighbours.
            key += graph.is3DObjects ? 3 : -3;
        }
    }
}

void bgrDrawStackedBars(Picture& picture) {
    const BgrGraph& graph = picture.graph;
    const BarPlot bars{picture};
    const bool showsNegatives = graph.valuesAxis.scaleType == BGR_SCALE_LINEAR;
    double start = bars.firstGroup;
    for (int position = 1; position <= bars.slots.count; ++position, start += bars.sign * bars.slots.pitch) {
        Stack positive{.keyStep = -4, .end = bars.base};
        Stack negative{.keyStep = 4, .end = bars.base};
        for (const auto& series : graph.series) {
            const double number = series->overlay ? 0 : bgrItemNumber(*series, position);
            if (!(number > 0 || (number < 0 && showsNegatives))) continue;
            Stack& stack = number > 0 ? positive : negative;
            // Ends come from the running sum, not from added pixel lengths, so rounding does not
            // build up and each segment starts exactly where the last one ended. Values of 30, -10
            // and 20 fill 0 to 30, 0 to -10 and 30 to 50.
            const int32_t from = std::exchange(stack.end, bars.values.pixelOf(stack.sum += number));
            bars.addFlat(*series, position, stack.key += stack.keyStep, bars.barAt(toPixel(start), from, stack.end));
        }
    }
}

void bgrDrawBars3D(Picture& picture) {
    const BgrGraph& graph = picture.graph;
    const BarPlot bars{picture};
    const double pitch = bars.slots.pitch;
    const auto startOf = [&](int position) {
        // With the bottom at 300, a pitch of 50 and a thickness of 30, the first bar starts at 280
        // and reaches up to 250.
        if (bars.lying) return nearestPixel(bars.plot.bottom() - position * pitch) + bars.thickness;
        return nearestPixel(bars.firstGroup + (position - 1) * pitch);
    };
    // Within a row, the bars that are farther from the eye come first.
    const bool reversed = bars.lying ? graph.elevation < 0 : graph.rotation > 0;
    SeriesRows rows{graph, graph.depth * (bars.plot.width - (bars.lying ? 0 : 2))};
    int32_t key = chartKey;
    for (const BgrSeries& series : backToFront(graph)) {
        if (series.overlay) continue;
        const int count = series.items.count();
        for (int taken = 0; taken < count; ++taken) {
            // Of four items, the reversed order takes 4, 3, 2, 1.
            const int position = reversed ? count - taken : taken + 1;
            const BgrDataItem* item = presentItem(series, position);
            if (!item) continue;
            const Box front = bars.barAt(startOf(position), bars.base, bars.values.pixelOf(item->value));
            picture.scene.addBar3D(itemElement(series, position).inLayer(key), front, rows.z, rows.depth,
                                   item->colors());
            key -= 6;
        }
        rows.moveForward();
    }
}

}  // namespace bgraph
