// What definition.md says of a group's sort: it orders the groups by an aggregate at the retrieve, the rows keep the
// SELECT's order inside each group, and ZTM_SORT does not count it as a key.
#include <zentable/connection.h>
#include <zentable/rows.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const employees =
    "create table emp (id integer primary key, dept text, salary real);"
    "insert into emp values (1, 'A', 10), (2, 'A', 20), (3, 'B', 50), (4, 'C', 5), (5, 'C', 6), (6, 'C', 7)";

// Departments by their salary total, largest first; the SELECT orders by department, and the ids fall inside each.
const std::string byTotal =
    "zentable(units=1) header(height=20) detail(height=20)"
    " table(column=(type=long name=id dbname='id' key=yes) column=(type=char(10) name=dept dbname='dept')"
    " column=(type=number name=salary dbname='salary' update=yes)"
    " retrieve=\"select id, dept, salary from emp order by dept, id desc\" update=\"emp\")"
    " group(level=1 by=(2) header.height=20 sort=\"sum(salary for group 1) D\")"
    " column(band=header.1 id=2 x='0' y='2' width='60' height='16')"
    " column(band=detail id=1 x='0' y='2' width='40' height='16')"
    " column(band=detail id=3 x='60' y='2' width='60' height='16')";

TEST(GroupSort, OrdersTheGroupsAtTheRetrieveAndKeepsTheRowsOrderInsideEach) {
    const Database db{employees};
    Report report{byTotal, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 6);
    EXPECT_EQ(report.column("id"), "3 2 1 6 5 4");

    // The table has no sort keys of its own: ZTM_SORT answers 0 and moves nothing.
    EXPECT_EQ(report.send(ZTM_SORT), 0);
    EXPECT_EQ(report.column("id"), "3 2 1 6 5 4");

    // A changed total moves no group until ztGroupCalc, which orders the groups again; so does the next retrieve.
    ASSERT_EQ(report.set(6, "salary", 100.0), 0);
    EXPECT_EQ(report.column("id"), "3 2 1 6 5 4");
    EXPECT_EQ(ztGroupCalc(report), ZT_OK);
    EXPECT_EQ(report.column("id"), "6 5 4 3 2 1");
    ASSERT_EQ(report.update(), 0);
    ASSERT_EQ(report.retrieve(), 6);
    EXPECT_EQ(report.column("id"), "6 5 4 3 2 1");
}

}  // namespace
