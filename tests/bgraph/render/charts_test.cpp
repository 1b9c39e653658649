/*
 * Draws small charts of each kind at 400 by 300 and checks where their parts land. Shown gives the
 * finished pixels, Recorded the polylines and texts in drawing order, and click the object, series
 * and item under a point, with series and items counted from 1. The expected coordinates follow
 * from the plot's edges: 22 on the left, 39 at the top and 278 at the base. The depth tests
 * compare pixels with clicks, so that picture and hit testing cannot drift apart.
 */
#include "drawing.h"

using namespace drawing;

// The value 40 fills the height from 278 to 39, so 20 reaches 158 and 10 reaches 218. Inside its
// border the first column has 50 by 277 - 218 = 59 red pixels.
TEST(Columns, StandInEqualSlotsInsideTheBorder) {
    const BareGraph graph{BGR_TYPE_COLUMN, {{10, 20, 40}}};
    const Shown shown{graph};
    for (const POINT corner : {POINT{74, 218}, {178, 158}, {281, 39}}) {
        EXPECT_EQ(shown.count(red, {corner.x, 0, corner.x + 52, 300}), 50 * (277 - corner.y));
    }
    EXPECT_EQ(outlined(shown, red), (Edges{74, 39, 332, 278}));
    EXPECT_EQ(shown.pixel(399, 299), black);
    EXPECT_EQ(click(graph, {200, 200}), (Click{BGR_OBJECT_ITEM, 1, 2}));
    // x 150 lies between the first two columns, so a click there finds nothing; below the base it
    // finds the axis.
    EXPECT_EQ(click(graph, {150, 200}), (Click{-1, 0, 0}));
    EXPECT_EQ(click(graph, {150, 280}), (Click{BGR_OBJECT_CATEGORY_AXIS, 0, 0}));
}

TEST(Bars, RunUpwardAndOverlap) {
    const BareGraph graph{BGR_TYPE_BAR, {{20}, {40}}};
    BGR_SetOverlap(graph, 50);
    const Shown shown{graph};
    // 239 / 3.5 gives bars of 68, a group of 102 and gaps of 68.5. The first series lies in front.
    EXPECT_EQ(outlined(shown, red), (Edges{22, 142, 198, 210}));
    // The bars share y 142 to 176, half of their 68, as an overlap of 50 asks.
    EXPECT_EQ(outlined(shown, green), (Edges{22, 108, 374, 176}));
    EXPECT_EQ(click(graph, {18, 150}), (Click{BGR_OBJECT_CATEGORY_AXIS, 0, 0}));
}

TEST(Stacks, GrowAwayFromZeroOnBothSides) {
    const BareGraph graph{BGR_TYPE_STACKED_COLUMN, {{3}, {-2}, {5}}};
    const Shown shown{graph};
    // The axis runs from -5 to 10.
    EXPECT_EQ(outlined(shown, red), (Edges{143, 151, 263, 198}));
    // 239 pixels for 15 units are about 15.9 each, which puts zero at 198 and the green -2 at 230.
    // Blue stands on red, not on green: 3 + 5 = 8 units reach 71.
    EXPECT_EQ(outlined(shown, green), (Edges{143, 198, 263, 230}));
    EXPECT_EQ(outlined(shown, blue), (Edges{143, 71, 263, 151}));
}

// Segments of one style form a single polyline. The null third item leaves two points on either
// side, hence two polylines.
TEST(Lines, JoinLikeSegmentsAndBreakAtANull) {
    const BareGraph graph{BGR_TYPE_LINE, {{10, 20, 40, 30, 20}}};
    BGR_SetSeriesLineType(graph, 1, BGR_LINE_SOLID);
    EXPECT_EQ(Recorded{graph}.polylines, Strings{"22,218 110,158 198,39 286,99 374,158"});

    BGR_SetItemNull(graph, 1, 3);
    EXPECT_EQ(Recorded{graph}.polylines.size(), 2u);
}

// The first point lies on the values axis itself and gets no drop lines. The series line comes
// last and so covers them.
TEST(Lines, DropToBothAxes) {
    const BareGraph graph{BGR_TYPE_LINE, {{10, 20, 40}}};
    BGR_SetAxisDropLines(graph, BGR_AXIS_CATEGORY, BGR_LINE_DOT);
    BGR_SetAxisDropLines(graph, BGR_AXIS_VALUES, BGR_LINE_DOT);
    EXPECT_EQ(Recorded{graph}.polylines, (Strings{"198,158 198,278", "22,158 199,158", "374,39 374,278", "22,39 375,39",
                                                  "22,218 198,158 374,39"}));
}

// At the last point the area's own edge already falls to the base, so just the middle point drops;
// both have a line across.
TEST(Areas, DropFromTheInnerPointsAndAcrossFromTheOthers) {
    const BareGraph graph{BGR_TYPE_AREA, {{10, 20, 40}}};
    BGR_SetAxisDropLines(graph, BGR_AXIS_CATEGORY, BGR_LINE_DOT);
    BGR_SetAxisDropLines(graph, BGR_AXIS_VALUES, BGR_LINE_DOT);
    EXPECT_EQ(Recorded{graph}.polylines, (Strings{"198,158 198,278", "22,158 199,158", "22,40 374,40"}));
}

