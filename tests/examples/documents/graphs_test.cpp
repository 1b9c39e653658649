// What the graphs page says, driven as a host drives it: a report's graph read back through the graph interface,
// and a report's picture played and written to a file that another program reads.
#include <gmock/gmock.h>
#include <zentable/messages.h>
#include <zentable/graph.h>
#include <zentable/printing.h>
#include <zentable/window.h>

#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;
using testing::HasSubstr;
using testing::Not;

namespace {

constexpr COLORREF red = RGB(255, 0, 0);

// Rows in no order: sales of two regions in three seasons, South without a Spring.
std::string salesWith(const std::string& attributes) {
    return "zentable(units=1) detail(height=0) table(column=(type=char(10) name=region dbname='region') "
           "column=(type=char(10) name=season dbname='season') column=(type=number name=amount dbname='amount')) "
           "data('South','Summer',8, 'North','Spring',1, 'North','Summer',2, 'South','Fall',16, 'North','Spring',4) "
           "graph(band=foreground name=chart x='0' y='0' width='400' height='300' color='0' backcolor='16777215' " +
           attributes + ")";
}

// The graph as the window's first paint makes it.
BgrGraph* shownGraph(const Report& report) {
    UpdateWindow(report);
    return reinterpret_cast<BgrGraph*>(report.send(ZTM_GETGRAPH, 0, "chart"));
}

std::string categories(BgrGraph* graph) {
    std::string labels;
    for (int category = 1; category <= BGR_GetCategoryCount(graph); ++category) {
        labels += std::string{labels.empty() ? "" : " "} + BGR_GetCategoryLabel(graph, category);
    }
    return labels;
}

TEST(Graphs, ItemCOfEverySeriesBelongsToCategoryCAndTheRowsNeedNoOrder) {
    const Report report{salesWith("series='region' category='season' values='sum(amount for graph)' category.sort='1'"),
                        {.height = 300}};
    BgrGraph* graph = shownGraph(report);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(categories(graph), "Fall Spring Summer");
    ASSERT_EQ(BGR_GetSeriesCount(graph), 2);
    EXPECT_STREQ(BGR_GetSeriesName(graph, 1), "North");
    EXPECT_STREQ(BGR_GetSeriesName(graph, 2), "South");

    // North had no Fall and South no Spring: those items are null, and the others line up with their category.
    EXPECT_TRUE(BGR_ItemIsNull(graph, 1, 1));
    EXPECT_EQ(BGR_GetItemNumber(graph, 1, 2, BGR_ITEM_VALUE), 5);
    EXPECT_EQ(BGR_GetItemNumber(graph, 1, 3, BGR_ITEM_VALUE), 2);
    EXPECT_EQ(BGR_GetItemNumber(graph, 2, 1, BGR_ITEM_VALUE), 16);
    EXPECT_TRUE(BGR_ItemIsNull(graph, 2, 2));
    EXPECT_EQ(BGR_GetItemNumber(graph, 2, 3, BGR_ITEM_VALUE), 8);
    EXPECT_EQ(report.column("season"), "Summer Spring Summer Fall Spring");
}

TEST(Graphs, CategoriesComeInTheOrderOfTheRowsUnlessSorted) {
    const std::pair<const char*, const char*> cases[] = {
        {"category='season' values='sum(amount for graph)'", "Fall Spring Summer"},
        {"category='season' values='sum(amount for graph)' category.sort='2'", "Summer Spring Fall"},
        {"category='season' values='amount'", "Summer Spring Fall"},
        // With series, a category comes where the first series that has it puts it.
        {"series='region' category='season' values='sum(amount for graph)'", "Spring Summer Fall"},
    };
    for (const auto& [attributes, order] : cases) {
        SCOPED_TRACE(attributes);
        const Report report{salesWith(attributes), {.height = 300}};
        BgrGraph* graph = shownGraph(report);
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(categories(graph), order);
    }
    // Without a sum, a category of several rows keeps the value of its last row.
    const Report report{salesWith("category='season' values='amount'"), {.height = 300}};
    EXPECT_EQ(BGR_GetItemNumber(shownGraph(report), 1, 2, BGR_ITEM_VALUE), 4);
}

TEST(Graphs, TheNumbersOfADefinitionBecomeTheGraphsSettings) {
    struct Case {
        const char* attribute;
        int (*read)(BgrGraph*);
        int expected;
    };
    const auto legend = [](BgrGraph* graph) { return static_cast<int>(BGR_GetLegend(graph)); };
    const auto grid = [](BgrGraph* graph) {
        return static_cast<int>(BGR_GetAxisMajorGridLine(graph, BGR_AXIS_VALUES));
    };
    const auto tic = [](BgrGraph* graph) { return static_cast<int>(BGR_GetAxisMajorTic(graph, BGR_AXIS_VALUES)); };
    const auto scale = [](BgrGraph* graph) { return static_cast<int>(BGR_GetAxisScaleType(graph, BGR_AXIS_VALUES)); };
    const auto sort = [](BgrGraph* graph) {
        int32_t order = -1;
        BGR_GetCategorySort(graph, &order);
        return static_cast<int>(order);
    };
    const auto primary = [](BgrGraph* graph) {
        return static_cast<int>(BGR_GetAxisPrimaryLine(graph, BGR_AXIS_VALUES));
    };
    const auto minorGrid = [](BgrGraph* graph) {
        return static_cast<int>(BGR_GetAxisMinorGridLine(graph, BGR_AXIS_VALUES));
    };
    const auto origin = [](BgrGraph* graph) { return static_cast<int>(BGR_GetAxisOriginLine(graph, BGR_AXIS_VALUES)); };
    const auto secondary = [](BgrGraph* graph) {
        return static_cast<int>(BGR_GetAxisSecondaryLine(graph, BGR_AXIS_CATEGORY));
    };
    const auto minorTic = [](BgrGraph* graph) { return static_cast<int>(BGR_GetAxisMinorTic(graph, BGR_AXIS_VALUES)); };
    const auto seriesSort = [](BgrGraph* graph) {
        int32_t order = -1;
        BGR_GetSeriesSort(graph, &order);
        return static_cast<int>(order);
    };
    const auto frame = [](BgrGraph* graph) { return static_cast<int>(BGR_GetAxisFrame(graph, BGR_AXIS_VALUES)); };
    const auto dropLines = [](BgrGraph* graph) {
        return static_cast<int>(BGR_GetAxisDropLines(graph, BGR_AXIS_VALUES));
    };
    const auto depth = [](BgrGraph* graph) { return static_cast<int>(BGR_GetDepth(graph)); };
    const auto gap = [](BgrGraph* graph) { return static_cast<int>(BGR_GetGap(graph)); };
    const auto overlap = [](BgrGraph* graph) { return static_cast<int>(BGR_GetOverlap(graph)); };
    const auto rotation = [](BgrGraph* graph) { return static_cast<int>(BGR_GetRotation(graph)); };
    const auto elevation = [](BgrGraph* graph) { return static_cast<int>(BGR_GetElevation(graph)); };
    const auto perspective = [](BgrGraph* graph) { return static_cast<int>(BGR_GetPerspective(graph)); };
    const Case cases[] = {
        {"legend='0'", legend, BGR_LEGEND_NONE},
        {"legend='1'", legend, BGR_LEGEND_LEFT},
        {"legend='2'", legend, BGR_LEGEND_RIGHT},
        {"legend='3'", legend, BGR_LEGEND_TOP},
        {"legend='4'", legend, BGR_LEGEND_BOTTOM},
        {"legend='9'", legend, BGR_LEGEND_BOTTOM},
        {"values.majorgridline='0'", grid, BGR_LINE_NONE},
        {"values.majorgridline='1'", grid, BGR_LINE_SOLID},
        {"values.majorgridline='2'", grid, BGR_LINE_DASH},
        {"values.majorgridline='3'", grid, BGR_LINE_DOT},
        {"values.majorgridline='4'", grid, BGR_LINE_DASH_DOT},
        {"values.majorgridline='5'", grid, BGR_LINE_DASH_DOT_DOT},
        {"values.majorgridline='9'", grid, BGR_LINE_SOLID},
        {"values.frame='3'", frame, BGR_LINE_DOT},
        {"values.droplines='2'", dropLines, BGR_LINE_DASH},
        {"values.primaryline='2'", primary, BGR_LINE_DASH},
        {"values.minorgridline='3'", minorGrid, BGR_LINE_DOT},
        {"values.originline='4'", origin, BGR_LINE_DASH_DOT},
        {"category.secondaryline='0'", secondary, BGR_LINE_NONE},
        {"values.minortic='2'", minorTic, BGR_TICK_INSIDE},
        {"values.minortic='7'", minorTic, BGR_TICK_OUTSIDE},
        {"values.majortic='1'", tic, BGR_TICK_NONE},
        {"values.majortic='2'", tic, BGR_TICK_INSIDE},
        {"values.majortic='3'", tic, BGR_TICK_OUTSIDE},
        {"values.majortic='4'", tic, BGR_TICK_CROSS},
        {"values.scaletype='1'", scale, BGR_SCALE_LINEAR},
        {"values.scaletype='2'", scale, BGR_SCALE_LOG10},
        {"values.scaletype='3'", scale, BGR_SCALE_LOGE},
        {"values.scaletype='7'", scale, BGR_SCALE_LINEAR},
        {"category.sort='0'", sort, BGR_SORT_NONE},
        {"category.sort='1'", sort, BGR_SORT_ASCENDING},
        {"category.sort='2'", sort, BGR_SORT_DESCENDING},
        {"series='region' series.sort='2'", seriesSort, BGR_SORT_DESCENDING},
        {"series='region' series.sort='5'", seriesSort, BGR_SORT_NONE},
        // Without a series list the series axis takes none of its settings.
        {"series.sort='2'", seriesSort, BGR_SORT_ASCENDING},
        {"depth='70'", depth, 70},
        {"spacing='40'", gap, 40},
        {"overlappercent='30'", overlap, 30},
        {"rotation='-20'", rotation, -20},
        {"elevation='25'", elevation, 25},
        {"perspective='3'", perspective, 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.attribute);
        const Report report{
            salesWith(std::string{"category='season' values='sum(amount for graph)' "} + test.attribute),
            {.height = 300}};
        BgrGraph* graph = shownGraph(report);
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(test.read(graph), test.expected);
    }
}

// A unit is taken only by an axis of dates with times. Dates without a time retype the axis, which drops the unit.
TEST(Graphs, ADatetimeAxisTakesTheUnitOfItsRoundingStep) {
    struct Case {
        const char* rows;
        const char* attribute;
        int32_t expected;
    };
    constexpr const char* withTimes = "data(2026-01-02 10:00:00,3, 2026-03-04 11:00:00,5)";
    const Case cases[] = {
        {withTimes, "category.roundtounit='2'", BGR_UNIT_MONTHS},
        {withTimes, "category.roundtounit='7'", BGR_UNIT_MICROSECONDS},
        {withTimes, "category.roundtounit='8'", BGR_UNIT_NONE},
        {withTimes, "values.roundtounit='2'", BGR_UNIT_NONE},
        {"data(2026-01-02,3, 2026-03-04,5)", "category.roundtounit='2'", BGR_UNIT_NONE},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string{test.rows} + " " + test.attribute);
        const Report report{std::string{"zentable(units=1) detail(height=0) table(column=(type=datetime name=day "
                                        "dbname='day') column=(type=number name=amount dbname='amount')) "} +
                                test.rows +
                                " graph(band=foreground name=chart x='0' y='0' width='400' height='300' "
                                "category='day' values='sum(amount for graph)' " +
                                test.attribute + ")",
                            {.height = 300}};
        BgrGraph* graph = shownGraph(report);
        ASSERT_NE(graph, nullptr);
        const bool onValues = std::string_view{test.attribute}.starts_with("values");
        int32_t unit = -1;
        BGR_GetAxisRoundToUnit(graph, onValues ? BGR_AXIS_VALUES : BGR_AXIS_CATEGORY, &unit);
        EXPECT_EQ(unit, test.expected);
    }
}

