// What the window page says of the column layout that a user drags in a grid, and how a host keeps it.
#include <gmock/gmock.h>
#include <zentable/persistence.h>

#include "fixtures/canvas.h"
#include "fixtures/files.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// Three columns 50, 100 and 80 wide under their headings, placed with gaps the grid closes.
const std::string orderGrid =
    "zentable(units=1 processing=1) header(height=20) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=item dbname=\"item\")"
    " column=(type=number name=qty dbname=\"qty\"))"
    "data(1, 'Lamp', 2, 2, 'Desk', 3)"
    "text(band=header name=id_t text=\"Order\" x=\"2\" y=\"2\" width=\"40\" height=\"16\")"
    "text(band=header name=item_t text=\"Item\" x=\"62\" y=\"2\" width=\"40\" height=\"16\")"
    "text(band=header name=qty_t text=\"Quantity\" x=\"170\" y=\"2\" width=\"40\" height=\"16\")"
    "column(band=detail id=1 name=id x=\"2\" y=\"2\" width=\"50\" height=\"16\")"
    "column(band=detail id=2 name=item x=\"60\" y=\"2\" width=\"100\" height=\"16\")"
    "column(band=detail id=3 name=qty x=\"170\" y=\"2\" width=\"80\" height=\"16\")";

void drag(const Report& report, POINT from, POINT to) {
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

std::string layout(const Report& report) {
    return report.describeInLine("id.x id.width item.x item.width qty.x qty.width");
}

}  // namespace

// A grid lays its columns side by side from x 2, each 2 pixels (its rule) after the one before.
TEST(UserLayout, TheGridPlacesItsColumnsSideBySide) {
    const Report report{orderGrid};
    EXPECT_EQ(layout(report), "2 50 54 100 156 80");
    EXPECT_EQ(report.modify("qty.x=188"), "");
    EXPECT_EQ(layout(report), "2 50 54 100 156 80");
    EXPECT_EQ(report.modify("qty.x=0"), "");
    EXPECT_EQ(layout(report), "84 50 136 100 2 80");
}

// The heading's right border (the rule at the column's right edge, a few pixels either side) resizes the column;
// a press elsewhere on the heading picks the column up, and it is dropped where the button is let go.
TEST(UserLayout, TheMouseResizesAndMovesAColumnByItsHeading) {
    const Report report{orderGrid};
    drag(report, {51, 10}, {82, 10});
    EXPECT_EQ(layout(report), "2 80 84 100 186 80");
    drag(report, {200, 10}, {10, 10});
    EXPECT_EQ(layout(report), "84 80 166 100 2 80");
}

// What the user dragged is part of the report's definition: Describe's zentable.syntax and ztSaveFile of the
// window's instance keep it.
TEST(UserLayout, IsKeptInTheDefinitionAndTheReportFile) {
    ZtInstance* instance = compileReport(orderGrid);
    const Report report{instance};
    drag(report, {51, 10}, {82, 10});
    drag(report, {200, 10}, {10, 10});
    const std::string moved = layout(report);
    ASSERT_EQ(moved, "84 80 166 100 2 80");

    const Report again{report.describe("zentable.syntax")};
    EXPECT_EQ(layout(again), moved);

    TempFolder folder;
    const std::string path = folder / "grid.vqr";
    const std::wstring wide{path.begin(), path.end()};
    EXPECT_EQ(ztSaveFile(wide.c_str(), "", instance, nullptr, nullptr), 1);
    const Report loaded{ztLoadFile(wide.c_str(), nullptr)};
    EXPECT_EQ(layout(loaded), moved);
}

// A press on a heading names row 0 and the heading's text object; a reply keeps the column where it is. A host that
// sorts by a heading marks it by changing the heading's text.
TEST(UserLayout, AClickOnAHeadingNamesRowZeroAndAReplyKeepsTheColumn) {
    for (const int32_t reply : {0, 1}) {
        Report report{orderGrid};
        std::vector<std::string> clicks;
        report.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs& event) {
            clicks.push_back(std::to_string(event.words[2]) + " " + textArgument(event, 3));
            return reply;
        });
        drag(report, {200, 10}, {10, 10});
        EXPECT_EQ(clicks, std::vector<std::string>{"0 qty_t"});
        EXPECT_EQ(layout(report), reply ? "2 50 54 100 156 80" : "84 50 136 100 2 80") << reply;
    }
    const Report report{orderGrid};
    EXPECT_EQ(report.modify("item_t.text='Item ^'"), "");
    EXPECT_EQ(report.describe("item_t.text"), "Item ^");
}

