// What the retrieve page says of date arguments: a ZT_ARG_DATE is the day alone, bound as a date on SQLite and on
// PostgreSQL, or written as a date literal where binding is off; and a month's range of a column that holds times.
#include <gtest/gtest.h>
#include <zentable/arguments.h>
#include <zentable/connection.h>
#include <zentable/date_time.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

#pragma pack(push, 1)
struct DateRange {
    uint16_t count;
    ZtRetrieveArg items[2];
};
#pragma pack(pop)

// Two dates of December 2026 at the given hour (SH_NO_TIME for none).
int32_t retrieveDays(HWND report, uint8_t firstDay, int32_t lastYear, uint8_t lastMonth, uint8_t lastDay,
                     uint8_t hour) {
    ShDateTime first, last;
    shdtBuildTime(&first, 2026, 12, firstDay, hour, 0, 0, 0);
    shdtBuildTime(&last, lastYear, lastMonth, lastDay, hour, 0, 0, 0);
    const DateRange range = {2, {{ZT_ARG_DATE, ZT_ARG_SINGLE, &first}, {ZT_ARG_DATE, ZT_ARG_SINGLE, &last}}};
    return ztRetrieve(report, reinterpret_cast<const ZtRetrieveArgs*>(&range), FALSE);
}

std::string ordersWhere(const std::string& condition) {
    return "detail(height=20) table(column=(type=long name=id dbname=\"id\")"
           " column=(type=char(40) name=bound dbname=\"bound\")"
           " retrieve=\"select id, cast(:first as varchar(40)) as bound from orders where " +
           condition +
           " order by id\" arguments=(('first', date), ('last', date)))"
           "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")";
}

class DateArguments : public testing::TestWithParam<Dbms> {
protected:
    Database db{GetParam(),
                "create table orders (id integer primary key, ordered date, taken timestamp);"
                "insert into orders values (1, '2026-11-30', '2026-11-30 09:00:00'), (2, '2026-12-01', "
                "'2026-12-01 08:00:00'), (3, '2026-12-15', '2026-12-15 12:00:00'), (4, '2026-12-31', "
                "'2026-12-31 10:00:00'), (5, '2027-01-01', '2027-01-01 00:00:00')"};
};

INSTANTIATE_TEST_SUITE_P(, DateArguments, everyDbms(), testing::PrintToStringParamName());

}  // namespace

// The time of day of a date argument is not read: no time, hour 0 and hour 12 give the same rows. The driver takes
// the parameter as a date: SQLite as the text 2026-12-01, PostgreSQL as midnight of that day.
TEST_P(DateArguments, AreTheDayAloneBoundAsADate) {
    Report report{ordersWhere("ordered between :first and :last"), hidden};
    ztSetTrans(report, db);
    std::string sql;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs&) { return sql = ztSQLGetSyntax(report), 0; });
    for (const uint8_t hour : {uint8_t{SH_NO_TIME}, uint8_t{0}, uint8_t{12}}) {
        SCOPED_TRACE(hour);
        EXPECT_EQ(retrieveDays(report, 1, 2026, 12, 31, hour), 3);
        EXPECT_EQ(report.column("id"), "2 3 4");
        EXPECT_EQ(report.text(1, "bound"), GetParam() == Dbms::SQLite ? "2026-12-01" : "2026-12-01 00:00:00");
    }
    EXPECT_EQ(sql, "select id, cast(? as varchar(40)) as bound from orders where ordered between ? and ? order by id");
}

// Where binding is off (DisableBind=1), the dates are written into the statement as ODBC date literals.
TEST_P(DateArguments, AreDateLiteralsWhereBindingIsOff) {
    Database unbound{GetParam(),
                     "create table orders (id integer primary key, ordered date);"
                     "insert into orders values (1, '2026-11-30'), (2, '2026-12-01'), (3, '2026-12-31')",
                     "DisableBind=1"};
    Report report{ordersWhere("ordered between :first and :last"), hidden};
    ztSetTrans(report, unbound);
    std::string sql;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs&) { return sql = ztSQLGetSyntax(report), 0; });
    EXPECT_EQ(retrieveDays(report, 1, 2026, 12, 31, 0), 2);
    EXPECT_EQ(report.column("id"), "2 3");
    EXPECT_EQ(sql,
              "select id, cast({d '2026-12-01' } as varchar(40)) as bound from orders where ordered between "
              "{d '2026-12-01' } and {d '2026-12-31' } order by id");
}

// Against a column that holds times, the last day's date is its midnight: between leaves out the order of 31 December
// at 10:00, and the page's range up to the next month's first day takes it.
TEST_P(DateArguments, AMonthOfTimesRunsToTheNextMonthsFirstDay) {
    Report between{ordersWhere("taken between :first and :last"), hidden};
    ztSetTrans(between, db);
    EXPECT_EQ(retrieveDays(between, 1, 2026, 12, 31, SH_NO_TIME), 2);
    EXPECT_EQ(between.column("id"), "2 3");

    Report month{ordersWhere("taken >= :first and taken < :last"), hidden};
    ztSetTrans(month, db);
    EXPECT_EQ(retrieveDays(month, 1, 2027, 1, 1, SH_NO_TIME), 3);
    EXPECT_EQ(month.column("id"), "2 3 4");
}
