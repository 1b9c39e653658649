// What the properties page says about changing fonts and sizes of a live report: value forms, repaint, bands, `*.`
// and paper.
#include <gtest/gtest.h>

#include <zentable/connection.h>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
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

// `*.` reaches the objects that have a name. A column object without one answers to its column's name; a text without
// one is left as it was, until Describe of `zentable.objects` has given it a name.
TEST(RunTimeFonts, StarSkipsATextWithoutANameUntilDescribeNamesIt) {
    const Report report{
        "zentable(units=1 processing=1) header(height=20) detail(height=20)"
        "table(column=(type=char(20) name=author dbname=\"author\")) data(\"Wide Words\")"
        "text(band=header text=\"Authors\" x=\"2\" y=\"2\" width=\"150\" height=\"16\" font.face=\"Arial\""
        " font.height=\"-10\" font.weight=\"400\")"
        "column(band=detail id=1 x=\"2\" y=\"2\" width=\"200\" height=\"16\" font.face=\"Arial\""
        " font.height=\"-10\")"};
    const Canvas before = painted(report);
    EXPECT_EQ(report.modify("*.font.weight='700'"), "");
    EXPECT_EQ(report.describe("author.font.weight"), "700");
    const std::string objects = report.describe("zentable.objects");
    const std::string heading = objects.substr(0, objects.find('\t'));
    ASSERT_EQ(heading.rfind("obj_", 0), 0u) << objects;
    EXPECT_EQ(report.describe(heading + ".font.weight"), "400");

    EXPECT_EQ(report.modify("*.font.weight='400'"), "");
    EXPECT_TRUE(painted(report) == before);
    EXPECT_EQ(report.modify("*.font.weight='700'"), "");
    EXPECT_EQ(report.describe(heading + ".font.weight author.font.weight"), "700\n700");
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

namespace {

// A heading of a grid whose rows come from a database.
std::string headedGrid(const char* heading) {
    return std::string{
               "zentable(units=1 processing=1) header(height=20) detail(height=20)"
               "table(column=(type=char(20) name=author dbname=\"author\")"
               " retrieve=\"select author from authors order by author\")"
               "text(band=header name=author_t text=\""} +
           heading +
           "\" x=\"2\" y=\"2\" width=\"150\" height=\"16\" font.face=\"Arial\" font.height=\"-10\")"
           "column(band=detail id=1 x=\"2\" y=\"2\" width=\"200\" height=\"16\" font.face=\"Arial\""
           " font.height=\"-10\")";
}

// A heading's text set by Modify as soon as the window is made, before the retrieve, shows and prints as though the
// definition held it. The text is bytes of the ANSI code page: "W\xE4hrung" is "Währung".
TEST(RunTimeTexts, AHeadingSetBeforeTheRetrieveShowsAndPrints) {
    const Database db{"create table authors (author varchar(20)); insert into authors values ('Wide Words')"};
    const Report changed{headedGrid("Authors")};
    EXPECT_EQ(changed.modify("author_t.text='W\xE4hrung'"), "");
    ztSetTrans(changed, db);
    ASSERT_EQ(changed.retrieve(), 1);
    EXPECT_EQ(changed.describe("author_t.text"), "W\xE4hrung");

    const Report written{headedGrid("W\xE4hrung")};
    ztSetTrans(written, db);
    ASSERT_EQ(written.retrieve(), 1);
    EXPECT_TRUE(painted(changed) == painted(written));

    const Printout printout{changed};
    EXPECT_EQ(printout.result, 0);
    EXPECT_NE(printout.placedWords().at(0).find("W\xC3\xA4hrung"), nullptr);
    EXPECT_EQ(printout.placedWords().at(0).find("Authors"), nullptr);
}

}  // namespace
