/*
 * Runs reports that hold a graph and checks what comes out of them in the window, on paper and in
 * a metafile. Most tests start from the definition in salesByShop, which they edit as text,
 * retrieve rows from a database or put literal data into the definition, and then read the result
 * back as red pixels, as printed words or as text in an SVG. The last test does without a report
 * and prints the graph types themselves on one page. Metafile handles, global blocks and printer
 * contexts are released by hand along the way.
 */
#include "bgraph/render/drawing.h"
#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"

#include <gmock/gmock.h>
#include <zentable/connection.h>
#include <zentable/printing.h>

using namespace drawing;
using testing::HasSubstr;

namespace {

// Sales of 10 and 40 under an empty title. The PostScript printer of the test bed takes no font of the default
// height, so the labels have one of their own.
const std::string salesByShop =
    "zentable(units=1) detail(height=20) table(column=(type=char(10) name=shop dbname='shop') "
    "column=(type=number name=amount dbname='amount') retrieve=\"select shop, amount from sales order by shop\") "
    "graph(band=foreground name=chart x='0' y='0' width='400' height='300' graphtype='7' color='0' "
    "backcolor='16777215' category='shop' values='sum(amount for graph)' title='' "
    "category.dispattr.font.height='-10' values.dispattr.font.height='-10' "
    "category.labeldispattr.font.height='-10' values.labeldispattr.font.height='-10')";

}  // namespace

TEST(GraphObject, ShowsTheRowsInTheWindowOnPaperAndInAMetafile) {
    const fixtures::Database db{
        "create table sales (shop varchar(10), amount integer);"
        "insert into sales values ('a', 10), ('b', 30), ('b', 10)"};
    const fixtures::Report report{salesByShop, {.height = 300}};
    ASSERT_EQ(ztSetTrans(report, db), ZT_OK);
    ASSERT_EQ(report.retrieve(), 3);
    // The window must have painted before its pixels are copied; UpdateWindow handles a pending
    // paint at once instead of leaving it to a message loop.
    UpdateWindow(report);
    const Canvas window{400, 300};
    BitBlt(window.dc(), 0, 0, 400, 300, support::WindowDc{report}, 0, 0, SRCCOPY);
    window.save("graph_in_report");

    const RECT columns = window.extent(red);
    // Counts the red pixels in a strip one pixel wide. The 1 added is for the outline, which is
    // not red, so that the ratio of two heights is not skewed.
    const auto heightAt = [&](LONG x) { return window.count(red, {x, 0, x + 1, 300}) + 1; };
    ASSERT_FALSE(IsRectEmpty(&columns));
    // The two rows of b add up to 40 against the 10 of a, so the right column is four times as
    // high as the left one. The 2 allows for rounding to whole pixels.
    EXPECT_NEAR(heightAt(columns.right - 1), 4 * heightAt(columns.left), 2);

    // The values axis runs from 0 to 40 in steps of 10, below the categories.
    const fixtures::Printout printout{report};
    ASSERT_EQ(printout.result, 0);
    printout.save("graph_in_report");
    const std::vector<fixtures::PrintedSheet> sheets = printout.placedWords();
    ASSERT_EQ(sheets.size(), 1u);
    for (const char* word : {"0", "10", "20", "30", "40", "a", "b"}) ASSERT_TRUE(sheets[0].find(word)) << word;
    EXPECT_LT(sheets[0].find("40")->top, sheets[0].find("0")->top);
    EXPECT_LT(sheets[0].find("a")->left, sheets[0].find("b")->left);

    const HGLOBAL block = ztMetaFile(report, nullptr, 0, 0);
    ASSERT_NE(block, nullptr);
    // The structure is copied out before the block is unlocked and freed. The metafile in it is a
    // handle of its own that outlives the block and is deleted separately.
    const METAFILEPICT picture = *static_cast<METAFILEPICT*>(GlobalLock(block));
    GlobalUnlock(block);
    GlobalFree(block);
    const fixtures::TempFolder folder;
    // CopyMetaFileA returns a handle to the copy on disk. Deleting that handle releases it but
    // leaves the file for the converter.
    DeleteMetaFile(CopyMetaFileA(picture.hMF, (folder / "graph.wmf").c_str()));
    DeleteMetaFile(picture.hMF);
    const std::string drawing = fixtures::shell("wmf2svg '" + fixtures::unixPath(folder / "graph.wmf") + "'");
    // The angle brackets make each match a whole text element, so a 40 among the coordinates does
    // not count.
    for (const char* word : {">40<", ">a<", ">b<"}) EXPECT_THAT(drawing, HasSubstr(word));
}