// The words of a press on a heading are x, y, row (0) and the heading's name; a reply stops the resize by its edge
// too. grid.columnmove=no keeps the edge's resize and leaves out the move.
TEST(UserLayout, AReplyOnAHeadingsEdgeStopsTheResizeAndColumnMoveNoKeepsIt) {
    for (const int32_t reply : {0, 1}) {
        Report report{orderGrid};
        std::vector<std::string> clicks;
        report.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs& event) {
            clicks.push_back(std::to_string(event.words[0]) + " " + std::to_string(event.words[1]) + " " +
                             std::to_string(event.words[2]) + " " + textArgument(event, 3));
            return reply;
        });
        drag(report, {51, 10}, {82, 10});
        EXPECT_EQ(clicks, std::vector<std::string>{"51 10 0 id_t"});
        EXPECT_EQ(layout(report), reply ? "2 50 54 100 156 80" : "2 80 84 100 186 80") << reply;
    }
    std::string fixed = orderGrid;
    fixed.replace(fixed.find("processing=1"), 12, "processing=1 grid.columnmove=no");
    const Report report{fixed};
    drag(report, {200, 10}, {10, 10});
    EXPECT_EQ(layout(report), "2 50 54 100 156 80");
    drag(report, {51, 10}, {82, 10});
    EXPECT_EQ(layout(report), "2 80 84 100 186 80");
}

// Every object of a band other than the detail belongs to the column it lies over and takes that column's x and
// width. One that lies over no column (here a page number right of the last) goes to the first column. Other kinds
// than texts, computed fields, columns and blobs keep their place.
TEST(UserLayout, AHeaderObjectOverNoColumnGoesToTheFirstColumn) {
    const Report report{orderGrid +
                        "compute(band=header name=pages expression=\"'Page ' + page() + ' of ' + pagecount()\""
                        " x=\"560\" y=\"2\" width=\"120\" height=\"16\")"
                        "text(band=header name=over_qty text=\"Total\" x=\"175\" y=\"2\" width=\"120\" height=\"16\")"
                        "rectangle(band=header name=box x=\"560\" y=\"0\" width=\"120\" height=\"20\")"};
    EXPECT_EQ(report.describe("pages.x pages.width id_t.x"), "2\n50\n2");
    EXPECT_EQ(report.describe("over_qty.x over_qty.width"), "156\n80");
    EXPECT_EQ(report.describe("box.x box.width"), "560\n120");
}

// A column hidden by Modify takes its heading with it and moves after the shown columns; shown again it comes back
// last, and one Modify of every column's x and width puts the saved layout back.
TEST(UserLayout, AHiddenColumnGoesLastAndOneModifyRestoresTheOrder) {
    const Report report{orderGrid};
    EXPECT_EQ(report.modify("item_t.color=255"), "");
    UpdateWindow(report);
    EXPECT_GT(Canvas{static_cast<HWND>(report)}.extent(RGB(255, 0, 0)).right, 0);
    const std::string saved = layout(report);

    EXPECT_EQ(report.modify("item.visible=0"), "");
    UpdateWindow(report);
    const RECT red = Canvas{static_cast<HWND>(report)}.extent(RGB(255, 0, 0));
    EXPECT_EQ(red.right - red.left, 0);
    EXPECT_EQ(report.describe("item.visible"), "0");
    EXPECT_EQ(layout(report), "2 50 136 100 54 80");  // item's x is the place after the shown columns

    EXPECT_EQ(report.modify("item.visible=1"), "");
    EXPECT_EQ(layout(report), "2 50 136 100 54 80");

    EXPECT_EQ(report.modify("id.x=2 id.width=50 item.x=54 item.width=100 qty.x=156 qty.width=80"), "");
    EXPECT_EQ(layout(report), saved);

    // A layout with a hidden column, a moved one and a wider one, put back in a fresh report as the window page's
    // host writes it: visible, x and width of each column in one Modify.
    const Report fresh{orderGrid};
    EXPECT_EQ(fresh.modify("id.visible=1 id.x=84 id.width=80 item.visible=0 item.x=166 item.width=100 qty.visible=1 "
                           "qty.x=2 qty.width=80 "),
              "");
    EXPECT_EQ(layout(fresh), "84 80 166 100 2 80");
    EXPECT_EQ(fresh.describe("item.visible qty.visible"), "0\n1");
}

