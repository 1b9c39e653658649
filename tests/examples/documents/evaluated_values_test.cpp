// What properties.md says Describe's evaluate answers: the value of the expression, not the text that a field's
// display format makes of it, and how a host reads that text.
#include <gtest/gtest.h>
#include <zentable/columns.h>
#include <zentable/items.h>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string shares =
    "zentable(units=1) detail(height=20)"
    "table(column=(type=char(10) name=region dbname=\"region\") column=(type=number name=amount dbname=\"amount\")"
    " column=(type=date name=day dbname=\"day\"))"
    "data(\"North\", 1234.5, 2026-12-01, \"South\", 2345.75, 2026-01-02, \"East\", null, null)"
    "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
    "column(band=detail id=2 x=\"64\" y=\"0\" width=\"60\" height=\"16\" format=\"#,##0.00\")"
    "column(band=detail id=3 x=\"128\" y=\"0\" width=\"60\" height=\"16\" format=\"dd mmm yyyy\")"
    "compute(band=detail name=share expression=\"amount / sum(amount for all)\" format=\"0.0 %\""
    " x=\"192\" y=\"0\" width=\"60\" height=\"16\")"
    "compute(band=detail name=label expression=\"'Region ' + region\""
    " x=\"256\" y=\"0\" width=\"60\" height=\"16\")";

}  // namespace

// A computed field with the format "0.0 %" evaluates to its value, a date column to its short date and a null to an
// empty answer. string() with the field's format gives the text the window shows, as does ztGetItemString of a
// computed field; ztGetItemString of a table column gives its general form.
TEST(EvaluatedValues, EvaluateAnswersTheValueAndStringGivesTheShownText) {
    const Report report{shares, hidden};
    EXPECT_EQ(report.describe("evaluate('share', 1)"), "0.3448083234411005");
    EXPECT_EQ(report.describe("evaluate('amount', 1)"), "1234.5");
    EXPECT_EQ(report.describe("evaluate('day', 1)"), "12/1/2026");
    EXPECT_EQ(report.describe("evaluate('label', 1)"), "Region North");
    EXPECT_EQ(report.describe("evaluate('share', 3) evaluate('amount', 3) evaluate('region', 3)"), "\n\nEast");

    EXPECT_EQ(report.describe("evaluate('string(share, ~'0.0 %~')', 1)"), "34.5 %");
    EXPECT_EQ(report.describe("evaluate('string(amount, ~'#,##0.00~')', 1)"), "1,234.50");
    EXPECT_EQ(report.describe("evaluate('string(day, ~'dd mmm yyyy~')', 1)"), "01 Dec 2026");
    EXPECT_EQ(report.describe("evaluate('string(amount, ~'#,##0.00~')', 3)"), "");
    EXPECT_NE(report.describe("zentable.data.htmltable")
                  .find("<td align=left>North<td align=left>1,234.50<td align=left>01 Dec 2026<td align=left>34.5 %"),
              std::string::npos);

    const int16_t share = ztGetColumnNumber(report, "share");
    ASSERT_EQ(share, 1001);
    EXPECT_EQ(report.text(1, share), "34.5 %");
    EXPECT_EQ(report.text(3, share), "");
    EXPECT_EQ(report.text(1, "amount"), "1234.5");
}
