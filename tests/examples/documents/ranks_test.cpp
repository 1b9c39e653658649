// What expressions.md says of a rank within a group: the rows sorted by the group and then by the amount, a computed
// field that counts from its group's first row, what a host sends after an edit, and the computed field's name in a
// filter, a sort and another expression.
#include <zentable/connection.h>
#include <zentable/rows.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const sales =
    "create table sales (id integer primary key, region text, amount real);"
    "insert into sales values (1, 'North', 10), (2, 'South', 70), (3, 'North', 30), (4, 'South', 20),"
    " (5, 'North', 20), (6, 'East', 5)";

const std::string ranked =
    "zentable(units=1) header(height=20) detail(height=20)"
    " table(column=(type=long name=id dbname='id' key=yes) column=(type=char(10) name=region dbname='region'"
    " update=yes) column=(type=number name=amount dbname='amount' update=yes)"
    " retrieve=\"select id, region, amount from sales\" update=\"sales\" sort=\"region A, amount D\")"
    " group(level=1 by=(2) header.height=20)"
    " column(band=detail id=1 x='0' y='2' width='40' height='16')"
    " column(band=detail id=2 x='44' y='2' width='60' height='16')"
    " column(band=detail id=3 x='108' y='2' width='60' height='16')"
    " compute(band=detail name=rank expression=\"getrow() - first(getrow() for group 1) + 1\""
    " x='172' y='2' width='30' height='16')"
    " compute(band=detail name=medal expression=\"if(rank = 1, 'gold', '')\" x='206' y='2' width='40' height='16')";

TEST(Ranks, ARankCountsFromItsGroupsFirstRowAndFollowsASortAfterAnEdit) {
    const Database db{sales};
    Report report{ranked, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 6);
    EXPECT_EQ(report.column("id"), "6 3 5 1 2 4");
    EXPECT_EQ(report.column("rank"), "1 1 2 3 1 2");
    EXPECT_EQ(report.column("medal"), "gold gold   gold ");

    // An amount changed inside its region: the rows stay where they are until ZTM_SORT, which puts them in order,
    // ranks and all.
    ASSERT_EQ(report.set(4, "amount", 40.0), 0);  // id 1, North
    EXPECT_EQ(report.column("rank"), "1 1 2 3 1 2");
    EXPECT_EQ(report.send(ZTM_SORT), 1);
    EXPECT_EQ(report.column("id"), "6 1 3 5 2 4");
    EXPECT_EQ(report.column("rank"), "1 1 2 3 1 2");

    // A region changed: ZTM_SORT moves the row to the other region's rows, but the groups stay where they were, and
    // so do the ranks' first rows, until ztGroupCalc finds the groups again.
    ASSERT_EQ(report.set(1, "region", "South"), 0);  // id 6, 5
    EXPECT_EQ(report.send(ZTM_SORT), 1);
    EXPECT_EQ(report.column("id"), "1 3 5 2 4 6");
    EXPECT_NE(report.column("rank"), "1 2 3 1 2 3");
    EXPECT_EQ(ztGroupCalc(report), ZT_OK);
    EXPECT_EQ(report.column("id"), "1 3 5 2 4 6");
    EXPECT_EQ(report.column("rank"), "1 2 3 1 2 3");
}

TEST(Ranks, AComputedFieldsNameWorksInAFilterASortAndAnotherExpression) {
    const Database db{sales};
    Report report{ranked, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 6);
    EXPECT_EQ(report.describe("evaluate('rank * 10', 3)"), "20");
    EXPECT_EQ(report.sort("rank A, id A"), 1);
    EXPECT_EQ(report.column("id"), "2 3 6 4 5 1");
    EXPECT_EQ(report.sort("region A, amount D"), 1);
    EXPECT_EQ(report.filter("rank = 1"), 3);
    EXPECT_EQ(report.column("id"), "6 3 2");
}

}  // namespace
