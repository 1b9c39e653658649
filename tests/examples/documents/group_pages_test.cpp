// What the definition reference says of a group's newpage and resetpagecount, as the pages print.
#include <gtest/gtest.h>

#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// 20 rows of East, then West, then North up to 100 rows, in groups by region, with "Page n of m" in the footer.
std::string regions(const std::string& group, int lastWest) {
    std::string data;
    for (int i = 1; i <= 100; ++i) {
        data += std::string{i <= 20 ? "\"East\"" : (i <= lastWest ? "\"West\"" : "\"North\"")} + ", " +
                std::to_string(i) + ", ";
    }
    const std::string font = " font.face=\"Arial\" font.height=\"-10\"";
    return "release 5; zentable(units=1) header(height=20) detail(height=20) footer(height=20)"
           " table(column=(type=char(10) name=region dbname=\"region\") column=(type=long name=n dbname=\"n\"))"
           " data(" +
           data + ") group(level=1 header.height=20 trailer.height=20 by=(\"region\") " + group +
           ")"
           " column(band=header.1 id=1 x=\"0\" y=\"0\" width=\"80\" height=\"16\"" +
           font +
           ")"
           " column(band=detail id=2 x=\"0\" y=\"0\" width=\"80\" height=\"16\"" +
           font +
           ")"
           " compute(band=footer name=p expression=\"'Page ' + page() + ' of ' + pagecount()\" x=\"0\" y=\"0\""
           " width=\"200\" height=\"16\"" +
           font + ")";
}

// Each printed page's first word and its footer.
std::vector<std::string> pages(const std::string& group, int lastWest = 95) {
    const Report report{regions(group, lastWest)};
    std::vector<std::string> seen;
    for (const std::string& sheet : Printout{report}.sheets()) {
        seen.push_back(sheet.substr(0, sheet.find(' ')) + " " + sheet.substr(sheet.rfind("Page ")));
    }
    return seen;
}

TEST(GroupPages, NewPageStartsEachGroupOnAPageAndResetPageCountCountsItsPagesAlone) {
    using Pages = std::vector<std::string>;
    EXPECT_EQ(pages(""), (Pages{"East Page 1 of 3", "West Page 2 of 3", "West Page 3 of 3"}));
    // Without newpage, North starts within the third page, which it shares with West.
    EXPECT_EQ(pages("resetpagecount=yes"), (Pages{"East Page 1 of 3", "West Page 2 of 3", "West Page 3 of 3"}));
    // A group that happens to start a page restarts the count there: West ends with the second page.
    EXPECT_EQ(pages("resetpagecount=yes", 90), (Pages{"East Page 1 of 2", "West Page 2 of 2", "North Page 1 of 1"}));
    EXPECT_EQ(pages("newpage=yes"),
              (Pages{"East Page 1 of 4", "West Page 2 of 4", "West Page 3 of 4", "North Page 4 of 4"}));
    EXPECT_EQ(pages("newpage=yes resetpagecount=yes"),
              (Pages{"East Page 1 of 1", "West Page 1 of 2", "West Page 2 of 2", "North Page 1 of 1"}));
}

// A compute in a group's header reads the group's first row, and one in its trailer the last row. With newpage=yes the
// first group starts the first page, and the summary follows the last group's trailer on its page.
TEST(GroupPages, AHeaderReadsTheFirstRowAndTheSummaryEndsTheLastPage) {
    const std::string font = " font.face=\"Arial\" font.height=\"-10\"";
    const auto place = [&](int x) {
        return " x=\"" + std::to_string(x) + "\" y=\"0\" width=\"80\" height=\"16\"" + font;
    };
    const Report report{
        "release 5; zentable(units=1) detail(height=20) summary(height=20)"
        " table(column=(type=char(10) name=region dbname=\"region\") column=(type=long name=n dbname=\"n\"))"
        " data(\"East\", 1, \"East\", 2, \"West\", 3, \"West\", 4, \"North\", 5)"
        " group(level=1 header.height=20 trailer.height=20 by=(\"region\") newpage=yes)"
        " compute(band=header.1 name=first expression=\"region + ' first ' + string(n)\"" +
        place(0) +
        ")"
        " column(band=detail id=2" +
        place(0) +
        ")"
        " compute(band=trailer.1 name=total expression=\"'sum ' + string(sum(n for group 1)) + ' last ' + string(n)\"" +
        place(0) +
        ")"
        " compute(band=summary name=all expression=\"'all ' + string(sum(n for all))\"" +
        place(0) + ")"};
    EXPECT_EQ(Printout{report}.sheets(),
              (std::vector<std::string>{"East first 1 1 2 sum 3 last 2", "West first 3 3 4 sum 7 last 4",
                                        "North first 5 5 sum 5 last 5 all 15"}));
}

}  // namespace
