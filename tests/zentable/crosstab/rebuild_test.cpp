/*
 * Fills static crosstabs, whose value columns and header values are fixed in the definition, and
 * checks the resulting rows as joined texts. Most tests follow one path: a database is filled, a
 * report is made from a definition, ztSetTrans connects the two and retrieve turns source rows
 * into one row for each combination of row values. Cells are found by matching the source's column
 * values with the crosstabdata lists. Others take the source rows from a saved file, or check the
 * indexes of the header data and a drop-down list. The connection has to be set before retrieving.
 */
#include <zentable/connection.h>
#include <zentable/persistence.h>

#include "fixtures/files.h"

#include "crosstab.h"

using namespace crosstab_test;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// The header values are separated by tabs and belong to the value columns in order: 1995 to amount
// and 1996 to amount_1. The last argument equals the number of table columns, here one row column
// plus two value columns.
const std::string yearsByRegion =
    staticCrosstab(column("region", "char(10)"), column("amount", "number") + column("amount_1", "number"),
                   "crosstabdata=\"1995\t1996\"", "select region, yr, amount from sales", "yr", "region",
                   "sum(amount for crosstab)", 3);

TEST(StaticCrosstab, RetrieveFillsTheCellsOfEachRegionAndYear) {
    const fixtures::Database db{salesRows};
    fixtures::Report report{yearsByRegion, fixtures::hidden};
    ztSetTrans(report, db);
    // The result counts the rows of the crosstab, one for each region, not the source rows
    // fetched.
    EXPECT_EQ(report.retrieve(), 3);
    EXPECT_THAT(rowsOf(report), UnorderedElementsAre("East|30|5", "West|7|3", "North|<null>|100"));
}

