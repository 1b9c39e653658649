// What the expression reference says of getrow(): a row's place in the rows as they stand, which a column of row
// numbers shows, and which the getters read by the computed field's number.
#include <gtest/gtest.h>
#include <zentable/columns.h>
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The computed field's number is 1001, which ztGetItemString takes; each row's getrow() is its place in the primary
// rows as they stand, so the numbers stay 1 to n down the window after a sort, a filter, an insert and a delete.
TEST(RowNumbers, GetrowIsTheRowsPlaceInTheCurrentOrder) {
    const Database db{
        "create table emp (id integer primary key, name varchar(20));"
        "insert into emp values (1, 'Ann'), (2, 'Bob'), (3, 'Cid'), (4, 'Dora'), (5, 'Eve')"};
    Report report{
        "zentable(units=1) detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
        " column=(type=char(20) name=name dbname=\"name\" update=yes)"
        " retrieve=\"select id, name from emp order by id\" update=\"emp\")"
        "compute(band=detail name=rowno expression=\"getrow()\" x=\"0\" y=\"0\" width=\"30\" height=\"20\")"
        "column(band=detail id=1 x=\"32\" y=\"0\" width=\"40\" height=\"20\")"
        "column(band=detail id=2 x=\"74\" y=\"0\" width=\"100\" height=\"20\")"};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 5);
    const int16_t rowno = ztGetColumnNumber(report, "rowno");
    EXPECT_EQ(rowno, 1001);
    // Each row as "its getrow()=its id".
    const auto numbers = [&] {
        std::string all;
        for (int row = 1; row <= report.rowCount(); ++row) {
            char text[20] = {};
            EXPECT_EQ(ztGetItemString(report, row, rowno, text, sizeof text, ZT_BUFFER_PRIMARY, 0), ZT_OK);
            all += (all.empty() ? "" : " ") + std::string{text} + "=" + report.text(row, "id");
        }
        return all;
    };
    EXPECT_EQ(numbers(), "1=1 2=2 3=3 4=4 5=5");
    report.sort("id D");
    EXPECT_EQ(numbers(), "1=5 2=4 3=3 4=2 5=1");
    report.filter("id <> 4");
    EXPECT_EQ(numbers(), "1=5 2=3 3=2 4=1");
    EXPECT_EQ(report.insertRow(2), 2);
    EXPECT_EQ(numbers(), "1=5 2=" + null + " 3=3 4=2 5=1");
    EXPECT_EQ(report.deleteRow(1), 1);
    EXPECT_EQ(numbers(), "1=" + null + " 2=3 3=2 4=1");
    EXPECT_EQ(report.describe("evaluate('getrow()', 3)"), "3");
}

}  // namespace
