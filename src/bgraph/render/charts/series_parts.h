// What all charts need to know of a series and its items.
#pragma once

#include "bgraph/render/picture.h"

#include <ranges>

namespace bgraph {

// The layer key at which most charts start; it falls as they come forward.
constexpr int32_t chartKey = 75000;

// Null for a missing or null item.
const BgrDataItem* presentItem(const BgrSeries& series, int position);
// Whether no neighbour is present, so that no line or area reaches the item.
bool isIsolated(const BgrSeries& series, int position);

// What reports the series as a whole when it is clicked, and what reports one item.
BgrElement elementOf(const BgrSeries& series, int32_t item = -1);
BgrElement itemElement(const BgrSeries& series, int position);

// Charts are made from the last series, which lies farthest back.
inline auto backToFront(const BgrGraph& graph) {
    return graph.series | std::views::reverse |
           std::views::transform([](const auto& series) -> const BgrSeries& { return *series; });
}

// The positions of the series as they are listed. Graphs of lines cannot show overlays, and leave them out.
std::vector<int> overlaysFirst(const BgrGraph& graph);

// From an item to an axis, in the style that the axis asks for, if any.
void addDropLine(Picture& picture, const BgrAxis& axis, const BgrElement& element, POINT from, POINT to);
void addDropLine3D(Picture& picture, const BgrAxis& axis, const BgrSeries& series, int position, POINT from, POINT to,
                   int32_t z);

}  // namespace bgraph
