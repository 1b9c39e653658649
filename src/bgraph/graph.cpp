/*
 * Builds, copies, retypes and resets a graph. Both ways of starting one go through
 * bgrSetGraphType, which looks the type up in a table of traits and lays its defaults over the
 * graph, its axes and its series; explicit settings from a definition come afterwards. Text
 * attributes are made early in construction and serve as patterns for the title, legend and pie
 * texts. Changes mark the graph dirty, and a change of type also discards the hidden expression
 * report, which is made again when next needed.
 */
#include "bgraph/graph.h"

#include "bgraph/expression_syntax.h"
#include "bgraph/numbers.h"
#include "bgraph/sample_data.h"
#include "resources/graph_ids.h"
#include "support/os/module.h"

using namespace bgraph;

namespace bgraph {
namespace {

// In the order of BgrGraphType.
constexpr GraphTypeTraits graphTypes[] = {
    {.baseType = BGR_TYPE_AREA},
    {.baseType = BGR_TYPE_BAR},
    {.baseType = BGR_TYPE_BAR, .is3D = true},
    {.baseType = BGR_TYPE_BAR, .is3DObjects = true},
    {.baseType = BGR_TYPE_BAR, .stacked = true},
    {.baseType = BGR_TYPE_BAR, .is3DObjects = true, .stacked = true},
    {.baseType = BGR_TYPE_COLUMN},
    {.baseType = BGR_TYPE_COLUMN, .is3D = true},
    {.baseType = BGR_TYPE_COLUMN, .is3DObjects = true},
    {.baseType = BGR_TYPE_COLUMN, .stacked = true},
    {.baseType = BGR_TYPE_COLUMN, .is3DObjects = true, .stacked = true},
    {.baseType = BGR_TYPE_LINE},
    {.baseType = BGR_TYPE_PIE},
    {.baseType = BGR_TYPE_SCATTER},
    {.baseType = BGR_TYPE_PIE, .is3D = true},
    {.baseType = BGR_TYPE_AREA, .is3D = true},
    {.baseType = BGR_TYPE_LINE, .is3D = true},
};

// Reads graph.graphType, so the new type has to be stored first. Overwrites the view settings and
// the legend's expression whatever they were, which is why startAsDefined applies its own values
// later.
void bgrApplyTypeDefaults(BgrGraph& graph) {
    const GraphTypeTraits& traits = graphTypeTraits(graph.graphType);
    graph.baseType = traits.baseType;
    graph.is3D = traits.is3D;
    graph.is3DObjects = traits.is3DObjects;
    graph.stacked = traits.stacked;

    const bool isSolidPie = graph.graphType == BGR_TYPE_PIE_3D;
    graph.elevation = isSolidPie ? -60 : 20;
    graph.rotation = -20;
    graph.perspective = isSolidPie ? 1 : 2;
    graph.depth = isSolidPie ? 0.5 : 1.0;

    BgrLegend& legend = graph.legend;
    // A hidden legend stays hidden. The base type must already be set, since isPie() decides the
    // side here and the expression below.
    if (legend.position != BGR_LEGEND_NONE) legend.position = graph.isPie() ? BGR_LEGEND_LEFT : BGR_LEGEND_BOTTOM;
    legend.textAttr->expression = defaultExpression(graph, BGR_TEXT_LEGEND);
    for (BgrAxis* axis : graph.axes()) bgrAxisSetTypeDefaults(*axis);
}

BgrColorSet colorsOf(const BgrGraphDef& definition) {
    // A quick graph gets a shade of half the background's brightness: 0xFFFFFF becomes 0x7F7F7F.
    // The flag byte is kept.
    const uint32_t shade = definition.quick ? shadeOf(definition.backColor) : definition.shadeColor;
    return {definition.color, definition.backColor, shade};
}

GraphSettings settingsOf(void* reportContext, const BgrGraphDef& definition) {
    GraphSettings settings{.reportContext = reportContext,
                           .ownerWindow = definition.ownerWindow,
                           .width = definition.width,
                           .height = definition.height};
    // The margins are derived from the size and have to be worked out again whenever width or
    // height changes.
    settings.updateMargins();
    return settings;
}

// Sets the default font to the size that suits the graph, for this attribute and all that follow.
TextAttrRef makeTextAttr(const BgrGraph& graph) {
    // A height of 400 gives a font height of 20. The cast applies before the whole-number
    // division.
    bgrDefaultLogFont().lfHeight = static_cast<int16_t>(graph.height) / 20;
    TextAttrRef attr = BgrTextAttr::makeFor(graph);
    // ownColors() splits off a set that is still shared, so that the transparent background does
    // not spread to other components.
    attr->ownColors().background = BGR_COLOR_TRANSPARENT;
    return attr;
}

BgrValue makeTitle(const BgrGraph& graph) {
    BgrValue title{graph.valueTextAttr, ""};
    BgrTextAttr& attr = title.ownTextAttr();
    // Half as large again as the value texts: 20 becomes 30.
    attr.font.lfHeight = truncated(attr.font.lfHeight * 1.5);
    attr.font.lfWeight = FW_BOLD;
    attr.hAlign = BGR_ALIGN_CENTER;
    attr.vAlign = alignTop;
    return title;
}

void startAsColumns(BgrGraph& graph) {
    bgrSetGraphType(graph, BGR_TYPE_COLUMN);
    const std::string text = support::loadString(IDS_GRAPH_FIRST_TITLE);
    graph.title.Parse(text);
    for (BgrAxis* axis : graph.axes()) axis->labelValue.Parse(text);
}

void startAsDefined(BgrGraph& graph, const BgrGraphDef& definition) {
    // Comes first, because the type's defaults would otherwise overwrite the legend position,
    // depth, elevation, rotation and perspective set below.
    bgrSetGraphType(graph, definition.graphType);
    graph.border = definition.border;
    graph.legend.position = definition.legend;
    // The definition holds percentages and the graph fractions, so 50 becomes 0.5.
    graph.overlap = definition.overlap * 0.01;
    graph.gap = definition.gap * 0.01;
    graph.depth = definition.depth * 0.01;
    graph.elevation = definition.elevation;
    graph.rotation = definition.rotation;
    graph.perspective = definition.perspective;
    graph.title.Parse(orEmpty(definition.title));

    bgrTextAttrSetDisplayAttr(*graph.valueTextAttr, definition.legendDisplay);
    bgrTextAttrSetDisplayAttr(*graph.legend.textAttr, definition.legendDisplay);
    bgrTextAttrSetDisplayAttr(graph.title.ownTextAttr(), definition.titleDisplay);
    bgrTextAttrSetDisplayAttr(*graph.pieTextAttr, definition.pieDisplay);
    for (BgrAxis* axis : graph.axes()) bgrAxisSetValues(*axis, definition.axes[axis->index]);
    graph.categories.setSort(definition.categorySort);
    graph.seriesSort = definition.seriesSort;
}

int setFraction(BgrGraph& graph, double& fraction, int64_t percent, int64_t lowest, int64_t highest) {
    const int64_t clamped = std::clamp(percent, lowest, highest);
    // A gap of 1200 is cut to 999 and stored as 9.99, with the answer 1. A percentage within the
    // limits is stored as it is and answers 0.
    fraction = clamped == percent ? percent * 0.01 : clamped / 100.0;
    graph.dirty = true;
    return clamped != percent;
}

}  // namespace

// Does not check the type, which must be one from the table. bgrSetGraphType tests the range
// before it stores one.
const GraphTypeTraits& graphTypeTraits(BgrGraphType type) { return graphTypes[type]; }

void GraphSettings::updateMargins() {
    // Eight percent of the size: a width of 500 gives 40.
    marginX = rounded(width * 0.08);
    marginY = rounded(height * 0.08);
}

BgrAxis* bgrGetAxis(BgrGraph& graph, int index) {
    // Any other index gives null, so callers that take the index from outside have to test the
    // answer.
    return index >= BGR_AXIS_SERIES && index <= BGR_AXIS_VALUES ? graph.axes()[index] : nullptr;
}

TextAttrRef bgrTextElement(const BgrGraph& graph, int element) {
    // Element 0 is accepted as another name for the legend. An element that matches nothing ends
    // in null.
    if (element == 0 || element == BGR_TEXT_LEGEND) return graph.legend.textAttr;
    if (element == BGR_TEXT_TITLE) return graph.title.textAttr();
    if (element == BGR_TEXT_PIE) return graph.pieTextAttr;
    for (const BgrAxis* axis : graph.axes()) {
        if (element == axis->labelElement()) return axis->labelValue.textAttr();
        if (element == axis->valueElement()) return axis->valueTextAttr;
    }
    return nullptr;
}

// Answers -1 for an unknown type, 1 when the graph has that type already, and 0 after a change.
// With 1 nothing else happens, so withTestData has no effect then.
int bgrSetGraphType(BgrGraph& graph, int32_t type, bool withTestData) {
    if (type < 0 || type >= std::ssize(graphTypes)) return -1;
    if (type == graph.graphType) return 1;

    graph.dirty = true;
    // The report was compiled from the old type's expressions. An anchored report is not destroyed
    // by this call and stays with its host.
    graph.exprReport.destroy();
    // Tests both the new type and the old one, so it has to run before the type is stored. The
    // category format is thus reset on the way into scatter and on the way out.
    if (type == BGR_TYPE_SCATTER || graph.isScatter()) {
        graph.categoryAxis.valueTextAttr->setFormat(support::loadString(IDS_GRAPH_SCATTER_FORMAT));
    }
    graph.graphType = static_cast<BgrGraphType>(type);
    bgrApplyTypeDefaults(graph);
    // Series take their defaults after the graph has its own, and their positions count from 1.
    for (int position = 1; position <= graph.seriesCount(); ++position) {
        bgrSeriesApplyTypeDefaults(*graph.seriesAt(position), position);
    }

    if (withTestData) graph.testDataMode = DataMode::Test;
    bgrReapplyTestData(graph);
    return 0;
}

int bgrReset(BgrGraph& graph, int32_t mode) {
    if (mode < BGR_RESET_ALL || mode > BGR_RESET_ITEMS) return -1;
    bgrPainterListClear(graph);
    if (mode == BGR_RESET_ALL || mode == BGR_RESET_SERIES) graph.series.clear();
    // Runs in every mode, for whichever series are left. After a full or series reset there are
    // none, and for BGR_RESET_ITEMS this is the only data removed.
    for (const auto& series : graph.series) series->items.clear();
    if (mode == BGR_RESET_ALL || mode == BGR_RESET_CATEGORIES) graph.categories.clear();
    graph.dirty = true;
    return 0;
}

int bgrSetOverlap(BgrGraph& graph, int64_t percent) {
    // A type that cannot overlap answers -1 and leaves both the overlap and the dirty flag alone.
    return graph.canOverlap() ? setFraction(graph, graph.overlap, percent, 0, 100) : -1;
}

int bgrSetGap(BgrGraph& graph, int64_t percent) { return setFraction(graph, graph.gap, percent, 0, 999); }
// Never goes below a tenth: 5 is raised to 10, stored as 0.1, and answered with 1.
int bgrSetDepth(BgrGraph& graph, int64_t percent) { return setFraction(graph, graph.depth, percent, 10, 500); }

}  // namespace bgraph

