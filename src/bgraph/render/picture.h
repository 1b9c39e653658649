// One picture of a graph while it is made and afterwards: where its parts lie, and the shapes that show them.
#pragma once

#include "bgraph/graph.h"
#include "bgraph/render/axes/labels.h"
#include "bgraph/render/scene/scene.h"

namespace bgraph {

// The two strips beside the plot that belong to an axis.
struct AxisBands {
    Box title;
    Box labels;
};

struct BgrLayout {
    Box title;
    Box legend;
    Box frame;  // what the title and the legend leave free
    AxisBands horizontal;
    AxisBands vertical;
    AxisBands series;
    Box plot;
    POINT centre{};        // of the projection, and of a pie
    int32_t plotSize = 0;  // the diameter of a pie
};

struct Picture {
    explicit Picture(BgrGraph& owner) : graph{owner} {}

    // Bars lie on their side; everywhere else the categories run along the bottom.
    bool hasLyingBars() const { return graph.baseType == BGR_TYPE_BAR; }
    BgrAxis& horizontalAxis() const { return hasLyingBars() ? graph.valuesAxis : graph.categoryAxis; }
    BgrAxis& verticalAxis() const { return hasLyingBars() ? graph.categoryAxis : graph.valuesAxis; }
    const AxisBands& bandsOf(const BgrAxis& axis) const;

    int32_t depthPixels() const { return nearestPixel(layout.plot.width * graph.depth); }
    // Seen from below, the floor and the horizontal axis move to the top of the plot.
    bool isFloorUp() const;
    // Seen from the left, the side wall and the vertical axis move to the right, and the series labels to the left.
    bool isWallRight() const;

    // The size of the largest of these texts in the attribute's present font, which they all take.
    SIZE largestExtent(std::span<BgrValue> texts, const BgrTextAttr& attr) const;
    SIZE bgrAxisLabelExtent(const BgrAxis& axis);

    BgrGraph& graph;
    BgrLayout layout;
    Scene scene;

    // Only while shapes are being added.
    HDC reference = nullptr;
    std::array<AxisLabels, 3> labels;  // by BgrAxisIndex
};

}  // namespace bgraph
