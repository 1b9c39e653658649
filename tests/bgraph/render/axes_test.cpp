/*
 * Draws graphs that show little more than one axis and checks the labels it chose. The scale tests
 * build a Scale, a column graph with its values axis switched on, and compare the recorded texts
 * in drawing order. The category and series tests add expressions, hit testing and clipping. Axis
 * settings have to precede the recording, because constructing Recorded is what draws the graph.
 */
#include "drawing.h"
#include "support/locale/date_time.h"

#include <cmath>

using namespace drawing;
using support::makeDate;
using support::makeDateTime;
using support::makeTime;

namespace {

// A graph that shows its values axis and no other text.
struct Scale : BareGraph {
    explicit Scale(const std::vector<double>& values) : BareGraph{BGR_TYPE_COLUMN, {values}} {
        BGR_SetAxisPrimaryLine(*this, BGR_AXIS_VALUES, BGR_LINE_SOLID);
    }

    // Starts without values and adds each moment to series 1 as the given type. The format decides
    // which part of a moment a label shows.
    Scale(BgrObDataType type, const char* format, std::vector<ShDateTime> moments) : Scale{{}} {
        BGR_CreateSeries(*this, "P", 0);
        for (const ShDateTime& moment : moments) {
            const BgrObData value = fixtures::obData(&moment, type);
            BGR_InsertItemObData(*this, 1, 0, &value, 1);
        }
        changeText(*this, BGR_TEXT_VALUES, [&](BgrDisplayAttr& look) { look.format = format; });
    }

    std::string labels() const {
        std::string all;
        // Each call records the graph afresh, so settings made since the last call count. Binding
        // the loop to a member keeps the temporary recording alive until the loop ends.
        for (const std::string& text : Recorded{*this}.texts) all += (all.empty() ? "" : " ") + text;
        return all;
    }
};

}  // namespace

// Labels run up from zero first and then down, which is why -20 and 35 give 40 before -10. The
// step adapts to the values: 87 ends at 90 in steps of 30, 949 at 1000 in steps of 200. A lone 0
// still gets a scale up to 10, and an infinite value gets no labels.
TEST(NumberScale, IncludesZeroAndEndsOnWholeUnits) {
    const std::pair<std::vector<double>, const char*> cases[] = {
        {{87}, "0 30 60 90"},
        {{35}, "0 5 10 15 20 25 30 35"},
        {{-20, 35}, "0 10 20 30 40 -10 -20"},
        {{0}, "0 5 10"},
        {{-5, -2}, "0 -1 -2 -3 -4 -5"},
        {{0.05}, "0 0.25 0.5 0.75 1"},
        {{949}, "0 200 400 600 800 1000"},
        {{HUGE_VAL}, ""},
    };
    for (const auto& [values, labels] : cases) EXPECT_EQ(Scale{values}.labels(), labels);
}

TEST(NumberScale, KeepsItsLastLabelDespiteRounding) {
    // 100 / 7 has no exact binary value, so repeated addition may land just past 100 and lose the
    // end. Seven divisions need eight labels.
    for (const int16_t divisions : {6, 7, 9}) {
        const Scale graph{{100}};
        BGR_SetAxisMajorDivs(graph, BGR_AXIS_VALUES, divisions);
        const Recorded recorded{graph};
        EXPECT_EQ(std::ssize(recorded.texts), divisions + 1);
        EXPECT_EQ(recorded.texts.back(), "100");
    }
}

// Keeping every second label drops 10 and 30, but -10 stays although it is just one step from
// zero.
TEST(NumberScale, ThinsOnlyTheLabelsAboveZero) {
    const Scale graph{{-20, 35}};
    BGR_SetAxisLabelEveryN(graph, BGR_AXIS_VALUES, 2);
    EXPECT_EQ(graph.labels(), "0 20 40 -10 -20");
}

