// What expressions.md says of a value shown only where it changes (sparse columns, the row before on paper) and of a
// filter that keeps the largest amounts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fixtures/canvas.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string font = " font.face='Arial' font.height='-10'";

// 120 rows of the city Rome numbered 1 to 120, and the city shown beside each number by `city`.
std::string cities(const std::string& city, const std::string& sparse = "") {
    std::string data;
    for (int i = 1; i <= 120; ++i) data += std::string{i > 1 ? ", " : ""} + std::to_string(i) + ", 'Rome'";
    return "zentable(units=1) detail(height=20 color='16777215')"
           " table(column=(type=long name=n dbname='n') column=(type=char(10) name=city dbname='city'))"
           " data(" +
           data + ") " + sparse + " column(band=detail id=1 x='0' y='0' width='60' height='16'" + font + ")" + city;
}

const std::string cityColumn = " column(band=detail id=2 x='100' y='0' width='80' height='16'" + font + ")";

// The first two words of each printed sheet: the first row's number and what follows it.
std::vector<std::string> firstRowOfEachSheet(const Report& report) {
    std::vector<std::string> seen;
    for (const std::string& sheet : Printout{report}.sheets()) {
        std::istringstream words{sheet};
        std::string number, next;
        words >> number >> next;
        seen.push_back(number + " " + next);
    }
    return seen;
}

// A sparse column leaves out a value that repeats the row above, but shows it in the first row in view.
TEST(RepeatedValues, ASparseColumnShowsItsValueInTheFirstRowInView) {
    Report report{cities(cityColumn, "sparse(names='city')")};
    const auto shown = [&] {
        const Canvas canvas = Canvas::afterPaint(report);
        std::string marks;
        for (int row = 0; row < 4; ++row) marks += canvas.count(0, {100, 20 * row, 180, 20 * row + 18}) > 0 ? 'R' : '.';
        return marks;
    };
    EXPECT_EQ(shown(), "R...");
    report.send(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(shown(), "R...");
}

// A row that opens a group shows its value too, and a later sparse column is left out only where every one before it
// repeats as well.
TEST(RepeatedValues, AGroupsFirstRowShowsItAndLaterNamesFollowTheFirst) {
    const std::string place = " y='0' width='60' height='16'" + font;
    Report report{
        "zentable(units=1) detail(height=20 color='16777215')"
        " table(column=(type=long name=g dbname='g') column=(type=char(10) name=city dbname='city')"
        " column=(type=char(10) name=street dbname='street'))"
        " data(1, 'Rome', 'Via', 1, 'Rome', 'Via', 1, 'Pisa', 'Via', 2, 'Pisa', 'Via', 2, 'Pisa', 'Via')"
        " group(level=1 by=('g')) sparse(names='city~tstreet')"
        " column(band=detail id=2 x='100'" +
        place + ") column(band=detail id=3 x='200'" + place + ")"};
    const Canvas canvas = Canvas::afterPaint(report);
    std::string cities, streets;
    for (int row = 0; row < 5; ++row) {
        cities += canvas.count(0, {100, 20 * row, 160, 20 * row + 18}) > 0 ? 'C' : '.';
        streets += canvas.count(0, {200, 20 * row, 260, 20 * row + 18}) > 0 ? 'S' : '.';
    }
    EXPECT_EQ(cities, "C.CC.");
    EXPECT_EQ(streets, "S.SS.");
}

// On paper a sparse column shows its value in the first row of every page.
TEST(RepeatedValues, ASparseColumnShowsItsValueAtTheTopOfEachPrintedPage) {
    const Report report{cities(cityColumn, "sparse(names='city')")};
    const std::vector<std::string> pages = firstRowOfEachSheet(report);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0], "1 Rome");
    EXPECT_EQ(pages[1].substr(pages[1].find(' ')), " Rome") << pages[1];
}

