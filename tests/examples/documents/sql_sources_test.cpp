// What the pages say of the SQL a report reads from on PostgreSQL: a JOIN whose definition names the table to update,
// a function that returns a table with retrieval arguments in its call, and a number that a sequence gives before the
// insert, read by a hidden report on the same transaction.
#include <gtest/gtest.h>
#include <zentable/arguments.h>
#include <zentable/connection.h>
#include <zentable/date_time.h>
#include <zentable/events.h>
#include <zentable/items.h>

#include <vector>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const ordersAndCustomers =
    "create sequence orders_seq start 100;"
    "create table customers (id integer primary key, name varchar(20));"
    "create table orders (id integer primary key default nextval('orders_seq'), customer_id integer, ordered date,"
    " amount float8);"
    "insert into customers values (1, 'Ann'), (2, 'Bob');"
    "insert into orders values (1, 1, '2026-11-30', 10), (2, 2, '2026-12-01', 20), (3, 1, '2026-12-31', 30);"
    "create function orders_between(d1 date, d2 date) returns table (id int, amount float8) as"
    " 'select id, amount from orders where ordered between d1 and d2 order by id' language sql";

}  // namespace

// A definition's JOIN with update= writes only the table it names, and of it only the columns with update=yes: a
// changed column of the other table stays out of the UPDATE.
TEST(SqlSources, AJoinWithAnUpdateTableWritesOnlyThatTable) {
    const Database db{Dbms::PostgreSQL, ordersAndCustomers};
    Report report{
        "detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\" key=yes)"
        " column=(type=number name=amount dbname=\"amount\" update=yes)"
        " column=(type=char(20) name=name dbname=\"name\")"
        " retrieve=\"select o.id, o.amount, c.name from orders o join customers c on c.id = o.customer_id"
        " order by o.id\" update=\"orders\")"
        "column(band=detail id=2 x=\"0\" y=\"2\" width=\"60\" height=\"16\")",
        hidden};
    ztSetTrans(report, db);
    std::vector<std::string> statements;
    report.on(ZT_EVENT_SQL_PREVIEW,
              [&](const ZtNotifyArgs&) { return statements.push_back(ztSQLGetSyntax(report)), 0; });
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.column("name"), "Ann Bob Ann");
    report.set(1, "amount", 11);
    report.set(1, "name", "Anna");
    statements.clear();
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(statements, std::vector<std::string>{"UPDATE orders SET amount = ? WHERE id = ? "});
    EXPECT_EQ(db.query("select amount from orders where id = 1"), QueryRows{"11"});
    EXPECT_EQ(db.query("select name from customers order by id"), (QueryRows{"Ann", "Bob"}));
}

// A function that returns a table stands in the FROM, its arguments retrieval arguments, each bound as a ?.
TEST(SqlSources, RetrievalArgumentsStandInAFunctionsCall) {
    const Database db{Dbms::PostgreSQL, ordersAndCustomers};
    Report report{
        "detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\") column=(type=number name=amount dbname=\"amount\")"
        " retrieve=\"select id, amount from orders_between(:d1, :d2)\""
        " arguments=((\"d1\", date), (\"d2\", date)))"
        "column(band=detail id=1 x=\"0\" y=\"2\" width=\"60\" height=\"16\")",
        hidden};
    ztSetTrans(report, db);
    std::string sql;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs&) { return sql = ztSQLGetSyntax(report), 0; });
    ShDateTime first, last;
    shdtBuildTime(&first, 2026, 12, 1, SH_NO_TIME, 0, 0, 0);
    shdtBuildTime(&last, 2026, 12, 31, SH_NO_TIME, 0, 0, 0);
#pragma pack(push, 1)
    const struct {
        uint16_t count;
        ZtRetrieveArg items[2];
    } range = {2, {{ZT_ARG_DATE, ZT_ARG_SINGLE, &first}, {ZT_ARG_DATE, ZT_ARG_SINGLE, &last}}};
#pragma pack(pop)
    EXPECT_EQ(ztRetrieve(report, reinterpret_cast<const ZtRetrieveArgs*>(&range), FALSE), 2);
    EXPECT_EQ(report.column("id"), "2 3");
    EXPECT_EQ(sql, "select id, amount from orders_between(?, ?)");
}

// A hidden report on the host's transaction reads the sequence's next number, and the host sets it into the new row
// before the update: the row has its key at once, and the INSERT writes it.
TEST(SqlSources, AHiddenReportReadsTheNextNumberOfASequence) {
    const Database db{Dbms::PostgreSQL, ordersAndCustomers};
    Report orders{
        "detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
        " column=(type=number name=amount dbname=\"amount\" update=yes)"
        " retrieve=\"select id, amount from orders order by id\" update=\"orders\")"
        "column(band=detail id=1 x=\"0\" y=\"2\" width=\"60\" height=\"16\")",
        hidden};
    Report next{
        "detail(height=20) table(column=(type=long name=n dbname=\"n\")"
        " retrieve=\"select nextval('orders_seq') as n\")",
        hidden};
    ztSetTrans(orders, db);
    ztSetTrans(next, db);
    ASSERT_EQ(orders.retrieve(), 3);

    ASSERT_EQ(next.retrieve(), 1);
    double value = 0;
    ASSERT_EQ(ztGetItemDouble(next, 1, 1, &value, ZT_BUFFER_PRIMARY, 0), ZT_OK);
    const int32_t number = static_cast<int32_t>(value);
    EXPECT_EQ(number, 100);
    const int row = static_cast<int>(orders.insertRow());
    EXPECT_EQ(ztSetItemLong(orders, row, 1, &number), ZT_OK);
    orders.set(row, "amount", 40);
    EXPECT_EQ(orders.update(), 0);
    EXPECT_EQ(db.query("select id, amount from orders where id >= 100"), QueryRows{"100|40"});
    ASSERT_EQ(next.retrieve(), 1);
    EXPECT_EQ(next.text(1, "n"), "101");
}
