// A host prints the selected rows by filtering on isselected() and clearing the filter afterwards.
#include <gtest/gtest.h>
#include <zentable/window.h>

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