TEST(Graphs, AMisspeltColumnGivesAnEmptyGraphWithoutAWordAndValidatingFindsIt) {
    const Report report{salesWith("category='saeson' values='sum(amount for graph)'"), {.height = 300}};
    BgrGraph* graph = shownGraph(report);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(BGR_GetCategoryCount(graph), 0);
    EXPECT_EQ(report.raised(ZT_EVENT_MESSAGE_TEXT), 0);
    EXPECT_EQ(ztExprValidate(report, "saeson"), ZT_FAILED);
    EXPECT_EQ(ztExprValidate(report, "season"), ZT_OK);
}

METAFILEPICT pictureOf(HWND report, int width = 0, int height = 0) {
    const HGLOBAL block = ztMetaFile(report, nullptr, width, height);
    EXPECT_NE(block, nullptr);
    if (!block) return {};
    const METAFILEPICT picture = *static_cast<METAFILEPICT*>(GlobalLock(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return picture;
}

// What a reader of .wmf files makes of the picture, which it deletes.
std::string svgOf(const METAFILEPICT& picture) {
    const TempFolder folder;
    DeleteMetaFile(CopyMetaFileA(picture.hMF, (folder / "picture.wmf").c_str()));
    DeleteMetaFile(picture.hMF);
    return shell("wmf2svg '" + unixPath(folder / "picture.wmf") + "'");
}

TEST(Graphs, APieHasOneSliceForEachCategoryOfItsOneSeries) {
    const Report report{salesWith("graphtype='13' category='season' values='sum(amount for graph)'"), {.height = 300}};
    BgrGraph* graph = shownGraph(report);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(BGR_GetGraphType(graph), BGR_TYPE_PIE);
    EXPECT_EQ(BGR_GetSeriesCount(graph), 1);
    EXPECT_EQ(categories(graph), "Fall Spring Summer");
    const Canvas shown{report};
    EXPECT_GT(shown.count(red), 100);

    // The slices are labelled with percents; the categories' names show only in a legend.
    const auto drawing = [](const std::string& legend) {
        const Report pie{salesWith("graphtype='13' category='season' values='sum(amount for graph)' " + legend),
                         {.height = 300}};
        return svgOf(pictureOf(pie, 400, 300));
    };
    const std::string withLegend = drawing("legend='2'"), without = drawing("legend='0'");
    EXPECT_THAT(withLegend, HasSubstr(">Summer<"));
    EXPECT_THAT(without, Not(HasSubstr(">Summer<")));
    EXPECT_THAT(without, HasSubstr("%<"));
}

TEST(Graphs, AWindowThatHasNotPaintedHasNoGraphYet) {
    const Report report{salesWith("category='season' values='sum(amount for graph)'"), hidden};
    EXPECT_EQ(report.send(ZTM_GETGRAPH, 0, "chart"), 0);
}

// A graph of a group's rows is made afresh at each paint, and is kept by no one.
TEST(Graphs, AGraphOfAGroupsRowsIsNotKept) {
    const auto grouped = [](const char* range) {
        return std::string{
                   "zentable(units=1) detail(height=0) table(column=(type=char(10) name=region "
                   "dbname='region') column=(type=number name=amount dbname='amount')) "
                   "data('North',1, 'South',2) group(level=1 header.height=0 trailer.height=150 "
                   "by=(\"region\")) graph(band=trailer.1 name=chart x='0' y='0' width='300' "
                   "height='150' category='region' values='sum(amount for graph)' range="} +
               range + ")";
    };
    const Report ofGroup{grouped("2"), {.height = 300}};
    EXPECT_EQ(shownGraph(ofGroup), nullptr);
    const Report ofAll{grouped("0"), {.height = 300}};
    EXPECT_NE(shownGraph(ofAll), nullptr);
}

TEST(Graphs, NoPictureIsMadeOfMoreThan32767Pixels) {
    const Report report{salesWith("category='season' values='sum(amount for graph)'"), {.height = 300}};
    EXPECT_EQ(ztMetaFile(report, nullptr, 40000, 300), nullptr);
    EXPECT_EQ(ztMetaFile(report, nullptr, 300, 40000), nullptr);
    const HGLOBAL block = ztMetaFile(report, nullptr, 32000, 300);
    ASSERT_NE(block, nullptr);
    DeleteMetaFile(static_cast<const METAFILEPICT*>(GlobalLock(block))->hMF);
    GlobalUnlock(block);
    GlobalFree(block);
}

// The picture sets its own window extents: a host gives the viewport, else everything lands in the top left corner.
TEST(Graphs, AReportsPictureIsPlayedIntoAViewportAndWrittenAsAWmfFile) {
    const Report report{salesWith("category='season' values='sum(amount for graph)'"), {.height = 300}};
    // The rows have no height, and the picture is as high as they are, unless given a size.
    const METAFILEPICT flat = pictureOf(report);
    DeleteMetaFile(flat.hMF);
    EXPECT_LT(flat.yExt, 100);

    const METAFILEPICT picture = pictureOf(report, 400, 300);
    ASSERT_NE(picture.hMF, nullptr);
    EXPECT_EQ(picture.mm, MM_ANISOTROPIC);
    EXPECT_GT(picture.xExt, 0);
    EXPECT_GT(picture.yExt, 0);

    const Canvas plain{400, 300};
    PlayMetaFile(plain.dc(), picture.hMF);
    constexpr COLORREF white = RGB(255, 255, 255);
    // Only the texts keep a size of their own: they pile up in the corner.
    EXPECT_LT(plain.count(white, {0, 0, 32, 20}), 32 * 20);
    EXPECT_EQ(plain.count(white, {0, 20, 400, 300}), 400 * 280);
    EXPECT_EQ(plain.count(white, {32, 0, 400, 20}), 368 * 20);

    const Canvas played{400, 300};
    SetMapMode(played.dc(), MM_ANISOTROPIC);
    SetViewportExtEx(played.dc(), 400, 300, nullptr);
    PlayMetaFile(played.dc(), picture.hMF);
    const RECT columns = played.extent(red);
    EXPECT_GT(columns.right - columns.left, 100);
    EXPECT_GT(columns.bottom - columns.top, 50);

    const std::string drawing = svgOf(picture);
    for (const char* word : {">Fall<", ">Spring<", ">Summer<"}) EXPECT_THAT(drawing, HasSubstr(word));
}

}  // namespace

// Dates without a time make the category axis an axis of dates, which drops the definition's unit; the host sets
// the unit on the graph once it holds its data, and a date axis takes years, months or days there.
TEST(Graphs, ADateAxisTakesItsUnitFromTheHostOnceItHoldsItsDates) {
    const Report report{
        "zentable(units=1) detail(height=0) table(column=(type=datetime name=day dbname='day')"
        " column=(type=number name=amount dbname='amount')) data(2026-01-02,3, 2026-03-04,5)"
        " graph(band=foreground name=chart x='0' y='0' width='400' height='300' category='day'"
        " values='sum(amount for graph)' category.roundto='1' category.roundtounit='2')",
        {.height = 300}};
    BgrGraph* graph = shownGraph(report);
    ASSERT_NE(graph, nullptr);
    int32_t type = 0, unit = -1;
    BGR_GetCategoryDataType(graph, &type);
    EXPECT_EQ(type, BGR_DATA_DATE);
    BGR_GetAxisRoundToUnit(graph, BGR_AXIS_CATEGORY, &unit);
    EXPECT_EQ(unit, BGR_UNIT_NONE);

    EXPECT_EQ(BGR_SetAxisRoundToUnit(graph, BGR_AXIS_CATEGORY, BGR_UNIT_HOURS), -1);
    EXPECT_EQ(BGR_SetAxisRoundToUnit(graph, BGR_AXIS_CATEGORY, BGR_UNIT_MONTHS), 0);
    InvalidateRect(report, nullptr, TRUE);
    UpdateWindow(report);
    BGR_GetAxisRoundToUnit(graph, BGR_AXIS_CATEGORY, &unit);
    EXPECT_EQ(unit, BGR_UNIT_MONTHS);
}

// A column of dates and times in which some values have no time: every row is a category of the graph (the dates
// alone count as midnight), where the graph would otherwise keep only the rows after the last change of kind.
TEST(Graphs, DatesWithAndWithoutATimeAreEachACategory) {
    for (const char* rows : {"data(2026-01-02,3, 2026-03-04 10:00:00,5, 2026-03-05,7)",
                             "data(2026-01-02 10:00:00,3, 2026-03-04,5, 2026-03-05 11:00:00,7)"}) {
        SCOPED_TRACE(rows);
        const Report report{
            std::string{"zentable(units=1) detail(height=0) table(column=(type=datetime name=day dbname='day')"
                        " column=(type=number name=amount dbname='amount')) "} +
                rows +
                " graph(band=foreground name=chart x='0' y='0' width='400' height='300' category='day'"
                " values='sum(amount for graph)')",
            {.height = 300}};
        BgrGraph* graph = shownGraph(report);
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(categories(graph), "1/2/2026 3/4/2026 3/5/2026");
        int32_t type = 0;
        BGR_GetCategoryDataType(graph, &type);
        EXPECT_EQ(type, BGR_DATA_DATETIME);
    }
}

// Series and categories count from 1: series 0 and category 0 are null. A changed item makes the graph afresh at the
// next paint, and until then the report has none.
TEST(Graphs, AnEditRebuildsTheGraphAtTheNextPaint) {
    const Report report{salesWith("category='season' values='sum(amount for graph)' category.sort='1'"),
                        {.height = 300}};
    BgrGraph* graph = shownGraph(report);
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(categories(graph), "Fall Spring Summer");
    EXPECT_TRUE(BGR_ItemIsNull(graph, 0, 1));
    EXPECT_TRUE(BGR_ItemIsNull(graph, 1, 0));
    EXPECT_EQ(BGR_GetItemNumber(graph, 1, 3, BGR_ITEM_VALUE), 10);

    ASSERT_EQ(report.set(1, "amount", 30), ZT_OK);  // South's Summer, 8 before
    EXPECT_EQ(report.send(ZTM_GETGRAPH, 0, "chart"), 0);
    graph = shownGraph(report);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(BGR_GetItemNumber(graph, 1, 3, BGR_ITEM_VALUE), 32);
}

namespace {

// A pie of amount per product in a grid's tall header band, above the headings; 60 rows fill more than one page.
std::string pieOverGrid(const std::string& visible) {
    std::string data;
    for (int row = 1; row <= 60; ++row)
        data += std::string{row > 1 ? ", " : ""} + "'P" + std::to_string(row % 3) + "', " + std::to_string(row);
    const std::string font = " font.face='Arial' font.height='-10'";
    return "zentable(units=1 processing=1) header(height=220) detail(height=20)"
           " table(column=(type=char(10) name=product dbname='product') column=(type=number name=amount "
           "dbname='amount')) data(" +
           data +
           ") graph(band=header name=pie x='10' y='2' width='300' height='190' graphtype='13' category='product'"
           " values='sum(amount for graph)' legend='2' title='Amounts' color='0' backcolor='16777215'" +
           visible + ") text(band=header name=product_t text='Product' x='2' y='200' width='80' height='16'" + font +
           ") text(band=header name=amount_t text='Amount' x='84' y='200' width='80' height='16'" + font +
           ") column(band=detail id=1 x='2' y='2' width='80' height='16'" + font +
           ") column(band=detail id=2 x='84' y='2' width='80' height='16'" + font + ")";
}

}  // namespace

// A graph in a grid's header band keeps its own x and width, whatever the columns under it; the columns' rules run
// through the header band over it on screen; it prints above the headings on every sheet.
TEST(Graphs, AGraphInAGridsHeaderBandPrintsAboveTheRowsOnEveryPage) {
    Report report{pieOverGrid(""), {.width = 400, .height = 400}};
    const Canvas shown = Canvas::afterPaint(report);
    EXPECT_GT(shown.count(RGB(255, 0, 0), {10, 2, 310, 192}), 0);
    for (const int y : {50, 100, 150}) {
        EXPECT_EQ(shown.pixel(81, y), RGB(128, 128, 128)) << y;
        EXPECT_EQ(shown.pixel(163, y), RGB(128, 128, 128)) << y;
    }
    EXPECT_EQ(report.modify("product.width=120"), "");
    EXPECT_EQ(report.describe("pie.x pie.width amount.x"), "10\n300\n124");

    const Printout paper{report};
    const std::vector<std::string> sheets = paper.sheets();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_THAT(sheets[0], testing::StartsWith("Amounts "));
    EXPECT_THAT(sheets[0], HasSubstr("Product Amount P1 1 P2 2 "));
    EXPECT_THAT(sheets[1], testing::StartsWith("Amounts "));
    EXPECT_THAT(sheets[1], HasSubstr("Product Amount P1 40 "));
}

// visible with page() = 1 prints the graph on the first sheet alone; in the window page() counts the window's pages,
// so the graph shows at the top and goes once the rows are scrolled to a later screenful.
TEST(Graphs, AGraphVisibleOnPageOneShowsOnTheFirstSheetAndTheFirstScreenful) {
    Report report{pieOverGrid(" visible=\"1~tif(page() = 1, 1, 0)\""), {.width = 400, .height = 400}};
    const std::vector<std::string> sheets = Printout{report}.sheets();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_THAT(sheets[0], testing::StartsWith("Amounts "));
    EXPECT_THAT(sheets[1], testing::StartsWith("Product Amount P1 40 "));

    EXPECT_GT(Canvas::afterPaint(report).count(RGB(255, 0, 0)), 0);
    report.send(ZTM_SCROLLTOROW, 0, 50);
    EXPECT_EQ(report.describe("evaluate('page()', 50)"), "7");
    EXPECT_EQ(Canvas::afterPaint(report).count(RGB(255, 0, 0)), 0);
}

// graphs.md's way to a graph in every screenful and on the first sheet alone: visible with page() only while printing.
TEST(Graphs, AGraphMadeVisibleOnPageOneForThePrintAloneStaysInTheWindow) {
    Report report{pieOverGrid(""), {.width = 400, .height = 400}};
    ASSERT_EQ(report.modify("pie.visible='1~tif(page() = 1, 1, 0)'"), "");
    const std::vector<std::string> sheets = Printout{report}.sheets();
    ASSERT_EQ(report.modify("pie.visible='1'"), "");
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_THAT(sheets[0], testing::StartsWith("Amounts "));
    EXPECT_THAT(sheets[1], testing::StartsWith("Product Amount P1 40 "));
    report.send(ZTM_SCROLLTOROW, 0, 50);
    EXPECT_GT(Canvas::afterPaint(report).count(RGB(255, 0, 0)), 0);
}

namespace {

// A changed graph type is drawn at the Modify, and the graph read before stays the report's graph; "Copy graph" puts
// the picture on the clipboard as a bitmap of the object's size.
TEST(Graphs, AGraphTypeChangedByModifyIsDrawnAtOnceAndCopiedAsABitmap) {
    const Report report{salesWith("category='season' values='sum(amount for graph)'"), {.height = 300}};
    BgrGraph* graph = shownGraph(report);
    ASSERT_NE(graph, nullptr);
    const Canvas before = Canvas::afterPaint(report);
    EXPECT_NE(BGR_GetGraphType(graph), BGR_TYPE_PIE);
    EXPECT_EQ(report.modify("chart.graphtype='13'"), "");
    RECT pending{};
    EXPECT_FALSE(GetUpdateRect(report, &pending, FALSE));
    pumpMessages();
    EXPECT_FALSE(Canvas{report} == before);
    EXPECT_EQ(reinterpret_cast<BgrGraph*>(report.send(ZTM_GETGRAPH, 0, "chart")), graph);
    EXPECT_EQ(BGR_GetGraphType(graph), BGR_TYPE_PIE);

    ASSERT_EQ(BGR_Clipboard(graph), 0);
    ASSERT_TRUE(OpenClipboard(report));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    BITMAP bitmap{};
    GetObjectA(GetClipboardData(CF_BITMAP), sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 400);
    EXPECT_EQ(bitmap.bmHeight, 300);
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(BGR_Clipboard(nullptr), -1);
}

}  // namespace

// The graphs page's click handler.
extern "C" void filterBySlice(HWND report, int32_t x, int32_t y);

namespace {

// The pie at x 50 and y 20 of a report in pixels, over rows 20 high.
std::string clickablePie() {
    std::string definition = salesWith("graphtype='13' category='season' values='sum(amount for graph)'");
    definition.replace(definition.find("detail(height=0)"), 16, "detail(height=20)");
    definition.replace(definition.find("x='0' y='0'"), 11, "x='50' y='20'");
    return definition;
}

// A point of the graph, in its own pixels, where BGR_GetClickedObject finds an item of a category.
POINT pointOnSlice(BgrGraph* graph, int category) {
    for (int y = 5; y < 300; y += 5) {
        for (int x = 5; x < 400; x += 5) {
            int32_t type = -1, series = 0, item = 0;
            BGR_GetClickedObject(graph, POINT{x, y}, &type, &series, &item);
            if (type == BGR_OBJECT_ITEM && item == category) return {x, y};
        }
    }
    return {-1, -1};
}

}  // namespace

// A click on a graph raises ZT_EVENT_CLICKED with the graph's name and the row under the pointer; the page's handler
// finds the slice at the click less the graph's x and y, and filters the rows to its category, which the graph then
// shows alone. A click beside the graph shows every row again.
TEST(Graphs, AClickOnASliceFiltersTheRowsToItsCategory) {
    Report report{clickablePie(), {.height = 330}};
    BgrGraph* graph = shownGraph(report);
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(categories(graph), "Fall Spring Summer");
    const POINT onSpring = pointOnSlice(graph, 2);
    ASSERT_GE(onSpring.x, 0);
    std::vector<std::string> clicked;
    bool graphAfterFilter = false;
    report.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs& event) {
        clicked.push_back(textArgument(event, 3) + " " + std::to_string(event.words[2]));
        filterBySlice(report, 50, 20);
        graphAfterFilter = report.send(ZTM_GETGRAPH, 0, "chart") != 0;
        return 0;
    });
    const auto click = [&](POINT at) {
        report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        report.send(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    };
    click({onSpring.x + 50, onSpring.y + 20});
    EXPECT_TRUE(graphAfterFilter);
    EXPECT_EQ(report.column("season"), "Spring Spring");
    EXPECT_EQ(categories(shownGraph(report)), "Spring");
    EXPECT_EQ(BGR_GetItemNumber(shownGraph(report), 1, 1, BGR_ITEM_VALUE), 5);

    // On the graph over row 2 (rows are 20 high), and beside the graph over row 1.
    click({55, 25});
    click({5, 5});
    EXPECT_EQ(report.rowCount(), 5);
    EXPECT_EQ(categories(shownGraph(report)), "Fall Spring Summer");
    EXPECT_EQ(clicked, (std::vector<std::string>{"chart 0", "chart 2", "zentable 1"}));
}
