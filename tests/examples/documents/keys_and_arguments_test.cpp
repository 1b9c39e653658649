// What the definition reference says of a key of several columns and of a changed key, and what the retrieve page says
// of an argument named twice, a null argument and an argument inside an expression.
#include <gmock/gmock.h>
#include <zentable/arguments.h>
#include <zentable/connection.h>
#include <zentable/date_time.h>

#include <optional>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;
using testing::ElementsAre;

namespace {

std::string orderLines(const std::string& settings) {
    return "detail(height=20) table(column=(type=long name=order_id dbname=\"order_id\" key=yes update=yes)"
           " column=(type=long name=line_no dbname=\"line_no\" key=yes update=yes)"
           " column=(type=long name=qty dbname=\"qty\" update=yes)"
           " retrieve=\"select order_id, line_no, qty from lines order by order_id, line_no\" update=\"lines\" " +
           settings +
           ")"
           "column(band=detail id=1 x=\"0\" y=\"0\" width=\"40\" height=\"16\")"
           "column(band=detail id=2 x=\"44\" y=\"0\" width=\"40\" height=\"16\")"
           "column(band=detail id=3 x=\"88\" y=\"0\" width=\"40\" height=\"16\")";
}

const char* const threeLines =
    "create table lines (order_id integer, line_no integer, qty integer, primary key (order_id, line_no));"
    "insert into lines values (1, 1, 5), (1, 2, 6), (2, 1, 7)";

// The three lines retrieved into a report that logs each statement it sends from then on, and keeps the text of its
// last database error.
class KeyColumns : public testing::Test {
protected:
    void open(const std::string& settings) {
        report.emplace(orderLines(settings), hidden);
        ztSetTrans(*report, db);
        ASSERT_EQ(report->retrieve(), 3);
        report->on(ZT_EVENT_SQL_PREVIEW,
                   [this](const ZtNotifyArgs&) { return log.push_back(ztSQLGetSyntax(*report)), 0; });
        report->on(ZT_EVENT_DB_ERROR, [this](const ZtNotifyArgs& event) { return error = textArgument(event, 1), 1; });
    }
    QueryRows stored() const { return db.query("select order_id, line_no, qty from lines order by order_id, line_no"); }

    const Database db{threeLines};
    std::optional<Report> report;
    std::vector<std::string> log;
    std::string error;
};

}  // namespace

// Every key=yes column is part of the key, and the WHERE joins them with AND. A changed key is by default a DELETE
// under the old key and an INSERT, after every row's DELETE, so two lines may swap their numbers.
TEST_F(KeyColumns, SeveralKeyColumnsAreOneKeyAndAChangedKeyIsDeletedAndInserted) {
    open("");
    ASSERT_EQ(report->set(3, "qty", 8), 0);
    ASSERT_EQ(report->set(1, "line_no", 2), 0);
    ASSERT_EQ(report->set(2, "line_no", 1), 0);
    EXPECT_EQ(report->update(), 0);
    EXPECT_THAT(log, ElementsAre("DELETE FROM lines WHERE order_id = ? AND line_no = ? ",
                                 "DELETE FROM lines WHERE order_id = ? AND line_no = ? ",
                                 "INSERT INTO lines ( order_id, line_no, qty ) VALUES ( ?, ?, ? )",
                                 "INSERT INTO lines ( order_id, line_no, qty ) VALUES ( ?, ?, ? )",
                                 "UPDATE lines SET qty = ? WHERE order_id = ? AND line_no = ? "));
    EXPECT_EQ(stored(), (QueryRows{"1|1|6", "1|2|5", "2|1|8"}));
}

// With updatekeyinplace=yes a changed key is an UPDATE that sets it, under the old key: a number that another row
// still holds fails the update on the database's own key.
TEST_F(KeyColumns, InPlaceAChangedKeyIsAnUpdateAndMayMeetTheOtherRowsKey) {
    open("updatekeyinplace=yes");
    ASSERT_EQ(report->set(3, "line_no", 2), 0);
    EXPECT_EQ(report->update(), 0);
    EXPECT_THAT(log, ElementsAre("UPDATE lines SET line_no = ? WHERE order_id = ? AND line_no = ? "));

    ASSERT_EQ(report->set(1, "line_no", 2), 0);
    ASSERT_EQ(report->set(2, "line_no", 1), 0);
    EXPECT_EQ(report->update(), -1);
    EXPECT_THAT(error, testing::HasSubstr("UNIQUE constraint failed"));
    EXPECT_EQ(stored(), (QueryRows{"1|1|5", "1|2|6", "2|2|7"}));
}