// Each item holds an x and a y. Unlike in a line graph, the series line to a point is drawn before
// that point's drop lines.
TEST(Scatter, PointsDropToBothAxes) {
    const BareGraph graph{BGR_TYPE_SCATTER};
    const int32_t series = BGR_CreateSeries(graph, "P", 0);
    for (const double value : {25, 50}) {
        const double point[] = {value, value};
        BGR_InsertItemDouble(graph, series, 0, point, 2);
    }
    BGR_SetSeriesLineType(graph, series, BGR_LINE_SOLID);
    BGR_SetAxisDropLines(graph, BGR_AXIS_CATEGORY, BGR_LINE_DOT);
    BGR_SetAxisDropLines(graph, BGR_AXIS_VALUES, BGR_LINE_DOT);
    EXPECT_EQ(Recorded{graph}.polylines,
              (Strings{"198,158 198,277", "22,158 199,158", "198,158 374,39", "374,39 374,277", "22,39 375,39"}));
}

// Series 1 becomes a line while series 2 still forms the groups. For bars the axes change places:
// the values 20 and 40 become x 198 and 374, and y falls because bars run upward.
TEST(Overlays, PassThroughTheMiddleOfEachGroup) {
    for (const auto& [type, line] : {std::pair{BGR_TYPE_COLUMN, "130,158 275,39"}, {BGR_TYPE_BAR, "198,207 374,112"}}) {
        const BareGraph graph{type, {{20, 40}, {10, 10}}};
        BGR_SetSeriesOverlay(graph, 1, 1);
        BGR_SetSeriesLineType(graph, 1, BGR_LINE_SOLID);
        EXPECT_EQ(Recorded{graph}.polylines, Strings{line});
    }
}

// Item 2 stands at x 198, so a click at 199 still finds it; at x 100 no item is near, and the
// series is reported with item 0.
TEST(Areas, ReportTheSeriesInsideAndTheItemOnItsLine) {
    const BareGraph graph{BGR_TYPE_AREA, {{10, 10, 10}, {40, 20, 40}}};
    const Shown shown{graph};
    EXPECT_EQ(shown.pixel(100, 250), red);
    EXPECT_EQ(shown.pixel(100, 200), green);
    EXPECT_EQ(click(graph, {100, 200}), (Click{BGR_OBJECT_SERIES, 2, 0}));
    EXPECT_EQ(click(graph, {199, 200}), (Click{BGR_OBJECT_ITEM, 2, 2}));
}

// The three points lie in the upper right quarter, the lower right quarter and the left half, in
// the order of the items.
TEST(Pies, RunClockwiseFromTheTop) {
    const BareGraph graph{BGR_TYPE_PIE, {{1, 1, 2}}};
    const Shown shown{graph};
    int item = 0;
    for (const auto& [point, color] : {std::pair{POINT{220, 141}, red}, {{220, 181}, green}, {{170, 161}, blue}}) {
        EXPECT_EQ(shown.pixel(point.x, point.y), color);
        EXPECT_EQ(click(graph, point), (Click{BGR_OBJECT_ITEM, 1, ++item}));
    }
    const Recorded recorded{graph};
    ASSERT_EQ(recorded.texts, (Strings{"25.00%", "25.00%", "50.00%"}));
    EXPECT_EQ(painterAt(graph, {recorded.places[0].x + 10, recorded.places[0].y - 5}), 12);

    BGR_SetItemPieExplodePercent(graph, 1, 3, 50);
    // The third slice has moved left by half its radius, which bares this spot beside the centre.
    EXPECT_EQ(Shown{graph}.pixel(185, 161), white);
}

// 37 shares no factor with the width of 400, so the samples spread over all columns. Pixels in
// another colour are skipped, and the count of tried ones keeps the test from passing without a
// click.
TEST(Depth, EveryPixelOfASeriesReportsIt) {
    for (const BgrGraphType type : {BGR_TYPE_COLUMN_3D, BGR_TYPE_BAR_3D}) {
        const Graph graph{type};
        BGR_CreateTestData(graph);
        const Shown shown{graph};
        for (int series = 1; series <= 3; ++series) {
            uint32_t color = 0;
            BGR_GetSeriesColor(graph, series, &color);
            int tried = 0;
            for (LONG at = 0; at < 400 * 300; at += 37) {
                const POINT point{at % 400, at / 400};
                if (shown.pixel(point.x, point.y) != color) continue;
                ++tried;
                ASSERT_EQ(click(graph, point)[1], series) << point.x << ',' << point.y;
            }
            EXPECT_GT(tried, 5);
        }
    }
}

