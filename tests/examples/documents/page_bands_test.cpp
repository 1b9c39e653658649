// What the printing page says of the rows that the page header and footer read on paper, and of a group header that
// says "(continued)" on the later pages of its group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string font = " font.face=\"Arial\" font.height=\"-10\"";

std::string place(int x, int width = 200) {
    return " x=\"" + std::to_string(x) + "\" y=\"2\" width=\"" + std::to_string(width) + "\" height=\"16\"" + font;
}

// 30 rows of Sales, 70 of Stock and 10 of Admin, a page per department, in a page header and footer that name the
// department and the row they read.
std::string departments(const std::string& group) {
    std::string data;
    for (int i = 1; i <= 110; ++i) {
        data += std::string{i > 1 ? ", " : ""} + (i <= 30 ? "\"Sales\"" : (i <= 100 ? "\"Stock\"" : "\"Admin\"")) +
                ", " + std::to_string(i);
    }
    return "release 5; zentable(units=1) header(height=20) detail(height=20) footer(height=20)"
           " table(column=(type=char(10) name=dept dbname=\"dept\") column=(type=long name=n dbname=\"n\"))"
           " data(" +
           data + ") " + group +
           " compute(band=header name=title expression=\"'Department: ' + dept + if(page() > 1, ' (continued)', '')"
           " + ' row ' + string(getrow())\"" +
           place(0, 300) +
           ")"
           " column(band=detail id=2" +
           place(0, 80) +
           ")"
           " compute(band=footer name=foot expression=\"'end ' + dept + ' row ' + string(getrow()) + ' n ' + string(n)"
           " + ' page ' + string(page())\"" +
           place(0, 300) + ")";
}

// Each printed page's header line (up to its first row's number) and its footer line.
std::vector<std::string> headsAndFeet(const std::string& group) {
    const Report report{departments(group)};
    std::vector<std::string> seen;
    for (const std::string& sheet : Printout{report}.sheets()) {
        const size_t afterRow = sheet.find(' ', sheet.find(" row ") + 5);
        seen.push_back(sheet.substr(0, afterRow) + " / " + sheet.substr(sheet.rfind("end ")));
    }
    return seen;
}

}  // namespace

// On paper a column or compute of the page header that is no aggregate reads the first row of its page, and one of the
// page footer the last row of its page.
TEST(PageBands, ThePageHeaderReadsThePagesFirstRowAndTheFooterItsLast) {
    using Pages = std::vector<std::string>;
    // Without a group page() counts on, so the header's "(continued)" only tells a page after the first; the third
    // page's header still names Stock, its first row's department, though Admin starts on it.
    EXPECT_EQ(headsAndFeet(""), (Pages{"Department: Sales row 1 / end Stock row 48 n 48 page 1",
                                       "Department: Stock (continued) row 49 / end Stock row 96 n 96 page 2",
                                       "Department: Stock (continued) row 97 / end Admin row 110 n 110 page 3"}));
}

// With newpage=yes and resetpagecount=yes, page() > 1 marks the later pages of a department; header and trailer
// heights of 0 give the group no lines of its own.
TEST(PageBands, AContinuedDepartmentSaysSoInThePageHeader) {
    using Pages = std::vector<std::string>;
    EXPECT_EQ(
        headsAndFeet("group(level=1 header.height=0 trailer.height=0 by=(\"dept\") newpage=yes resetpagecount=yes)"),
        (Pages{"Department: Sales row 1 / end Sales row 30 n 30 page 1",
               "Department: Stock row 31 / end Stock row 78 n 78 page 1",
               "Department: Stock (continued) row 79 / end Stock row 100 n 100 page 2",
               "Department: Admin row 101 / end Admin row 110 n 110 page 1"}));
}
