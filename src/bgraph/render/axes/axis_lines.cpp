/*
 * Turns one front axis into scene lines: edges, the line at zero, tick marks and grid. The
 * constructor settles which way the axis runs and which border of the plot it lies on; the other
 * methods then work with a position along the axis and an edge across it, so the same code serves
 * both directions. Their lines end in bgrAxisAddStyledLine, where flat and three-dimensional
 * scenes part. Tick marks and grid both take the marks between two labels from minorPositions.
 */
#include "bgraph/render/axes/axis_lines.h"

#include "bgraph/render/axes/mapping.h"
#include "bgraph/render/axes/scale.h"
#include "bgraph/render/charts/category_geometry.h"

namespace bgraph {

void bgrAxisAddStyledLine(Picture& picture, const BgrAxis& axis, BgrPoint3D from, BgrPoint3D to, int32_t style,
                          int32_t layerKey) {
    const BgrElement element{.objectType = axis.objectType(), .item = -1};
    const Ink ink{picture.graph.colors()};
    if (picture.graph.is3D) {
        picture.scene.addLine3D(element, std::array{from, to}, ink, style);
    } else {
        picture.scene.addLine(element.inLayer(layerKey), {from.flat(), to.flat()}, ink, style);
    }
}

// Below and to the right of the plot, outward means a larger pixel. With length 4 and edge 200, an
// outside tick below the plot gives 200 to 204 and an inside one 196 to 200; above it the two
// change places. A style other than cross, inside or outside gives an empty span.
TickSpan tickSpanOf(int32_t style, int32_t length, int32_t edge, Side side) {
    if (style == BGR_TICK_CROSS) return {edge - length, edge + length};
    if (style != BGR_TICK_INSIDE && style != BGR_TICK_OUTSIDE) return {edge, edge};
    const bool outsideIsLarger = side == Side::Below || side == Side::Right;
    return (style == BGR_TICK_OUTSIDE) == outsideIsLarger ? TickSpan{edge, edge + length}
                                                          : TickSpan{edge - length, edge};
}

// Members are initialised in the order of their declaration, so upright_ and plot_ must stay ahead
// of those computed from them.
FrontAxisLines::FrontAxisLines(Picture& picture, const BgrAxis& axis, Side side)
    : picture_{picture},
      axis_{axis},
      side_{side},
      upright_{isBeside(side)},
      crossing_{upright_ ? picture.horizontalAxis() : picture.verticalAxis()},
      plot_{picture.layout.plot},
      depth_{picture.depthPixels()},
      slant_{bgrObjectsDepthOffset(picture.graph, plot_)},
      edge_{upright_ ? plot_.x : plot_.bottom()},
      oppositeEdge_{upright_ ? plot_.right() : plot_.y} {
    if (side == Side::Above || side == Side::Right) std::swap(edge_, oppositeEdge_);
}

void FrontAxisLines::add(POINT from, POINT to, int32_t z, int32_t style, int32_t layerKey) {
    bgrAxisAddStyledLine(picture_, axis_, atDepth(from, z), atDepth(to, z), style, layerKey);
}

void FrontAxisLines::addEdges() {
    const POINT first = pointAt(start(), edge_);
    const POINT last = pointAt(end(), edge_);
    const bool slanted = picture_.graph.is3DObjects;
    if (slanted) {
        add(setBack(first), setBack(last), depth_, axis_.primaryLine);
        // With the horizontal axis at the bottom, that axis already joins front and back at the
        // corner where the upright one starts.
        if (!upright_) add(first, setBack(first), depth_, axis_.primaryLine);
        add(last, setBack(last), depth_, axis_.primaryLine);
    }
    add(first, last, 0, axis_.primaryLine);
    if (axis_.secondaryLine == BGR_LINE_NONE) return;
    add(setBack(pointAt(start(), oppositeEdge_)), setBack(pointAt(end(), oppositeEdge_)), slanted ? depth_ : 0,
        axis_.secondaryLine);
}

void FrontAxisLines::addOriginLine() {
    const bool spansZero = bgrAxisToScale(axis_, axis_.minVal) < 0 && axis_.minVal < 0 && axis_.maxVal > 0;
    if (axis_.dataType != BGR_DATA_NUMBER || axis_.originLine == BGR_LINE_NONE || !spansZero) return;
    const AxisMapping mapping{axis_, start(), end()};
    const int32_t zero = upright_ ? mapping.basePixel() : nearestPixel(mapping.basePosition());
    const int32_t z = upright_ ? 0 : depth_;
    // It runs along the other axis, and a click on it reports that one.
    bgrAxisAddStyledLine(picture_, crossing_, atDepth(pointAt(zero, edge_), z),
                         atDepth(pointAt(zero, oppositeEdge_), z), axis_.originLine, frontKey);
}

// Steps away from the label in the direction of growing values, which is towards smaller pixels on
// an upright axis. From position 100 with a step of 50 and 5 divisions, a horizontal linear axis
// gets 110, 120, 130 and 140; the fifth mark is the next label's own and is left out.
std::vector<int32_t> FrontAxisLines::minorPositions(int32_t position, double step, bool withDecadeEnds) const {
    std::vector<int32_t> positions;
    if (!isMeasured(axis_) || axis_.minorDivs < 1) return positions;
    // Marks any closer than a quarter of a pixel would only fall on one another.
    const int divisions = std::min<int>(axis_.minorDivs, toPixel(step * 4) + 1);
    const double minorStep = step / divisions;
    const int sign = upright_ ? -1 : 1;
    const auto isBeyond = [&](int32_t pixel) { return sign * pixel > sign * end(); };
    const int skippedEnds = withDecadeEnds ? 0 : 1;

    double exact = position;
    for (int division = 1; division <= divisions; ++division) {
        const int32_t mark = nearestPixel(exact += sign * minorStep);
        const int32_t previous = mark - sign * nearestPixel(minorStep);
        // An upright axis stops once a division ends past the plot. A horizontal one goes on while
        // the division starts inside, so that the logarithmic marks in a cut-off division are
        // still found.
        if (isBeyond(upright_ ? mark : previous)) break;
        if (axis_.scaleType == BGR_SCALE_LOG10) {
            // Multiples 1 and 10 are the ends of the division, so without them the loop runs from
            // 2 to 9.
            for (int multiple = 1 + skippedEnds; multiple <= 10 - skippedEnds; ++multiple) {
                const int32_t pixel = bgrAxisLogMinorPixel(previous, mark, multiple);
                if (!isBeyond(pixel)) positions.push_back(pixel);
            }
        }
        if (division < divisions && !isBeyond(mark)) positions.push_back(mark);
    }
    return positions;
}

void FrontAxisLines::addTicksAcross(int32_t edge, int32_t position, double step) {
    const auto addTick = [&](int32_t at, int32_t style, int32_t length) {
        const TickSpan span = tickSpanOf(style, length, edge, side_);
        // A line leaves out its last pixel.
        add(pointAt(at, span.from), pointAt(at, span.to + 1), 0, BGR_LINE_SOLID, frontKey);
    };
    addTick(position, axis_.majorTic, axis_.majorTickLength);
    if (axis_.minorTic == BGR_TICK_NONE) return;
    for (const int32_t minor : minorPositions(position, step, !upright_))
        addTick(minor, axis_.minorTic, axis_.minorTickLength);
}

void FrontAxisLines::addTicks(int32_t position, double step) {
    // Without major tick marks there are no minor ones either.
    if (axis_.majorTic == BGR_TICK_NONE) return;
    addTicksAcross(edge_, position, step);
    if (crossing_.originLine == BGR_LINE_NONE) return;

    const AxisMapping crossing =
        upright_ ? AxisMapping{crossing_, plot_.x, plot_.right()} : AxisMapping{crossing_, plot_.bottom(), plot_.y};
    // 0 stands for an axis without an origin, so the marks are repeated along the origin line only
    // at a positive pixel, and not on the far border.
    const int32_t origin = crossing.originPixel().value_or(0);
    if (origin > 0 && origin != oppositeEdge_) addTicksAcross(origin, position, step);
}

void FrontAxisLines::addGridLine(int32_t position, int32_t style) {
    const BgrGraph& graph = picture_.graph;
    const POINT foot = pointAt(position, edge_);
    // In three dimensions the back wall exists only if the series axis has a frame; a flat graph
    // is treated as having one.
    const bool hasBackWall = !graph.is3D || graph.seriesAxis.frame != BGR_LINE_NONE;
    if (hasBackWall) add(setBack(foot), setBack(pointAt(position, oppositeEdge_)), depth_, style);
    if (hasBackWall && graph.is3DObjects) add(foot, setBack(foot), depth_, style);
    if (graph.is3D && axis_.frame != BGR_LINE_NONE) {
        bgrAxisAddStyledLine(picture_, axis_, atDepth(foot, 0), atDepth(foot, depth_), style, backKey);
    }
}

void FrontAxisLines::addGridLines(int32_t position, double step) {
    // A major line at the start would run along the border of the plot. Minor lines are not held
    // back by this test.
    const bool isPastStart = upright_ ? position < start() : position > start();
    if (axis_.majorGridLine != BGR_LINE_NONE && isPastStart) addGridLine(position, axis_.majorGridLine);
    if (axis_.minorGridLine == BGR_LINE_NONE) return;
    for (const int32_t minor : minorPositions(position, step, false)) addGridLine(minor, axis_.minorGridLine);
}

}  // namespace bgraph
