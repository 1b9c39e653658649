// What the definition reference says of the numbers that a graph object's keywords take, of a bitmap's, and of the
// `id` of a table column and of a column object.
#include <gtest/gtest.h>
#include <zentable/graph.h>
#include <zentable/messages.h>

#include "fixtures/canvas.h"
#include "fixtures/files.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// A graph of two categories, with the keywords given.
std::string chart(const std::string& keywords) {
    // The keywords go last, after the graph's own, so a test can repeat one that is already there:
    // a second graphtype="8" takes the place of the "7", as the overlap checks below show.
    return "release 5; zentable(units=1) detail(height=20)"
           " table(column=(type=char(10) name=shop dbname=\"shop\") column=(type=number name=amount dbname=\"amount\"))"
           " data(\"a\", 10, \"b\", 40)"
           " graph(band=foreground name=chart x=\"0\" y=\"0\" width=\"300\" height=\"200\" graphtype=\"7\""
           " category=\"shop\" values=\"sum(amount for graph)\" " +
           keywords + ")";
}

// Builds the graph as the window draws it, and answers what `read` makes of it.
template <class Read>
auto shownGraph(const std::string& keywords, Read read) {
    // The report is a local that is gone when this function returns, and the graph is asked of it,
    // so `read` must bring back plain values and not the graph or a pointer into it.
    const Report report{chart(keywords), {.height = 300}};
    UpdateWindow(report);
    auto* graph = reinterpret_cast<BgrGraph*>(report.send(ZTM_GETGRAPH, 0, "chart"));
    // An EXPECT and not an ASSERT, since a fatal assertion can only stand in a function that
    // returns void. Without a graph the answer is a zero or an empty vector, and a zero can equal
    // an expected answer, so this line is what reports the failure.
    EXPECT_NE(graph, nullptr) << keywords;
    return graph ? read(graph) : decltype(read(graph)){};
}

TEST(GraphKeywords, EachNumberNamesOneChoiceAndAnyOtherTheFallback) {
    const auto legend = [](BgrGraph* graph) { return BGR_GetLegend(graph); };
    const auto sort = [](BgrGraph* graph) {
        // Starts at -1 so that a getter that writes nothing leaves a fixed value to compare and
        // not an uninitialised one.
        int32_t order = -1;
        BGR_GetCategorySort(graph, &order);
        return order;
    };
    const auto scale = [](BgrGraph* graph) { return BGR_GetAxisScaleType(graph, BGR_AXIS_VALUES); };
    const auto grid = [](BgrGraph* graph) { return BGR_GetAxisMajorGridLine(graph, BGR_AXIS_VALUES); };
    const auto tick = [](BgrGraph* graph) { return BGR_GetAxisMajorTic(graph, BGR_AXIS_VALUES); };
    const auto valueType = [](BgrGraph* graph) { return BGR_GetAxisValueType(graph, BGR_AXIS_VALUES); };
    const auto unit = [](BgrGraph* graph) {
        int32_t rounding = -1;
        BGR_GetAxisRoundToUnit(graph, BGR_AXIS_VALUES, &rounding);
        return rounding;
    };
    // The readers are held as plain function pointers, so each lambda must capture nothing and
    // return exactly int32_t. The fallbacks are the rows with a number outside the choices: legend
    // 9 reads as the bottom, majorgridline 6 as solid and majortic 0 as outside. The scalevalue
    // rows read one less than the keyword's number: 1 gives 0 and 4 gives 3.
    const struct {
        const char* keyword;
        int32_t (*read)(BgrGraph*);
        int32_t answer;
    } cases[] = {
        {"legend=\"0\"", legend, BGR_LEGEND_NONE},
        {"legend=\"1\"", legend, BGR_LEGEND_LEFT},
        {"legend=\"2\"", legend, BGR_LEGEND_RIGHT},
        {"legend=\"3\"", legend, BGR_LEGEND_TOP},
        {"legend=\"4\"", legend, BGR_LEGEND_BOTTOM},
        {"legend=\"9\"", legend, BGR_LEGEND_BOTTOM},
        {"category.sort=\"1\"", sort, BGR_SORT_ASCENDING},
        {"category.sort=\"2\"", sort, BGR_SORT_DESCENDING},
        {"category.sort=\"3\"", sort, BGR_SORT_NONE},
        {"values.scaletype=\"1\"", scale, BGR_SCALE_LINEAR},
        {"values.scaletype=\"2\"", scale, BGR_SCALE_LOG10},
        {"values.scaletype=\"3\"", scale, BGR_SCALE_LOGE},
        {"values.majorgridline=\"0\"", grid, BGR_LINE_NONE},
        {"values.majorgridline=\"1\"", grid, BGR_LINE_SOLID},
        {"values.majorgridline=\"2\"", grid, BGR_LINE_DASH},
        {"values.majorgridline=\"3\"", grid, BGR_LINE_DOT},
        {"values.majorgridline=\"4\"", grid, BGR_LINE_DASH_DOT},
        {"values.majorgridline=\"5\"", grid, BGR_LINE_DASH_DOT_DOT},
        {"values.majorgridline=\"6\"", grid, BGR_LINE_SOLID},
        {"values.majortic=\"1\"", tick, BGR_TICK_NONE},
        {"values.majortic=\"2\"", tick, BGR_TICK_INSIDE},
        {"values.majortic=\"3\"", tick, BGR_TICK_OUTSIDE},
        {"values.majortic=\"4\"", tick, BGR_TICK_CROSS},
        {"values.majortic=\"0\"", tick, BGR_TICK_OUTSIDE},
        {"values.scalevalue=\"1\"", valueType, 0},
        {"values.scalevalue=\"4\"", valueType, 3},
        {"values.roundtounit=\"3\"", unit, BGR_UNIT_NONE},
    };
    // Each row compiles and paints a report of its own, so no keyword carries over to the next.
    for (const auto& [keyword, read, answer] : cases) {
        EXPECT_EQ(shownGraph(keyword, read), answer) << keyword;
    }
}

