// What printing.md says of a header's text set by the host before it prints: a Modify of a text's text and of a
// computed field's expression, with its quoting, what Modify answers, and the header on every printed page.
#include <gtest/gtest.h>
#include <zentable/messages.h>
#include <zentable/properties.h>

#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// 110 rows under a header with a title and a computed field; the test printer's page holds 49 of them.
std::string headedListing() {
    std::string data;
    for (int row = 1; row <= 110; ++row) data += (row > 1 ? "," : "") + std::to_string(row);
    return "zentable(units=1) header(height=40) detail(height=20)"
           "table(column=(type=long name=id dbname=\"id\")) data(" +
           data +
           ")"
           "text(band=header name=title text=\"Orders\" x=\"2\" y=\"2\" width=\"300\" height=\"16\")"
           "compute(band=header name=filterlabel expression=\"''\" x=\"2\" y=\"20\" width=\"300\" height=\"16\")"
           "column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\")";
}

TEST(HeaderTexts, AModifyBeforeThePrintSetsTheHeaderOfEveryPage) {
    Report report{headedListing()};
    EXPECT_EQ(ztModify(report, "title.text='Orders of May'"), nullptr);
    EXPECT_EQ(report.modify("filterlabel.expression=\"'Filter: amount > 100'\""), "");
    EXPECT_EQ(report.describe("title.text"), "Orders of May");
    EXPECT_EQ(report.describe("filterlabel.expression"), "'Filter: amount > 100'");
    EXPECT_EQ(report.describe("evaluate('filterlabel', 1)"), "Filter: amount > 100");

    const Printout printout{report};
    ASSERT_EQ(printout.result, 0);
    const std::vector<std::string> sheets = printout.sheets();
    ASSERT_EQ(sheets.size(), 3u);
    for (const std::string& sheet : sheets) EXPECT_EQ(sheet.substr(0, 35), "Orders of May Filter: amount > 100 ");
}

TEST(HeaderTexts, AQuoteInsideTheTextAndARefusal) {
    Report report{headedListing()};
    // Modify takes a ~ off before each quote: ~~~' gives the expression its ~'.
    EXPECT_EQ(report.modify("filterlabel.expression=\"'Filter: region = ~~~'North~~~''\""), "");
    EXPECT_EQ(report.describe("evaluate('filterlabel', 1)"), "Filter: region = 'North'");
    EXPECT_EQ(report.modify("filterlabel.expression='\"Filter: region = ~'South~'\"'"), "");
    EXPECT_EQ(report.describe("evaluate('filterlabel', 1)"), "Filter: region = 'South'");
    EXPECT_EQ(report.modify("filterlabel.expression=\"'Filter: region = ~'North~''\""),
              "Line 1  Column 54: incorrect syntax.");
    EXPECT_EQ(report.modify("title.text='Sales of ~'North~''"), "");
    EXPECT_EQ(report.describe("title.text"), "Sales of 'North'");
    EXPECT_EQ(report.modify("title.text='O~'Brien ~~ Co'"), "");
    EXPECT_EQ(report.describe("title.text"), "O'Brien ~ Co");

    EXPECT_EQ(report.modify("filterlabel.expression=\"'Filter: ' + regoin\""), "Line 1  Column 45: incorrect syntax.");
    EXPECT_EQ(report.describe("evaluate('filterlabel', 1)"), "Filter: region = 'South'");
    EXPECT_EQ(report.modify("titel.text='x'"), "Line 1  Column 11: incorrect syntax.");
    // The statements before the one refused stay done.
    EXPECT_EQ(report.modify("title.text='First' titel.text='x'"), "Line 1  Column 30: incorrect syntax.");
    EXPECT_EQ(report.describe("title.text"), "First");
}

}  // namespace
