/*
 * Turns a graph into sorted shapes and paints them. bgrBuildPicture prepares margins, data range
 * and automatic sizes, then addShapes lays out the picture and lets each part add to
 * picture.scene. Painting starts only after sorting, so parts can be added in any order except
 * where shapes tie. Texts can be evaluated and measured only while a TextSource exists, which both
 * public functions use.
 */
#include "bgraph/render/pipeline.h"

#include "bgraph/render/axes/depth_axis.h"
#include "bgraph/render/axes/front_axes.h"
#include "bgraph/render/axes/scale.h"
#include "bgraph/render/charts/charts.h"
#include "bgraph/render/layout.h"
#include "bgraph/render/legend.h"
#include "bgraph/render/titles.h"
#include "support/os/scope.h"

namespace bgraph {
namespace {

using Maker = void (*)(Picture&);

// One row for each base type. A null overlay maker means that drawPlot draws no overlays for that
// type.
struct Chart {
    BgrGraphType baseType;
    Maker flat;
    Maker stacked;
    Maker inDepth;
    Maker overlays = nullptr;
    Maker overlaysInDepth = nullptr;
};

constexpr Chart charts[] = {
    {BGR_TYPE_AREA, bgrDrawArea, bgrDrawArea, bgrDrawArea3D, bgrDrawLineOverlays, bgrDrawLineOverlays3D},
    {BGR_TYPE_BAR, bgrDrawBars, bgrDrawStackedBars, bgrDrawBars3D, bgrDrawBarOverlays, bgrDrawBarOverlays3D},
    {BGR_TYPE_COLUMN, bgrDrawBars, bgrDrawStackedBars, bgrDrawBars3D, bgrDrawLineOverlays, bgrDrawLineOverlays3D},
    {BGR_TYPE_LINE, bgrDrawLines, bgrDrawLines, bgrDrawLines3D},
    {BGR_TYPE_PIE, bgrDrawPie, bgrDrawPie, bgrDrawPie3D},
    {BGR_TYPE_SCATTER, bgrDrawScatter, bgrDrawScatter, bgrDrawScatter},
};

void bgrDrawAxes(Picture& picture) {
    bgrDrawSeriesAxis(picture);
    bgrDrawFrontAxis(picture, picture.horizontalAxis());
    bgrDrawFrontAxis(picture, picture.verticalAxis());
}

// The order matters among shapes of the same layer key or depth.
void drawPlot(Picture& picture) {
    BgrGraph& graph = picture.graph;
    // The result is used unchecked, so every base type that gets here needs a row in the table.
    const Chart& chart = *std::ranges::find(charts, graph.baseType, &Chart::baseType);
    // Depth takes precedence over stacking: a stacked graph in three dimensions uses the inDepth
    // maker.
    const Maker drawChart = graph.is3D ? chart.inDepth : graph.stacked ? chart.stacked : chart.flat;
    if (graph.isPie()) return drawChart(picture);

    bgrDrawWalls(picture);
    for (const BgrAxis* axis : {&picture.horizontalAxis(), &picture.verticalAxis(), &graph.seriesAxis}) {
        if (axis->isDrawn()) bgrDrawAxisTitle(picture, *axis);
    }
    const bool axesFirst = graph.isScatter() || (graph.baseType == BGR_TYPE_LINE && !graph.is3D);
    if (axesFirst) bgrDrawAxes(picture);
    drawChart(picture);
    if (!axesFirst) bgrDrawAxes(picture);
    if (const Maker drawOverlays = graph.is3D ? chart.overlaysInDepth : chart.overlays) drawOverlays(picture);
}

void sortShapes(Picture& picture) {
    picture.scene.shapes.sort(picture.graph.isPie() ? DepthOrder::ByNearestPoint : DepthOrder::ByFarthestPoint);
}

// The hidden report and the reference context, for as long as texts are evaluated and measured.
class TextSource {
public:
    TextSource(Picture& picture, HDC reference) : picture_{picture}, reference_{picture.reference, reference} {
        picture.graph.exprReport.setGraphRow();
    }
    TextSource(const TextSource&) = delete;
    // Runs on an exception too, so neither the report nor the labels outlast the work, and the
    // former reference context is put back.
    ~TextSource() {
        picture_.labels = {};
        picture_.graph.exprReport.destroy();
    }

private:
    Picture& picture_;
    support::Restore<HDC> reference_;
};

void addShapes(Picture& picture, HDC reference) {
    BgrGraph& graph = picture.graph;
    graph.exprReport.create();
    const TextSource texts{picture, reference};
    for (const BgrAxis* axis : graph.axes()) {
        // Must precede the layout, which measures these texts. In a flat graph the series axis
        // gets none, and its extent is therefore zero.
        if (graph.is3D || axis->index != BGR_AXIS_SERIES) picture.labels[axis->index] = labelsOf(*axis);
    }

    // A missing plot does not end the work: the view is still built, and the title and legend are
    // drawn as far as they were laid out.
    const bool hasPlot = bgrLayout(picture);
    bgrLayoutView(picture);
    bgrDrawTitle(picture);
    bgrDrawLegend(picture);
    if (hasPlot) drawPlot(picture);
}

}  // namespace

void bgrBuildPicture(Picture& picture, HDC reference, HDC target) {
    BgrGraph& graph = picture.graph;
    graph.rendered = false;
    // Sets the flag on every way out, including an exception other than bad_alloc that leaves this
    // function.
    const support::OnExit complete{[&] { graph.rendered = true; }};
    graph.updateMargins();
    bgrAxisDataRange(graph);
    bgrAutoSize(graph);
    picture.scene.shapes.clear();

    Painter painter{reference, target};
    // Goes straight to the target before any shape is made, so it is already there if memory runs
    // out below.
    painter.fillBox(graph.colors(), {0, 0, graph.width, graph.height}, graph.border);
    try {
        addShapes(picture, reference);
        sortShapes(picture);
        picture.scene.shapes.paint(painter);
    } catch (const std::bad_alloc&) {
        // Too large to draw: the background stands for it.
        picture.scene.shapes.clear();
    }
}

void repaintTitle(Picture& picture, HDC dc) {
    const TextSource texts{picture, dc};
    BgrPainterList& shapes = picture.scene.shapes;
    // The old title has to go first, or the list would hold two. Adding the new one upsets the
    // order, hence the second sort.
    shapes.remove(BGR_OBJECT_TITLE);
    bgrDrawTitle(picture);
    sortShapes(picture);

    const BgrShape* title = shapes.find(BGR_OBJECT_TITLE);
    if (!title) return;
    // A copy, so that the extra row of pixels cleared here does not enlarge the title's box in the
    // kept layout.
    Box band = picture.layout.title;
    ++band.height;
    Painter painter{dc, dc};
    painter.fillBox(picture.graph.colors(), band, false);
    painter.paint(*title);
}

}  // namespace bgraph