TEST(StaticCrosstab, CellsAgreeWithTheDatabasesOwnGroupBy) {
    // The new rows fall into cells that already have a value, since the quarter is no part of this
    // crosstab: West 1995 becomes 7 + 11 = 18 and East 1996 becomes 5 + 2 = 7.
    const fixtures::Database db{salesRows +
                                ";insert into sales values ('West', 1995, 'Q3', 11), ('East', 1996, 'Q4', 2)"};
    fixtures::Report report{yearsByRegion, fixtures::hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    const auto expected = db.query("select region, yr, sum(amount) from sales group by region, yr");
    for (const std::string& line : expected) {
        // For "East|1995|30" the separators are at 4 and 9, so the region is the first 4
        // characters, the year the 4 from position 5, and the sum what follows position 9.
        const size_t first = line.find('|'), second = line.find('|', first + 1);
        const std::string region = line.substr(0, first), year = line.substr(first + 1, second - first - 1);
        bool found = false;
        for (int row = 1; row <= report.rowCount(); ++row) {
            if (report.text(row, "region") != region) continue;
            found = true;
            // Any year but 1995 is looked up in amount_1, which holds as long as the data has just
            // the two years of the header.
            EXPECT_EQ(report.text(row, year == "1995" ? "amount" : "amount_1"), line.substr(second + 1)) << line;
        }
        // Without this check a region that has no crosstab row would pass, as nothing would have
        // been compared for it.
        EXPECT_TRUE(found) << line;
    }
}

TEST(StaticCrosstab, SecondRetrieveSeesTheNewRowsAndKeepsItsConnection) {
    const fixtures::Database db{salesRows};
    fixtures::Report report{yearsByRegion, fixtures::hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    // One region comes and one goes, so the count stays 3 and the row texts alone show that the
    // crosstab was built anew. The connection is not set again.
    db.run("insert into sales values ('South', 1995, 'Q1', 1); delete from sales where region = 'North'");
    EXPECT_EQ(report.retrieve(), 3);
    EXPECT_THAT(rowsOf(report), UnorderedElementsAre("East|30|5", "West|7|3", "South|1|<null>"));
}

TEST(StaticCrosstab, RowsAreFoundByTheirValuesNotByTheirJoinedTexts) {
    // Joined without a separator, '1' and '11' read the same as '11' and '1', and so do 'a', 'bc'
    // and 'ab', 'c'. The amounts are powers of two, so a wrongly merged row would show its parts:
    // 3 could only be 1 + 2.
    const fixtures::Database db{
        "create table t (a varchar(5), b varchar(5), c varchar(5), n integer);"
        "insert into t values ('1', '11', 'x', 1), ('11', '1', 'x', 2), ('a', 'bc', 'x', 4), ('ab', 'c', 'x', 8),"
        "(null, 'z', 'x', 16), ('', 'z', 'x', 32)"};
    fixtures::Report report{
        staticCrosstab(column("a", "char(5)") + column("b", "char(5)"), column("n", "number"), "crosstabdata=\"x\"",
                       "select a, b, c, n from t", "c", "a, b", "sum(n for crosstab)", 3),
        fixtures::hidden};
    ztSetTrans(report, db);
    EXPECT_EQ(report.retrieve(), 6);
    // A null and an empty a both read as empty text here, yet they remain two rows with 16 and 32
    // instead of one with 48.
    EXPECT_THAT(rowsOf(report), UnorderedElementsAre("1|11|1", "11|1|2", "a|bc|4", "ab|c|8", "|z|16", "|z|32"));
}

TEST(StaticCrosstab, ValueColumnsWithoutDataStayNullAndUnknownCombinationsStillMakeRows) {
    const fixtures::Database db{salesRows + ";insert into sales values ('South', 1997, 'Q1', 9)"};
    fixtures::Report report{
        staticCrosstab(column("region", "char(10)"), column("amount", "number") + column("amount_1", "number"),
                       "crosstabdata=\"1994\t1996\"", "select region, yr, amount from sales", "yr", "region",
                       "sum(amount for crosstab)", 3),
        fixtures::hidden};
    ztSetTrans(report, db);
    EXPECT_EQ(report.retrieve(), 4);
    // No source row has 1994, so the first value column is null throughout, and the amounts of
    // 1995 have no column to go to. South has data for 1997 alone and still gets a row, with both
    // cells null.
    EXPECT_THAT(rowsOf(report),
                UnorderedElementsAre("East|<null>|5", "West|<null>|3", "North|<null>|100", "South|<null>|<null>"));
}

TEST(StaticCrosstab, DataThatNoLongerFitsTheColumnsLeavesTheReportEmpty) {
    const fixtures::Database db{salesRows};
    // The year 1995 spans one column while there are two quarters and two value columns, so the
    // header levels do not cover the same width.
    const std::string wrongSpan =
        staticCrosstab(column("region", "char(10)"), column("amount", "number") + column("amount_1", "number"),
                       "crosstabdata=\"Q1\tQ2\" crosstabdata(1)=\"1995 1\"",
                       "select region, yr, qtr, amount from sales", "yr, qtr", "region", "sum(amount for crosstab)", 3);
    fixtures::Report report{wrongSpan, fixtures::hidden};
    ztSetTrans(report, db);
    // The result is not looked at; what counts is that no rows are left.
    report.retrieve();
    EXPECT_EQ(report.rowCount(), 0);
}

TEST(StaticCrosstab, TwoLevelsOfColumnsAndSeveralValues) {
    const fixtures::Database db{salesRows};
    std::string values;
    for (const char* name : {"amount", "amount_1", "amount_2", "amount_3"}) values += column(name, "number");
    // crosstabdata holds the innermost level, one quarter for each column, and crosstabdata(1) the
    // years with the columns they span: 2 + 2 covers the four. West's 3 of 1996 Q2 therefore lands
    // in amount_3.
    fixtures::Report report{
        staticCrosstab(column("region", "char(10)"), values,
                       "crosstabdata=\"Q1\tQ2\tQ1\tQ2\" crosstabdata(1)=\"1995 2\t1996 2\"",
                       "select region, yr, qtr, amount from sales", "yr, qtr", "region", "sum(amount for crosstab)", 5),
        fixtures::hidden};
    ztSetTrans(report, db);
    EXPECT_EQ(report.retrieve(), 3);
    EXPECT_THAT(rowsOf(report), UnorderedElementsAre("East|10|20|5|<null>", "West|7|<null>|<null>|3",
                                                     "North|<null>|<null>|100|<null>"));
}

}  // namespace

namespace {

TEST(StaticCrosstab, SavedRowsLoadIntoAnotherCrosstabWithoutADatabase) {
    const fixtures::TempFolder folder;
    // The same path later takes the rows in ztSaveData and gives them back in ztLoadData.
    const std::wstring widePath = savedDefinition(folder, yearsByRegion);
    {
        const fixtures::Database db{salesRows};
        fixtures::Report report{yearsByRegion, fixtures::hidden};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 3);
        ASSERT_EQ(ztSaveData(widePath.c_str(), report), 0);
    }
    // The database and the first report ended with the block above, and this report is given no
    // connection, so the cells are computed from the loaded rows.
    fixtures::Report loaded{yearsByRegion, fixtures::hidden};
    EXPECT_EQ(ztLoadData(widePath.c_str(), loaded), 0);
    EXPECT_THAT(rowsOf(loaded), UnorderedElementsAre("East|30|5", "West|7|3", "North|<null>|100"));
}

TEST(StaticCrosstab, CrosstabDataIndexesAreChecked) {
    fixtures::Report report{yearsByRegion, fixtures::hidden};
    EXPECT_EQ(report.describe("zentable.table.crosstabdata(0)"), "1995\t1996");
    // Index 0 is the same as plain crosstabdata, and an index beyond the levels present describes
    // as "?".
    EXPECT_EQ(report.describe("zentable.table.crosstabdata(7)"), "?");
    EXPECT_NE(report.modify("zentable.table.crosstabdata(70000)='x'"), "");
    // Setting level 3 is accepted although the levels before it were not given. Level 2 then
    // exists and reads as empty text, no longer as "?".
    EXPECT_EQ(report.modify("zentable.table.crosstabdata(3)='x'"), "");
    EXPECT_EQ(report.describe("zentable.table.crosstabdata(2)"), "");
}

}  // namespace

namespace {

TEST(StaticCrosstab, ADropDownReportOfARowColumnRetrievesWithTheCrosstab) {
    const fixtures::Database db{salesRows + regionRows};
    const fixtures::TempFolder folder;
    std::string named = yearsByRegion;
    // The name goes right behind "id=1 ", which is 5 characters long, so that the text "id=1
    // name=region " passed to withRegionList occurs in the definition.
    named.insert(named.find("id=1 ") + 5, "name=region ");
    fixtures::Report report{withRegionList(named, "id=1 name=region ", folder), fixtures::hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    // The list was never retrieved by itself; the one retrieve of the crosstab has filled it.
    EXPECT_EQ(dropDownRows(report, "region"), 2);
}

}  // namespace
