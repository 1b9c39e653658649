// What printing.md says of the user's page setup: the margins and the orientation that a host sets by Modify before
// the print, and copies of a page range in one print.
#include <gmock/gmock.h>

#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// 100 numbered rows, each `rowHeight` units high, under a footer that numbers the pages.
std::string numberedRows(const std::string& settings, int rowHeight) {
    std::string data;
    for (int row = 1; row <= 100; ++row) data += (row > 1 ? "," : "") + std::to_string(row);
    const std::string height = std::to_string(rowHeight);
    return "zentable(" + settings + ") detail(height=" + height + ") footer(height=" + height +
           ") table(column=(type=long name=n dbname=\"n\")) data(" + data +
           ") column(band=detail id=1 x=\"0\" y=\"0\" width=\"" + height + "\" height=\"" + height +
           "\" font.face=\"Arial\" font.height=\"-10\")"
           " compute(band=footer name=pages expression=\"'Page ' + page() + ' of ' + pagecount()\" x=\"" +
           height + "\" y=\"0\" width=\"" + std::to_string(rowHeight * 8) + "\" height=\"" + height +
           "\" font.face=\"Arial\" font.height=\"-10\")";
}

// The rows on a sheet and the place of the first, in points, after a Modify of the settings.
struct Printed {
    size_t words;
    double left, top;
};
Printed printedAfter(Report& report, const std::string& settings) {
    EXPECT_EQ(report.modify(settings), "") << settings;
    const std::vector<PrintedSheet> sheets = Printout{report}.placedWords();
    if (sheets.empty() || sheets[0].words.empty()) return {};
    return {sheets[0].words.size(), sheets[0].words[0].left, sheets[0].words[0].top};
}

}  // namespace

// Margins set by Modify, in report units from the paper's edges (96 an inch with units=1, 1000 with units=2, 2540
// with units=3), and the
// orientation, hold for the next ZTM_PRINT of the same report. In landscape the margins count from the edges of the
// turned page: its top and bottom margins take from the 8.5 inches down, so a page holds 30 rows of 20 where upright
// it holds 42. Each first sheet has its footer's four words besides the rows.
TEST(PageSetup, MarginsAndOrientationSetByModifyHoldForTheNextPrint) {
    Report report{numberedRows("units=1", 20)};
    const std::string margins =
        " zentable.print.margin.top=96 zentable.print.margin.bottom=96 zentable.print.margin.left=192";
    const Printed upright = printedAfter(report, "zentable.print.orientation=2" + margins);
    EXPECT_EQ(upright.words, 42u + 4);
    EXPECT_NEAR(upright.left, 144, 1);
    EXPECT_NEAR(upright.top, 72, 5);
    EXPECT_EQ(report.describe("zentable.print.margin.top zentable.print.margin.left zentable.print.orientation"),
              "96\n192\n2");
    const Printed turned = printedAfter(report, "zentable.print.orientation=1");
    EXPECT_EQ(turned.words, 30u + 4);
    EXPECT_NEAR(turned.left, 144, 1);
    EXPECT_NEAR(turned.top, 72, 5);

    Report thousandths{numberedRows("units=2", 250)};
    const Printed inches = printedAfter(thousandths, "zentable.print.margin.top=1000 zentable.print.margin.left=2000");
    EXPECT_NEAR(inches.left, 144, 1);
    EXPECT_NEAR(inches.top, 72, 5);
    // units=3, 1/1000 cm: a hundredth of a millimetre each, 5080 for two inches.
    Report centimetres{numberedRows("units=3", 635)};
    const Printed metric = printedAfter(centimetres, "zentable.print.margin.top=2540 zentable.print.margin.left=5080");
    EXPECT_NEAR(metric.left, 144, 1);
    EXPECT_NEAR(metric.top, 72, 5);
    // Upright again: the test bed's printer keeps the last orientation asked of it for the tests that follow.
    EXPECT_EQ(printedAfter(report, "zentable.print.orientation=2").words, 42u + 4);
}

// print.copies with print.page.range prints the range once for each copy in one print, each copy whole while
// print.collate is yes (the default); pagecount() counts the report's pages, not those printed. With print.collate=no
// the file holds each page once and asks the printer for the copies. Describe answers the three bare.
TEST(PageSetup, CopiesOfAPageRangeInOnePrint) {
    Report report{numberedRows("units=1", 20)};
    ASSERT_EQ(report.modify("zentable.print.copies=2 zentable.print.page.range='1-2'"), "");
    EXPECT_EQ(report.describe("zentable.print.copies zentable.print.page.range zentable.print.collate"), "2\n1-2\nyes");
    EXPECT_THAT(Printout{report}.sheets(),
                testing::ElementsAre(testing::AllOf(testing::StartsWith("1 2 "), testing::EndsWith(" 49 Page 1 of 3")),
                                     testing::AllOf(testing::StartsWith("50 "), testing::EndsWith(" 98 Page 2 of 3")),
                                     testing::AllOf(testing::StartsWith("1 2 "), testing::EndsWith(" 49 Page 1 of 3")),
                                     testing::AllOf(testing::StartsWith("50 "), testing::EndsWith(" 98 Page 2 of 3"))));

    ASSERT_EQ(report.modify("zentable.print.collate=no"), "");
    EXPECT_THAT(Printout{report}.sheets(),
                testing::ElementsAre(testing::EndsWith(" 49 Page 1 of 3"), testing::EndsWith(" 98 Page 2 of 3")));
    const TempFolder folder;
    ASSERT_EQ(report.modify("zentable.print.filename='" + (folder / "copies.ps") + "'"), "");
    ASSERT_EQ(report.send(ZTM_PRINT, 1, 0), 0);
    EXPECT_EQ(shell("grep -a -c '^%%Page:' '" + unixPath(folder / "copies.ps") + "'"), "2\n");
    EXPECT_EQ(shell("grep -a -c 'copies=2' '" + unixPath(folder / "copies.ps") + "'"), "1\n");
}