// The base classes are built first, so the height is known when makeTextAttr sizes the font.
// valueTextAttr must exist before pieTextAttr, title and legend, which all start from it.
BgrGraph::BgrGraph(GraphStorage place, void* context, const BgrGraphDef& definition)
    : BgrClickable{colorsOf(definition)},
      GraphSettings{settingsOf(context, definition)},
      storage{place},
      valueTextAttr{makeTextAttr(*this)},
      pieTextAttr{valueTextAttr->copy()},
      title{makeTitle(*this)},
      legend{*this, valueTextAttr->copy(), BGR_LEGEND_BOTTOM},
      seriesAxis{*this, BGR_AXIS_SERIES},
      categoryAxis{*this, BGR_AXIS_CATEGORY},
      valuesAxis{*this, BGR_AXIS_VALUES},
      categories{*this},
      renderer{makeRenderer(*this)} {
    if (definition.quick) {
        startAsColumns(*this);
    } else {
        startAsDefined(*this, definition);
    }
    // Comes last to fill only what the start left empty, and once the type is known, on which the
    // legend's default depends.
    bgrFillDefaultExpressions(*this);
}

// Text attributes are copied and the title is cloned, so that a change to the copy's texts does
// not reach the source. Type defaults are not applied again, as they would undo the source's own
// settings. The hidden report cannot be copied, and the new graph makes one on demand.
BgrGraph::BgrGraph(GraphStorage place, const BgrGraph& source)
    : BgrClickable{source},
      GraphSettings{source},
      storage{place},
      valueTextAttr{source.valueTextAttr->copy()},
      pieTextAttr{source.pieTextAttr->copy()},
      title{source.title.Clone()},
      legend{*this, source.legend.textAttr->copy(), source.legend.position},
      seriesAxis{*this, source.seriesAxis},
      categoryAxis{*this, source.categoryAxis},
      valuesAxis{*this, source.valuesAxis},
      categories{*this, source.categories},
      renderer{makeRenderer(*this)} {
    for (const auto& original : source.series) {
        // The position is worked out before the series is added, so the first copy gets 1, the
        // second 2. Each copy is tied to this graph and not to the source.
        series.push_back(std::make_unique<BgrSeries>(*this, *original, seriesCount() + 1));
    }
}
