// The rows broken into printed pages, and the pages numbered.
#include <gmock/gmock.h>
#include <zentable/storage.h>
#include <zentable/rows.h>
#include <zentable/window.h>

#include <functional>

#include "fixtures/printout.h"
#include "listing.h"

using namespace window_test;
using testing::ElementsAre;

namespace {

// The ids from first to last, as a printed sheet reads them.
std::string ids(int first, int last) {
    std::string text = std::to_string(first);
    while (first < last) text += " " + std::to_string(++first);
    return text;
}

const std::string unseen = "visible=\"0\"";
const std::string pageOfPages =
    "compute(band=header expression=\"page() + ' of ' + pagecount()\"" + at(2, 2, 150, 16) + arial + ")";

}  // namespace

// The test printer takes 49 rows of 20 under the header of 20.
TEST(Layout, AGroupThatRestartsThePageCountNumbersItsOwnPages) {
    // 60 rows, then 50: each group fills a page and begins a second.
    const std::string halves =
        "group(level=1 header.height=0 trailer.height=0 by=(\"if(id > 60, 1, 0)\") newpage=yes resetpagecount=yes)";
    const Listing listing{.rows = 110, .name = unseen, .price = unseen, .more = halves + pageOfPages};
    const Report report{listing};
    EXPECT_THAT(Printout{report}.sheets(),
                ElementsAre("1 of 2 " + ids(1, 49), "2 of 2 " + ids(50, 60), "1 of 2 " + ids(61, 109), "2 of 2 110"));
}

TEST(Layout, ThePrintRunTellsOfBandsTallerThanThePage) {
    for (const auto& [detail, expected] :
         {std::pair{"height=1300", "Height of bands exceeds page, increase paper size"}, {"height=20", "none"}}) {
        Report report{Listing{.rows = 2, .detail = detail}};
        std::string message = "not asked";
        report.on(ZT_EVENT_PRINT_END, [&](const ZtNotifyArgs&) {
            QxstgHeap* heap = qxstg_begin(4096);
            const char* text = ztGetExceedPageMessage(report, heap, qxstg_new_pool(heap));
            message = text ? text : "none";
            qxstg_end(heap);
            return 0;
        });
        EXPECT_EQ(Printout{report}.result, 0);
        EXPECT_EQ(message, expected) << detail;
    }
}

TEST(Layout, OnTheScreenTheSummaryCountsFromItsTop) {
    // Seven rows a screen; the summary follows the last row.
    const std::string pages = "compute(band=detail name=pages expression=\"pagecount()\"" + at(240, 2, 50, 16) + ")" +
                              "summary(height=20) text(band=summary text=\"end\"" + at(2, 2, 60, 14) + ")";
    for (const auto& [rows, count] : {std::pair{13, "2"}, {14, "3"}, {15, "3"}}) {
        const Report report{Listing{.rows = rows, .more = pages}};
        EXPECT_EQ(report.text(1, "pages"), count) << rows;
    }
}

// Rows at the design height are placed without a pass over them; the first row of its own height places them all.
TEST(Layout, RowsKeepTheirPlacesThroughSortFilterInsertAndAHeightOfTheirOwn) {
    const std::string third = " background.mode=\"2\" background.color=\"0~tif(id = 3, 255, 16777215)\" ";
    const Report report{Listing{.id = third}};
    // Below the window's border, the header of 20 and the rows above; clicked on its name, away from its id.
    const auto thirdRowAt = [&](int row, int top) {
        EXPECT_EQ(extentOf(report, red), describe({2, top + 3, 52, top + 19})) << row;
        EXPECT_TRUE(matchesFullRepaint(report)) << row;
        click(report, 100, top + 10);
        EXPECT_EQ(report.currentRow(), row);
    };
    report.sort("id D");
    report.filter("id < 8");
    thirdRowAt(5, 20 + 4 * 20);
    report.insertRow(1);
    thirdRowAt(6, 20 + 5 * 20);
    ztSetDetailHeight(report, 1, 1, 40);
    thirdRowAt(6, 20 + 40 + 4 * 20);
    report.sort("id A");
    thirdRowAt(4, 20 + 40 + 2 * 20);
}

// Whatever changes the rows' places, what the window shows is where a click finds each row. Rows 7 to 1, the
// third (id 3) in red at the fifth place, under a header of 20.
TEST(Layout, RowsStayWhereTheyArePaintedWhenHeightsZoomRedrawOrSharingChange) {
    const std::string third = " background.mode=\"2\" background.color=\"0~tif(id = 3, 255, 16777215)\" ";
    const auto drag = [](const Report& report, int from, int to) {
        report.send(WM_MOUSEMOVE, 0, MAKELPARAM(100, from));
        report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, from));
        report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, to));
        report.send(WM_LBUTTONUP, 0, MAKELPARAM(100, to));
    };
    const struct {
        const char* name;
        std::function<void(const Report&)> change;
        int row, top;  // of the red row afterwards, and of its red cell in the window
    } cases[] = {
        {"redraw off over an insert and a sort",
         [](const Report& report) {
             report.send(WM_SETREDRAW, FALSE);
             report.insertRow(2);
             report.sort("id A");  // the new row's null id first
             report.send(WM_SETREDRAW, TRUE);
         },
         4, 20 + 3 * 20 + 3},
        {"redraw off over a height of its own",
         [](const Report& report) {
             report.send(WM_SETREDRAW, FALSE);
             ztSetDetailHeight(report, 1, 1, 40);
             report.send(WM_SETREDRAW, TRUE);
         },
         5, 20 + 40 + 3 * 20 + 3},
        {"the detail band modified",
         [](const Report& report) { EXPECT_EQ(report.modify("zentable.detail.height=30"), ""); }, 5, 20 + 4 * 30 + 3},
        {"zoomed", [](const Report& report) { EXPECT_EQ(report.modify("zentable.zoom=50"), ""); }, 5, 10 + 4 * 10 + 2},
        {"a row's edge dragged", [&](const Report& report) { drag(report, 20 + 2 * 20 - 1, 20 + 3 * 20 - 1); }, 5,
         20 + 20 + 40 + 2 * 20 + 3},
    };
    for (const auto& [name, change, row, top] : cases) {
        const Report report{Listing{.report = "row.resize=1", .id = third}};
        report.sort("id D");
        report.filter("id < 8");
        change(report);
        InvalidateRect(report, nullptr, FALSE);
        EXPECT_EQ(Picture{report}.extent(red).top, top) << name;
        EXPECT_TRUE(matchesFullRepaint(report)) << name;
        click(report, 100, top + 5);
        EXPECT_EQ(report.currentRow(), row) << name;
    }

    // Another report that shows the same rows places them by its own layout.
    const Report owner{Listing{.id = third}};
    const Report sharer{Listing{.rows = 0, .id = third}};
    ASSERT_EQ(ztShareData(owner, sharer), ZT_OK);
    owner.sort("id D");
    owner.filter("id < 8");
    EXPECT_EQ(extentOf(sharer, red), describe({2, 20 + 4 * 20 + 3, 52, 20 + 4 * 20 + 19}));
    EXPECT_TRUE(matchesFullRepaint(sharer));
    EXPECT_EQ(ztShareDataOff(sharer), ZT_OK);
}
