/*
 * Answers which items of a series can be drawn, identifies series and items for the scene, puts
 * series in listing order and adds drop lines. Both drop line functions draw nothing when the axis
 * asks for no style.
 */
#include "bgraph/render/charts/series_parts.h"

namespace bgraph {

const BgrDataItem* presentItem(const BgrSeries& series, int position) {
    const BgrDataItem* item = series.items.at(position);
    return item && !item->isNull() ? item : nullptr;
}

bool isIsolated(const BgrSeries& series, int position) {
    // The item itself is not tested, so callers check its presence first.
    return !presentItem(series, position - 1) && !presentItem(series, position + 1);
}

BgrElement elementOf(const BgrSeries& series, int32_t item) {
    return {.objectType = BGR_OBJECT_SERIES, .seriesId = series.id, .item = item};
}

BgrElement itemElement(const BgrSeries& series, int position) {
    return {.objectType = BGR_OBJECT_ITEM, .seriesId = series.id, .item = position};
}

std::vector<int> overlaysFirst(const BgrGraph& graph) {
    std::vector<int> positions;
    // Two passes keep the order within each kind: with only series 2 an overlay, three series are
    // listed as 2, 1, 3. In a line or scatter graph the first pass is skipped and the result is 1,
    // 3.
    for (const bool overlays : {true, false}) {
        if (overlays && (graph.baseType == BGR_TYPE_LINE || graph.isScatter())) continue;
        for (int position = 1; position <= graph.seriesCount(); ++position) {
            if ((graph.seriesAt(position)->overlay != 0) == overlays) positions.push_back(position);
        }
    }
    return positions;
}

void addDropLine(Picture& picture, const BgrAxis& axis, const BgrElement& element, POINT from, POINT to) {
    if (axis.dropLines != BGR_LINE_NONE)
        picture.scene.addLine(element, {from, to}, {picture.graph.colors()}, axis.dropLines);
}

void addDropLine3D(Picture& picture, const BgrAxis& axis, const BgrSeries& series, int position, POINT from, POINT to,
                   int32_t z) {
    if (axis.dropLines == BGR_LINE_NONE) return;
    // The colours come from the item, which therefore has to exist; the flat version uses those of
    // the graph.
    picture.scene.addLine3D(itemElement(series, position), std::array{atDepth(from, z), atDepth(to, z)},
                            {series.items.at(position)->colors(), &BgrColorSet::background}, axis.dropLines);
}

}  // namespace bgraph