TEST(GraphKeywords, TheViewTakesItsNumbersAsTheyStand) {
    const auto view = [](BgrGraph* graph) {
        return std::vector<int32_t>{BGR_GetPerspective(graph), BGR_GetRotation(graph), BGR_GetElevation(graph),
                                    BGR_GetDepth(graph), BGR_GetGap(graph)};
    };
    // The expected numbers stand in the order in which `view` lists its getters, not in that of
    // the keywords: spacing is written last and read by BGR_GetGap.
    EXPECT_EQ(shownGraph("graphtype=\"8\" perspective=\"3\" rotation=\"-20\" elevation=\"30\" depth=\"70\""
                         " spacing=\"50\"",
                         view),
              (std::vector<int32_t>{3, -20, 30, 70, 50}));
    const auto overlap = [](BgrGraph* graph) { return BGR_GetOverlap(graph); };
    EXPECT_EQ(shownGraph("overlappercent=\"25\"", overlap), 25);
    // The same overlap as the line before, but with graph type 8 it reads 0: the type decides
    // whether the keyword counts.
    EXPECT_EQ(shownGraph("graphtype=\"8\" overlappercent=\"25\"", overlap), 0);
}

// color, backcolor and shadecolor are the series', the background's and the shading's colours.
TEST(GraphKeywords, ColoursAreTakenAsTheyStand) {
    const auto colours = [](BgrGraph* graph) {
        return std::vector<uint32_t>{BGR_GetColor(graph), BGR_GetBkColor(graph), BGR_GetShadeColor(graph)};
    };
    // The keywords hold COLORREF numbers, with red in the lowest byte: 255 is red, 65280 (0xFF00)
    // green and 16711680 (0xFF0000) blue.
    EXPECT_EQ(shownGraph("color=\"255\" backcolor=\"65280\" shadecolor=\"16711680\"", colours),
              (std::vector<uint32_t>{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}));
}

