/*
 * Drags, clicks and scrolls reports by sending them window messages, then compares described
 * properties, selection strings and pixels with fixed values. grid() builds the three-column
 * listing of the grid and selection tests, while the dragging tests use a plain Listing. Many
 * steps build on the state the step before left, so the coordinates of a later drag hold only if
 * the earlier one had its expected result. matchesFullRepaint() closes several tests, to catch a
 * change that was stored but not fully redrawn.
 */
#include "../listing.h"

using namespace window_test;

namespace {

constexpr COLORREF gray = RGB(128, 128, 128);

// The columns are 50, 100 and 80 wide.
Listing grid(const std::string& report = "", const std::string& more = "") {
    // Headings are placed loosely, 40 wide and at 62 or 170; the tests expect the grid to give
    // them their column's place, so that name_t reads back as x 54 and width 100.
    const auto heading = [](const std::string& name, int x) {
        return "text(band=header name=" + name + "_t text=\"" + name + "\"" + at(x, 2, 40, 16) + arial + ")";
    };
    return {.report = "processing=1 " + report,
            .price = "width=\"80\"",
            .more = heading("id", 2) + heading("name", 62) + heading("price", 170) + more};
}

// One move leads straight from press to release. Both points are client coordinates, and equal
// points make a plain click.
void drag(const Report& report, POINT from, POINT to) {
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

// With Shift or Ctrl held.
void dragWith(const Report& report, int key, POINT from, POINT to) {
    // The messages carry no MK_SHIFT or MK_CONTROL, so the key is known only from the thread's
    // keyboard state, where 0x80 means pressed. It must be released afterwards, or later drags
    // would extend the selection too.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[key] = 0x80;
    SetKeyboardState(keys);
    drag(report, from, to);
    keys[key] = 0;
    SetKeyboardState(keys);
}

// Several requests are answered one per line; blanks make the answer comparable with one short
// literal.
std::string valuesOf(const Report& report, const std::string& request) {
    std::string answer = report.describe(request);
    std::ranges::replace(answer, '\n', ' ');
    return answer;
}

}  // namespace

TEST(Grid, ColumnsStandSideBySideBetweenRules) {
    const Report report{grid()};
    EXPECT_EQ(valuesOf(report, "id.x name.x price.x name_t.x name_t.width"), "2 54 156 54 100");
    const Picture picture{report};
    picture.save("grid");
    // A rule takes the last pixel column of its cell: 2 + 50 - 1 = 51, 54 + 100 - 1 = 153, 156 +
    // 80 - 1 = 235. Downwards, the header and seven rows of 20 plus the closing line give 161
    // pixels; across, the lines run from 0 to 235, 236 pixels.
    for (const int x : {51, 153, 235}) EXPECT_EQ(picture.count(gray, {x, 0, x + 1, 171}), 161) << x;
    for (const int y : {20, 40, 160}) EXPECT_EQ(picture.count(gray, {0, y, 400, y + 1}), 236) << y;

    report.modify("zentable.grid.lines=3");
    EXPECT_NE(Picture{report}.pixel(51, 30), gray);
}

// The line at y 40 parts rows 1 and 2. It stays in the name column (x 100) and is left out at x
// 200, where row 2 repeats the price.
TEST(Grid, ARepeatedSparseValueHasNoRuleAboveIt) {
    const Picture picture{Report{grid("", "sparse(names=\"price\")")}};
    EXPECT_EQ(picture.pixel(100, 40), gray);
    EXPECT_NE(picture.pixel(200, 40), gray);
}

TEST(Grid, ABorderIsDraggedAndAColumnCollapsesAndOpens) {
    const Report report{grid()};
    // The new width is the pointer's distance from the column's left edge, 82 - 2 = 80; the next
    // column starts 2 pixels after the end, at 84.
    drag(report, {51, 10}, {82, 10});
    EXPECT_EQ(valuesOf(report, "id.width name.x price.x id_t.width price_t.x"), "80 84 186 80 186");
    EXPECT_TRUE(matchesFullRepaint(report));

    // Dragging left of the column's own start gives width 0, not a negative one, and a collapsed
    // column loses its gap as well: price moves to 84. The border at 83 then belongs to the
    // collapsed column, so pulling it to 124 opens name to 40 and leaves id at 80.
    drag(report, {183, 10}, {30, 10});
    EXPECT_EQ(valuesOf(report, "name.width price.x"), "0 84");
    drag(report, {83, 10}, {124, 10});
    EXPECT_EQ(valuesOf(report, "id.width name.width"), "80 40");
}

TEST(Grid, AMovedColumnTakesItsHeadingAndTabStopAlong) {
    const Report report{grid()};
    // Price lands first and the others are laid out behind it: 2 + 80 + 2 = 84 for id, 84 + 50 + 2
    // = 136 for name. The press on the heading also selects the column over its 25 rows.
    drag(report, {190, 10}, {10, 10});
    EXPECT_EQ(valuesOf(report, "price.x price_t.x id.x name.x"), "2 2 84 136");
    EXPECT_EQ(valuesOf(report, "price.tabsequence id.tabsequence name.tabsequence"), "10 20 30");
    EXPECT_EQ(currentCell(report), "1/1");
    EXPECT_EQ(report.describe("zentable.selected"), "1/25/price");
    EXPECT_TRUE(matchesFullRepaint(report));
}

TEST(Grid, ScrollingStopsAtColumnEdges) {
    // The window is 110 wide, so a page to the right would end inside name, which spans 54 to 154;
    // the position expected is that column's left edge.
    const Report report{grid(), {.width = 110, .style = WS_VISIBLE | WS_HSCROLL}};
    for (const auto& [request, position] : {std::pair{SB_LINERIGHT, "54"}, {SB_LINELEFT, "0"}, {SB_PAGERIGHT, "54"}}) {
        report.send(WM_HSCROLL, request);
        EXPECT_EQ(report.describe("zentable.horizontalscrollposition"), position);
    }
}

TEST(Selection, IsReadAndWrittenAsRanges) {
    const Report report{grid()};
    // A null second value means the text is refused. Reversed rows and columns are put in order,
    // and blocks over the same rows are merged: 3/1/id/id joins 1/3/price as 1/3/id/price. Refused
    // are a slash too many, a row past the 25th, and 4294967297, which is 2^32 + 1 and would pass
    // as row 1 if cut to 32 bits.
    const std::pair<std::string, const char*> cases[] = {
        {"1/2/name/id", "1/2/id/name"},
        {"4/2/price", "4/2/price"},
        {"1/3/price;3/1/id/id/;", nullptr},
        {"1/3/price;3/1/id/id;7/7/name;", "1/3/id/price;7/7/name"},
        {"1/26/id", nullptr},
        {"4294967297/1/id", nullptr},
        {"1/1/#1", nullptr},
        {"1/1/nothing", nullptr},
        {"", ""},
    };
    for (const auto& [text, written] : cases) {
        const std::string before = report.describe("zentable.selected");
        EXPECT_EQ(report.modify("zentable.selected='" + text + "'").empty(), written != nullptr) << text;
        // A refused text must leave the earlier selection whole, even where its first block was
        // valid.
        EXPECT_EQ(report.describe("zentable.selected"), written ? written : before) << text;
    }
}

TEST(Selection, FollowsTheMouseAndOutlivesNoRowOrObject) {
    const Report report{grid()};
    report.modify("name.tabsequence=0");
    // With a header and rows of 20 pixels, y 50 lies in row 2 and y 70 in row 3. The drag starts
    // in name although that column has no tab stop.
    drag(report, {70, 50}, {200, 70});
    EXPECT_EQ(report.describe("zentable.selected"), "2/3/name/price");
    EXPECT_EQ(report.describe("zentable.selected.data"), "Item 2\t0\r\nItem 3\t0");
    EXPECT_EQ(Picture{report}.pixel(140, 70), black);
    EXPECT_TRUE(matchesFullRepaint(report));

    // Ctrl adds a block, and Shift extends the last one.
    dragWith(report, VK_CONTROL, {100, 110}, {100, 110});
    EXPECT_EQ(report.describe("zentable.selected"), "2/3/name/price;5/5/name");
    dragWith(report, VK_SHIFT, {130, 150}, {130, 150});
    EXPECT_EQ(report.describe("zentable.selected"), "2/3/name/price;5/7/name");

    // The selection still names price and rows up to 7 when these vanish; its data must shrink to
    // what is left, the name in row 2.
    report.modify("destroy price");
    report.filter("id < 3");
    EXPECT_EQ(report.describe("zentable.selected.data"), "Item 2");
}

TEST(Dragging, MovesAndResizesAnObject) {
    const std::string box = "rectangle(band=foreground name=box moveable=1 resizeable=1" + at(260, 40, 80, 80) + ")";
    const Report report{Listing{.more = box}};
    drag(report, {300, 80}, {290, 85});
    EXPECT_EQ(valuesOf(report, "box.x box.y box.width box.height"), "250 45 80 80");
    // The box now ends at 330 and 125, so the press lies just outside its lower right corner and
    // resizes it by 10 and 5.
    drag(report, {331, 126}, {341, 131});
    EXPECT_EQ(valuesOf(report, "box.x box.y box.width box.height"), "250 45 90 85");
    // Moving up by 70 would put the top at -25; the box keeps its place instead of stopping at 0.
    drag(report, {300, 80}, {300, 10});
    EXPECT_EQ(report.describe("box.y"), "45");

    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 80));
    report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(310, 80));
    // WM_CANCELMODE ends the drag, so the release that follows must not store the new place.
    report.send(WM_CANCELMODE);
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(310, 80));
    EXPECT_EQ(report.describe("box.x"), "250");
    EXPECT_TRUE(matchesFullRepaint(report));
}

