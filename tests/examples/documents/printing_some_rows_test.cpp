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

}  // namespace

// The paper shows the header band, and the trailers and the summary add up the rows that are printed: those the
// filter kept.
TEST(PrintingSomeRows, TheTotalsOnPaperAddUpThePrintedRowsAlone) {
    Report report{regionOrders()};
    // The totals have been shown and read before the filter.
    UpdateWindow(report);
    EXPECT_EQ(report.describe("evaluate('sum(amount for group 1)', 1)"), "7");
    EXPECT_EQ(fixtures::Printout{report}.sheets().front().substr(0, 25), "Orders East 1 2 4 sum 7 c");
    ASSERT_EQ(report.send(ZTM_SELECTROW, 1, 2), 0);
    ASSERT_EQ(report.send(ZTM_SELECTROW, 1, 3), 0);
    ASSERT_EQ(report.send(ZTM_SELECTROW, 1, 5), 0);
    ASSERT_EQ(report.send(ZTM_SETFILTER, 0, reinterpret_cast<LPARAM>("isselected()")), 0);
    ASSERT_EQ(report.send(ZTM_FILTER), 2);

    EXPECT_EQ(report.describe("evaluate('sum(amount for all)', 1)"), "22");
    EXPECT_EQ(fixtures::Printout{report}.sheets(),
              (std::vector<std::string>{"Orders East 2 4 sum 6 count 2 West 16 sum 16 count 1 all 22"}));

    // The rows filtered out come back after the others, and the groups stay as they were found: West 16 and West 8,
    // now apart, print as two groups, and the last trailer is left out, until ztGroupCalc finds the groups again. A
    // group whose rows are all filtered out prints neither its header nor its trailer.
    ASSERT_EQ(report.send(ZTM_SETFILTER, 0, reinterpret_cast<LPARAM>("")), 0);
    ASSERT_EQ(report.send(ZTM_FILTER), 0);
    ASSERT_EQ(report.send(ZTM_SETFILTER, 0, reinterpret_cast<LPARAM>("region = 'West'")), 0);
    ASSERT_EQ(report.send(ZTM_FILTER), 3);
    EXPECT_EQ(fixtures::Printout{report}.sheets(),
              (std::vector<std::string>{"Orders West 16 sum 16 count 1 West 8 all 24"}));
    ASSERT_EQ(ztGroupCalc(report), ZT_OK);
    EXPECT_EQ(fixtures::Printout{report}.sheets(),
              (std::vector<std::string>{"Orders West 16 8 sum 24 count 2 all 24"}));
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