// sizetodisplay fills the window with the graph, whatever its place and size: here a red graph designed 300 by 200.
TEST(GraphKeywords, SizeToDisplayFillsTheWindow) {
    // Only the background is red, so the extent of the red pixels measures the graph. The window
    // is larger than the designed 300 by 200, or a graph that fills it could not be told from one
    // that does not.
    const auto redExtent = [](const std::string& keywords) {
        const Report report{chart("backcolor=\"255\" " + keywords), {.width = 500, .height = 300}};
        UpdateWindow(report);
        const RECT red = Canvas{static_cast<HWND>(report)}.extent(RGB(255, 0, 0));
        return std::pair{red.right - red.left, red.bottom - red.top};
    };
    const auto [designedWidth, designedHeight] = redExtent("");
    // The upper bounds allow one pixel over the design, and the lower ones leave slack at the
    // edges, yet both stay far below the 490 and 290 asked of the filled window.
    EXPECT_GT(designedWidth, 250);
    EXPECT_LE(designedWidth, 301);
    EXPECT_GT(designedHeight, 150);
    EXPECT_LE(designedHeight, 201);
    const auto [width, height] = redExtent("sizetodisplay=1");
    EXPECT_GE(width, 490);
    EXPECT_GE(height, 290);
}

// A red picture fills the bitmap object's 40 by 40 pixels, and invert turns them cyan. transparentcolor is left out
// only by a display whose driver offers to leave out a colour; the test bed's, like most, draws the picture whole.
TEST(BitmapKeywords, APictureFillsItsRectangleAndInvertTurnsItsColours) {
    const TempFolder folder;
    const Canvas picture{4, 4};
    const RECT whole = picture.bounds();
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(picture.dc(), &whole, red);
    DeleteObject(red);
    picture.save(folder / "red");
    const std::string file = folder / "red.bmp";
    const auto drawn = [&](const std::string& keywords) {
        std::string name = file;
        // Puts a ~ before each backslash, as the path stands in a quoted text of the definition.
        // In C:\a the backslash at 2 moves to 3, and the search goes on at 4; from 3 it would find
        // the same backslash for ever.
        for (size_t at = name.find('\\'); at != name.npos; at = name.find('\\', at + 2)) name.insert(at, "~");
        const Report report{
            "release 5; zentable(units=1 color=16777215) detail(height=60)"
            " table(column=(type=long name=n dbname=\"n\")) data(1)"
            " bitmap(band=detail filename=\"" +
                name + "\" x=\"10\" y=\"10\" width=\"40\" height=\"40\" " + keywords + ")",
            {.height = 200}};
        UpdateWindow(report);
        const Canvas shown{static_cast<HWND>(report)};
        // The counts are of red and of cyan, its inverse, in that order. On the white background
        // the picture alone gives either, so a full 40 by 40 pixels count 1600.
        return std::pair{shown.count(RGB(255, 0, 0)), shown.count(RGB(0, 255, 255))};
    };
    EXPECT_EQ(drawn(""), std::pair(1600, 0));
    EXPECT_EQ(drawn("invert=\"1\""), std::pair(0, 1600));
    EXPECT_EQ(drawn("transparentcolor=\"255\""), std::pair(1600, 0));
}

}  // namespace

// A table column's own `id` is read and ignored: its number is its place. A column object's `id` names the table
// column by that number.
TEST(ColumnIds, AnObjectsIdIsTheTableColumnsPlaceAndTheColumnsOwnIdIsIgnored) {
    // The two ids are crossed on purpose: were they obeyed, a would be column 2 and b column 1,
    // and the object `shown` would have the type long.
    const Report report{
        "release 5; zentable(units=1) detail(height=20)"
        " table(column=(type=char(5) name=a dbname=\"a\" id=2) column=(type=long name=b dbname=\"b\" id=1))"
        " data(\"x\", 7) column(band=detail name=shown id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
        " column(band=detail name=number id=2 x=\"70\" y=\"0\" width=\"60\" height=\"16\")"};
    EXPECT_EQ(ztGetColumnNumber(report, "a"), 1);
    EXPECT_EQ(ztGetColumnNumber(report, "b"), 2);
    EXPECT_EQ(report.column("a"), "x");
    EXPECT_EQ(report.describe("shown.id"), "1");
    EXPECT_EQ(report.describe("shown.coltype"), "char(5)");
    EXPECT_EQ(report.describe("number.coltype"), "long");
}