// The edge follows the mouse only on a WM_MOUSEMOVE that carries MK_LBUTTON: a press and a release alone, or a move
// without the flag, leave the column's right edge where the press was (51, one pixel inside a column that ends at 52).
TEST(UserLayout, ADragNeedsAMoveWithTheButtonHeld) {
    const Report report{orderGrid};
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(51, 10));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(82, 10));
    EXPECT_EQ(layout(report), "2 49 53 100 155 80");
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    report.send(WM_MOUSEMOVE, 0, MAKELPARAM(82, 10));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(82, 10));
    EXPECT_EQ(layout(report), "2 48 52 100 154 80");
    drag(report, {50, 10}, {82, 10});
    EXPECT_EQ(layout(report), "2 80 84 100 186 80");
}

// A bitmap in a grid's header keeps the place it was given, over a heading or beyond the columns: it does not move
// with the column under it.
TEST(UserLayout, ABitmapInTheHeaderKeepsItsPlace) {
    const Report report{
        orderGrid +
        "bitmap(band=header name=over filename=\"logo.bmp\" x=\"175\" y=\"2\" width=\"16\" height=\"16\")"
        "bitmap(band=header name=beyond filename=\"logo.bmp\" x=\"560\" y=\"2\" width=\"16\" height=\"16\")"};
    EXPECT_EQ(report.describe("over.x beyond.x"), "175\n560");
    drag(report, {200, 10}, {10, 10});
    EXPECT_EQ(layout(report), "84 50 136 100 2 80");
    EXPECT_EQ(report.describe("over.x beyond.x"), "175\n560");
}

namespace {

// The grid's columns under a header band 36 pixels high, with a heading given as HEADINGS.
std::string twoLineGrid(const std::string& headings) {
    std::string grid = orderGrid;
    grid.replace(grid.find("header(height=20)"), 17, "header(height=36)");
    const size_t from = grid.find("text(band=header name=item_t");
    const size_t to = grid.find("text(band=header name=qty_t");
    return grid.replace(from, to - from, headings);
}

int redHeight(const Report& report) {
    UpdateWindow(report);
    const RECT red = Canvas{static_cast<HWND>(report)}.extent(RGB(255, 0, 0));
    return red.bottom - red.top;
}

std::string placeAndWidth(const Report& report, const std::string& names) { return report.describeInLine(names); }

}  // namespace

// A heading of two lines is a text with a line break, ~r~n or ~n in the definition, in a box tall enough for two
// lines; or two texts stacked over the column. Both stacked texts belong to the column: they move with it and take
// its width.
TEST(UserLayout, AHeadingOfTwoLinesIsALineBreakOrTwoStackedTexts) {
    const std::string box = " x=\"62\" y=\"2\" width=\"100\" height=\"32\" color=\"255\")";
    const Report oneLine{twoLineGrid("text(band=header name=item_t text=\"Unit\"" + box)};
    const int line = redHeight(oneLine);
    ASSERT_GT(line, 0);
    for (const char* text : {"Unit~r~nprice", "Unit~nprice"}) {
        const Report broken{twoLineGrid(std::string{"text(band=header name=item_t text=\""} + text + "\"" + box)};
        EXPECT_GT(redHeight(broken), line + line / 2) << text;
        EXPECT_EQ(broken.describe("item_t.height"), "32");
    }

    const Report stacked{
        twoLineGrid("text(band=header name=unit_t text=\"Unit\" x=\"62\" y=\"2\" width=\"100\" height=\"16\" "
                    "color=\"255\")"
                    "text(band=header name=price_t text=\"price\" x=\"62\" y=\"18\" width=\"100\" height=\"16\" "
                    "color=\"255\")")};
    EXPECT_GT(redHeight(stacked), line + line / 2);
    EXPECT_EQ(placeAndWidth(stacked, "unit_t.x unit_t.width price_t.x price_t.width"), "54 100 54 100");
    drag(stacked, {100, 10}, {10, 10});
    EXPECT_EQ(layout(stacked), "104 50 2 100 156 80");
    EXPECT_EQ(placeAndWidth(stacked, "unit_t.x unit_t.width price_t.x price_t.width"), "2 100 2 100");
    EXPECT_EQ(stacked.modify("item.width=120"), "");
    EXPECT_EQ(placeAndWidth(stacked, "unit_t.x unit_t.width price_t.x price_t.width"), "2 120 2 120");
}

