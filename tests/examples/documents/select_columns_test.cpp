// What the definition reference says of a table's columns: which column of the SELECT fills which column of the
// report, which columns an UPDATE writes, and the column types that take the databases' own types.
#include <gtest/gtest.h>
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const ordersOfCustomers =
    "create table customers (id integer primary key, name varchar(20), city varchar(20));"
    "create table orders (id integer primary key, customer integer);"
    "insert into customers values (1, 'Ann', 'Oslo'), (2, 'Bob', 'Rome');"
    "insert into orders values (10, 1), (11, 1), (12, 2)";

// The counted column's database name matches nothing of the SELECT, and the city has no update=yes.
const std::string customersWithOrders =
    "detail(height=20)"
    " table(column=(type=long name=id dbname='id' key=yes update=yes)"
    " column=(type=char(20) name=name dbname='name' update=yes)"
    " column=(type=long name=orders dbname='no_such_name')"
    " column=(type=char(20) name=city dbname='city')"
    " retrieve='select id, name, (select count(*) from orders where orders.customer = customers.id) as n, city"
    " from customers order by id' update='customers')"
    " column(band=detail id=1 x='0' y='2' width='40' height='16')"
    " column(band=detail id=2 x='44' y='2' width='100' height='16')"
    " column(band=detail id=3 x='148' y='2' width='40' height='16')"
    " column(band=detail id=4 x='192' y='2' width='100' height='16')";

TEST(SelectColumns, FillTheColumnsInTheirOrderAndAnUpdateWritesOnlyUpdatableOnes) {
    const Database db{ordersOfCustomers};
    Report report{customersWithOrders, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.column("orders"), "2 1");
    EXPECT_EQ(report.column("city"), "Oslo Rome");

    std::vector<std::string> statements;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs& event) {
        statements.push_back(textArgument(event, 2));
        return 0;
    });
    report.set(1, "name", "Anna");
    report.set(1, "orders", 7);
    report.set(1, "city", "Bergen");
    // A row whose changes are all in columns without update=yes sends nothing.
    report.set(2, "city", "Milan");
    EXPECT_EQ(report.update(), 0);
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0], "UPDATE customers SET name = ? WHERE id = ? ");
    EXPECT_EQ(db.query("select id, name, city from customers order by id"), (QueryRows{"1|Anna|Oslo", "2|Bob|Rome"}));
}

// The SELECT's aliases are not matched to the columns' dbname: aliases in another order fill the columns in the
// SELECT's order, and a dbname may be an alias that no table has, which a column without update=yes only reads.
TEST(SelectColumns, AliasesAreNotMatchedByName) {
    const Database db{ordersOfCustomers};
    Report report{
        "detail(height=20)"
        " table(column=(type=long name=id dbname='id' key=yes)"
        " column=(type=char(20) name=name dbname='name' update=yes)"
        " column=(type=char(20) name=city dbname='city' update=yes)"
        " column=(type=char(20) name=shout dbname='shout')"
        " retrieve='select id, city as city, name as name, upper(name) as shout from customers order by id'"
        " update='customers')"
        " column(band=detail id=2 x='0' y='2' width='100' height='16')",
        hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.column("name"), "Oslo Rome");
    EXPECT_EQ(report.column("city"), "Ann Bob");
    EXPECT_EQ(report.column("shout"), "ANN BOB");

    std::vector<std::string> statements;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs& event) {
        statements.push_back(textArgument(event, 2));
        return 0;
    });
    report.set(1, "name", "Bergen");
    report.set(1, "shout", "BERGEN");
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(statements, std::vector<std::string>{"UPDATE customers SET name = ? WHERE id = ? "});
    EXPECT_EQ(db.query("select name, city from customers where id = 1"), QueryRows{"Bergen|Oslo"});
}

// The page's definition, as it stands there.
TEST(SelectColumns, ACountedColumnIsOnlyRead) {
    const Database db{ordersOfCustomers};
    Report report{
        "detail(height=20)\n"
        "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)\n"
        "      column=(type=char(20) name=name dbname=\"name\" update=yes)\n"
        "      column=(type=long name=orders dbname=\"n\")\n"
        "      retrieve=\"select id, name, (select count(*) from orders o where o.customer = c.id) as n"
        " from customers c\"\n"
        "      update=\"customers\")\n"
        "column(band=detail id=1 x=\"0\" y=\"2\" width=\"60\" height=\"16\")",
        hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.column("orders"), "2 1");
    report.set(2, "name", "Bo");
    report.set(2, "orders", 5);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select name from customers where id = 2"), QueryRows{"Bo"});
}

