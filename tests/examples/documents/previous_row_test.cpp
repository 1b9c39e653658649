// A column's [-1] is the row above it in the order the window shows.
#include <gtest/gtest.h>
#include <zentable/items.h>
#include <zentable/window.h>

#include "fixtures/canvas.h"
#include "fixtures/report.h"
#include "orders.h"

namespace {

using documents_test::orders;
using documents_test::typeInto;
using fixtures::hidden;
using fixtures::Report;

TEST(PreviousRow, FollowsTheSortTheFilterAndAnAcceptedEdit) {
    Report report{"detail(height=20)" + orders + "data(1, 5, 2, 7, 3, 2)", hidden};
    EXPECT_EQ(report.describe("evaluate('isnull(quantity[-1])', 1)"), "true");
    EXPECT_EQ(report.describe("evaluate('quantity[-1]', 2)"), "5");

    // Sorted 2, 5, 7: the row above row 2 is now the one with 2.
    ASSERT_EQ(report.send(ZTM_SETSORT, 0, reinterpret_cast<LPARAM>("quantity A")), 1);
    report.send(ZTM_SORT);
    EXPECT_EQ(report.describe("evaluate('quantity[-1]', 2)"), "2");

    // Filtered to 5, 7: the first row shown has no row above it.
    ASSERT_EQ(report.send(ZTM_SETFILTER, 0, reinterpret_cast<LPARAM>("quantity > 2")), 0);
    report.send(ZTM_FILTER);
    EXPECT_EQ(report.describe("evaluate('isnull(quantity[-1])', 1)"), "true");
    EXPECT_EQ(report.describe("evaluate('quantity[-1]', 2)"), "5");

    // An accepted edit of the row above is read at once.
    ASSERT_EQ(typeInto(report, 1, 2, "6"), 1);
    EXPECT_EQ(report.describe("evaluate('quantity[-1]', 2)"), "6");
}

// A relation with a null answers null, and if() takes its else branch for a null condition: so the first row, which
// has no row above it, is never marked as differing from it. `not` of a null condition is true.
TEST(PreviousRow, ANullConditionTakesTheElseBranch) {
    Report report{"detail(height=20)" + orders + "data(1, 5, 2, 5, 3, 7)", hidden};
    EXPECT_EQ(report.describe("evaluate('isnull(quantity <> quantity[-1])', 1)"), "true");
    EXPECT_EQ(report.describe("evaluate('if(quantity <> quantity[-1], 1, 2)', 1)"), "2");
    EXPECT_EQ(report.describe("evaluate('if(not (quantity = quantity[-1]), 1, 2)', 1)"), "1");
    EXPECT_EQ(report.describe("evaluate('if(quantity <> quantity[-1], 1, 2)', 2)"), "2");
    EXPECT_EQ(report.describe("evaluate('if(quantity <> quantity[-1], 1, 2)', 3)"), "1");
}

// [-1] stands in an attribute's expression as well: a cell whose value differs from the row above is yellow.
TEST(PreviousRow, AnAttributeReadsTheRowAbove) {
    Report report{
        "zentable(units=1 color=16777215) detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\") column=(type=long name=quantity dbname=\"quantity\"))"
        "data(1, 5, 2, 5, 3, 7, 4, 7, 5, 2)"
        "column(band=detail id=2 x=\"0\" y=\"0\" width=\"60\" height=\"20\" background.mode=\"0\""
        " background.color=\"16777215~tif(quantity <> quantity[-1], 65535, 16777215)\")"};
    const fixtures::Canvas painted = fixtures::Canvas::afterPaint(report);
    std::string marked;
    for (int row = 1; row <= 5; ++row) marked += painted.pixel(58, 20 * (row - 1) + 10) == RGB(255, 255, 0) ? 'y' : '.';
    EXPECT_EQ(marked, "..y.y");
}

}  // namespace
