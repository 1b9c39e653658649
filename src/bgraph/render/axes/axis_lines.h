// The lines of an axis: its edges, tick marks and grid. A click on any of them reports the axis.
#pragma once

#include "bgraph/render/axes/label_placement.h"
#include "bgraph/render/picture.h"

namespace bgraph {

// The layer key counts only in a flat graph, and the depths only in one of three dimensions.
void bgrAxisAddStyledLine(Picture& picture, const BgrAxis& axis, BgrPoint3D from, BgrPoint3D to, int32_t style,
                          int32_t layerKey);

struct TickSpan {
    int32_t from;
    int32_t to;
};

// The ends of a tick mark across a line at `edge`, on that side of the plot.
TickSpan tickSpanOf(int32_t style, int32_t length, int32_t edge, Side side);

// The category or values axis on the front of the plot. A position lies along it, an edge across it.
class FrontAxisLines {
public:
    FrontAxisLines(Picture& picture, const BgrAxis& axis, Side side);

    POINT pointAt(int32_t position, int32_t edge) const {
        return upright_ ? POINT{edge, position} : POINT{position, edge};
    }
    int32_t start() const { return upright_ ? plot_.bottom() : plot_.x; }
    int32_t end() const { return upright_ ? plot_.y : plot_.right(); }
    int32_t edge() const { return edge_; }

    void addEdges();
    // Across the plot at zero, when that lies between the limits.
    void addOriginLine();
    // At one label position, with the minor marks up to the next, which lies `step` further.
    void addTicks(int32_t position, double step);
    void addGridLines(int32_t position, double step);

private:
    void add(POINT from, POINT to, int32_t z, int32_t style, int32_t layerKey = backKey);
    POINT setBack(POINT point) const { return moved(point, slant_, -slant_); }
    void addTicksAcross(int32_t edge, int32_t position, double step);
    void addGridLine(int32_t position, int32_t style);
    std::vector<int32_t> minorPositions(int32_t position, double step, bool withDecadeEnds) const;

    Picture& picture_;
    const BgrAxis& axis_;
    const Side side_;
    const bool upright_;
    const BgrAxis& crossing_;
    const Box plot_;
    const int32_t depth_;
    const int32_t slant_;  // of bars that are drawn as solids
    int32_t edge_;
    int32_t oppositeEdge_;
};

}  // namespace bgraph
