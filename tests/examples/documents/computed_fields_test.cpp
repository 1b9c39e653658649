// What expressions.md and items.md say of computed fields: running totals and shares, which the window shows again
// after an edit, string()'s format, and the text that ztGetItemString gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <zentable/rows.h>

#include "fixtures/canvas.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

std::string amountsOf(const std::string& data) {
    return "zentable(units=1) detail(height=20)"
           " table(column=(type=number name=amount dbname='amount')) data(" +
           data +
           ")"
           " column(band=detail id=1 x='0' y='0' width='80' height='16' tabsequence=10 format='#,##0.00')"
           " compute(band=detail name=run expression='cumsum(amount for all)' x='84' y='0' width='60' height='16')"
           " compute(band=detail name=share expression='percent(amount for all)' x='148' y='0' width='60' height='16')"
           " compute(band=detail name=upto expression='cumpct(amount for all)' x='212' y='0' width='60' height='16')"
           " compute(band=detail name=money expression='amount * 13.155' format='#,##0.00'"
           " x='276' y='0' width='60' height='16')"
           " compute(band=detail name=pct expression='percent(amount for all)' format='0.0%'"
           " x='404' y='0' width='60' height='16')"
           " compute(band=detail name=seventh expression=\"string(amount / 7, '0.0')\" x='340' y='0' width='60'"
           " height='16')";
}

const std::string amounts = amountsOf("100, 300, 600");

std::vector<double> numbers(const Report& report, const char* field) {
    std::vector<double> all;
    for (int row = 1; row <= report.rowCount(); ++row) all.push_back(report.number(row, field));
    return all;
}

// A running total follows the rows' present order and is computed again once a typed value is accepted.
TEST(ComputedFields, RunningTotalsAndSharesFollowTheSortAndAnEdit) {
    Report report{amounts};
    EXPECT_EQ(numbers(report, "run"), (std::vector<double>{100, 400, 1000}));
    EXPECT_EQ(numbers(report, "share"), (std::vector<double>{0.1, 0.3, 0.6}));
    EXPECT_EQ(numbers(report, "upto"), (std::vector<double>{0.1, 0.4, 1}));

    report.sort("amount d");
    EXPECT_EQ(numbers(report, "run"), (std::vector<double>{600, 900, 1000}));
    EXPECT_EQ(numbers(report, "upto"), (std::vector<double>{0.6, 0.9, 1}));

    ASSERT_EQ(ztSetCurrentRowCol(report, 3, 1), ZT_OK);
    ztSetCurrentText(report, "1100");
    ASSERT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(numbers(report, "run"), (std::vector<double>{600, 900, 2000}));
    EXPECT_EQ(numbers(report, "share"), (std::vector<double>{0.3, 0.15, 0.55}));
}

// The computed fields' pixels, right of the amounts' column and its editor.
std::vector<COLORREF> fieldsShown(const Report& report) {
    UpdateWindow(report);
    return Canvas{report}.pixelsIn({84, 0, 470, 60});
}

// The window shows the new figures as soon as the typed value is accepted, with no call from the host.
TEST(ComputedFields, TheWindowShowsTheNewFiguresOnceATypedValueIsAccepted) {
    std::vector<COLORREF> edited;
    {
        Report report{amounts};
        fieldsShown(report);
        ASSERT_EQ(ztSetCurrentRowCol(report, 3, 1), ZT_OK);
        ztSetCurrentText(report, "1100");
        ASSERT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
        edited = fieldsShown(report);
    }
    EXPECT_GT(std::ranges::count_if(edited, [](COLORREF pixel) { return pixel != RGB(255, 255, 255); }), 50);
    const Report typed{amountsOf("100, 300, 1100")};
    EXPECT_EQ(fieldsShown(typed), edited);
}

// A computed field reads as it shows, through its display format; a table column reads without the column object's.
TEST(ComputedFields, TheirTextHasTheDisplayFormatAndATableColumnsHasNot) {
    Report report{amounts, hidden};
    EXPECT_EQ(report.text(1, "money"), "1,315.50");
    EXPECT_EQ(report.text(1, "amount"), "100");
    EXPECT_EQ(report.text(1, "seventh"), "14.3");
    EXPECT_EQ(report.text(1, "pct"), "10.0%");
}

}  // namespace
