/*
 * Checks the settings of a graph, its axes, series and items by calling setters and reading the
 * values back, then checks that copies and definition records carry them over. In the setters
 * tested here 0 stands for success, 1 for a value that was unchanged, clamped or not applicable,
 * and negative numbers for a refusal. `got` and `viewOf` shorten the reading, and `everyGetter`
 * turns a whole graph into text so that two graphs can be compared at once. The life tests make
 * their graphs on a heap of their own and destroy them by hand.
 */
#include <gmock/gmock.h>

#include "fixtures/canvas.h"
#include "fixtures/graph.h"
#include "support/locale/date_time.h"

#include <sstream>

using namespace fixtures;
using testing::ElementsAre;

namespace {

// What a getter writes to its last argument.
template <class Out = uint32_t, class Getter, class... Arguments>
Out got(Getter getter, BgrGraph* graph, Arguments... arguments) {
    // The getter has to return 0, and its result goes to a last argument that `got` supplies. Out
    // can't be deduced from the getter, so it is named wherever the value isn't a uint32_t such as
    // a colour.
    Out out{};
    EXPECT_EQ(getter(graph, arguments..., &out), 0);
    return out;
}

// The order is elevation, rotation, perspective, depth, 3D and legend; the expected lists in the
// tests depend on it.
std::array<int, 6> viewOf(BgrGraph* graph) {
    return {BGR_GetElevation(graph), BGR_GetRotation(graph), BGR_GetPerspective(graph),
            BGR_GetDepth(graph),     BGR_Get3D(graph),       BGR_GetLegend(graph)};
}

TEST(GraphLook, ATypeBringsItsDefaults) {
    const Graph graph;
    EXPECT_THAT(viewOf(graph), ElementsAre(20, -20, 2, 100, 0, BGR_LEGEND_BOTTOM));
    EXPECT_EQ(BGR_GetShadeColor(graph), 0x7F7F7Fu);
    EXPECT_EQ(BGR_GetFontHeight(graph, BGR_TEXT_TITLE), 22);
    // This type has no 3D setting to switch, so the call is refused, not ignored.
    EXPECT_EQ(BGR_Set3D(graph, 1), -1);

    EXPECT_EQ(BGR_SetGraphType(graph, BGR_TYPE_PIE_3D), 0);
    EXPECT_THAT(viewOf(graph), ElementsAre(-60, -20, 1, 50, 1, BGR_LEGEND_LEFT));
    EXPECT_STREQ(got<BgrDisplayAttr>(BGR_GetDisplayAttributes, graph, BGR_TEXT_LEGEND).expression, "category");
    // Setting the type that is already in force answers 1.
    EXPECT_EQ(BGR_SetGraphType(graph, BGR_TYPE_PIE_3D), 1);
    EXPECT_EQ(BGR_SetGraphType(graph, 17), -1);

    // A legend chosen by the caller outlives the change of type, while the angles, perspective and
    // depth go back to the new type's defaults.
    BGR_SetLegend(graph, BGR_LEGEND_NONE);
    BGR_SetGraphType(graph, BGR_TYPE_STACKED_BAR_SOLID);
    EXPECT_THAT(viewOf(graph), ElementsAre(20, -20, 2, 100, 0, BGR_LEGEND_NONE));
    EXPECT_TRUE(BGR_GetStacked(graph) && BGR_Get3DObjects(graph));
    // Stacked bars take no overlap, though the same call works on the default type.
    EXPECT_EQ(BGR_SetOverlap(graph, 10), -1);
    EXPECT_EQ(BGR_ValidItemDataType(graph, BGR_AXIS_VALUES, BGR_DATA_DATE), 0);
}

TEST(GraphLook, SettersClampAndSaySo) {
    const Graph graph;
    EXPECT_EQ(BGR_SetOverlap(graph, 100), 0);
    // The three results add up to 3, one for each value that was clamped: -5 to 0, 1000 to 999 and
    // 5 to 10.
    EXPECT_EQ(BGR_SetOverlap(graph, -5) + BGR_SetGap(graph, 1000) + BGR_SetDepth(graph, 5), 3);
    // 65536 must end at the upper limit 90. Cut to 16 bits before the range check it would be 0
    // and pass as valid.
    EXPECT_EQ(BGR_SetElevation(graph, -100) + BGR_SetRotation(graph, 65536) + BGR_SetPerspective(graph, 0), 3);
    EXPECT_THAT(viewOf(graph), ElementsAre(-90, 90, 1, 10, 0, BGR_LEGEND_BOTTOM));
    EXPECT_EQ(BGR_GetOverlap(graph), 0);
    EXPECT_EQ(BGR_GetGap(graph), 999);
}

TEST(GraphLook, SystemColoursKeepTheirFlags) {
    const Graph graph;
    // The low byte 0x0F is the index of COLOR_BTNFACE, and the top byte marks it as a system
    // colour. The getter puts the actual colour in place of the index and keeps the flag.
    EXPECT_EQ(BGR_SetBkColor(graph, 0x0800000F), 0);
    EXPECT_EQ(BGR_SetBkColor(graph, 0x0800000F), 1);
    EXPECT_EQ(BGR_GetBkColor(graph), 0x08000000 | GetSysColor(COLOR_BTNFACE));
    // There is no index in the low bytes here, yet the flags alone lead to the desktop's
    // background colour, and both survive in the answer.
    BGR_SetColor(graph, 0xC0000000);
    EXPECT_EQ(BGR_GetColor(graph), 0xC0000000 | GetSysColor(COLOR_BACKGROUND));
}

TEST(GraphLook, ItemsFollowTheirSeriesUntilTheyHaveTheirOwn) {
    const Graph graph{BGR_TYPE_LINE};
    graph.add("s", "a", 1);
    graph.add("s", "b", 2);
    // One setting of its own detaches the item's look from the series: the colours set on the
    // series below reach item 1, while item 2 stays red.
    BGR_SetItemFill(graph, 1, 2, 3);
    BGR_SetItemLineTypeEx(graph, 1, 2, BGR_LINE_NONE, 3);
    BGR_SetSeriesColor(graph, 1, 0x123456);
    BGR_SetSeriesLineColor(graph, 1, 0x654321);
    BGR_SetSeriesLineTypeEx(graph, 1, BGR_LINE_DOT, 3);

    EXPECT_EQ(got(BGR_GetItemColor, graph, 1, 1), 0x123456u);
    EXPECT_EQ(got(BGR_GetItemLineColor, graph, 1, 1), 0x654321u);
    EXPECT_EQ(got(BGR_GetItemColor, graph, 1, 2), RGB(255, 0, 0));
    EXPECT_EQ(got(BGR_GetItemLineColor, graph, 1, 2), RGB(255, 0, 0));
    int32_t style = 0;
    EXPECT_EQ(got<int16_t>(BGR_GetItemLineTypeEx, graph, 1, 1, &style), 3);
    EXPECT_EQ(style, BGR_LINE_DOT);
    // A line of type none has width 0, whatever width was set with it.
    EXPECT_EQ(got<int16_t>(BGR_GetItemLineTypeEx, graph, 1, 2, &style), 0);
    // Item 3 doesn't exist; the getter still returns 0 and reports that by its value.
    EXPECT_EQ(got<int32_t>(BGR_GetItemLineType, graph, 1, 3), BGR_NO_CODE);
    // The code for a custom bitmap can't be chosen by number, and the refused call leaves symbol 1
    // in place.
    EXPECT_EQ(BGR_SetItemBitmapEnum(graph, 1, 1, BGR_SYMBOL_BITMAP), -1);
    EXPECT_EQ(got<int32_t>(BGR_GetItemBitmapEnum, graph, 1, 1), 1);

    // After the reset the item takes the series colour again.
    BGR_ResetItemColors(graph, 1, 2);
    EXPECT_EQ(got(BGR_GetItemColor, graph, 1, 2), 0x123456u);

    // A series before it gives it the look of the second position.
    BGR_CreateSeries(graph, "first", 0);
    // Defaults go by position, so the shade and the symbol change when the series moves from 1 to
    // 2.
    EXPECT_EQ(got(BGR_GetItemShadeColor, graph, 2, 2), RGB(0, 127, 0));
    EXPECT_EQ(got<int32_t>(BGR_GetSeriesBitmapEnum, graph, 2), 2);

    BGR_SetGraphType(graph, BGR_TYPE_PIE);
    // In a pie the colour depends on the item, so the first one is red although its series was
    // given 0x123456.
    EXPECT_EQ(got(BGR_GetItemColor, graph, 2, 1), RGB(255, 0, 0));
    EXPECT_EQ(BGR_SetItemPieExplodePercent(graph, 2, 1, 501), -1);

    uint32_t color = 0;
    // A missing series gives different codes here, -1 for the colour and -2 for the line colour;
    // callers can't test for one number.
    EXPECT_EQ(BGR_GetSeriesColor(graph, 3, &color), -1);
    EXPECT_EQ(BGR_GetSeriesLineColor(graph, 3, &color), -2);
}

TEST(GraphLook, OverlaysExistOnlyOverBarsAndAreas) {
    const Graph graph;
    // The prefix up to the tab makes the series an overlay and isn't part of its name.
    BGR_CreateSeries(graph, "@OVERLAY\tTrend", 0);
    EXPECT_STREQ(BGR_GetSeriesName(graph, 1), "Trend");
    EXPECT_EQ(got<int32_t>(BGR_GetSeriesOverlay, graph, 1), 1);
    EXPECT_EQ(got<int32_t>(BGR_GetSeriesLineType, graph, 1), BGR_LINE_SOLID);

    BGR_SetGraphType(graph, BGR_TYPE_LINE);
    // A line graph answers 1 and leaves the series an ordinary one.
    EXPECT_EQ(BGR_SetSeriesOverlay(graph, 1, 1), 1);
    EXPECT_EQ(got<int32_t>(BGR_GetSeriesOverlay, graph, 1), 0);
}

TEST(GraphAxis, LimitsKeepTheirOrder) {
    const Graph graph;
    const double hundred = 100;
    // The maximum is still 0, so a minimum of 100 would lie above it.
    EXPECT_EQ(BGR_SetAxisMinVal(graph, BGR_AXIS_VALUES, &hundred), -1);
    // A category axis has no numeric limits by default, so this is ignored with 1; axis 3 doesn't
    // exist and is an error.
    EXPECT_EQ(BGR_SetAxisMinVal(graph, BGR_AXIS_CATEGORY, &hundred), 1);
    EXPECT_EQ(BGR_SetAxisMinVal(graph, 3, &hundred), -1);
    // Both texts must be numbers throughout, and the minimum must lie below the maximum: equal
    // limits give -3. Leading blanks, signs and exponents are accepted.
    EXPECT_EQ(BGR_SetAxisMinMaxValString(graph, BGR_AXIS_VALUES, "1", "12abc"), -2);
    EXPECT_EQ(BGR_SetAxisMinMaxValString(graph, BGR_AXIS_VALUES, "5", "5"), -3);
    EXPECT_EQ(BGR_SetAxisMinMaxValString(graph, BGR_AXIS_VALUES, " -1.5", "+2e2"), 0);
    EXPECT_EQ(BGR_GetAxisMinVal(graph, BGR_AXIS_VALUES), -1.5);
    EXPECT_EQ(BGR_GetAxisMaxVal(graph, BGR_AXIS_VALUES), 200);

    BGR_SetCategoryDataType(graph, BGR_DATA_DATE);
    const ShDateTime early = support::makeDate(1995, 1, 1);
    const ShDateTime late = support::makeDate(1996, 1, 1);
    // A maximum can't be set before there is a minimum. The next calls set one, then show that an
    // earlier maximum is refused with its own code, -4.
    EXPECT_EQ(BGR_SetAxisMaxValDateTime(graph, BGR_AXIS_CATEGORY, &late), -1);
    EXPECT_EQ(BGR_SetAxisMinValDateTime(graph, BGR_AXIS_CATEGORY, &late), 0);
    EXPECT_EQ(BGR_SetAxisMaxValDateTime(graph, BGR_AXIS_CATEGORY, &early), -4);
    EXPECT_EQ(BGR_SetAxisMinMaxValDateTime(graph, BGR_AXIS_CATEGORY, &early, &late), 0);
    // Years count from 1900, so 1996 reads as 96.
    EXPECT_EQ(got<ShDateTime>(BGR_GetAxisMaxValDateTime, graph, BGR_AXIS_CATEGORY).year, 96);
    BGR_SetAxisAutoScale(graph, BGR_AXIS_CATEGORY, 0);
    auto values = got<BgrAxisValues>(BGR_GetAxisValues, graph, BGR_AXIS_CATEGORY);
    values.maxDateTime.year += 1;
    BGR_SetAxisValues(graph, BGR_AXIS_CATEGORY, &values);
    EXPECT_EQ(got<ShDateTime>(BGR_GetAxisMaxValDateTime, graph, BGR_AXIS_CATEGORY).year, 97);
    // The axis holds dates without a time, so hours are too fine a unit and days are accepted.
    EXPECT_EQ(BGR_SetAxisRoundToUnit(graph, BGR_AXIS_CATEGORY, BGR_UNIT_HOURS), -1);
    EXPECT_EQ(BGR_SetAxisRoundToUnit(graph, BGR_AXIS_CATEGORY, BGR_UNIT_DAYS), 0);
}

TEST(GraphAxis, ItsOwnRecordCanBeChangedAndSetBack) {
    const Graph graph;
    const std::string label(100, 'L');
    BGR_SetAxisLabel(graph, BGR_AXIS_CATEGORY, label.c_str());
    BGR_SetCategoryDataType(graph, BGR_DATA_TIME);
    // The record's strings may be the axis's own storage, so its pointers are used up to the next
    // set and then fetched anew.
    auto values = got<BgrAxisValues>(BGR_GetAxisValues, graph, BGR_AXIS_CATEGORY);
    EXPECT_STREQ(+values.valueDisplay.format, "[TIME]");

    values.dataType = BGR_DATA_NUMBER;
    values.autoScale = 0;
    values.minVal = 3;
    values.maxVal = 8;
    values.valueDisplay.format = "0.0";
    // The label and an expression trade places inside one record. BGR_SetAxisValues therefore has
    // to copy the incoming strings before it releases any old one, or it would read freed text.
    values.valueDisplay.expression = values.label;
    values.label = values.labelDisplay.expression;
    EXPECT_EQ(BGR_SetAxisValues(graph, BGR_AXIS_CATEGORY, &values), 0);

    values = got<BgrAxisValues>(BGR_GetAxisValues, graph, BGR_AXIS_CATEGORY);
    EXPECT_EQ(+values.minVal, 3);
    EXPECT_EQ(+values.maxVal, 8);
    EXPECT_STREQ(+values.label, "categoryaxislabel");
    EXPECT_STREQ(+values.valueDisplay.format, "0.0");
    EXPECT_EQ(+values.valueDisplay.expression, label);
    // The other axis keeps its maximum of 0, so the change stayed within one axis.
    EXPECT_EQ(+got<BgrAxisValues>(BGR_GetAxisValues, graph, BGR_AXIS_VALUES).maxVal, 0);
}

TEST(GraphLife, ACopyIsIndependentAndNothingIsLeftBehind) {
    const Heap heap;
    // Both counts are taken before the first graph exists and must be reached again after the last
    // one is destroyed.
    const uint32_t blocks = heap.live();
    const int gdiObjects = liveGdiObjects();
    BgrGraph* source = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    BGR_SetGraphType(source, BGR_TYPE_LINE);
    // BGR_CreateSeries returns the number of the new series, which goes straight into the
    // insertion.
    BGR_InsertItem(source, BGR_CreateSeries(source, "s", 0), 0, 1, "a");
    BGR_InsertItem(source, 1, 0, 2, "b");
    BGR_SetItemColor(source, 1, 2, 0x111111);
    BGR_SetItemBitmapEnum(source, 1, 2, 13);
    BGR_SetItemPieExplodePercent(source, 1, 2, 40);
    BGR_SetAxisLabel(source, BGR_AXIS_VALUES, "Sales");
    BGR_SetAxisMajorDivs(source, BGR_AXIS_VALUES, 7);
    BGR_SetTitle(source, "Title");
    BGR_SetXisString(source, 1);
    EXPECT_EQ(liveGdiObjects(), gdiObjects + 2);

    BgrGraph* copy = BGR_CopyGraph(source);
    EXPECT_EQ(BGR_GetLastGraph(), copy);
    // The source is changed and then destroyed before the copy is read, so anything the two shared
    // would show up as a wrong colour, a wrong height or freed memory.
    BGR_SetSeriesColor(source, 1, 0x222222);
    BGR_SetFontHeight(source, BGR_TEXT_VALUES, 99);
    BGR_DestroyGraph(source);

    EXPECT_EQ(graphData(copy), "s: a=1 b=2");
    EXPECT_EQ(got(BGR_GetItemColor, copy, 1, 1), RGB(255, 0, 0));
    BGR_SetSeriesColor(copy, 1, 0x333333);
    // Inheritance is copied as well as values: item 1 follows the copy's series to the new colour,
    // while item 2 keeps the one it was given.
    EXPECT_EQ(got(BGR_GetItemColor, copy, 1, 1), 0x333333u);
    EXPECT_EQ(got(BGR_GetItemColor, copy, 1, 2), 0x111111u);
    EXPECT_EQ(got<int32_t>(BGR_GetItemBitmapEnum, copy, 1, 2), 13);
    EXPECT_EQ(got<int32_t>(BGR_GetItemPieExplodePercent, copy, 1, 2), 40);
    EXPECT_STREQ(BGR_GetAxisLabel(copy, BGR_AXIS_VALUES), "Sales");
    EXPECT_EQ(BGR_GetAxisMajorDivs(copy, BGR_AXIS_VALUES), 7);
    EXPECT_EQ(BGR_GetFontHeight(copy, BGR_TEXT_VALUES), 15);
    // The argument points into the title being replaced, so the setter must copy it before letting
    // the old text go. Skipping one character leaves "itle".
    EXPECT_EQ(BGR_SetTitle(copy, BGR_GetTitle(copy) + 1), 0);
    EXPECT_STREQ(BGR_GetTitle(copy), "itle");
    // This setting doesn't travel with a copy: the source had 1.
    EXPECT_EQ(BGR_GetXisString(copy), 0);

    BGR_DestroyGraph(copy);
    EXPECT_EQ(heap.live(), blocks);
    EXPECT_EQ(liveGdiObjects(), gdiObjects);
}

// What every getter answers for the graph, its axes, its texts, its series and their items.
std::string everyGetter(BgrGraph* graph) {
    std::ostringstream text;
    // Some values follow each other without a blank. That is enough for comparing two results of
    // this function, but the text isn't meant to be taken apart again.
    text << BGR_GetGraphType(graph) << BGR_Get3D(graph) << BGR_Get3DObjects(graph) << BGR_GetBorder(graph)
         << BGR_GetStacked(graph) << BGR_GetLegend(graph) << ' ' << BGR_GetOverlap(graph) << ' ' << BGR_GetGap(graph)
         << ' ' << BGR_GetDepth(graph) << ' ' << BGR_GetElevation(graph) << ' ' << BGR_GetRotation(graph) << ' '
         << BGR_GetPerspective(graph) << ' ' << BGR_GetTitle(graph) << ' ' << got<int32_t>(BGR_GetSeriesSort, graph)
         << got<int32_t>(BGR_GetCategorySort, graph) << ' ' << BGR_GetColor(graph) << ' ' << BGR_GetBkColor(graph)
         << ' ' << BGR_GetShadeColor(graph) << ' ' << BGR_GetFill(graph) << '\n';
    for (int axis = BGR_AXIS_SERIES; axis <= BGR_AXIS_VALUES; ++axis) {
        // The getters in this list share one signature, which the braced list needs to have a
        // type. Those with another signature are called separately below.
        for (const auto getter :
             {BGR_GetAxisAutoScale, BGR_GetAxisShadeBackEdge, BGR_GetAxisValueType, BGR_GetAxisScaleType,
              BGR_GetAxisFrame, BGR_GetAxisPrimaryLine, BGR_GetAxisSecondaryLine, BGR_GetAxisMajorGridLine,
              BGR_GetAxisMinorGridLine, BGR_GetAxisOriginLine, BGR_GetAxisDropLines, BGR_GetAxisMajorTic,
              BGR_GetAxisMinorTic, BGR_GetAxisMajorDivs, BGR_GetAxisMinorDivs}) {
            text << getter(graph, axis) << ' ';
        }
        text << got<uint16_t>(BGR_GetAxisLabelEveryN, graph, axis) << ' ' << BGR_GetAxisRoundTo(graph, axis) << ' '
             << got<int32_t>(BGR_GetAxisRoundToUnit, graph, axis) << ' ' << BGR_GetAxisMinVal(graph, axis) << ' '
             << BGR_GetAxisMaxVal(graph, axis) << ' ' << BGR_GetAxisLabel(graph, axis) << '\n';
    }
    for (int element = BGR_TEXT_TITLE; element <= BGR_TEXT_PIE; ++element) {
        const auto look = got<BgrDisplayAttr>(BGR_GetDisplayAttributes, graph, element);
        text << look.textColor << ' ' << look.backColor << ' ' << look.fill << ' ' << look.autoSize << ' '
             << look.alignment << ' ' << look.font.lfFaceName << ' ' << look.font.lfHeight << ' ' << look.font.lfWeight
             << ' ' << look.font.lfEscapement << ' ' << look.format << ' ' << look.expression << '\n';
    }
    // Series and items are numbered from 1. A new getter for either belongs in these loops, or the
    // copy test won't notice when its value is lost.
    for (int series = 1; series <= BGR_GetSeriesCount(graph); ++series) {
        text << BGR_GetSeriesName(graph, series) << ' ' << got<int32_t>(BGR_GetSeriesOverlay, graph, series) << ' '
             << got(BGR_GetSeriesColor, graph, series) << ' ' << got(BGR_GetSeriesBkColor, graph, series) << ' '
             << got(BGR_GetSeriesShadeColor, graph, series) << ' ' << got(BGR_GetSeriesLineColor, graph, series) << ' '
             << got<int16_t>(BGR_GetSeriesFill, graph, series) << ' '
             << got<int32_t>(BGR_GetSeriesBitmapEnum, graph, series) << ' '
             << got<int32_t>(BGR_GetSeriesLineType, graph, series) << ':';
        for (int item = 1; item <= BGR_GetItemCount(graph, series); ++item) {
            text << ' ' << BGR_GetItemNumber(graph, series, item, BGR_ITEM_VALUE) << ' '
                 << got(BGR_GetItemColor, graph, series, item) << ' ' << got(BGR_GetItemBkColor, graph, series, item)
                 << ' ' << got(BGR_GetItemShadeColor, graph, series, item) << ' '
                 << got(BGR_GetItemLineColor, graph, series, item) << ' '
                 << got<int16_t>(BGR_GetItemFill, graph, series, item) << ' '
                 << got<int32_t>(BGR_GetItemBitmapEnum, graph, series, item) << ' '
                 << got<int32_t>(BGR_GetItemLineType, graph, series, item) << ' '
                 << got<int32_t>(BGR_GetItemPieExplodePercent, graph, series, item);
        }
        text << '\n';
    }
    // The data comes last, so differing categories or values also make the texts differ.
    return text.str() + graphData(graph);
}

TEST(GraphLife, ACopyAnswersEveryGetterAsItsSourceDid) {
    const Heap heap;
    BgrGraph* source = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    BGR_SetGraphType(source, BGR_TYPE_COLUMN_3D);
    BGR_SetLegend(source, BGR_LEGEND_RIGHT);
    BGR_SetGap(source, 35);
    BGR_SetDepth(source, 80);
    BGR_SetElevation(source, 30);
    BGR_SetRotation(source, 10);
    BGR_SetPerspective(source, 9);
    BGR_SetBorder(source, 0);
    BGR_SetTitle(source, "Sales");
    BGR_SetColor(source, 0x010203);
    BGR_SetBkColor(source, 0x040506);
    BGR_SetShadeColor(source, 0x070809);
    BGR_SetFill(source, 2);
    BGR_SetCategorySort(source, BGR_SORT_NONE);
    // Descending order puts "b" ahead of "a", so further down series 1 is "b" and series 2 is "a".
    BGR_SetSeriesSort(source, BGR_SORT_DESCENDING);
    for (int axis = BGR_AXIS_SERIES; axis <= BGR_AXIS_VALUES; ++axis) {
        BGR_SetAxisMajorGridLine(source, axis, BGR_LINE_DASH);
        BGR_SetAxisMinorTic(source, axis, BGR_TICK_INSIDE);
        BGR_SetAxisMinorDivs(source, axis, 4);
        BGR_SetAxisLabelEveryN(source, axis, 2);
        BGR_SetAxisLabel(source, axis, "label");
    }
    // Automatic scaling is turned off for the axis that gets fixed limits. The limits go in as a
    // pair, so neither is checked against an old value of the other.
    BGR_SetAxisAutoScale(source, BGR_AXIS_VALUES, 0);
    const double limits[] = {-5, 50};
    BGR_SetAxisMinMaxVal(source, BGR_AXIS_VALUES, &limits[0], &limits[1]);
    BGR_SetAxisRoundTo(source, BGR_AXIS_VALUES, 2.5);
    BgrDisplayAttr look = got<BgrDisplayAttr>(BGR_GetDisplayAttributes, source, BGR_TEXT_CATEGORIES);
    look.textColor = 0x0A0B0C;
    look.alignment = BGR_ALIGN_RIGHT;
    look.font.lfEscapement = 450;
    look.format = "@@";
    BGR_SetDisplayAttributes(source, BGR_TEXT_CATEGORIES, &look);
    BGR_SetFontHeight(source, BGR_TEXT_TITLE, 30);

    BGR_InsertItem(source, BGR_CreateSeries(source, "b", 0), 0, 1, "x");
    BGR_InsertItem(source, BGR_CreateSeries(source, "a", 0), 0, 2, "y");
    BGR_InsertItem(source, 2, 0, 3, "x");
    BGR_SetSeriesFill(source, 1, 5);
    BGR_SetSeriesLineColor(source, 1, 0x0D0E0F);
    BGR_SetSeriesLineTypeEx(source, 1, BGR_LINE_DOT, 2);
    BGR_SetSeriesBitmapEnum(source, 2, 7);
    BGR_SetItemBkColor(source, 2, 1, 0x101112);
    BGR_SetItemLineColor(source, 2, 2, 0x131415);
    BGR_SetItemFill(source, 1, 2, 6);
    BGR_SetItemLineType(source, 2, 1, BGR_LINE_DASH_DOT);
    BGR_SetItemBitmapEnum(source, 2, 2, 3);

    // Taken before the copy is made; the source is gone by the time the copy answers, so the copy
    // can't lean on its strings.
    const std::string answers = everyGetter(source);
    BgrGraph* copy = BGR_CopyGraph(source);
    BGR_DestroyGraph(source);
    EXPECT_EQ(everyGetter(copy), answers);
    BGR_DestroyGraph(copy);
}

TEST(GraphLife, ADefinitionRecordComesBackFromTheGetters) {
    const Heap heap;
    // Fields not set below are zero or null, and the graph has to fill in defaults where it needs
    // them, as the title's expression shows.
    BgrGraphDef definition{};
    definition.graphType = BGR_TYPE_PIE;
    definition.title = "Shares";
    definition.backColor = 0x808080;
    definition.gap = 35;
    definition.elevation = 5;
    definition.rotation = 6;
    definition.perspective = 7;
    definition.depth = 80;
    definition.legend = BGR_LEGEND_TOP;
    definition.categorySort = BGR_SORT_DESCENDING;
    definition.axes[BGR_AXIS_VALUES].minVal = -2;
    definition.axes[BGR_AXIS_VALUES].maxVal = 2;
    // 7 is no valid alignment here, and the graph falls back to left.
    definition.pieDisplay.alignment = 7;
    definition.pieDisplay.expression = "value";
    // Fills the whole array and leaves no terminator. The graph must not read past it: it keeps
    // LF_FACESIZE - 1 characters and ends the name itself.
    std::memset(definition.pieDisplay.font.lfFaceName, 'F', LF_FACESIZE);

    BgrGraph* graph = BGR_ReCreateGraph(nullptr, heap, &definition);
    EXPECT_THAT(viewOf(graph), ElementsAre(5, 6, 7, 80, 0, BGR_LEGEND_TOP));
    EXPECT_STREQ(BGR_GetTitle(graph), "Shares");
    EXPECT_EQ(BGR_GetGap(graph), 35);
    EXPECT_EQ(BGR_GetAxisMinVal(graph, BGR_AXIS_VALUES), -2);
    EXPECT_EQ(got<int32_t>(BGR_GetCategorySort, graph), BGR_SORT_DESCENDING);
    const auto pie = got<BgrDisplayAttr>(BGR_GetDisplayAttributes, graph, BGR_TEXT_PIE);
    EXPECT_EQ(+pie.alignment, BGR_ALIGN_LEFT);
    EXPECT_STREQ(+pie.expression, "value");
    EXPECT_EQ(pie.font.lfFaceName, std::string(LF_FACESIZE - 1, 'F'));
    EXPECT_STREQ(+got<BgrDisplayAttr>(BGR_GetDisplayAttributes, graph, BGR_TEXT_TITLE).expression, "title");
    BGR_DestroyGraph(graph);

    // With `quick` set the same record no longer decides the type: the graph becomes a column
    // graph although the record says pie. Its shade is half the background in each channel, 0x80 /
    // 2 = 0x40.
    definition.quick = 1;
    graph = BGR_ReCreateGraph(nullptr, heap, &definition);
    EXPECT_EQ(BGR_GetGraphType(graph), BGR_TYPE_COLUMN);
    EXPECT_EQ(BGR_GetShadeColor(graph), 0x404040u);
    BGR_DestroyGraph(graph);
}

}  // namespace
