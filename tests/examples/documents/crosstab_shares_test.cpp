// What crosstab.md says of a static crosstab's shares: computed fields over its value columns, checked against the
// database's own GROUP BY.
#include <gtest/gtest.h>
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const yearlySales =
    "create table sales (region text, yr integer, amount real);"
    "insert into sales values ('East', 2024, 10), ('East', 2025, 5), ('West', 2024, 7), ('West', 2026, 1.5),"
    " ('East', 2026, 2)";

// The page's static crosstab by year, with a share of the row's total for each year and no column object for the
// value columns themselves.
const std::string shares =
    "release 5;"
    "zentable(units=1 processing=4) header(height=20) detail(height=20)"
    "table(column=(type=char(10) name=region dbname=\"region\") column=(type=number name=amount dbname=\"amount\")"
    " column=(type=number name=amount_1 dbname=\"amount_1\") column=(type=number name=amount_2 dbname=\"amount_2\")"
    " crosstabdata=\"2024\t2025\t2026\" retrieve=\"select region, yr, amount from sales\" sort=\"region A\")"
    "column(band=detail id=1 name=region x=\"0\" y=\"2\" width=\"80\" height=\"16\")"
    "compute(band=detail name=share expression=\"amount / crosstabsum(1)\" format=\"0.0 %\""
    " x=\"80\" y=\"2\" width=\"80\" height=\"16\")"
    "compute(band=detail name=share_1 expression=\"amount_1 / crosstabsum(1)\" format=\"0.0 %\""
    " x=\"160\" y=\"2\" width=\"80\" height=\"16\")"
    "compute(band=detail name=share_2 expression=\"amount_2 / crosstabsum(1)\" format=\"0.0 %\""
    " x=\"240\" y=\"2\" width=\"80\" height=\"16\")"
    "crosstab(band=foreground crosstabonly=yes columns=\"yr\" rows=\"region\" values=\"sum(amount for crosstab)\")";

}  // namespace

// Each share is the year's sum over the region's, as the database groups them; a year without sales is null, and
// shows nothing.
TEST(CrosstabShares, AComputeOverEachValueColumnGivesTheYearsShareOfTheRow) {
    const Database db{yearlySales};
    Report report{shares, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    const QueryRows expected = db.query(
        "select region, yr, printf('%.15g', sum(amount) / (select sum(amount) from sales t where t.region = s.region)),"
        " printf('%.1f %%', 100 * sum(amount) / (select sum(amount) from sales t where t.region = s.region))"
        " from sales s group by region, yr order by region, yr");
    ASSERT_EQ(expected.size(), 5u);
    const char* const names[] = {"share", "share_1", "share_2"};
    QueryRows read;
    for (int row = 1; row <= 2; ++row) {
        for (int year = 0; year < 3; ++year) {
            const std::string shown = report.text(row, names[year]);
            if (shown.empty()) continue;
            char value[40];
            std::snprintf(value, sizeof value, "%.15g", report.number(row, names[year]));
            read.push_back(report.text(row, "region") + "|" + std::to_string(2024 + year) + "|" + value + "|" + shown);
        }
    }
    EXPECT_EQ(read, expected);
    EXPECT_EQ(report.describe("evaluate('share', 1)"), "0.5882352941176471");
    EXPECT_EQ(report.text(1, "share"), "58.8 %");
    EXPECT_EQ(report.text(2, "share_1"), "");
    EXPECT_EQ(report.describe("evaluate('isnull(share_1)', 2)"), "true");
}
