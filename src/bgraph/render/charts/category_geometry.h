// How categories share the length of their axis, and series the depth of a graph.
#pragma once

#include "bgraph/graph.h"
#include "bgraph/text_layout.h"

namespace bgraph {

// A gap, a group of bars, a gap, and so on, with one more gap after the last group.
struct CategoryGeometry {
    CategoryGeometry(const BgrGraph& graph, int32_t length);

    int count;
    double barWidth = -1;  // without categories
    double gap = 0;
    double pitch = 0;  // from one group to the next
};

// The slant of bars that are drawn as solids in this plot; 0 for all other graphs.
int32_t bgrObjectsDepthOffset(const BgrGraph& graph, const Box& plot);

double bgrSeriesDepth(const BgrGraph& graph, int32_t depth);
int32_t bgrSeriesDepthStep(const BgrGraph& graph, double rowDepth);

// The rows in which series stand one behind the other, starting with the last series at the back.
struct SeriesRows {
    SeriesRows(const BgrGraph& graph, double boxDepth);

    void moveForward(int rows = 1);

    int32_t depth;  // of one row
    int32_t step;
    int32_t z;  // the front of the present row
};

}  // namespace bgraph