TEST(Dragging, ARowGrowsWithItsFieldsAndStopsAtZero) {
    const Report report{Listing{.report = "row.resize=1", .price = inRed}};
    // The press just below row 2 takes its lower edge, and 30 pixels down turn 20 into 50. Going
    // up 86 pixels later exceeds the height, which stops at 0.
    drag(report, {300, 61}, {300, 91});
    EXPECT_EQ(report.describe("evaluate('rowheight()', 2)"), "50");
    EXPECT_EQ(Picture{report}.count(red, {229, 41, 230, 91}), 50 - 2);
    drag(report, {300, 91}, {300, 5});
    EXPECT_EQ(report.describe("evaluate('rowheight()', 2)"), "0");
}

TEST(Grid, ADragThatLosesTheMouseChangesNothing) {
    const Report report{grid()};
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(51, 10));
    report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(82, 10));
    report.send(WM_CANCELMODE);
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(82, 10));
    report.send(WM_MOUSEMOVE, 0, MAKELPARAM(90, 10));
    EXPECT_EQ(valuesOf(report, "id.width name.x"), "50 54");
    EXPECT_TRUE(matchesFullRepaint(report));
    // An abandoned drag must not block the next one.
    drag(report, {51, 10}, {82, 10});
    EXPECT_EQ(valuesOf(report, "id.width name.x"), "80 84");
}

