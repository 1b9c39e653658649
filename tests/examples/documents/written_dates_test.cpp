// What definition.md says an update writes for a date and a time column, read back by the database itself.
#include <zentable/connection.h>
#include <zentable/date_time.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The parameter picks the database that is opened and, in the test, the query that reads the row
// back.
class WrittenDate : public testing::TestWithParam<Dbms> {};

TEST_P(WrittenDate, ADateAndATimeAreWrittenAsTheDatabaseShowsThem) {
    const bool sqlite = GetParam() == Dbms::SQLite;
    const Database db{GetParam(),
                      "create table days (id integer primary key, day date, at time);"
                      "insert into days values (1, '2026-01-02', '03:04:05')"};
    // Only day and at carry update=yes; id is the key. The order of the columns gives the numbers
    // 2 and 3 that the setters below use.
    const std::string definition =
        "table(column=(type=long name=id dbname=\"id\" key=yes) column=(type=date name=day dbname=\"day\" update=yes)"
        " column=(type=time name=at dbname=\"at\" update=yes) retrieve=\"select id, day, at from days\""
        " update=\"days\")";
    Report report{definition, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    ShDateTime day{}, at{};
    // SH_NO_TIME stands in the hour's place for a date alone; a time alone has zeros for year,
    // month and day.
    shdtBuildTime(&day, 2026, 12, 31, SH_NO_TIME, 0, 0, 0);
    shdtBuildTime(&at, 0, 0, 0, 23, 59, 58, 0);
    ASSERT_EQ(ztSetItemDateTime(report, 1, 2, &day), 0);
    ASSERT_EQ(ztSetItemDateTime(report, 1, 3, &at), 0);
    ASSERT_EQ(report.update(), 0);
    // SQLite keeps a type with each value, not with the column, so typeof() also proves that text
    // was stored, not a number.
    EXPECT_EQ(db.query(sqlite ? "select typeof(day) || ' ' || day || '|' || typeof(at) || ' ' || at from days"
                              : "select day::text || '|' || at::text from days"),
              QueryRows{sqlite ? "text 2026-12-31|text 23:59:58" : "2026-12-31|23:59:58"});

    // A second report has only what it retrieves, so its texts can't come from the values set in
    // the first.
    Report again{definition, hidden};
    ztSetTrans(again, db);
    ASSERT_EQ(again.retrieve(), 1);
    EXPECT_EQ(again.text(1, "day"), "12/31/2026");
    EXPECT_EQ(again.text(1, "at"), "23:59:58");
}

// The empty first argument leaves the test names without an instance prefix; the printed parameter
// ends them.
INSTANTIATE_TEST_SUITE_P(, WrittenDate, everyDbms(), testing::PrintToStringParamName());

// A table with update= and no retrieve= compiles; the host inserts its rows, and the update writes them.
TEST(UpdateTable, WithoutASelectStillWritesItsUpdateTable) {
    const Database db{"create table days (id integer primary key, day date)"};
    // Here id has update=yes besides key=yes, as the new row's 7 must reach the table too.
    Report report{
        "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
        " column=(type=date name=day dbname=\"day\" update=yes) update=\"days\")",
        hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.insertRow(), 1);
    const int32_t id = 7;
    ASSERT_EQ(ztSetItemLong(report, 1, 1, &id), 0);
    ShDateTime day{};
    shdtBuildTime(&day, 2026, 12, 31, SH_NO_TIME, 0, 0, 0);
    ASSERT_EQ(ztSetItemDateTime(report, 1, 2, &day), 0);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select id || ' ' || day from days"), QueryRows{"7 2026-12-31"});
    // With no select to run, retrieve() gives -1 instead of a row count.
    EXPECT_EQ(report.retrieve(), -1);
}

}  // namespace
