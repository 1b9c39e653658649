// A business graph: the owner of its data, axes, texts and picture, and the handle of every BGR_ function.
#pragma once

#include <zentable/graph.h>

#include "bgraph/axis.h"
#include "bgraph/categories.h"
#include "bgraph/expression_report.h"
#include "bgraph/render/renderer.h"
#include "bgraph/series.h"

#include <array>
#include <vector>

namespace bgraph {

struct GraphTypeTraits {
    BgrGraphType baseType;
    bool is3D = false;
    bool is3DObjects = false;  // flat, but with bars drawn as solids
    bool stacked = false;
};

const GraphTypeTraits& graphTypeTraits(BgrGraphType type);

// Built-in data comes back whenever a type, colour or sort changes, even after a reset.
enum class DataMode { Own, Test, OneSample, ThreeSamples };

// What a copy of a graph takes over as it is.
struct GraphSettings {
    void* reportContext = nullptr;  // the environment record that the hidden report is compiled with
    HWND ownerWindow = nullptr;
    BgrGraphType graphType = BGR_TYPE_AREA;
    BgrGraphType baseType = BGR_TYPE_AREA;  // area, bar, column, line, pie or scatter
    int32_t width = 0;
    int32_t height = 0;
    int32_t marginX = 0;
    int32_t marginY = 0;
    int32_t border = 1;
    int32_t is3D = 0;
    int32_t is3DObjects = 0;
    int32_t stacked = 0;
    double overlap = 0;  // overlap, gap and depth are fractions
    double gap = 1;
    double depth = 1;
    int16_t elevation = 0;  // degrees
    int16_t rotation = 0;
    uint16_t perspective = 0;
    int32_t seriesSort = BGR_SORT_ASCENDING;
    int32_t allowDataTypeChange = 1;
    DataMode testDataMode = DataMode::Own;

    bool isPie() const { return baseType == BGR_TYPE_PIE; }
    bool isScatter() const { return baseType == BGR_TYPE_SCATTER; }
    bool canOverlap() const { return graphType == BGR_TYPE_BAR || graphType == BGR_TYPE_COLUMN; }
    void updateMargins();
};

struct BgrLegend final : BgrClickable {
    BgrLegend(const BgrClickable& graph, TextAttrRef attr, int32_t where)
        : BgrClickable{SharedWith{graph}}, textAttr{std::move(attr)}, position{where} {}

    BgrObjectType objectType() const override { return BGR_OBJECT_LEGEND; }

    TextAttrRef textAttr;
    int32_t position;
};

// The graph itself lives in a pool of its own in the caller's heap.
struct GraphStorage {
    QxstgHeap* heap;
    uint32_t pool;
};

}  // namespace bgraph

struct BgrGraph final : bgraph::BgrClickable, bgraph::GraphSettings {
    BgrGraph(bgraph::GraphStorage storage, void* reportContext, const BgrGraphDef& definition);
    BgrGraph(bgraph::GraphStorage storage, const BgrGraph& source);

    BgrObjectType objectType() const override { return BGR_OBJECT_GRAPH; }

    int seriesCount() const { return static_cast<int>(series.size()); }
    // Null outside 1 to the count.
    bgraph::BgrSeries* seriesAt(int position) const {
        return position >= 1 && position <= seriesCount() ? series[position - 1].get() : nullptr;
    }
    bgraph::BgrDataItem* itemAt(int seriesPosition, int position) const {
        return seriesAt(seriesPosition) ? seriesAt(seriesPosition)->items.at(position) : nullptr;
    }
    // By BgrAxisIndex.
    std::array<bgraph::BgrAxis*, 3> axes() { return {&seriesAxis, &categoryAxis, &valuesAxis}; }
    std::array<const bgraph::BgrAxis*, 3> axes() const { return {&seriesAxis, &categoryAxis, &valuesAxis}; }

    const bgraph::GraphStorage storage;
    int32_t xIsString = 0;  // only kept for the host, and not copied
    bool dirty = true;      // the picture must be built again before it is shown
    bool rendered = false;  // a complete picture stands, in which the title can be repainted

    bgraph::TextAttrRef valueTextAttr;  // what the other components' attributes start from
    bgraph::TextAttrRef pieTextAttr;
    bgraph::BgrValue title;
    bgraph::BgrLegend legend;
    bgraph::BgrAxis seriesAxis;
    bgraph::BgrAxis categoryAxis;
    bgraph::BgrAxis valuesAxis;
    bgraph::BgrBitmapCache symbols;
    bgraph::BgrCategoryList categories;
    std::vector<std::unique_ptr<bgraph::BgrSeries>> series;
    bgraph::ExpressionReport exprReport{*this};
    bgraph::RendererPtr renderer;  // last, so that it goes before what it draws
};

namespace bgraph {

// Null for any other index.
BgrAxis* bgrGetAxis(BgrGraph& graph, int index);
TextAttrRef bgrTextElement(const BgrGraph& graph, int element);

// 1 when unchanged and -1 for an unknown type; else 0, with the view, legend and axes reset to the type's defaults.
int bgrSetGraphType(BgrGraph& graph, int32_t type, bool withTestData = false);
// 0, or -1 for an unknown mode.
int bgrReset(BgrGraph& graph, int32_t mode);

// These answer 1 when the value had to be clamped. The overlap is refused (-1) unless bars or columns can overlap.
int bgrSetOverlap(BgrGraph& graph, int64_t percent);
int bgrSetGap(BgrGraph& graph, int64_t percent);
int bgrSetDepth(BgrGraph& graph, int64_t percent);

}  // namespace bgraph
