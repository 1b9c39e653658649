// What the query page says of the criteria a user types: how they join the retrieve's own WHERE, and what a bare
// pattern does.
#include <gtest/gtest.h>

#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

// The query page's callback: Enter retrieves, Escape leaves query mode.
extern "C" LRESULT CALLBACK queryKeys(HWND report, UINT message, WPARAM wParam, LPARAM lParam);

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
    EXPECT_EQ(report.send(ZTM_GETSQLSELECT, 0, &text), 0);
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

namespace {

void typeInto(const char* text) {
    for (const char* c = text; *c; ++c) SendMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(*c), 0);
}

// A key as the user presses it, into the window that has the focus.
void pressKey(WPARAM key, char character) {
    SendMessageA(GetFocus(), WM_KEYDOWN, key, 1);
    if (character) SendMessageA(GetFocus(), WM_CHAR, character, 1);
    SendMessageA(GetFocus(), WM_KEYUP, key, 0xC0000001);
}

std::string criterion(HWND report, int row, int column) {
    ztSetCurrentRowCol(report, row, static_cast<int16_t>(column));
    return currentText(report);
}

}  // namespace

// The page's recipe, typed as a user types. Enter in a criteria cell retrieves with the text in the cell and stays in
// query mode; Escape shows the rows retrieved. A criterion typed after the retrieve is taken in on the way out, and it
// and the others count in every later retrieve, in query mode or not.
TEST(QueryCriteria, EnterRetrievesAndEscapeLeaves) {
    const Database db{customersAndOrders};
    const Report report{"zentable(units=1) " + std::string{joined}};
    ztSetTrans(report, db);
    report.send(ZTM_SETCALLBACK, 0, reinterpret_cast<LPARAM>(queryKeys));
    EXPECT_EQ(report.modify("zentable.querymode=yes"), "");
    EXPECT_EQ(ztSetCurrentRowCol(report, 1, 3), 0);
    SetFocus(report);
    typeInto("> 100");
    pressKey(VK_RETURN, '\r');

    // Still in query mode, the cell current with its criterion; the rows wait behind the criteria.
    uint32_t row = 0;
    uint16_t column = 0;
    ztGetCurrentRowCol(report, &row, &column);
    EXPECT_EQ(row, 1u);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(currentText(report), "> 100");
    EXPECT_EQ(report.describe("zentable.querymode"), "yes");
    EXPECT_EQ(report.rowCount(), 24);
    EXPECT_EQ(report.text(1, "id") + report.text(2, "id") + report.text(3, "id"), "111213");
    EXPECT_NE(select(report).find("and (((orders.amount >  100)))"), std::string::npos) << select(report);

    // A criterion typed and not yet sent, then Escape: the rows show, the first cell current.
    EXPECT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    SetFocus(report);
    typeInto("Jones");
    pressKey(VK_ESCAPE, 0x1b);
    EXPECT_EQ(report.describe("zentable.querymode"), "no");
    EXPECT_EQ(report.rowCount(), 3);
    ztGetCurrentRowCol(report, &row, &column);
    EXPECT_EQ(row, 1u);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(currentText(report), "11");

    // The typed criterion was kept: a retrieve outside query mode uses both.
    EXPECT_EQ(report.retrieve(), 1);
    EXPECT_NE(select(report).find("and (((customers.name = 'Jones') and (orders.amount >  100)))"), std::string::npos)
        << select(report);
    EXPECT_EQ(report.modify("zentable.querymode=yes"), "");
    EXPECT_EQ(criterion(report, 1, 2), "Jones");
    EXPECT_EQ(criterion(report, 1, 3), "> 100");
}
