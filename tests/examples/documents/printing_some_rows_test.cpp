// A host prints the selected rows by filtering on isselected() and clearing the filter afterwards.
#include <gtest/gtest.h>
#include <zentable/rows.h>
#include <zentable/window.h>

#include "fixtures/printout.h"
#include "fixtures/report.h"
#include "orders.h"

namespace {

using documents_test::orders;
using fixtures::hidden;
using fixtures::Report;

TEST(PrintingSomeRows, TheSelectionMarksOutliveTheFilter) {
    Report report{"detail(height=20)" + orders + "data(1, 5, 2, 7, 3, 2)", hidden};
    ASSERT_EQ(report.send(ZTM_SELECTROW, 1, 1), 0);
    ASSERT_EQ(report.send(ZTM_SELECTROW, 1, 3), 0);

    ASSERT_EQ(report.send(ZTM_SETFILTER, 0, reinterpret_cast<LPARAM>("isselected()")), 0);
    EXPECT_EQ(report.send(ZTM_FILTER), 1);
    EXPECT_EQ(report.rowCount(), 2);
    EXPECT_EQ(report.send(ZTM_GETSELECTEDROW, 0, 0), 1);
    EXPECT_EQ(report.send(ZTM_GETSELECTEDROW, 0, 1), 2);

    ASSERT_EQ(report.send(ZTM_SETFILTER, 0, reinterpret_cast<LPARAM>("")), 0);
    EXPECT_EQ(report.send(ZTM_FILTER), 0);
    EXPECT_EQ(report.rowCount(), 3);
    // Rows 1 and 3 are still selected, wherever the filtered-out row came back.
    int selected = 0;
    for (LRESULT row = report.send(ZTM_GETSELECTEDROW, 0, 0); row != 0; row = report.send(ZTM_GETSELECTEDROW, 0, row))
        ++selected;
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(report.send(ZTM_FILTEREDCOUNT), 0);
}

}  // namespace

namespace {

// Five orders in two regions under a titled header, with each region's sum and count in its trailer and the whole in
// the summary.
std::string regionOrders() {
    const std::string font = " font.face=\"Arial\" font.height=\"-10\"";
    const auto place = [&](int x) {
        return " x=\"" + std::to_string(x) + "\" y=\"0\" width=\"120\" height=\"16\"" + font;
    };
    return "release 5; zentable(units=1) header(height=20) detail(height=20) summary(height=20)"
           " table(column=(type=char(10) name=region dbname=\"region\") column=(type=long name=amount dbname=\"a\"))"
           " data(\"East\", 1, \"East\", 2, \"East\", 4, \"West\", 8, \"West\", 16)"
           " group(level=1 header.height=20 trailer.height=20 by=(\"region\"))"
           " text(band=header text=\"Orders\"" +
           place(0) +
           ")"
           " column(band=header.1 id=1" +
           place(0) +
           ")"
           " column(band=detail id=2" +
           place(0) +
           ")"
           " compute(band=trailer.1 name=total expression=\"'sum ' + string(sum(amount for group 1)) + ' count ' +"
           " string(count(amount for group 1))\"" +
           place(0) +
           ")"
           " compute(band=summary name=all expression=\"'all ' + string(sum(amount for all))\"" +
           place(0) + ")";
}

// Selects the rows and filters on isselected(); the filter answers how many rows it filtered out.
LRESULT filterOnSelected(Report& report, std::initializer_list<LPARAM> rows) {
    for (const LPARAM row : rows) EXPECT_EQ(report.send(ZTM_SELECTROW, 1, row), 0);
    EXPECT_EQ(report.send(ZTM_SETFILTER, 0, reinterpret_cast<LPARAM>("isselected()")), 0);
    return report.send(ZTM_FILTER);
}

}  // namespace

// A filter moves rows but finds no groups: each row keeps the group it was found in, with that group's totals, and a
// group's header and trailer print at the rows where it began and ended. The summary's total follows the filter at
// once; ztGroupCalc after the filter makes the groups and their totals follow it too.
TEST(PrintingSomeRows, TheGroupsFollowTheFilterAfterZtGroupCalc) {
    Report report{regionOrders()};
    EXPECT_EQ(fixtures::Printout{report}.sheets(),
              (std::vector<std::string>{"Orders East 1 2 4 sum 7 count 3 West 8 16 sum 24 count 2 all 31"}));
    ASSERT_EQ(filterOnSelected(report, {2, 3, 5}), 2);

    // East 1 and West 8 are filtered out: East's trailer still adds up its three rows, West 16 prints under no header
    // (West began at West 8), and its trailer adds up West 8 too.
    EXPECT_EQ(fixtures::Printout{report}.sheets(),
              (std::vector<std::string>{"Orders East 2 4 sum 7 count 3 16 sum 24 count 2 all 22"}));
    ASSERT_EQ(ztGroupCalc(report), ZT_OK);
    EXPECT_EQ(fixtures::Printout{report}.sheets(),
              (std::vector<std::string>{"Orders East 2 4 sum 6 count 2 West 16 sum 16 count 1 all 22"}));
}