namespace {

class Arguments : public testing::TestWithParam<Dbms> {};

#pragma pack(push, 1)
typedef struct {
    uint16_t count;
    ZtRetrieveArg items[2];
} TwoArguments;
#pragma pack(pop)

}  // namespace

// Optional criteria: each argument is named twice, `(:x is null or ...)`, and bound at each place; a null argument
// binds SQL NULL, so its criterion lets every row pass. An argument may stand inside an expression of the SELECT.
TEST_P(Arguments, AnArgumentNamedTwiceIsBoundAtEachPlaceAndANullOneLetsEveryRowPass) {
    const Database db{GetParam(),
                      "create table people (id integer primary key, name varchar(20), born date);"
                      "insert into people values (1, 'Ann', '1990-05-01'), (2, 'Annette', '2001-02-03'),"
                      " (3, 'Bob', '2003-07-08')"};
    Report report{
        "detail(height=20) table(column=(type=long name=id dbname=\"id\")"
        " arguments=(('fromdate', date), ('name', string))"
        " retrieve=\"select id from people where (cast(:fromdate as date) is null or born >= :fromdate)\n"
        "              and (cast(:name as varchar(20)) is null or name like '%' || :name || '%') order by id\")"
        "column(band=detail id=1 x=\"0\" y=\"0\" width=\"40\" height=\"16\")",
        hidden};
    ztSetTrans(report, db);
    std::string sent;
    report.on(ZT_EVENT_DB_ERROR, [&](const ZtNotifyArgs& event) {
        ADD_FAILURE() << textArgument(event, 1);
        return 1;
    });
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs&) { return sent = ztSQLGetSyntax(report), 0; });
    const auto retrieve = [&](const ShDateTime* from, const char* name) {
        const TwoArguments arguments = {2, {{ZT_ARG_DATE, ZT_ARG_SINGLE, from}, {ZT_ARG_STRING, ZT_ARG_SINGLE, name}}};
        EXPECT_GE(ztRetrieve(report, (const ZtRetrieveArgs*)&arguments, FALSE), 0);
        return report.column("id");
    };
    ShDateTime year2000;
    shdtBuildTime(&year2000, 2000, 1, 1, SH_NO_TIME, 0, 0, 0);

    EXPECT_EQ(retrieve(nullptr, nullptr), "1 2 3");
    EXPECT_EQ(sent,
              "select id from people where (cast(? as date) is null or born >= ?)\n              and (cast(? as "
              "varchar(20)) is null"
              " or name like '%' || ? || '%') order by id");
    EXPECT_EQ(retrieve(&year2000, nullptr), "2 3");
    EXPECT_EQ(retrieve(nullptr, "ett"), "2");
    EXPECT_EQ(retrieve(&year2000, "b"), "3");

    // PostgreSQL finds no type for a bare marker before "is null", and refuses the SELECT; SQLite takes it.
    Report bare{
        "detail(height=20) table(column=(type=long name=id dbname=\"id\") arguments=(('name', string))"
        " retrieve=\"select id from people where (:name is null or name = :name) order by id\")"
        "column(band=detail id=1 x=\"0\" y=\"0\" width=\"40\" height=\"16\")",
        hidden};
    ztSetTrans(bare, db);
    std::string error;
    bare.on(ZT_EVENT_DB_ERROR, [&](const ZtNotifyArgs& event) { return error = textArgument(event, 1), 1; });
    const ZtRetrieveArgs noName = {1, {{ZT_ARG_STRING, ZT_ARG_SINGLE, nullptr}}};
    if (GetParam() == Dbms::PostgreSQL) {
        EXPECT_EQ(ztRetrieve(bare, &noName, FALSE), -1);
        EXPECT_THAT(error, testing::HasSubstr("could not determine data type of parameter $1"));
    } else {
        EXPECT_EQ(ztRetrieve(bare, &noName, FALSE), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(BothDrivers, Arguments, everyDbms());
