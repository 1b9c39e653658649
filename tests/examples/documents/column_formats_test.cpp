// What the Describe reference says a column's format answers: the format as written, [general] or the date-time
// default where there is none, a format with an expression quoted; and that string() takes each answer.
#include <gtest/gtest.h>

#include "fixtures/report.h"

using namespace fixtures;

TEST(ColumnFormats, DescribeAnswersTheFormatAsWrittenOrTheDefault) {
    const Report report{
        "zentable(units=1) detail(height=20) table(column=(type=number name=plain dbname=\"plain\")"
        " column=(type=number name=price dbname=\"price\") column=(type=date name=day dbname=\"day\")"
        " column=(type=date name=shown dbname=\"shown\") column=(type=char(5) name=code dbname=\"code\")"
        " column=(type=datetime name=taken dbname=\"taken\"))"
        " data(1.5, 189, 2026-01-02, 2026-01-02, 'x', 2026-01-02 10:30:00)"
        "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
        "column(band=detail id=2 x=\"64\" y=\"0\" width=\"60\" height=\"16\" format=\"#,##0.00\")"
        "column(band=detail id=3 x=\"128\" y=\"0\" width=\"60\" height=\"16\")"
        "column(band=detail id=4 x=\"192\" y=\"0\" width=\"60\" height=\"16\" format=\"dd mmm yyyy\")"
        "column(band=detail id=5 x=\"256\" y=\"0\" width=\"60\" height=\"16\")"
        "column(band=detail id=6 x=\"320\" y=\"0\" width=\"60\" height=\"16\")"
        "compute(band=detail name=twice expression=\"plain * 2\" x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
        "compute(band=detail name=half expression=\"plain / 2\" format=\"0.0\" x=\"0\" y=\"0\" width=\"60\" "
        "height=\"16\")"
        "text(band=detail name=label text=\"x\" x=\"0\" y=\"0\" width=\"60\" height=\"16\")",
        hidden};
    EXPECT_EQ(report.describe("plain.format price.format #2.format day.format shown.format code.format taken.format"
                              " twice.format half.format"),
              "[general]\n#,##0.00\n#,##0.00\n[general]\ndd mmm yyyy\n[general]\n[shortdate] [time]\n[general]\n0.0");
    EXPECT_EQ(report.describe("label.format"), "!");

    // Each answer is a format that string() takes: [general] gives a number as it stands and a date as the short date.
    EXPECT_EQ(
        report.describe("evaluate('string(price, ~'#,##0.00~')', 1) evaluate('string(plain, ~'[general]~')', 1)"
                        " evaluate('string(day, ~'[general]~')', 1) evaluate('string(shown, ~'dd mmm yyyy~')', 1)"),
        "189.00\n1.5\n1/2/2026\n02 Jan 2026");

    ASSERT_EQ(report.modify("plain.format='0.000'"), "");
    EXPECT_EQ(report.describe("plain.format"), "0.000");
    ASSERT_EQ(report.modify("plain.format='0.00~tif(plain > 1, ~'0.0~', ~'0~')'"), "");
    EXPECT_EQ(report.describe("plain.format"), "\"0.00\tif(plain > 1, '0.0', '0')\"");
}