// Without lines neither a border nor a heading can be dragged. With columnmove=no the heading drag
// also leaves the selection empty, unlike a drag that moves a column.
TEST(Grid, WithoutLinesOrMovingNoColumnIsDragged) {
    const Report hidden{grid("grid.lines=1")};
    drag(hidden, {51, 10}, {82, 10});
    drag(hidden, {190, 10}, {10, 10});
    EXPECT_EQ(valuesOf(hidden, "id.width price.x"), "50 156");
    const Report fixed{grid("grid.columnmove=no")};
    drag(fixed, {190, 10}, {10, 10});
    EXPECT_EQ(valuesOf(fixed, "price.x"), "156");
    EXPECT_EQ(fixed.describe("zentable.selected"), "");
}

TEST(Grid, HeadersAreClickedIntoOneSelection) {
    const Report report{grid()};
    drag(report, {20, 10}, {20, 10});
    EXPECT_EQ(report.describe("zentable.selected"), "1/25/id");
    // Shift takes in the columns between the last click and this one; a plain click starts anew,
    // and Ctrl adds a single column to the same block.
    dragWith(report, VK_SHIFT, {190, 10}, {190, 10});
    EXPECT_EQ(report.describe("zentable.selected"), "1/25/id/name/price");
    drag(report, {100, 10}, {100, 10});
    dragWith(report, VK_CONTROL, {190, 10}, {190, 10});
    EXPECT_EQ(report.describe("zentable.selected"), "1/25/name/price");
}

