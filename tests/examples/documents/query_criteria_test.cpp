// What the query page says of the criteria a user types: how they join the retrieve's own WHERE, and what a bare
// pattern does.
#include <gtest/gtest.h>

#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// Customers and their orders, joined in the retrieve's own WHERE.
const char* const customersAndOrders =
    "create table customers (id integer, name varchar(20));"
    "insert into customers values (1, 'Smith'), (2, 'Smythe'), (3, 'Jones');"
    "create table orders (id integer, customer integer, amount integer);"
    "insert into orders values (10, 1, 50), (11, 1, 150), (12, 2, 300), (13, 3, 500)";

const char* const joined =
    "detail(height=20) table(column=(type=long name=id dbname='orders.id')"
    " column=(type=char(20) name=name dbname='customers.name') column=(type=long name=amount dbname='orders.amount')"
    " retrieve=\"select orders.id, customers.name, orders.amount from orders, customers"
    " where orders.customer = customers.id order by orders.id\")"
    "column(band=detail id=1 x='2' y='2' width='40' height='16' tabsequence=10) column(band=detail id=2 x='44' y='2'"
    " width='100' height='16' tabsequence=20) column(band=detail id=3 x='146' y='2' width='60' height='16'"
    " tabsequence=30)";

std::string select(const Report& report) {
    char* text = nullptr;
    report.send(ZTM_GETSQLSELECT, 0, &text);
    std::string sql = text ? text : "";
    ztStgFree(report, text);
    return sql;
}

// Types the criteria of the first criteria row, one for each column named, and retrieves.
LRESULT find(const Report& report, const std::vector<std::pair<int, const char*>>& cells) {
    EXPECT_EQ(report.modify("zentable.querymode=yes"), "");
    for (const auto& [column, text] : cells) {
        EXPECT_EQ(ztSetCurrentRowCol(report, 1, column), 0);
        EXPECT_EQ(ztSetCurrentText(report, text), 0);
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1) << text;
    }
    return report.retrieve();
}

}  // namespace

// The criteria are joined with AND to the WHERE of the retrieve; `like` takes a bare pattern and quotes it; a bare
// pattern without `like` is compared with `=`.
TEST(QueryCriteria, JoinTheRetrievesWhereWithAnd) {
    const Database db{customersAndOrders};
    const struct {
        std::vector<std::pair<int, const char*>> cells;
        LRESULT rows;
        const char* where;
    } cases[] = {
        {{{2, "like Sm%"}, {3, "> 100"}},
         2,
         "where orders.customer = customers.id  and (((customers.name like 'Sm%') and (orders.amount >  100)))"},
        {{{2, "Sm%"}}, 0, "where orders.customer = customers.id  and (((customers.name = 'Sm%'))) order by"},
    };
    for (const auto& one : cases) {
        const Report report{joined, hidden};
        ztSetTrans(report, db);
        EXPECT_EQ(find(report, one.cells), one.rows);
        EXPECT_NE(select(report).find(one.where), std::string::npos) << select(report);
    }
}

// Describe of #n.dbname answers the column's database name as the definition gives it, with its table.
TEST(QueryCriteria, DbnameOfAJoinsColumnKeepsItsTable) {
    const Report report{joined, hidden};
    EXPECT_EQ(report.describe("#1.dbname #2.dbname"), "orders.id\ncustomers.name");
}

// Only a column object with a tab order takes a criterion: without one no cell can be current, and the text has
// nowhere to go.
TEST(QueryCriteria, AColumnWithoutATabOrderTakesNone) {
    std::string untabbed = joined;
    for (const char* order : {" tabsequence=10", " tabsequence=20", " tabsequence=30"})
        untabbed.erase(untabbed.find(order), std::string_view{order}.size());
    const Report report{untabbed, hidden};
    EXPECT_EQ(report.modify("zentable.querymode=yes"), "");
    ztSetCurrentRowCol(report, 1, 2);
    EXPECT_EQ(ztSetCurrentText(report, "like Sm%"), ZT_NOT_AVAILABLE);
}