// A column for the user's own state, never in the database: a literal of the SELECT fills it, a workcolumn is taken
// as a column, and without update=yes no statement writes it. The host deletes the ticked rows from the last up, and
// one update sends only their DELETEs.
TEST(SelectColumns, AColumnOfTheUsersOwnIsFilledByALiteralAndNeverWritten) {
    const Database db{
        "create table customers (id integer primary key, name varchar(20));"
        "insert into customers values (1, 'Ann'), (2, 'Bob'), (3, 'Cy')"};
    Report report{
        "detail(height=20)"
        " table(column=(type=long name=id dbname='id' key=yes)"
        " column=(type=char(20) name=name dbname='name' update=yes)"
        " workcolumn=(type=char(1) name=pick dbname='pick')"
        " retrieve=\"select id, name, 'N' from customers order by id\" update='customers')"
        " column(band=detail id=2 x='0' y='2' width='100' height='16')"
        " column(band=detail id=3 x='104' y='2' width='20' height='16' tabsequence=10"
        " checkbox.text='' checkbox.on='Y' checkbox.off='N')",
        hidden};
    EXPECT_EQ(report.describe("zentable.column.count #3.name #3.coltype #3.dbname"), "3\npick\nchar(1)\npick");
    // The written definition names it a column.
    const std::string syntax = report.describe("zentable.syntax");
    EXPECT_EQ(syntax.find("workcolumn"), std::string::npos);
    EXPECT_NE(syntax.find("column=(type=char(1)"), std::string::npos) << syntax;
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.column("pick"), "N N N");

    std::vector<std::string> statements;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs& event) {
        statements.push_back(textArgument(event, 2));
        return 0;
    });
    report.set(1, "pick", "Y");
    report.set(3, "pick", "Y");
    // A changed pick alone sends nothing.
    EXPECT_EQ(report.update(), 0);
    EXPECT_TRUE(statements.empty());

    report.set(2, "pick", "Y");
    report.set(2, "pick", "N");
    for (int row = static_cast<int>(report.send(ZTM_ROWCOUNT)); row >= 1; --row) {
        if (report.text(row, "pick") == "Y") {
            EXPECT_EQ(report.deleteRow(row), 1);
        }
    }
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(statements,
              (std::vector<std::string>{"DELETE FROM customers WHERE id = ? ", "DELETE FROM customers WHERE id = ? "}));
    EXPECT_EQ(db.query("select id, name from customers"), QueryRows{"2|Bob"});
    EXPECT_EQ(report.column("name"), "Bob");
}

class DatabaseTypes : public testing::TestWithParam<Dbms> {};

INSTANTIATE_TEST_SUITE_P(, DatabaseTypes, everyDbms(), testing::PrintToStringParamName());

TEST_P(DatabaseTypes, GoIntoTheColumnTypesOfTheTable) {
    const bool postgres = GetParam() == Dbms::PostgreSQL;
    const Database db{GetParam(), postgres ? "create table t (i integer, b bigint, n numeric(10, 2),"
                                             " f double precision, s varchar(20), d date, ts timestamp);"
                                             "insert into t values (7, 8000000000, 12.34, 0.5, 'Ann', '2026-12-30',"
                                             " '2026-12-30 10:20:30')"
                                           : "create table t (i integer, b bigint, n numeric(10, 2), f real,"
                                             " s varchar(20), d date, ts timestamp);"
                                             "insert into t values (7, 8000000000, 12.34, 0.5, 'Ann', '2026-12-30',"
                                             " '2026-12-30 10:20:30')"};
    Report report{
        "detail(height=20)"
        " table(column=(type=long name=i dbname='i') column=(type=long name=c dbname='c')"
        " column=(type=decimal(2) name=n dbname='n') column=(type=number name=f dbname='f')"
        " column=(type=char(20) name=s dbname='s') column=(type=date name=d dbname='d')"
        " column=(type=datetime name=ts dbname='ts') column=(type=number name=b dbname='b')"
        " retrieve='select i, (select count(*) from t) as c, n, f, s, d, ts, b from t')"
        " column(band=detail id=1 x='0' y='2' width='40' height='16')",
        hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    EXPECT_EQ(report.number(1, "i"), 7);
    EXPECT_EQ(report.number(1, "c"), 1);
    EXPECT_EQ(report.text(1, "n"), "12.34");
    EXPECT_EQ(report.number(1, "f"), 0.5);
    EXPECT_EQ(report.text(1, "s"), "Ann");
    EXPECT_EQ(report.text(1, "d"), "12/30/2026");
    EXPECT_EQ(report.text(1, "ts"), "12/30/2026 10:20:30");
    EXPECT_EQ(report.number(1, "b"), 8000000000.0);
}

}  // namespace
