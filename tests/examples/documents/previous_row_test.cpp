// A column's [-1] is the row above it in the order the window shows.
#include <gtest/gtest.h>
#include <zentable/items.h>
#include <zentable/window.h>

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

}  // namespace