// A computed field of the detail band is one of the grid's columns: it takes a place in the order of x, 2 pixels
// after the one before, and the columns after it move when it moves.
TEST(UserLayout, AComputedFieldOfTheDetailBandIsPlacedLikeAColumn) {
    const Report report{orderGrid +
                        "compute(band=detail name=twice expression=\"qty * 2\" x=\"300\" y=\"2\" width=\"60\""
                        " height=\"16\")"};
    EXPECT_EQ(placeAndWidth(report, "twice.x twice.width"), "238 60");
    EXPECT_EQ(report.modify("qty.x=0"), "");
    EXPECT_EQ(placeAndWidth(report, "qty.x id.x item.x twice.x"), "2 84 136 238");
    EXPECT_EQ(report.modify("twice.x=0"), "");
    EXPECT_EQ(placeAndWidth(report, "twice.x qty.x id.x item.x"), "2 64 146 198");
}

// The tab order is the grid's order of x, after a Modify of x as after a drag.
TEST(UserLayout, TheTabOrderFollowsAModifyOfX) {
    std::string grid = orderGrid;
    int sequence = 0;
    for (const std::string name : {"id", "item", "qty"}) {
        const std::string object = "name=" + name + " x=";
        grid.insert(grid.find(object) + object.size() - 2, "tabsequence=" + std::to_string(sequence += 10) + " ");
    }
    const Report report{grid};
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 1), ZT_OK);
    report.send(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);

    EXPECT_EQ(report.modify("item.x=400"), "");
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 1), ZT_OK);
    report.send(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 3);
    report.send(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
}

// The dragged edge goes where the button is let go, not by how far the mouse moved: pressed one pixel right of a
// column's right edge (154) and let go 60 further, the column of 100 becomes 161.
TEST(UserLayout, TheDraggedEdgeGoesWhereTheButtonIsLetGo) {
    for (const auto& [press, width] : {std::pair{153, "159"}, {154, "160"}, {155, "161"}}) {
        const Report report{orderGrid};
        drag(report, {press, 10}, {press + 60, 10});
        EXPECT_EQ(report.describe("item.width"), width) << press;
    }
}

// Column objects without a name go by their table column's name in Describe and Modify.
TEST(UserLayout, AColumnObjectWithoutANameGoesByItsTableColumn) {
    std::string unnamed = orderGrid;
    for (const char* name : {" name=id x", " name=item x", " name=qty x"}) {
        unnamed.replace(unnamed.find(name), strlen(name), " x");
    }
    const Report report{unnamed};
    EXPECT_EQ(layout(report), "2 50 54 100 156 80");
    EXPECT_EQ(report.modify("item.width=120"), "");
    EXPECT_EQ(layout(report), "2 50 54 120 176 80");
}

// A print and the preview lay the columns out as the user left them: moved, and one closed to width 0 left out (on
// paper too, where its texts once printed over the next column), though Describe still answers it visible, at the x
// of the column after it.
TEST(UserLayout, APrintAndThePreviewShowTheDraggedLayout) {
    std::string coloured = orderGrid;
    for (const auto& [object, colour] : {std::pair{"id=1 ", "13107200"}, {"id=2 ", "65280"}, {"id=3 ", "255"}}) {
        const std::string fill = std::string{"background.mode=\"0\" background.color=\""} + colour + "\" ";
        coloured.insert(coloured.find(std::string{"column(band=detail "} + object) + 19, fill);
    }
    const Report report{coloured};
    EXPECT_EQ(report.modify("id.color=13107200 id_t.color=13107200"), "");
    drag(report, {200, 10}, {10, 10});  // Quantity first
    drag(report, {133, 10}, {40, 10});  // Order, at 84 to 134, closed
    UpdateWindow(report);
    EXPECT_EQ(Canvas{static_cast<HWND>(report)}.count(RGB(0, 0, 200)), 0);
    EXPECT_EQ(layout(report), "84 0 84 100 2 80");
    EXPECT_EQ(report.describe("id.visible id_t.visible"), "1\n1");

    const Printout printout{report};
    ASSERT_EQ(printout.result, 0);
    const std::vector<PrintedSheet> sheets = printout.placedWords();
    ASSERT_EQ(sheets.size(), 1u);
    const PrintedWord* quantity = sheets[0].find("Quantity");
    const PrintedWord* item = sheets[0].find("Item");
    ASSERT_TRUE(quantity && item);
    EXPECT_LT(quantity->left, item->left);
    for (const char* closed : {"Order", "O", "1"}) EXPECT_EQ(sheets[0].find(closed), nullptr) << closed;
    ASSERT_NE(sheets[0].find("Lamp"), nullptr);
    EXPECT_NEAR(sheets[0].find("Lamp")->left, item->left, 1);

    EXPECT_EQ(report.modify("zentable.print.preview=yes"), "");
    UpdateWindow(report);
    const Canvas preview{static_cast<HWND>(report)};
    const RECT red = preview.extent(RGB(255, 0, 0)), green = preview.extent(RGB(0, 255, 0));
    EXPECT_GT(red.right, red.left);
    EXPECT_GT(green.right, green.left);
    EXPECT_LT(red.right, green.left);
    EXPECT_EQ(preview.count(RGB(0, 0, 200)), 0);
}

