/*
 * Checks graphs embedded in a report: how rows are grouped into series and categories, how long a
 * built graph is kept, and how report attributes become graph settings. `salesWith` writes the
 * syntax of a report with five known rows, and `drawn` paints its graph object and reads the
 * result while the graph is certain to exist. Other tests go through window messages and real
 * repaints. A graph for the whole report is kept until the rows change, while one for a group is
 * made for a single drawing.
 */
#include <gtest/gtest.h>

#include "fixtures/canvas.h"
#include "fixtures/graph.h"
#include "fixtures/report.h"
#include "zentable/embedded/graph_object.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"

using namespace fixtures;
using namespace zentable;

namespace {

// The amounts are powers of two, so a sum tells which rows went into it: 5 can only be 1 + 4. The
// last row has neither season nor hour, which tests how a null category is treated.
std::string salesWith(const std::string& attributes, const std::string& more = "") {
    return "zentable() detail(height=20) table(column=(type=char(10) name=region dbname='region') "
           "column=(type=char(10) name=season dbname='season') "
           "column=(type=number name=amount dbname='amount') column=(type=time name=hour dbname='hour')) "
           "data('North','Spring',1,10:00:00, 'North','Fall',2,09:00:00, 'North','Spring',4,10:00:00, "
           "'South','Fall',8,09:00:00, 'South',null,16,null) " +
           more + " graph(band=foreground name=chart x='0' y='0' width='900' height='900' " + attributes + ")";
}

// Builds the graph as a paint of that row does, and answers what `read` makes of it.
template <class Read = decltype(&graphData)>
auto drawn(const Report& report, int row = 0, Read read = graphData) {
    ZtInstance& instance = *instanceOf(report);
    // Keeps this empty value when the callback isn't reached, for instance because the report was
    // destroyed on the way. The call inside decltype is never evaluated.
    decltype(read(nullptr)) result{};
    instance.evalRow = row;
    const Canvas canvas{1, 1};
    guarded(instance, 0, [&] {
        // The graph is read inside the callback, because a group's graph is gone once the drawing
        // ends.
        drawGraphObject(instance, *instance.objectNamed("chart")->as<GraphObject>(), {400, 300}, canvas.dc(),
                        [&](BgrGraph* graph) { result = read(graph); });
        return 0;
    });
    return result;
}

// In the first case North's Spring is 1 + 4 = 5, and South's 16 is missing because its season is
// null. Without an aggregate a category shows a single row's amount, 4 for Spring. Two value
// expressions make two series, named by the quoted list. Splitting at amount > 3 gives 1 + 2 = 3
// and 4 + 8 + 16 = 28. Without a category there is no data.
TEST(ReportGraph, RowsAreGroupedBySeriesAndCategory) {
    const std::pair<const char*, const char*> cases[] = {
        {"series='region' category='season' values='sum(amount for graph)'",
         "North: Fall=2 Spring=5; South: Fall=8 Spring=-"},
        {"category='amount' values='amount * 2'", ": 1=2 2=4 4=8 8=16 16=32"},
        {"category='season' values='amount'", ": Spring=4 Fall=8"},
        {"category='season' category.sort='2' series='\"n\", \"top\"' values='count(amount for graph), max(amount for "
         "graph)'",
         "n: Spring=2 Fall=2; top: Spring=4 Fall=8"},
        {"category='amount > 3' values='sum(amount for graph)'", ": false=3 true=28"},
        {"values='amount'", ""},
    };
    for (const auto& [attributes, data] : cases) {
        SCOPED_TRACE(attributes);
        const Report report{salesWith(attributes), hidden};
        EXPECT_EQ(drawn(report), data);
        // Grouping must leave the report's own row order alone.
        EXPECT_EQ(report.column("amount"), "1 2 4 8 16");
    }
}

TEST(ReportGraph, EqualTimesFormOneGroup) {
    const Report report{salesWith("category='hour' values='sum(amount for graph)'"), hidden};
    // The rows at 09:00 hold 2 and 8; as the earliest time they form the first category.
    EXPECT_EQ(drawn(report, 0, [](BgrGraph* graph) { return BGR_GetItemNumber(graph, 1, 1, BGR_ITEM_VALUE); }), 2 + 8);
}

TEST(ReportGraph, IsKeptUntilTheRowsChange) {
    const Report report{salesWith("category='region' values='sum(amount for graph)'"), hidden};
    EXPECT_EQ(drawn(report), ": North=7 South=24");
    // The pointer stays valid after the drawing because this graph is kept. The single event
    // confirms that the second drawing reused it, and the message below finds it by name whatever
    // the case.
    const BgrGraph* graph = drawn(report, 0, [](BgrGraph* shown) { return shown; });
    EXPECT_EQ(report.raised(ZT_EVENT_GRAPH_CREATED), 1);
    EXPECT_EQ(report.send(ZTM_GETGRAPH, 0, "Chart"), reinterpret_cast<LRESULT>(graph));

    report.filter("amount > 1");
    // Without the row of amount 1, North is 2 + 4 = 6: the filter made the kept graph stale, as
    // the import does next.
    EXPECT_EQ(drawn(report), ": North=6 South=24");
    ZtImportRequest request{"West\tFall\t32\t08:00:00\r\n", ZT_IMPORT_STRING};
    EXPECT_EQ(report.send(ZTM_IMPORT, 0, &request), 1);
    EXPECT_EQ(drawn(report), ": North=6 South=24 West=32");
}

TEST(ReportGraph, AGroupsGraphSeesOnlyItsRowsAndIsNotKept) {
    const Report report{salesWith("range=2 category='amount' values='amount[1]'", "group(level=1 by=('region'))"),
                        hidden};
    // `amount[1]` takes the amount of the next row: 1 gets 2 and 2 gets 4. The row after 4 belongs
    // to South, which this graph can't see, so 4 has no value and no category.
    EXPECT_EQ(drawn(report, 1), ": 1=2 2=4");
    // Counted after one drawing, so that whatever the first one sets up for good isn't mistaken
    // for a leak.
    const uint32_t blocks = liveAllocations(instanceOf(report)->heap);
    EXPECT_EQ(drawn(report, 4), ": 8=16");
    EXPECT_EQ(liveAllocations(instanceOf(report)->heap), blocks);
    EXPECT_EQ(report.send(ZTM_GETGRAPH, 0, "chart"), 0);
}

int threadWindows() {
    int count = 0;
    // The lambda captures nothing, as a Windows callback requires, so the counter travels in the
    // LPARAM. Returning TRUE keeps the enumeration going.
    EnumThreadWindows(
        GetCurrentThreadId(), [](HWND, LPARAM counter) { return ++*reinterpret_cast<int*>(counter), TRUE; },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST(ReportGraph, RepaintsPerGroupLeaveNothingBehind) {
    const Report report{
        "zentable() detail(height=10) table(column=(type=char(10) name=region dbname='region') "
        "column=(type=number name=amount dbname='amount')) "
        "data('North',1, 'North',2, 'South',8) group(level=1 trailer.height=80 by=('region')) "
        "graph(band=trailer.1 name=chart x='0' y='0' width='300' height='70' range=2 "
        "category='amount' values='sum(amount for graph)')",
        {.height = 300}};
    const auto repaint = [&] {
        InvalidateRect(report, nullptr, TRUE);
        // Paints at once; without it the hundred invalidations could merge into a single paint.
        UpdateWindow(report);
    };
    // The first paint comes before the counts are taken, so lasting one-time allocations fall
    // outside the comparison.
    repaint();
    const int built = report.raised(ZT_EVENT_GRAPH_CREATED);
    const uint32_t blocks = liveAllocations(instanceOf(report)->heap);
    const int gdiObjects = liveGdiObjects();
    const int windows = threadWindows();
    for (int paint = 0; paint < 100; ++paint) repaint();
    // One graph for each of the two groups, made afresh by every paint.
    EXPECT_EQ(report.raised(ZT_EVENT_GRAPH_CREATED), built + 2 * 100);
    EXPECT_EQ(liveAllocations(instanceOf(report)->heap), blocks);
    EXPECT_EQ(liveGdiObjects(), gdiObjects);
    EXPECT_EQ(threadWindows(), windows);
    EXPECT_EQ(report.send(ZTM_GETGRAPH, 0, "chart"), 0);
}

TEST(ReportGraph, AttributesAreTranslated) {
    // The report has its own codes: its 17 is the 3D pie here, whereas BGR_SetGraphType doesn't
    // accept 17. Depth and the axis maximum pass through as plain numbers.
    const Report report{
        salesWith("graphtype='17' legend='7' title='T' depth='70' category='season' values='amount' "
                  "values.minimumvalue='5' values.maximumvalue='500' values.majorgridline='3' values.majortic='4' "
                  "values.scaletype='2' series.label='unused' title.dispattr.alignment='1'"),
        hidden};
    BgrGraph* graph = drawn(report, 0, [](BgrGraph* shown) { return shown; });
    EXPECT_EQ(BGR_GetGraphType(graph), BGR_TYPE_PIE_3D);
    EXPECT_EQ(BGR_GetLegend(graph), BGR_LEGEND_BOTTOM);
    EXPECT_STREQ(BGR_GetTitle(graph), "T");
    EXPECT_EQ(BGR_GetDepth(graph), 70);
    EXPECT_EQ(BGR_GetAxisMaxVal(graph, BGR_AXIS_VALUES), 500);
    EXPECT_EQ(BGR_GetAxisMajorGridLine(graph, BGR_AXIS_VALUES), BGR_LINE_DOT);
    EXPECT_EQ(BGR_GetAxisMajorTic(graph, BGR_AXIS_VALUES), BGR_TICK_CROSS);
    EXPECT_EQ(BGR_GetAxisScaleType(graph, BGR_AXIS_VALUES), BGR_SCALE_LOG10);
    // A label given for the series axis doesn't reach the graph.
    EXPECT_STREQ(BGR_GetAxisLabel(graph, BGR_AXIS_SERIES), "");
    BgrDisplayAttr title{};
    BGR_GetDisplayAttributes(graph, BGR_TEXT_TITLE, &title);
    // The plus yields a copy, so EXPECT_EQ binds no reference to the record's member.
    EXPECT_EQ(+title.alignment, BGR_ALIGN_RIGHT);
}

TEST(ReportGraph, TheHostMayDestroyTheReportInTheEvent) {
    Report report{salesWith("category='region' values='amount'"), hidden};
    // The handler runs in the middle of the drawing, which must then stop without touching the
    // report or calling `read`; hence the empty string.
    report.on(ZT_EVENT_GRAPH_CREATED, [&](const ZtNotifyArgs&) {
        report.destroy();
        return 0;
    });
    EXPECT_EQ(drawn(report), "");
    EXPECT_FALSE(IsWindow(report));
}

}  // namespace