// [-1] reads the row before across a page break, so a city left out where it equals the row before is left out at
// the top of page 2 as well; `getrow() <> first(getrow() for page)` marks the first row of a page.
TEST(RepeatedValues, ThePreviousRowOnPaperCrossesAPageBreak) {
    const auto computed = [](const std::string& expression) {
        return " compute(band=detail name=shown expression=\"" + expression +
               "\" x='100' y='0' width='80' height='16'" + font + ")";
    };
    const Report previous{cities(computed("if(city = city[-1], 'same', city)"))};
    const std::vector<std::string> left = firstRowOfEachSheet(previous);
    ASSERT_GE(left.size(), 2u);
    EXPECT_EQ(left[0], "1 Rome");
    EXPECT_EQ(left[1].substr(left[1].find(' ')), " same") << left[1];

    const auto visibleCity = [](const std::string& condition) {
        return " compute(band=detail name=shown_city expression=\"city\" x='100' y='0' width='80' height='16'" + font +
               " visible=\"1~tif(" + condition + ", 0, 1)\")";
    };
    const std::vector<std::string> blank = firstRowOfEachSheet(Report{cities(visibleCity("city = city[-1]"))});
    ASSERT_GE(blank.size(), 2u);
    EXPECT_EQ(blank[0], "1 Rome");
    const int second = std::stoi(blank[1]);
    EXPECT_EQ(blank[1], std::to_string(second) + " " + std::to_string(second + 1));

    const std::vector<std::string> shown =
        firstRowOfEachSheet(Report{cities(visibleCity("city = city[-1] and getrow() <> first(getrow() for page)"))});
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "1 Rome");
    EXPECT_EQ(shown[1], std::to_string(second) + " Rome");
}

// A filter holds no aggregate of its own: one there reads as null, and the filter keeps no row. A computed field that
// holds the aggregate, named in the filter, keeps the rows of the three largest amounts and every row that ties with
// the third. ZTM_SETFILTER before ZTM_FILTER brings the filtered rows back, so the top rows are found again among all.
TEST(RepeatedValues, AFilterOnAComputedLargeKeepsTheTopRows) {
    const std::string table =
        "table(column=(type=long name=id dbname='id') column=(type=long name=amount dbname='amount'))"
        " data(1, 10, 2, 50, 3, 30, 4, 40, 5, 20, 6, 40)";
    {
        const Report report{table, hidden};
        EXPECT_EQ(report.filter("amount >= large(amount, amount, 3 for all)"), 6);
        EXPECT_EQ(report.rowCount(), 0);
    }
    const std::string third =
        " compute(band=detail name=third expression='large(amount, amount, 3 for all)'"
        " x='0' y='0' width='10' height='10' visible='0')";
    {
        // Four rows tie for the largest: all four stay.
        const Report ties{
            "table(column=(type=long name=id dbname='id') column=(type=long name=amount dbname='amount'))"
            " data(1, 40, 2, 40, 3, 10, 4, 40, 5, 40)" +
                third,
            hidden};
        EXPECT_EQ(ties.filter("amount >= third"), 1);
        EXPECT_EQ(ties.rowCount(), 4);
    }
    const Report report{table + third, hidden};
    const auto ids = [&] {
        std::string seen;
        for (int row = 1; row <= report.rowCount(); ++row) seen += report.text(row, "id") + " ";
        return seen;
    };
    EXPECT_EQ(report.filter("amount >= third"), 3);
    EXPECT_EQ(ids(), "2 4 6 ");
    // Row 1 is id 2: its 50 becomes 5. The rows stay until the host filters again.
    ASSERT_EQ(report.set(1, "amount", 5), 0);
    EXPECT_EQ(ids(), "2 4 6 ");
    // ZTM_FILTER alone tries only the rows shown, among which 5 is now the third largest.
    EXPECT_EQ(report.send(ZTM_FILTER), 3);
    EXPECT_EQ(ids(), "2 4 6 ");
    EXPECT_EQ(report.filter("amount >= third"), 3);
    EXPECT_EQ(ids(), "4 6 3 ");
    EXPECT_EQ(report.filter(""), 0);
    EXPECT_EQ(report.rowCount(), 6);
}

}  // namespace
