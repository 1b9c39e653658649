// What definition.md says of a table over a SELECT of two tables: the columns take the SELECT list's values in order.
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

TEST(SelectList, ColumnsTakeTheSelectListInOrderSoAJoinFills) {
    const Database db{
        "create table region (id integer, name varchar(10));"
        "insert into region values (1, 'East'), (2, 'West');"
        "create table sale (region_id integer, amount integer);"
        "insert into sale values (1, 10), (1, 2), (2, 5)"};
    // Neither dbname is a name of the SELECT list.
    const Report report{
        "release 5; zentable(units=1) detail(height=20) summary(height=20)"
        " table(column=(type=char(10) name=region dbname=\"region.name\")"
        " column=(type=long name=amount dbname=\"whatever\")"
        " retrieve=\"select r.name, s.amount from region r, sale s where r.id = s.region_id order by r.name, "
        "s.amount\")"
        " group(level=1 header.height=20 trailer.height=20 by=(\"region\"))"
        " column(band=detail id=1 x=\"0\" y=\"0\" width=\"80\" height=\"16\")"
        " column(band=detail id=2 x=\"80\" y=\"0\" width=\"80\" height=\"16\")",
        hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.text(1, "region") + " " + report.text(1, "amount") + ", " + report.text(3, "region") + " " +
                  report.text(3, "amount"),
              "East 2, West 5");
    EXPECT_EQ(report.describe("evaluate('sum(amount for group 1)', 1)"), "12");
}

}  // namespace
