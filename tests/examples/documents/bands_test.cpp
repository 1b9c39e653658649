// Where each band of a report is drawn in its window, and where each prints on paper.
#include <gmock/gmock.h>

#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// Three rows of 20 pixels under a header of 20; the summary's total is red, the footer's blue.
const std::string totals =
    "zentable(units=1 processing=1) header(height=20) detail(height=20) summary(height=20) footer(height=20)"
    "table(column=(type=long name=amount dbname=\"amount\")) data(10, 2, 5)"
    "text(band=header name=amount_t text=\"Amount\" x=\"2\" y=\"2\" width=\"80\" height=\"16\")"
    "column(band=detail id=1 x=\"2\" y=\"2\" width=\"80\" height=\"16\" alignment=\"1\")"
    "compute(band=summary name=all_sum expression=\"sum(amount for all)\" x=\"2\" y=\"2\" width=\"80\" height=\"16\""
    " alignment=\"1\" color=\"255\")"
    "compute(band=footer name=foot_sum expression=\"sum(amount for all)\" x=\"2\" y=\"2\" width=\"80\" height=\"16\""
    " alignment=\"1\" color=\"16711680\")";

}  // namespace

// The summary comes after the last row, and the footer stands at the foot of the window, 171 pixels high here.
TEST(Bands, TheSummaryFollowsTheLastRowAndTheFooterStandsAtTheFootOfTheWindow) {
    const Report report{totals};
    UpdateWindow(report);
    const Canvas shown{static_cast<HWND>(report)};
    const RECT summary = shown.extent(RGB(255, 0, 0));
    const RECT footer = shown.extent(RGB(0, 0, 255));
    EXPECT_GE(summary.top, 80);
    EXPECT_LE(summary.bottom, 100);
    EXPECT_GE(footer.top, 151);
    EXPECT_LE(footer.bottom, 171);
    const auto footerTotal = [&] {
        double total = 0;
        ztGetItemDouble(report, 1, ztGetColumnNumber(report, "foot_sum"), &total, ZT_BUFFER_PRIMARY, 0);
        return total;
    };
    EXPECT_EQ(footerTotal(), 17);
    // The footer's total follows a filter with no further call; the summary moves up under the rows left.
    EXPECT_EQ(report.filter("amount > 3"), 1);
    pumpMessages();
    UpdateWindow(report);
    const Canvas filtered{static_cast<HWND>(report)};
    EXPECT_EQ(report.describe("evaluate('sum(amount for all)', 1)"), "15");
    EXPECT_EQ(footerTotal(), 15);
    EXPECT_EQ(filtered.count(RGB(0, 0, 255)) > 0, true);
    const RECT moved = filtered.extent(RGB(255, 0, 0));
    EXPECT_GE(moved.top, 60);
    EXPECT_LE(moved.bottom, 80);
}

namespace {

// 110 rows of 20 pixels under a header of 20 and over a footer of 20.
std::string footedListing() {
    std::string data;
    for (int row = 1; row <= 110; ++row) data += (row > 1 ? "," : "") + std::to_string(row);
    return "zentable(units=1) header(height=20) detail(height=20) footer(height=20)"
           "table(column=(type=long name=id dbname=\"id\")) data(" +
           data +
           ")"
           "text(band=header name=head text=\"Orders\" x=\"2\" y=\"2\" width=\"100\" height=\"16\" font.face=\"Arial\""
           " font.height=\"-10\")"
           "compute(band=footer name=pages expression=\"'Page ' + page() + ' of ' + pagecount()\""
           " x=\"200\" y=\"2\" width=\"150\" height=\"16\" font.face=\"Arial\" font.height=\"-10\")"
           "column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\" font.face=\"Arial\" "
           "font.height=\"-10\")";
}

}  // namespace

// The footer prints at the foot of every page; margins are report units from the paper's edge, not from the border
// that the printer cannot print: 96 units are an inch, 72 points. Two headers, two footers and 41 rows of 20 fill the
// 9 inches left of the Letter page's 11.
TEST(Bands, TheFooterPrintsOnEveryPageAndMarginsCountFromThePapersEdge) {
    Report report{footedListing()};
    ASSERT_EQ(report.modify("zentable.print.margin.left=96 zentable.print.margin.top=96"
                            " zentable.print.margin.bottom=96"),
              "");
    const Printout printout{report};
    ASSERT_EQ(printout.result, 0);
    const auto sheets = printout.placedWords();
    for (const PrintedSheet& sheet : sheets) {
        const PrintedWord* head = sheet.find("Orders");
        const PrintedWord* page = sheet.find("Page");
        ASSERT_TRUE(head && page);
        EXPECT_NEAR(head->left, 72 + 1.5, 1);  // the text's x of 2 units is 1.5 points
        EXPECT_NEAR(page->bottom, 792 - 72 - 1.5, 2);
    }
    EXPECT_THAT(printout.sheets(),
                testing::ElementsAre(testing::StartsWith("Orders 1 2 "), testing::StartsWith("Orders 42 43 "),
                                     testing::StartsWith("Orders 83 84 ")));
    for (int page = 1; page <= 3; ++page)
        EXPECT_THAT(printout.sheets()[page - 1], testing::EndsWith("Page " + std::to_string(page) + " of 3"));
}

// A Modify of the page range and the margins holds for every later print; print.page.range='' prints every page
// again.
TEST(Bands, APageRangeIsSetBackWithAnEmptyText) {
    Report report{footedListing()};
    ASSERT_EQ(report.modify("zentable.print.page.range='2-3' zentable.print.margin.left=96"), "");
    for (int print = 1; print <= 2; ++print) {
        const Printout printout{report};
        ASSERT_EQ(printout.sheets().size(), 2u) << print;
        EXPECT_THAT(printout.sheets()[0], testing::StartsWith("Orders 49 ")) << print;
        EXPECT_NEAR(printout.placedWords()[0].find("Orders")->left, 72 + 1.5, 1) << print;
    }
    ASSERT_EQ(report.modify("zentable.print.page.range=''"), "");
    EXPECT_EQ(Printout{report}.sheets().size(), 3u);
    EXPECT_EQ(report.describe("zentable.print.page.range"), "");
}