// A host plays the picture where and how large it likes: the graph moves and shrinks with the rest of the report.
TEST(GraphObject, KeepsItsPlaceInAMetafilePlayedElsewhereAtAnotherSize) {
    const fixtures::Database db{
        "create table sales (shop varchar(10), amount integer);"
        "insert into sales values ('a', 10), ('b', 40)"};
    std::string aside = salesByShop;
    // 36 is the length of the text searched for; both must change together, or the rest of the
    // definition is damaged.
    aside.replace(aside.find("x='0' y='0' width='400' height='300'"), 36, "x='100' y='60' width='200' height='150'");
    const fixtures::Report report{aside, {.height = 300}};
    ASSERT_EQ(ztSetTrans(report, db), ZT_OK);
    ASSERT_EQ(report.retrieve(), 2);

    const HGLOBAL block = ztMetaFile(report, nullptr, 400, 300);
    ASSERT_NE(block, nullptr);
    const METAFILEPICT picture = *static_cast<METAFILEPICT*>(GlobalLock(block));
    GlobalUnlock(block);
    GlobalFree(block);
    const Canvas played{400, 300};
    // The mode comes first because GDI ignores extents in the fixed mapping modes. 400 x 300 units
    // then become 200 x 150 pixels, with the origin at (150, 100).
    SetMapMode(played.dc(), MM_ANISOTROPIC);
    SetWindowExtEx(played.dc(), 400, 300, nullptr);
    SetViewportExtEx(played.dc(), 200, 150, nullptr);
    SetViewportOrgEx(played.dc(), 150, 100, nullptr);
    PlayMetaFile(played.dc(), picture.hMF);
    DeleteMetaFile(picture.hMF);
    played.save("graph_in_played_metafile");

    // The graph's 200 x 150 at (100, 60) of the report, at half size from (150, 100).
    const RECT columns = played.extent(red);
    ASSERT_FALSE(IsRectEmpty(&columns));
    // Across, 150 + 100 / 2 = 200 and 150 + 300 / 2 = 300; down, 100 + 60 / 2 = 130 and 100 + 210
    // / 2 = 205.
    EXPECT_GE(columns.left, 200);
    EXPECT_GE(columns.top, 130);
    EXPECT_LE(columns.right, 300);
    EXPECT_LE(columns.bottom, 205);
}

// A definition counts its graph types from 1 and keeps 15 to 17 for the 3-D area, line and pie; a number outside
// 1 to 17 draws bars.
TEST(GraphObject, EachGraphtypeOfADefinitionDrawsItsGraphType) {
    const std::pair<int, BgrGraphType> cases[] = {
        {1, BGR_TYPE_AREA},
        {2, BGR_TYPE_BAR},
        {3, BGR_TYPE_BAR_3D},
        {4, BGR_TYPE_BAR_SOLID},
        {5, BGR_TYPE_STACKED_BAR},
        {6, BGR_TYPE_STACKED_BAR_SOLID},
        {7, BGR_TYPE_COLUMN},
        {8, BGR_TYPE_COLUMN_3D},
        {9, BGR_TYPE_COLUMN_SOLID},
        {10, BGR_TYPE_STACKED_COLUMN},
        {11, BGR_TYPE_STACKED_COLUMN_SOLID},
        {12, BGR_TYPE_LINE},
        {13, BGR_TYPE_PIE},
        {14, BGR_TYPE_SCATTER},
        {15, BGR_TYPE_AREA_3D},
        {16, BGR_TYPE_LINE_3D},
        {17, BGR_TYPE_PIE_3D},
        {0, BGR_TYPE_BAR},
        {18, BGR_TYPE_BAR},
    };
    for (const auto& [keyword, type] : cases) {
        SCOPED_TRACE(keyword);
        std::string definition = salesByShop;
        definition.replace(definition.find("graphtype='7'"), 13, "graphtype='" + std::to_string(keyword) + "'");
        // Cuts from the retrieve clause up to the parenthesis that closes the table, which has to
        // stay. The rows then come from the data clause added below, without a database.
        definition.replace(definition.find(" retrieve="), definition.find(") graph(") - definition.find(" retrieve="),
                           "");
        const fixtures::Report report{definition + " data('a', 10, 'b', 40)", {.height = 300}};
        UpdateWindow(report);
        // The name has to match name=chart in the definition. The graph stays with the report, so
        // it is not destroyed here.
        auto* graph = reinterpret_cast<BgrGraph*>(report.send(ZTM_GETGRAPH, 0, "chart"));
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(BGR_GetGraphType(graph), type);
    }
}

TEST(Printer, TakesEveryGraphType) {
    const fixtures::TempFolder folder;
    const std::string job = folder / "types.ps";
    const HDC printer = CreateDCA(nullptr, "Zentable Test Printer", nullptr, nullptr);
    ASSERT_NE(printer, nullptr);
    const DOCINFOA document{sizeof document, "graph types", job.c_str()};
    ASSERT_GT(StartDocA(printer, &document), 0);
    StartPage(printer);
    std::vector<std::string> titles;
    for (int type = BGR_TYPE_AREA; type <= BGR_TYPE_LINE_3D; ++type) {
        const Graph graph{static_cast<BgrGraphType>(type)};
        BGR_CreateTestData(graph);
        const std::string title = "Type" + std::to_string(type);
        BGR_SetTitle(graph, title.c_str());
        titles.push_back(title);
        // Five pictures to a row, in cells of 480 x 360 that leave gaps of 80 and 60. Type 7, for
        // example, goes to (960, 360).
        EXPECT_EQ(BGR_ShowGraphDirect(graph, printer, printer, type % 5 * 480, type / 5 * 360, 400, 300), 0);
    }
    // The page and the document have to be ended before the job file is complete enough to
    // convert.
    EndPage(printer);
    EndDoc(printer);
    DeleteDC(printer);

    // The command ends in a pipe, so it is put before each tool that reads the PDF from its
    // standard input.
    const std::string pdf = "ps2pdf '" + fixtures::unixPath(job) + "' - | ";
    fixtures::shell(pdf + "pdftoppm -r 60 -png - '" + fixtures::unixPath(".") + "/graph_types_printed'");
    const std::string words = fixtures::shell(pdf + "pdftotext - -");
    for (const std::string& title : titles) EXPECT_THAT(words, HasSubstr(title));
}