// Every detail object is a column of the grid: a computed field laid over a column object takes a column of its own.
TEST(UserLayout, AnObjectLaidOverAColumnTakesAColumnOfItsOwn) {
    const Report report{orderGrid +
                        "compute(band=detail name=note expression=\"'new'\" x=\"60\" y=\"2\" width=\"100\""
                        " height=\"16\")"};
    EXPECT_EQ(report.describe("id.x item.x note.x qty.x"), "2\n54\n156\n258");
}

// A cell whose object is hidden in that row cannot be made current, in a grid as in a form: the current cell stays,
// and no event comes.
TEST(UserLayout, ACellHiddenInItsRowCannotBeMadeCurrent) {
    for (const char* processing : {"processing=1", "processing=0"}) {
        SCOPED_TRACE(processing);
        std::string definition = orderGrid;
        definition.replace(definition.find("name=item x="), 0, "visible=\"1~tif(getrow() = 2, 0, 1)\" ");
        definition.replace(definition.find("processing=1"), 12, processing);
        Report report{definition};
        EXPECT_EQ(report.modify("id.tabsequence=10 item.tabsequence=20 qty.tabsequence=30"), "");
        ztSetCurrentRowCol(report, 1, 1);
        report.events.clear();
        ztSetCurrentRowCol(report, 2, 2);
        EXPECT_EQ(report.currentRow(), 1);
        EXPECT_EQ(report.send(ZTM_GETCOLUMN), 1);
        EXPECT_EQ(report.raised(ZT_EVENT_ITEM_FOCUS_CHANGED), 0);
        ztSetCurrentRowCol(report, 1, 2);
        EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
    }
}

// A later version of the grid adds a column "sold" after the others. A layout kept before it (qty moved first, id
// widened to 200) puts the new column, which keeps its definition's place, among the restored ones by x: it lands
// before item. An x past the largest restored x puts it last. The report file of the earlier version keeps that
// version's definition, without the new column.
TEST(UserLayout, ANewColumnFallsAmongTheRestoredOnesByItsXUnlessGivenALargerOne) {
    const std::string withSold =
        "zentable(units=1 processing=1) header(height=20) detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=item dbname=\"item\")"
        " column=(type=number name=qty dbname=\"qty\") column=(type=number name=sold dbname=\"sold\"))"
        "data(1, 'Lamp', 2, 5, 2, 'Desk', 3, 6)"
        "column(band=detail id=1 name=id x=\"2\" y=\"2\" width=\"50\" height=\"16\")"
        "column(band=detail id=2 name=item x=\"60\" y=\"2\" width=\"100\" height=\"16\")"
        "column(band=detail id=3 name=qty x=\"170\" y=\"2\" width=\"80\" height=\"16\")"
        "column(band=detail id=4 name=sold x=\"280\" y=\"2\" width=\"60\" height=\"16\")";
    const std::string kept =
        "qty.visible=1 qty.x=2 qty.width=80 id.visible=1 id.x=84 id.width=200 "
        "item.visible=1 item.x=286 item.width=100 ";
    const std::string order = "qty.x id.x item.x sold.x";
    {
        const Report report{withSold};
        EXPECT_EQ(report.describeInLine(order), "156 2 54 238");
        EXPECT_EQ(report.modify(kept), "");
        EXPECT_EQ(report.describeInLine(order), "2 84 348 286");  // sold before item
    }
    {
        const Report report{withSold};
        EXPECT_EQ(report.modify(kept + "sold.x=287"), "");
        EXPECT_EQ(report.describeInLine(order), "2 84 286 388");  // sold last
    }

    ZtInstance* earlier = compileReport(orderGrid);
    TempFolder folder;
    const std::string file = folder / "grid.vqr";
    const std::wstring path{file.begin(), file.end()};
    ASSERT_EQ(ztSaveFile(path.c_str(), "", earlier, nullptr, nullptr), 1);
    ztFree(earlier);
    const Report loaded{ztLoadFile(path.c_str(), nullptr)};
    EXPECT_EQ(loaded.describe("sold.x"), "!");
    EXPECT_EQ(loaded.describe("zentable.table.gridcolumns"), "1\t2\t3");
}
