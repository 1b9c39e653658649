// What reference/definition.md says of a sort: where null rows go under A and under D, for each kind of key, on rows
// that a database gave, that a computed field is a key by its name, and how texts compare.
#include <gtest/gtest.h>

#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

class SortKeysOnEach : public testing::TestWithParam<Dbms> {};

// Row 2 holds nulls; rows 1 and 3 hold values, row 3 the smaller ones.
TEST_P(SortKeysOnEach, NullsComeFirstBothWaysButForALongOrRealColumnSortedDescending) {
    const Database db{GetParam(),
                      "create table tasks (id integer primary key, amount numeric(9,2), qty integer, weight real,"
                      " due date, who varchar(10));"
                      "insert into tasks values (1, 5.5, 4, 2.5, '2026-03-01', 'b'), (2, null, null, null, null, null),"
                      " (3, 1.25, 1, 0.5, '2026-01-15', 'a')"};
    Report report{
        "zentable(units=1) detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\" key=yes)"
        " column=(type=number name=amount dbname=\"amount\")"
        " column=(type=long name=qty dbname=\"qty\")"
        " column=(type=real name=weight dbname=\"weight\")"
        " column=(type=date name=due dbname=\"due\")"
        " column=(type=char(10) name=who dbname=\"who\")"
        " retrieve=\"select id, amount, qty, weight, due, who from tasks order by id\")"
        "compute(band=detail name=overdue expression=\"qty * 10\" x='0' y='0' width='60' height='16')",
        hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    const struct {
        const char *keys, *order;
    } cases[] = {
        {"amount A", "2 3 1"},
        {"amount D", "2 1 3"},
        {"due A", "2 3 1"},
        {"due D", "2 1 3"},
        {"who A", "2 3 1"},
        {"who D", "2 1 3"},
        {"qty A", "2 3 1"},
        {"qty D", "1 3 2"},  // a long column's null is its smallest value
        {"weight A", "2 3 1"},
        {"weight D", "1 3 2"},
        {"3D", "1 3 2"},  // the column by its number, its letter right after it
        // An expression of the long column, and a computed field by its name, put the null row first both ways.
        {"qty * 1 D", "2 1 3"},
        {"overdue A", "2 3 1"},
        {"overdue D", "2 1 3"},
    };
    for (const auto& [keys, order] : cases) {
        EXPECT_EQ(report.sort(keys), 1) << keys;
        EXPECT_EQ(report.column("id"), order) << keys;
    }
    // With a blank before its letter, a number is no column but a constant, which orders nothing.
    report.sort("id A");
    EXPECT_EQ(report.sort("3 D"), 1);
    const std::string byNumber = report.column("id");
    report.sort("id A");
    report.sort("'x' D");
    EXPECT_EQ(byNumber, report.column("id"));
    EXPECT_NE(byNumber, "1 3 2");
}

// The rows stay where the last sort put them when a typed value is accepted and when the update writes it; ZTM_SORT
// orders them again.
TEST(SortKeys, NeitherAnAcceptNorAnUpdateSortsAgain) {
    const Database db{
        "create table tasks (id integer primary key, amount numeric(9,2));"
        "insert into tasks values (1, 5), (2, 7), (3, 6)"};
    Report report{
        "zentable(units=1) detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\" key=yes)"
        " column=(type=number name=amount dbname=\"amount\" update=yes)"
        " retrieve=\"select id, amount from tasks order by id\" update=\"tasks\" sort=\"amount D\")"
        "column(band=detail id=2 x='0' y='0' width='60' height='16' tabsequence=10)"};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.column("id"), "2 3 1");
    ztSetCurrentRowCol(report, 3, 2);
    ztSetCurrentText(report, "9");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.column("id"), "2 3 1");
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(report.column("id"), "2 3 1");
    EXPECT_EQ(report.send(ZTM_SORT), 1);
    EXPECT_EQ(report.column("id"), "1 2 3");
}

// Texts order as a dictionary does, in the user's collation: letters by their letter before their case or accent,
// digits before letters and compared as characters, not as numbers. A group's sort orders its groups the same way.
TEST(SortKeys, TextsOrderAsADictionaryDoes) {
    const char* const words[] = {"Ant", "apple", "Banana", "Zebra", "\xC4pfel", "10", "9", "ant"};
    Report report{
        "zentable(units=1) header(height=20) detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\") column=(type=char(10) name=word dbname=\"word\"))"
        "column(band=detail id=1 x='0' y='0' width='40' height='16')"
        "column(band=detail id=2 x='40' y='0' width='60' height='16')",
        hidden};
    for (int id = 1; const char* word : words) {
        const int row = static_cast<int>(report.insertRow());
        ASSERT_EQ(report.set(row, "id", id++), 0);
        ASSERT_EQ(report.set(row, "word", word), 0);
    }
    const struct {
        const char *keys, *order;
    } cases[] = {
        {"word A", "6 7 8 1 5 2 3 4"},
        {"word D", "4 3 2 5 1 8 7 6"},
        {"lower(word) A", "6 7 8 1 5 2 3 4"},
        {"upper(word) A", "6 7 8 1 5 2 3 4"},
    };
    for (const auto& [keys, order] : cases) {
        EXPECT_EQ(report.sort(keys), 1) << keys;
        EXPECT_EQ(report.column("id"), order) << keys;
    }

    Report grouped{
        "zentable(units=1) header(height=20) detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\") column=(type=char(10) name=word dbname=\"word\"))"
        "group(level=1 by=(2) header.height=20 sort=\"word A\")"
        "column(band=detail id=1 x='0' y='0' width='40' height='16')",
        hidden};
    for (int id = 1; const char* word : words) {
        const int row = static_cast<int>(grouped.insertRow());
        ASSERT_EQ(grouped.set(row, "id", id++), 0);
        ASSERT_EQ(grouped.set(row, "word", word), 0);
    }
    ASSERT_EQ(ztGroupCalc(grouped), ZT_OK);
    EXPECT_EQ(grouped.column("id"), "6 7 8 1 5 2 3 4");
}

INSTANTIATE_TEST_SUITE_P(SortKeys, SortKeysOnEach, everyDbms());

}  // namespace
