// What the properties page says about changing fonts and sizes of a live report: value forms, repaint, bands, `*.`
// and paper.
#include <gtest/gtest.h>

#include "fixtures/canvas.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// A grid with a heading and a title, in 10 point Arial, three rows.
const std::string grid =
    "zentable(units=1 processing=1) header(height=20) detail(height=20)"
    "table(column=(type=char(20) name=author dbname=\"author\"))"
    " data(\"Wide Words\", \"Wide Words\", \"Wide Words\")"
    "text(band=header name=title text=\"Authors\" x=\"2\" y=\"2\" width=\"150\" height=\"16\""
    " font.face=\"Arial\" font.height=\"-10\")"
    "column(band=detail id=1 x=\"2\" y=\"2\" width=\"200\" height=\"16\" font.face=\"Arial\""
    " font.height=\"-10\")";

// What the window shows once its pending paint is done.
Canvas painted(HWND window) {
    UpdateWindow(window);
    return Canvas{window};
}

double wordHeight(const Report& report, const char* word) {
    const Printout printout{report};
    EXPECT_EQ(printout.result, 0);
    const PrintedWord* found = printout.placedWords().at(0).find(word);
    return found == nullptr ? 0 : found->bottom - found->top;
}

TEST(RunTimeFonts, WeightAndItalicTakeLogfontNumbersAndRepaintAtOnce) {
    const Report report{grid};
    const Canvas regular = painted(report);
    EXPECT_EQ(report.modify("author.font.weight='700' author.font.italic='1' author.font.underline='1'"
                            " author.font.strikethrough='1' author.font.height='-20'"),
              "");
    EXPECT_EQ(report.describe("author.font.weight author.font.italic author.font.underline author.font.strikethrough"),
              "700\n1\n1\n1");
    EXPECT_EQ(report.describe("author.height zentable.detail.height"), "16\n20");
    EXPECT_FALSE(painted(report) == regular);
}

TEST(RunTimeFonts, StarReachesEveryObjectColumnObjectsIncludedButNoBand) {
    const Report report{grid};
    EXPECT_EQ(report.modify("*.font.weight='700' *.height='18'"), "");
    EXPECT_EQ(report.describe("title.font.weight author.font.weight"), "700\n700");
    EXPECT_EQ(report.describe("title.height author.height"), "18\n18");
    EXPECT_EQ(report.describe("zentable.header.height zentable.detail.height"), "20\n20");
}

TEST(RunTimeFonts, BandHeightsTakeTheReportsPrefix) {
    const Report report{grid};
    EXPECT_EQ(report.modify("zentable.header.height='30' zentable.detail.height='24' title.height='24'"), "");
    EXPECT_EQ(report.describe("zentable.header.height zentable.detail.height title.height"), "30\n24\n24");
}

TEST(RunTimeFonts, AFontSetByModifyIsUsedOnPaper) {
    const Report report{grid};
    const double small = wordHeight(report, "Wide");
    EXPECT_EQ(report.modify("*.font.height='-20' zentable.detail.height='40' *.height='36'"), "");
    EXPECT_GT(wordHeight(report, "Wide"), small * 1.7);
}

}  // namespace