TEST(Grid, AHeadingOverTwoColumnsWidensWithEither) {
    // The \t is a real tab that parts the value 150 from an expression. The drag adds 10 to name
    // (164 - 54 = 110), and the heading above must follow to 160.
    const std::string both =
        "header[2](height=20) text(band=header[2] name=both text=\"Both\" x=\"2\" y=\"2\" "
        "width=\"150\tif(getrow() > 0, 150, 150)\" height=\"16\"" +
        arial + ")";
    const Report report{grid("", both)};
    drag(report, {153, 30}, {164, 30});
    EXPECT_EQ(valuesOf(report, "name.width both.x both.width"), "110 2 160");
}

// The page shows what the printer can print 24 pixels in from the paper's edges.
TEST(Grid, ABorderIsDraggedOnThePreviewsPage) {
    const Report report{grid("print.preview=yes")};
    drag(report, {24 + 51, 30}, {24 + 82, 30});
    EXPECT_EQ(valuesOf(report, "id.width name.x price.x id_t.width price_t.x"), "80 84 186 80 186");
    Picture{report}.save("grid_preview");
    EXPECT_TRUE(matchesFullRepaint(report));
}

TEST(Grid, AColumnPlacedByModifyIsSortedIn) {
    const Report report{grid()};
    // The given x only decides the order; the layout then moves price to 2. Once hidden, it takes
    // no room and id returns to 2.
    EXPECT_EQ(report.modify("price.x=0"), "");
    EXPECT_EQ(valuesOf(report, "price.x price_t.x id.x name.x"), "2 2 84 136");
    EXPECT_EQ(report.modify("price.visible=0"), "");
    EXPECT_EQ(valuesOf(report, "id.x name.x"), "2 54");
}

TEST(Grid, APageThatBeginsInsideAGroupRulesItsRepeatedHeaders) {
    const std::string groups =
        "group(level=1 header.height=20 by=(\"price\")) "
        "group(level=2 header.height=20 by=(\"int(id / 4)\"))"
        "text(band=header.1 text=\"outer\"" +
        at(2, 2, 60, 16) + arial +
        ")"
        "text(band=header.2 text=\"inner\"" +
        at(20, 2, 60, 16) + arial + ")";
    // The first page opens both groups at its first row; the second begins inside both: at row 35 of the preview, at
    // row 5 of the window, whose pages are as tall as its rows' area.
    for (const auto& [settings, second] : {std::pair{"print.preview=yes", "35"}, std::pair{"", "5"}}) {
        Listing listing = grid(settings, groups);
        listing.rows = 110;
        const Report report{listing};
        const auto rules = [&] {
            const Picture picture{report};
            std::vector<int> counts;
            // Header, group headers and rows are all 20 high, so the rules of both pages must fall
            // on the same pixel rows although the pages show different data.
            for (int y = 0; y < 110; ++y) counts.push_back(picture.count(gray, {0, y, 400, y + 1}));
            return counts;
        };
        const std::vector<int> first = rules();
        report.send(ZTM_SCROLLNEXTPAGE);
        Picture{report}.save(*settings ? "grid_inside_group" : "grid_inside_group_window");
        EXPECT_EQ(report.describe("evaluate('first(id for page)', 1)"), second);
        EXPECT_EQ(rules(), first) << settings;
    }
}
