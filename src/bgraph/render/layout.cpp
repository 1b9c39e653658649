/*
 * Computes every box of picture.layout by handing out the picture's area piece by piece.
 * bgrAutoSize must run first, because the later steps only shrink the font heights that it sets.
 * bgrLayout then takes the title, the legend, the frame and the plot in that order, each from what
 * the one before has left. bgrLayoutView builds the projection from those boxes and may afterwards
 * move the bands. Shrunken fonts are written to the graph's own text attributes, so drawing uses
 * the sizes that were measured.
 */
#include "bgraph/render/layout.h"

#include "bgraph/render/charts/category_geometry.h"
#include "bgraph/render/charts/charts.h"
#include "bgraph/render/legend.h"

namespace bgraph {
namespace {

// Compared with the absolute height. Shrinking ends here even if the text is still too large.
constexpr int smallestFont = 4;

// Makes an automatic font smaller, step by step, until `fits` says that it does.
void shrinkUntil(BgrTextAttr& attr, auto fits) {
    // A LOGFONT height may be negative, so each step goes towards zero from either side: -12
    // becomes -11, and 12 becomes 11. A font that is not automatic keeps its height.
    LONG& height = attr.font.lfHeight;
    while (attr.autoSize && std::abs(height) > smallestFont && !fits()) height += height > 0 ? -1 : 1;
}

Box placeTitle(Picture& picture, BgrValue& title) {
    const BgrGraph& graph = picture.graph;
    BgrTextAttr& attr = *graph.title.textAttr();
    Box area{graph.marginX, graph.marginY / 5, graph.width - 2 * graph.marginX};
    const auto fits = [&] {
        const SIZE size = picture.largestExtent({&title, 1}, attr);
        // An empty title still takes up the rest of the top margin: with marginY 50 the area
        // starts at 10 and is 40 high, so it ends at 50.
        area.height = size.cy > 0 ? size.cy : graph.marginY * 4 / 5;
        return size.cx <= area.width;
    };
    // The first call is needed even for a fixed font, because `fits` also sets the height of the
    // area and shrinkUntil would not call it then.
    if (!fits()) shrinkUntil(attr, fits);
    return area;
}

void placeLegendAndFrame(Picture& picture) {
    const BgrGraph& graph = picture.graph;
    const int32_t gapX = graph.marginX / 3;
    const int32_t gapY = graph.marginY / 3;
    const int32_t top = picture.layout.title.bottom() + 2 * gapY;
    Box& legend = picture.layout.legend;
    Box& frame = picture.layout.frame;
    frame = {gapX, top, graph.width - 2 * gapX, graph.height - top - 2 * gapY};
    // The legend's box stays empty, and the frame keeps all the room below the title.
    if (!hasLegend(graph)) return;

    const SIZE text = bgrLegendSize(picture);
    const int32_t entryWidth = text.cx + graph.width / 35 + 4 * gapX;
    const int32_t entryHeight = text.cy + text.cy / 10;
    const int32_t columnWidth = std::min(entryWidth, graph.width / 2);
    const int32_t columnHeight = toPixel(5 * gapY + static_cast<double>(entryHeight) * legendEntryCount(graph));
    // The text decides the height of a row only between four gaps and half the picture. With gapY
    // 10 and a height of 300, an entry of 44 gives 44, but 30 and 160 both give 40.
    const int32_t rowHeight = 4 * gapY < entryHeight && entryHeight < graph.height / 2 ? entryHeight : 4 * gapY;

    switch (graph.legend.position) {
    case BGR_LEGEND_LEFT:
        // A legend at the side is centred on the whole picture and costs the frame only width; one
        // above or below costs it only height.
        legend = {gapX, (graph.height - columnHeight) / 2, columnWidth, columnHeight};
        frame.x = legend.right() + gapX;
        frame.width = graph.width - frame.x - gapX;
        break;
    case BGR_LEGEND_RIGHT:
        legend = {graph.width - columnWidth - 2 * gapX, (graph.height - columnHeight) / 2, columnWidth, columnHeight};
        frame.width = legend.x - 2 * gapX;
        break;
    case BGR_LEGEND_TOP:
        legend = {2 * gapX, top, graph.width - 4 * gapX, rowHeight};
        frame.y = legend.bottom() + 3 * gapY;
        frame.height = graph.height - frame.y - gapY;
        break;
    // Only the bottom arrives here: hasLegend has turned away positions outside the range from
    // left to bottom.
    default:
        legend = {2 * gapX, graph.height - rowHeight - graph.marginY, graph.width - 4 * gapX, rowHeight};
        frame.height = legend.y - top - gapY;
        break;
    }
}

void makeRoomForSlant(Picture& picture) {
    Box& frame = picture.layout.frame;
    picture.layout.plot = frame;
    const int32_t slant = bgrObjectsDepthOffset(picture.graph, frame);
    // The room is taken at the top and on the right, while the left and bottom edges stay. With a
    // slant of 15, {10, 20, 300, 200} becomes {10, 35, 285, 185}.
    frame = {frame.x, frame.y + slant, frame.width - slant, frame.height - slant};
}

// Empty when the axis shows no title.
SIZE titleExtent(const Picture& picture, BgrAxis& axis) {
    SIZE size{};
    return bgrAxisTitleExtent(axis, picture.reference, size) == 0 ? size : SIZE{};
}

// How far the bands of an axis reach out from the plot.
struct Reach {
    int32_t labels = 0;
    int32_t title = 0;
};

// `dimension` selects the height for the axis below the plot and the width for those beside it.
// The caps keep long texts from using up the picture: at a height of 300, labels 120 high count as
// 100, and labelDistance is added after that.
Reach reachOf(Picture& picture, BgrAxis& axis, LONG SIZE::*dimension, LONG pictureSize, int titleShare) {
    return {std::min(pictureSize / 3, picture.bgrAxisLabelExtent(axis).*dimension) + labelDistance(axis),
            std::min(pictureSize / titleShare, titleExtent(picture, axis).*dimension)};
}

void fitAxisTitles(Picture& picture) {
    const Box& plot = picture.layout.plot;
    BgrAxis& horizontal = picture.horizontalAxis();
    // Only a title that runs along its axis is fitted to the plot. Escapement is in tenths of a
    // degree, so 0 is level text, and 900 or 2700 is upright text for the vertical axis.
    if (BgrTextAttr& attr = *horizontal.labelValue.textAttr(); attr.font.lfEscapement == 0) {
        shrinkUntil(attr, [&] { return titleExtent(picture, horizontal).cx <= plot.width; });
    }
    BgrAxis& vertical = picture.verticalAxis();
    if (BgrTextAttr& attr = *vertical.labelValue.textAttr(); attr.font.lfEscapement % 1800 == 900) {
        shrinkUntil(attr, [&] { return titleExtent(picture, vertical).cy <= plot.height; });
    }
}

void placePlotAndBands(Picture& picture) {
    BgrGraph& graph = picture.graph;
    BgrLayout& layout = picture.layout;
    const Reach below = reachOf(picture, picture.horizontalAxis(), &SIZE::cy, graph.height, 3);
    const Reach left = reachOf(picture, picture.verticalAxis(), &SIZE::cx, graph.width, 4);
    const Reach right = graph.is3D ? reachOf(picture, graph.seriesAxis, &SIZE::cx, graph.width, 5) : Reach{};
    const int32_t seriesDistance = labelDistance(graph.seriesAxis);
    // Labels and title of the series axis share one strip, so the wider need counts and not the
    // sum. Labels of 40 and a title of 20 at distance 10 need max(40, 30) = 40. A flat graph still
    // leaves labelDistance free.
    const int32_t seriesRoom = std::max(right.labels, seriesDistance + right.title);
    const bool fillsWidth = graph.isPie() || (graph.baseType == BGR_TYPE_COLUMN && !graph.is3D);

    const Box& frame = layout.frame;
    Box& plot = layout.plot;
    plot = {frame.x + left.title + graph.marginX / 5 + left.labels, frame.y, 0,
            frame.height - below.title - below.labels};
    plot.width = frame.right() - plot.x - seriesRoom - (fillsWidth ? 0 : graph.marginX / 3);
    // Needs the plot's size, which itself depends on the title extents taken above. The bands keep
    // those first extents even if a title shrinks now.
    fitAxisTitles(picture);

    layout.horizontal = {.title = {plot.x, frame.bottom() - below.title, plot.width, below.title},
                         .labels = {plot.x, plot.bottom(), plot.width, below.labels}};
    layout.vertical = {.title = {frame.x, plot.y, left.title, plot.height},
                       .labels = {plot.x - left.labels, plot.y, left.labels, plot.height}};
    if (!graph.is3D) return;
    // Unless the graph is a pie, this is plot.right() + seriesDistance. With the frame ending at
    // 400, marginX 30, room 40 and distance 10, the plot ends at 350 and the title starts at 360.
    const int32_t titleX = frame.right() - graph.marginX / 3 - (seriesRoom - seriesDistance);
    layout.series = {.title = {titleX, plot.y, right.title, plot.height},
                     .labels = {plot.right(), plot.y, right.labels, plot.height}};
}

POINT centreOf(const Box& box) { return {box.x + box.width / 2, box.y + box.height / 2}; }

// A pie takes the whole frame, less the room for a label on each side.
bool placePie(Picture& picture) {
    constexpr int32_t smallestPie = 10;
    const Box& frame = picture.layout.frame;
    BgrTextAttr& attr = *picture.graph.pieTextAttr;
    std::vector<BgrValue> labels = pieLabelTexts(picture.graph);
    SIZE label{};
    const auto fits = [&] {
        label = picture.largestExtent(labels, attr);
        return label.cx <= frame.width / 4;
    };
    if (!fits()) shrinkUntil(attr, fits);

    // The diameter is what both directions allow: a frame of 300 by 200 with labels of 60 by 15
    // gives min(180, 170) = 170.
    picture.layout.plotSize = std::min(frame.width - 2 * label.cx, frame.height - 2 * label.cy);
    picture.layout.centre = centreOf(frame);
    return picture.layout.plotSize >= smallestPie;
}

void moveFloorBandsUp(BgrLayout& layout) {
    // Reads the plot's old top, so it must come before the loop. Title, labels and plot are then
    // stacked downwards: a plot at 50 with a title of 20 and labels of 30 puts them at 50, 70 and
    // 100.
    layout.horizontal.title.y = layout.plot.y;
    layout.horizontal.labels.y = layout.horizontal.title.bottom();
    for (Box* box :
         {&layout.plot, &layout.vertical.title, &layout.vertical.labels, &layout.series.title, &layout.series.labels}) {
        box->y = layout.horizontal.labels.bottom();
    }
}

void exchangeSideBands(BgrLayout& layout, int32_t seriesDistance) {
    auto& [title, labels] = layout.series;
    const int32_t left = layout.vertical.title.x;
    // The wider of the two decides where the plot begins. From left 0 at distance 10, labels of 40
    // and a title of 20 lie at 10 to 50 and 20 to 40; a title of 50 lies at 0 to 50, and the
    // labels then end at 60.
    if (title.width + seriesDistance <= labels.width) {
        labels.x = left + seriesDistance;
        title.x = labels.right() - seriesDistance - title.width;
    } else {
        title.x = left;
        labels.x = title.right() + seriesDistance - labels.width;
    }
    layout.plot.x = layout.horizontal.title.x = layout.horizontal.labels.x = labels.right();
    // Follows the plot's new right edge, so the plot has to be moved first; the title then follows
    // the labels.
    layout.vertical.labels.x = layout.plot.right();
    layout.vertical.title.x = layout.vertical.labels.right();
}

}  // namespace

void bgrAutoSize(BgrGraph& graph) {
    // A twentieth of the shorter side: 640 by 480 gives 24, a title font of 36, and ticks of 6 and
    // 3.
    const int height = static_cast<int16_t>(std::min(graph.width, graph.height) / 20);
    if (bgrDefaultAutoSize) bgrDefaultLogFont().lfHeight = height;
    for (const TextAttrRef& attr : {graph.valueTextAttr, graph.pieTextAttr, graph.legend.textAttr}) {
        setAutoFontHeight(*attr, height);
    }
    setAutoFontHeight(graph.title.ownTextAttr(), truncated(height * 1.5));
    for (BgrAxis* axis : graph.axes()) {
        bgrAxisSetAutoFontHeight(*axis, height);
        axis->majorTickLength = graph.height / 75;
        axis->minorTickLength = graph.height / 150;
    }
}

bool bgrLayout(Picture& picture) {
    BgrGraph& graph = picture.graph;
    BgrLayout& layout = picture.layout;
    // Boxes of an earlier picture must not survive, since the title and the legend are drawn from
    // this layout even when false is returned.
    layout = {};
    std::optional<BgrValue> title = graph.exprReport.display(BGR_TEXT_TITLE);
    if (!title) return false;
    layout.title = placeTitle(picture, *title);

    if (graph.legend.position < BGR_LEGEND_NONE || graph.legend.position > BGR_LEGEND_BOTTOM) return false;
    placeLegendAndFrame(picture);
    if (graph.is3DObjects) makeRoomForSlant(picture);
    if (layout.frame.width <= 0 || layout.frame.height <= 0) return false;

    placePlotAndBands(picture);
    if (layout.plot.width <= 0 || layout.plot.height <= 0) return false;
    // The plot placed above still matters for a pie: depthPixels() derives the depth from its
    // width.
    if (graph.isPie()) return placePie(picture);
    layout.centre = centreOf(layout.plot);
    layout.plotSize = std::min(layout.plot.width, layout.plot.height);
    return true;
}

void bgrLayoutView(Picture& picture) {
    BgrGraph& graph = picture.graph;
    BgrLayout& layout = picture.layout;
    // Must be built before isFloorUp and isWallRight are asked, because both project points
    // through it.
    picture.scene.view = BgrView3D{{.frame = {layout.frame.width, layout.frame.height},
                                    .depthPixels = picture.depthPixels(),
                                    .centre = layout.centre,
                                    .elevation = graph.elevation,
                                    .rotation = graph.rotation,
                                    .perspective = graph.perspective,
                                    .fitToArea = !graph.isPie()}};
    if (!graph.is3D) return;
    // Label fonts follow only a third of the change in scale: at a scale of 0.4 the factor is 2.4
    // / 3 = 0.8.
    for (BgrAxis* axis : graph.axes()) bgrAxisScaleValueFontHeight(*axis, (picture.scene.view.scale() + 2.0) / 3);
    if (graph.isPie()) return;

    // The view keeps the centre that it was built with.
    if (picture.isFloorUp()) moveFloorBandsUp(layout);
    if (picture.isWallRight()) exchangeSideBands(layout, labelDistance(graph.seriesAxis));
    layout.centre = centreOf(layout.plot);
}

}  // namespace bgraph