// The rows a cleared filter lets back in come after the others; without ztGroupCalc the next filter prints the groups
// of the first, and the last group's trailer is left out.
TEST(PrintingSomeRows, ASecondFilterNeedsZtGroupCalcAgain) {
    for (const bool regroup : {false, true}) {
        Report report{regionOrders()};
        const auto filter = [&](const char* condition) {
            ASSERT_EQ(report.send(ZTM_SETFILTER, 0, reinterpret_cast<LPARAM>(condition)), 0);
            ASSERT_GE(report.send(ZTM_FILTER), 0);
            if (regroup) {
                ASSERT_EQ(ztGroupCalc(report), ZT_OK);
            }
        };
        ASSERT_EQ(filterOnSelected(report, {2, 3, 5}), 2);
        if (regroup) {
            ASSERT_EQ(ztGroupCalc(report), ZT_OK);
        }
        filter("");
        EXPECT_EQ(report.rowCount(), 5);
        if (regroup) {
            // East 1 came back last, and forms a group of its own.
            EXPECT_EQ(fixtures::Printout{report}.sheets(),
                      (std::vector<std::string>{
                          "Orders East 2 4 sum 6 count 2 West 16 8 sum 24 count 2 East 1 sum 1 count 1 all 31"}));
        }
        filter("region = 'West'");
        EXPECT_EQ(fixtures::Printout{report}.sheets(),
                  (std::vector<std::string>{regroup ? "Orders West 16 8 sum 24 count 2 all 24"
                                                    : "Orders West 16 sum 24 count 2 West 8 all 24"}))
            << "regroup " << regroup;
    }
}

// "Print what I see": the rows in view are selected, filtered on and printed; the paper holds them alone.
TEST(PrintingSomeRows, TheRowsInViewPrintAlone) {
    std::string data;
    for (int row = 1; row <= 40; ++row) data += (row > 1 ? "," : "") + std::to_string(row);
    Report report{
        "zentable(units=1) header(height=20) detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\")) data(" +
        data +
        ")"
        "column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\" font.face=\"Arial\" "
        "font.height=\"-10\")"};
    ASSERT_EQ(report.send(ZTM_SCROLLTOROW, 0, 20), 20);
    const int first = std::stoi(report.describe("zentable.firstrowonpage"));
    const int last = std::stoi(report.describe("zentable.lastrowonpage"));
    ASSERT_LT(first, last);
    std::string shown;
    for (int row = first; row <= last; ++row) {
        ASSERT_EQ(report.send(ZTM_SELECTROW, 1, row), 0);
        shown += (row > first ? " " : "") + std::to_string(row);
    }
    ASSERT_EQ(report.send(ZTM_SETFILTER, 0, reinterpret_cast<LPARAM>("isselected()")), 0);
    EXPECT_EQ(report.send(ZTM_FILTER), 40 - (last - first + 1));
    EXPECT_EQ(fixtures::Printout{report}.sheets(), std::vector<std::string>{shown});
    ASSERT_EQ(report.send(ZTM_SETFILTER, 0, reinterpret_cast<LPARAM>("")), 0);
    EXPECT_EQ(report.send(ZTM_FILTER), 0);
    EXPECT_EQ(report.send(ZTM_SELECTROW, 0, 0), 0);
    EXPECT_EQ(report.send(ZTM_GETSELECTEDROW, 0, 0), 0);
}

// In a report sorted by its group's column, the rows a cleared filter lets back in are sorted into place, and
// ztGroupCalc finds the groups of the start again. Describe's evaluate of an aggregate also finds the groups again.
TEST(PrintingSomeRows, ASortedReportGetsItsGroupsBackAfterZtGroupCalc) {
    Report report{regionOrders()};
    ASSERT_EQ(report.send(ZTM_SETSORT, 0, reinterpret_cast<LPARAM>("region A, amount A")), 1);
    ASSERT_EQ(filterOnSelected(report, {2, 5}), 3);
    // East ended at East 4 and West began at West 8, both filtered out: East 2 has no trailer and West 16 no header.
    EXPECT_EQ(fixtures::Printout{report}.sheets(),
              (std::vector<std::string>{"Orders East 2 16 sum 24 count 2 all 18"}));
    EXPECT_EQ(report.describe("evaluate('sum(amount for group 1)', 1)"), "2");
    EXPECT_EQ(fixtures::Printout{report}.sheets(),
              (std::vector<std::string>{"Orders East 2 sum 2 count 1 West 16 sum 16 count 1 all 18"}));

    ASSERT_EQ(report.send(ZTM_SETFILTER, 0, reinterpret_cast<LPARAM>("")), 0);
    ASSERT_EQ(report.send(ZTM_FILTER), 0);
    ASSERT_EQ(ztGroupCalc(report), ZT_OK);
    EXPECT_EQ(fixtures::Printout{report}.sheets(),
              (std::vector<std::string>{"Orders East 1 2 4 sum 7 count 3 West 8 16 sum 24 count 2 all 31"}));
}

// A sort, too, moves rows and leaves each in the group it was found in, until ztGroupCalc.
TEST(PrintingSomeRows, ASortKeepsTheGroupsUntilZtGroupCalc) {
    Report report{regionOrders()};
    ASSERT_EQ(report.send(ZTM_SETSORT, 0, reinterpret_cast<LPARAM>("amount D")), 1);
    ASSERT_EQ(report.send(ZTM_SORT), 1);
    EXPECT_EQ(fixtures::Printout{report}.sheets(),
              (std::vector<std::string>{"Orders West 16 sum 24 count 2 West 8 4 sum 7 count 3 2 East 1 all 31"}));
    ASSERT_EQ(ztGroupCalc(report), ZT_OK);
    EXPECT_EQ(fixtures::Printout{report}.sheets(),
              (std::vector<std::string>{"Orders West 16 8 sum 24 count 2 East 4 2 1 sum 7 count 3 all 31"}));
}