TEST(Depth, EveryPixelOfASolidSliceReportsItsItem) {
    const BareGraph graph{BGR_TYPE_PIE_3D, {{1, 1, 2}}};
    // With one slice pulled out, the hit test also has to follow a slice that has left the common
    // centre.
    BGR_SetItemPieExplodePercent(graph, 1, 2, 30);
    const Shown shown{graph};
    for (const auto& [color, item] : {std::pair{red, 1}, {green, 2}, {blue, 3}}) {
        int tried = 0;
        for (LONG at = 0; at < 400 * 300; at += 7) {
            const POINT point{at % 400, at / 400};
            if (shown.pixel(point.x, point.y) != color) continue;
            ++tried;
            ASSERT_EQ(click(graph, point), (Click{BGR_OBJECT_ITEM, 1, item})) << point.x << ',' << point.y;
        }
        EXPECT_GT(tried, 100) << item;
    }
}

TEST(Depth, BandsMoveToTheOpenSides) {
    const BareGraph graph{BGR_TYPE_COLUMN_3D, {{10, 20}}};
    for (int axis = BGR_AXIS_SERIES; axis <= BGR_AXIS_VALUES; ++axis)
        BGR_SetAxisPrimaryLine(graph, axis, BGR_LINE_SOLID);
    // A recording keeps the places of its own drawing, so usual still holds the old ones after the
    // graph is turned. The category label then moves from the bottom to the top, and the values to
    // the other side of the series name.
    const Recorded usual{graph};
    EXPECT_GT(usual.placeOf("a").y, 200);
    EXPECT_LT(usual.placeOf("20").x, usual.placeOf("P").x);

    BGR_SetElevation(graph, -30);
    BGR_SetRotation(graph, 30);
    const Recorded turned{graph};
    EXPECT_LT(turned.placeOf("a").y, 130);
    EXPECT_GT(turned.placeOf("20").x, turned.placeOf("P").x);
}

TEST(Pies, RingsOfSeveralSeriesShrinkForAnExplodedSlice) {
    const BareGraph graph{BGR_TYPE_PIE, {{1, 1}, {1, 1}}};
    changeText(graph, BGR_TEXT_PIE, [](BgrDisplayAttr& look) { look.expression = "''"; });
    // The pie fills the frame below the empty title: radius 122 around (200, 161), the inner ring half of that.
    const std::pair<POINT, Click> rings[] = {
        {{230, 161}, {BGR_OBJECT_ITEM, 1, 1}},
        {{290, 161}, {BGR_OBJECT_ITEM, 2, 1}},
        {{90, 161}, {BGR_OBJECT_ITEM, 2, 2}},
        {{324, 161}, {-1, 0, 0}},
    };
    const Shown whole{graph};
    // The points lie 30, 90, 110 and 124 from the centre: within 61 is series 1, within 122 series
    // 2, and beyond that nothing.
    for (const auto& [point, found] : rings) EXPECT_EQ(click(graph, point), found) << point.x;
    EXPECT_EQ(whole.pixel(290, 161), red);
    EXPECT_EQ(whole.pixel(90, 161), green);

    // Pulled out by a fifth of its radius, the slice ends 122 from the centre of the pie: radius 102 from (220, 161).
    BGR_SetItemPieExplodePercent(graph, 2, 1, 20);
    const Shown exploded{graph};
    // The inner ring has shrunk to 51, so x 255, which is 55 from the centre, already finds the
    // pulled slice. 321 and 323 are 101 and 103 from that slice's own centre, on either side of
    // its edge.
    const std::pair<POINT, Click> pulled[] = {
        {{245, 161}, {BGR_OBJECT_ITEM, 1, 1}}, {{255, 161}, {BGR_OBJECT_ITEM, 2, 1}},
        {{321, 161}, {BGR_OBJECT_ITEM, 2, 1}}, {{323, 161}, {-1, 0, 0}},
        {{99, 161}, {BGR_OBJECT_ITEM, 2, 2}},  {{90, 161}, {-1, 0, 0}},
    };
    for (const auto& [point, found] : pulled) EXPECT_EQ(click(graph, point), found) << point.x;
    EXPECT_EQ(exploded.pixel(321, 161), red);
    EXPECT_EQ(exploded.pixel(90, 161), white);
}

// With two series the texts are the series' names instead of a percentage for each slice, so two
// are expected, both right of the centre at 200.
TEST(Pies, LabelTheSeriesDownTheRightSide) {
    const BareGraph graph{BGR_TYPE_PIE, {{1, 1}, {1, 1}}};
    for (const BgrGraphType type : {BGR_TYPE_PIE, BGR_TYPE_PIE_3D}) {
        BGR_SetGraphType(graph, type);
        const Recorded recorded{graph};
        ASSERT_EQ(recorded.texts.size(), 2u) << type;
        EXPECT_LT(recorded.placeOf("P").y, recorded.placeOf("Q").y) << type;
        EXPECT_GT(recorded.placeOf("P").x, 200) << type;
        EXPECT_GT(recorded.placeOf("Q").x, 200) << type;
    }
}
