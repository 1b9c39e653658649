// What the pages say of time() on an hh:mm text, and of an aggregate over a computed field.
#include <gtest/gtest.h>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

TEST(Timesheet, TimeReadsHoursAndMinutesAndAGroupSumsAComputedField) {
    // Rows 1 and 2 share day 1 and row 3 alone has day 2, so the sum is tested over a group of two
    // rows and a group of one.
    const Report report{
        "detail(height=20) table(column=(type=long name=day dbname='day') column=(type=char(5) name=start dbname='s')"
        " column=(type=char(5) name=finish dbname='f')) data(1, '08:00', '12:30', 1, '13:00', '16:45', 2, '09:00', "
        "'10:00')"
        " group(level=1 header.height=0 trailer.height=20 by=(\"day\"))"
        " column(band=detail id=2 x='0' y='0' width='50' height='20')"
        " compute(band=detail name=hours expression=\"secondsafter(time(start), time(finish)) / 3600\""
        " x='60' y='0' width='50' height='20')"
        " compute(band=trailer.1 name=day_total expression=\"sum(hours for group 1)\" x='60' y='0' width='50'"
        " height='20')",
        hidden};
    EXPECT_EQ(report.describe("evaluate('string(time(start), \"hh:mm:ss\")', 1)"), "08:00:00");
    // Row 1 gives 16200 / 3600 = 4.5 and row 2 gives 13500 / 3600 = 3.75, so day 1 totals 8.25;
    // row 3 gives 3600 / 3600 = 1. The two answers come back parted by a newline.
    EXPECT_EQ(report.describe("evaluate('day_total', 1) evaluate('day_total', 3)"), "8.25\n1");
}

}  // namespace