TEST(NumberScale, LogarithmicDecadesHaveEightMinorTicks) {
    const Scale graph{{3, 4000}};
    BGR_SetAxisScaleType(graph, BGR_AXIS_VALUES, BGR_SCALE_LOG10);
    BGR_SetAxisRoundTo(graph, BGR_AXIS_VALUES, 1);
    EXPECT_EQ(graph.labels(), "1 10 100 1000 10000");

    const size_t withoutMinors = Recorded{graph}.polylines.size();
    BGR_SetAxisMinorDivs(graph, BGR_AXIS_VALUES, 1);
    BGR_SetAxisMinorTic(graph, BGR_AXIS_VALUES, BGR_TICK_INSIDE);
    // From 1 to 10000 there are four decades; eight ticks in each add 32 polylines, even with a
    // division count of 1.
    EXPECT_EQ(Recorded{graph}.polylines.size(), withoutMinors + 4 * 8);
}

// The last label must not lie before the largest moment: midnight on 4 March ends the scale at 4,
// but 18:00 on 5 January needs a 6. Times of day start at 0 whatever the smallest value, so 10:15
// and 10:45 give 0 to 12.
TEST(DateScale, ChoosesItsUnitAndCoversTheLargestValue) {
    const struct {
        BgrObDataType type;
        const char* format;
        std::vector<ShDateTime> moments;
        const char* labels;
    } cases[] = {
        {BGR_OB_DATE, "yyyy", {makeDate(1995, 6, 1), makeDate(1997, 2, 1)}, "1995 1996 1997 1998"},
        {BGR_OB_DATE, "m-d", {makeDate(1995, 1, 20), makeDate(1995, 3, 5)}, "1-1 2-1 3-1 4-1"},
        {BGR_OB_DATETIME, "d", {makeDateTime(1995, 3, 1, 0, 0, 0), makeDateTime(1995, 3, 4, 0, 0, 0)}, "1 2 3 4"},
        {BGR_OB_DATETIME, "d", {makeDateTime(1995, 1, 1, 9, 0, 0), makeDateTime(1995, 1, 5, 18, 0, 0)}, "1 2 3 4 5 6"},
        {BGR_OB_TIME, "h", {makeTime(10, 15, 0), makeTime(10, 45, 0)}, "0 2 4 6 8 10 12"},
        {BGR_OB_TIME, "h:mm", {makeTime(0, 12, 0), makeTime(0, 1, 0)}, "0:00 0:05 0:10 0:15"},
        {BGR_OB_TIME, "ss", {makeTime(0, 0, 1), makeTime(0, 0, 14)}, "00 05 10 15"},
        {BGR_OB_TIME, "ss.f", {makeTime(0, 0, 0, 250'000)}, "00.0 00.1 00.2 00.3"},
    };
    for (const auto& [type, format, moments, labels] : cases)
        EXPECT_EQ((Scale{type, format, moments}.labels()), labels);
}

TEST(DateScale, LabelsStandBesideTheirDatesWhateverTheDivisions) {
    const Scale graph{BGR_OB_DATE, "d", {makeDate(1995, 3, 1), makeDate(1995, 3, 5)}};
    BGR_SetAxisMajorDivs(graph, BGR_AXIS_VALUES, 2);
    BGR_SetAxisRoundTo(graph, BGR_AXIS_VALUES, 0.5);
    const Recorded recorded{graph};
    // The two dates are the ends of the axis, so their labels stand its whole height of 239 pixels
    // apart.
    EXPECT_EQ(recorded.placeOf("1").y - recorded.placeOf("5").y, 239);
}

// Half a day, a step without a unit and single microseconds give way to months. 1e300 days are
// used as asked, but the second step leaves the range of dates. Three steps of 200 hours make 25
// days, so 1-26 follows 1-17.
TEST(DateScale, AnUnusableRoundingChoosesItsOwnUnit) {
    const struct {
        double roundTo;
        int32_t unit;
        const char* labels;
    } cases[] = {
        {0.5, BGR_UNIT_DAYS, "1-1 2-1 3-1"},
        {5, BGR_UNIT_NONE, "1-1 2-1 3-1"},
        {1, BGR_UNIT_MICROSECONDS, "1-1 2-1 3-1"},
        {1e300, BGR_UNIT_DAYS, "1-1"},
        // Every 200 hours, which is 8 days and 8 hours.
        {200, BGR_UNIT_HOURS, "1-1 1-9 1-17 1-26 2-3 2-11 2-20 2-28"},
    };
    for (const auto& [roundTo, unit, labels] : cases) {
        const Scale graph{
            BGR_OB_DATETIME, "m-d", {makeDateTime(1995, 1, 1, 0, 0, 0), makeDateTime(1995, 3, 1, 0, 0, 0)}};
        BGR_SetAxisRoundTo(graph, BGR_AXIS_VALUES, roundTo);
        BGR_SetAxisRoundToUnit(graph, BGR_AXIS_VALUES, unit);
        EXPECT_EQ(graph.labels(), labels) << roundTo;
    }

    // A time of day goes no further than 128 hours, so the walk ends after its first label.
    const Scale times{BGR_OB_TIME, "h", {makeTime(1, 0, 0), makeTime(10, 0, 0)}};
    BGR_SetAxisRoundTo(times, BGR_AXIS_VALUES, 200);
    BGR_SetAxisRoundToUnit(times, BGR_AXIS_VALUES, BGR_UNIT_HOURS);
    EXPECT_EQ(times.labels(), "0");
}

TEST(CategoryAxis, ExpressionsSeeEachCategory) {
    const BareGraph graph{BGR_TYPE_COLUMN, {{1, 2, 3}, {10, 20, 30}}};
    BGR_SetAxisPrimaryLine(graph, BGR_AXIS_CATEGORY, BGR_LINE_SOLID);
    // sumforcategory adds across the series: 1 + 10 for a, 2 + 20 for b.
    changeText(graph, BGR_TEXT_CATEGORIES,
               [](BgrDisplayAttr& look) { look.expression = "category + string(sumforcategory)"; });
    const Recorded recorded{graph};
    ASSERT_EQ(recorded.texts, (Strings{"a11", "b22", "c33"}));

    const POINT second{recorded.places[1].x, recorded.places[1].y + 5};
    EXPECT_EQ(click(graph, second), (Click{BGR_OBJECT_CATEGORY, 0, 2}));
    EXPECT_EQ(painterAt(graph, second), BGR_OBJECT_CATEGORY_AXIS);
}

// The graph spans x from 60 to 460, but the caller's clipping ends at 300. Both ways of showing it
// must give the same picture and leave the strip beyond 300 white.
TEST(CategoryAxis, TurnedLabelsKeepTheCallersOriginAndClipping) {
    const Graph graph;
    BGR_CreateTestData(graph);
    changeText(graph, BGR_TEXT_CATEGORIES, [](BgrDisplayAttr& look) { look.font.lfEscapement = 450; });
    const Canvas reference{1, 1};
    const Canvas direct{500, 400};
    const Canvas copied{500, 400};
    for (const Canvas* canvas : {&direct, &copied}) IntersectClipRect(canvas->dc(), 0, 0, 300, 400);

    BGR_ShowGraphDirect(graph, reference.dc(), direct.dc(), 60, 70, 400, 300);
    BGR_ShowGraph(graph, copied.dc(), 60, 70, 400, 300);
    EXPECT_TRUE(direct == copied);
    EXPECT_EQ(direct.count(white, {300, 0, 500, 400}), 200 * 400);
}

// Here the sum runs along one series: 1 + 2 = 3 for P, 10 + 20 = 30 for Q.
TEST(SeriesAxis, ExpressionsSeeEachSeries) {
    const BareGraph graph{BGR_TYPE_COLUMN_3D, {{1, 2}, {10, 20}}};
    BGR_SetAxisPrimaryLine(graph, BGR_AXIS_SERIES, BGR_LINE_SOLID);
    changeText(graph, BGR_TEXT_SERIES, [](BgrDisplayAttr& look) { look.expression = "series + string(sumforseries)"; });
    EXPECT_EQ(Recorded{graph}.texts, (Strings{"P3", "Q30"}));
}
