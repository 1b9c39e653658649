/*
 * Shares the length of an axis among groups of bars and the gaps around them, and the depth of a
 * graph among rows of series. CategoryGeometry does all its work in the constructor; SeriesRows
 * starts at the back row and is then moved forward by its user.
 */
#include "bgraph/render/charts/category_geometry.h"

#include "bgraph/render/scene/scene.h"
#include "bgraph/statistics.h"

#include <cmath>

namespace bgraph {

CategoryGeometry::CategoryGeometry(const BgrGraph& graph, int32_t length) : count{bgrCategorySlotCount(graph)} {
    if (count == 0) return;
    const double bars =
        graph.is3D || graph.stacked ? 1 : std::max(1, graph.seriesCount() - bgrLeadingOverlayCount(graph));
    const double overlap = graph.is3DObjects ? 0 : graph.overlap;
    barWidth = length / (count * (bars - (bars - 1) * overlap) + graph.gap * (count + 1));

    // Groups consist of whole-pixel bars, and the gaps take up what the rounding leaves. For
    // length 100, two categories, three bars, overlap 0 and graph.gap 1, barWidth is 100 / 9 =
    // 11.1, group 33, spare 34, gap 11.33 and pitch 44.33.
    const double whole = std::floor(barWidth);
    const double group = std::ceil((1 - overlap) * (bars - 1) * whole) + whole;
    const double spare = length - count * group;
    gap = spare > 0.1 ? spare / (count + 1) : 0;
    pitch = group + gap;
}

int32_t bgrObjectsDepthOffset(const BgrGraph& graph, const Box& plot) {
    const bool lying = graph.baseType == BGR_TYPE_BAR;
    if (!graph.is3DObjects || (!lying && graph.baseType != BGR_TYPE_COLUMN)) return 0;
    return slantOf(toPixel(CategoryGeometry{graph, lying ? plot.height : plot.width}.barWidth));
}

double bgrSeriesDepth(const BgrGraph& graph, int32_t depth) {
    const int count = graph.seriesCount();
    // -1 means that there are no series; without this case a graph.gap of 0 would divide by zero.
    return count == 0 ? -1 : depth / (count + graph.gap * (count + 1));
}

int32_t bgrSeriesDepthStep(const BgrGraph& graph, double rowDepth) { return nearestPixel((1 + graph.gap) * rowDepth); }

SeriesRows::SeriesRows(const BgrGraph& graph, double boxDepth) {
    const double exact = bgrSeriesDepth(graph, toPixel(boxDepth));
    depth = toPixel(exact);
    step = bgrSeriesDepthStep(graph, exact);
    z = toPixel(boxDepth - (graph.gap * exact + 0.5) - exact - 1.0);
}

void SeriesRows::moveForward(int rows) { z = toPixel(z - static_cast<double>(rows) * step); }

}  // namespace bgraph
