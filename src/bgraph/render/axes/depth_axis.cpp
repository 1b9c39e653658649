/*
 * Draws the walls around a three-dimensional graph and labels the series along its depth. Both
 * entry points build a Room, which works out from the view where the floor, side wall and open
 * side are, so that the drawing code need not ask again. Rows of series are spaced by the room's
 * rowStep in the grid as well as in the labels, which keeps the two in line. Both return at once
 * for a flat graph.
 */
#include "bgraph/render/axes/depth_axis.h"

#include "bgraph/render/axes/axis_lines.h"
#include "bgraph/render/charts/series_parts.h"

namespace bgraph {
namespace {

// The edges of the box, as the view has them.
struct Room {
    explicit Room(const Picture& picture)
        : plot{picture.layout.plot},
          depth{picture.depthPixels()},
          rowStep{depth / (picture.graph.seriesCount() + 1.0)} {
        // The default member values are in place before this body runs, so the swaps only exchange
        // finished edges. They need plot to stay declared before them.
        if (picture.isFloorUp()) std::swap(floor, ceiling);
        if (picture.isWallRight()) std::swap(wall, opening);
    }

    Box plot;
    int32_t depth;
    double rowStep;  // between the series, and before the first and after the last
    int32_t floor = plot.bottom();
    int32_t ceiling = plot.y;
    int32_t wall = plot.x;
    int32_t opening = plot.right();
};

// The corners must go round the wall in order, or the outline would cross itself. An axis without
// a primary line or frame has no wall. What is added reports the graph, not the axis.
void addWall(Picture& picture, const BgrAxis& axis, std::vector<BgrPoint3D> corners) {
    if (axis.primaryLine == BGR_LINE_NONE || axis.frame == BGR_LINE_NONE) return;
    const BgrElement element{.objectType = BGR_OBJECT_GRAPH, .item = -1};
    const BgrColorSet& colors = picture.graph.colors();
    // Repeating the first corner closes the outline.
    corners.push_back(corners.front());
    if (axis.shadeBackEdge) picture.scene.addPolygon3D(element, corners, {colors, &BgrColorSet::shade});
    picture.scene.addLine3D(element, corners, {colors}, axis.frame);
}

void addSeriesLines(Picture& picture, const Room& room) {
    const BgrAxis& axis = picture.graph.seriesAxis;
    if (axis.primaryLine == BGR_LINE_NONE) return;
    // These lines run from front to back where the side wall meets the floor and the ceiling.
    const auto addAlongWall = [&](int32_t y, int32_t style) {
        bgrAxisAddStyledLine(picture, axis, {room.wall, y, 0}, {room.wall, y, room.depth}, style, backKey);
    };
    addAlongWall(room.floor, axis.primaryLine);
    if (axis.secondaryLine != BGR_LINE_NONE) addAlongWall(room.ceiling, axis.secondaryLine);
}

void addSeriesGrid(Picture& picture, const Room& room) {
    const BgrAxis& axis = picture.graph.seriesAxis;
    if (axis.majorGridLine == BGR_LINE_NONE) return;
    double exact = 0;
    for (int row = 0; row < picture.graph.seriesCount(); ++row) {
        // The sum stays exact and only each row is rounded, so rounding errors do not build up
        // with the number of series.
        const int32_t z = nearestPixel(exact += room.rowStep);
        if (z <= 0 || z > room.depth) continue;
        const auto addFromCorner = [&](POINT to) {
            bgrAxisAddStyledLine(picture, axis, {room.wall, room.floor, z}, atDepth(to, z), axis.majorGridLine,
                                 backKey);
        };
        // Each row gets a line across the floor and one up the side wall, but only where the axis
        // owning that wall has a frame.
        if (picture.horizontalAxis().frame != BGR_LINE_NONE) addFromCorner({room.opening, room.floor});
        if (picture.verticalAxis().frame != BGR_LINE_NONE) addFromCorner({room.wall, room.ceiling});
    }
}

}  // namespace

void bgrDrawWalls(Picture& picture) {
    if (!picture.graph.is3D) return;
    const Room room{picture};
    const int32_t left = room.plot.x;
    const int32_t right = room.plot.right();
    const int32_t top = room.plot.y;
    const int32_t bottom = room.plot.bottom();
    const int32_t back = room.depth;

    addWall(picture, picture.graph.seriesAxis,
            {{left, top, back}, {right, top, back}, {right, bottom, back}, {left, bottom, back}});
    addSeriesLines(picture, room);
    addWall(picture, picture.horizontalAxis(),
            {{left, room.floor, back}, {right, room.floor, back}, {right, room.floor, 0}, {left, room.floor, 0}});
    addWall(picture, picture.verticalAxis(),
            {{room.wall, top, 0}, {room.wall, top, back}, {room.wall, bottom, back}, {room.wall, bottom, 0}});
    addSeriesGrid(picture, room);
}

void bgrDrawSeriesAxis(Picture& picture) {
    const BgrGraph& graph = picture.graph;
    const BgrAxis& axis = graph.seriesAxis;
    std::vector<BgrValue>& texts = picture.labels[BGR_AXIS_SERIES].texts;
    // The texts are looked up by series position below, so there must be one for each series.
    if (!graph.is3D || std::ssize(texts) != graph.seriesCount()) return;

    const Room room{picture};
    // The labels stand at the open side, opposite the side wall.
    const Side side = picture.isWallRight() ? Side::Left : Side::Right;
    const SIZE largest = picture.bgrAxisLabelExtent(axis);
    const LabelStyle style{side, *axis.valueTextAttr, largest};
    const POINT anchor{room.opening + (side == Side::Left ? -1 : 1) * labelDistance(axis), room.floor + style.shift()};
    Box box{anchor.x, anchor.y, picture.layout.series.labels.width, largest.cy};
    if (side == Side::Left) box.x -= box.width;
    // The anchor is the top of the box unless the text stands on end, which centres it there, or
    // is aligned to the bottom, which puts the whole box above. A height of 20 moves it up by 10
    // or 20.
    box.y -= style.isOnEnd() ? box.height / 2 : style.alignment().vertical == alignBottom ? box.height : 0;
    const TickSpan tick = tickSpanOf(axis.majorTic, axis.majorTickLength, room.opening, side);

    double exact = 0;
    int row = 0;
    for (const int position : overlaysFirst(graph)) {
        const int32_t z = nearestPixel(exact += room.rowStep);
        // The interval thins out only the labels; with an interval of 2, rows 0, 2 and 4 get a
        // text while every row keeps its tick mark.
        if (row++ % labelInterval(axis) == 0) {
            picture.scene.addText3D(elementOf(*graph.seriesAt(position), 0).paintedBy(axis.objectType()),
                                    style.place(std::move(texts[position - 1]), anchor, box), z, {}, picture.reference);
        }
        if (axis.majorTic == BGR_TICK_NONE) continue;
        bgrAxisAddStyledLine(picture, axis, {tick.from, room.floor, z}, {tick.to, room.floor, z}, BGR_LINE_SOLID,
                             backKey);
    }
}

}  // namespace bgraph
