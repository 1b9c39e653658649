/*
 * Fills a graph with up to three built-in series of five points, whose categories and values suit
 * the data types of its axes. Both creating functions go through start, which empties the graph
 * and records the kind of data, and then through addSeries. bgrReapplyTestData reads that record
 * to build the same kind again.
 */
#include "bgraph/sample_data.h"

#include "bgraph/graph.h"
#include "bgraph/items.h"
#include "resources/graph_ids.h"
#include "support/locale/date_time.h"
#include "support/os/module.h"

namespace bgraph {
namespace {

constexpr int pointCount = 5;
constexpr double sampleY[3][pointCount] = {
    {250, 150, 200, 130, 100},
    {500, 450, 300, 200, 175},
    {689, 721, 823, 893, 949},
};
constexpr double sampleX[3][pointCount] = {
    {10, 20, 30, 40, 50},
    {10, 45, 30, 62, 17},
    {82, 52, 12, 61, 32},
};

BgrValue sampleMoment(const BgrAxis& axis, int row, int point) {
    // Row 1, point 2 gives year 1996, month 3, day 1, 11:00. A date axis then drops the hour and a
    // time axis the year.
    ShDateTime moment = support::makeDateTime(1995 + row, point + 1, 1, point + row + 8, 0, 0);
    if (axis.dataType == BGR_DATA_DATE) moment.hour = SH_NO_TIME;
    if (axis.dataType == BGR_DATA_TIME) moment.year = SH_NO_DATE;
    return {axis.valueTextAttr, moment};
}

BgrValue sampleCategory(const BgrAxis& axis, int row, int point) {
    if (isDateOrTime(axis.dataType)) return sampleMoment(axis, row, point);
    if (axis.dataType == BGR_DATA_NUMBER) return {axis.valueTextAttr, sampleX[row][point]};
    // Points 0 to 4 become the texts A to E, the same in each row.
    return {axis.valueTextAttr, std::string(1, static_cast<char>('A' + point))};
}

BgrValue sampleValue(const BgrAxis& axis, int row, int point) {
    return isDateOrTime(axis.dataType) ? sampleMoment(axis, row, point)
                                       : BgrValue{axis.valueTextAttr, sampleY[row][point]};
}

void addSeries(BgrGraph& graph, int row, const char* name) {
    // Position 0 appends, but a sorted graph may place the series elsewhere, so the returned
    // position is used. A name already present would return the existing series, hence the
    // emptying in start.
    BgrSeries& series = *graph.seriesAt(bgrSeriesCreate(graph, name, 0));
    for (int point = 0; point < pointCount; ++point) {
        // Outside scatter graphs the series must share their categories, so row 0 supplies them
        // all. With their own rows, dates would differ by a year from series to series. In a
        // scatter graph each series has its own x values.
        bgrSeriesInsertItemValues(series, 0, sampleCategory(graph.categoryAxis, graph.isScatter() ? row : 0, point),
                                  sampleValue(graph.valuesAxis, row, point));
    }
}

void start(BgrGraph& graph, DataMode mode) {
    if (!graph.series.empty()) bgrReset(graph, BGR_RESET_ALL);
    // Set after the reset, so that it holds whatever the reset does to it.
    graph.testDataMode = mode;
}

}  // namespace

void bgrCreateTestData(BgrGraph& graph) {
    constexpr const char* names[] = {"Unix", "Mac", "Windows"};
    start(graph, DataMode::Test);
    for (int row = 0; row < (graph.graphType == BGR_TYPE_PIE ? 1 : 3); ++row) addSeries(graph, row, names[row]);
}

void bgrCreateSampleData(BgrGraph& graph, bool threeSeries) {
    start(graph, threeSeries ? DataMode::ThreeSamples : DataMode::OneSample);
    for (int row = 0; row < (threeSeries ? 3 : 1); ++row) {
        // The resource ids of the three names must be consecutive.
        addSeries(graph, row, support::loadString(IDS_GRAPH_SAMPLE_SERIES + row).c_str());
    }
}

bool bgrReapplyTestData(BgrGraph& graph) {
    if (graph.testDataMode == DataMode::Own) return false;
    if (graph.testDataMode == DataMode::Test) {
        bgrCreateTestData(graph);
    } else {
        bgrCreateSampleData(graph, graph.testDataMode == DataMode::ThreeSamples);
    }
    return true;
}

}  // namespace bgraph
