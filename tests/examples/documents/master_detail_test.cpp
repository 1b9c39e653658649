// What sharing.md says of a master and a detail: the detail retrieves the lines of the master's current row in the
// master's row event, which a retrieve of the master raises for row 1 unless row 1 was current already.
#include <gmock/gmock.h>
#include <zentable/arguments.h>
#include <zentable/connection.h>
#include <zentable/events.h>
#include <zentable/items.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

TEST(MasterDetail, TheDetailFollowsTheMastersCurrentRowFromTheRetrieveOn) {
    const Database db{
        "create table orders (id integer primary key, buyer varchar(10));"
        "insert into orders values (1, 'Ann'), (2, 'Bob'), (3, 'Cy');"
        "create table lines (order_id integer, item varchar(10));"
        "insert into lines values (1, 'Lamp'), (1, 'Desk'), (2, 'Pen')"};
    Report master{
        "zentable(units=1) detail(height=20)"
        " table(column=(type=long name=id dbname='id' key=yes) column=(type=char(10) name=buyer dbname='buyer')"
        " retrieve='select id, buyer from orders order by id')"
        " column(band=detail id=1 x='0' y='0' width='40' height='20' tabsequence=10)"
        " column(band=detail id=2 x='50' y='0' width='80' height='20' tabsequence=20)",
        hidden};
    const Report detail{
        "zentable(units=1) detail(height=20)"
        " table(column=(type=char(10) name=item dbname='item')"
        " retrieve='select item from lines where order_id = :order_id order by item'"
        " arguments=(('order_id', number)))"
        " column(band=detail id=1 x='0' y='0' width='80' height='20')",
        hidden};
    ztSetTrans(master, db);
    ztSetTrans(detail, db);
    std::vector<std::string> followed;
    master.on(ZT_EVENT_ROW_FOCUS_CHANGED, [&](const ZtNotifyArgs& event) {
        const auto row = static_cast<int32_t>(event.words[0]);
        double id = 0;
        if (row > 0 && ztGetItemDouble(master, row, 1, &id, ZT_BUFFER_PRIMARY, 0) == ZT_OK) {
            const ZtRetrieveArgs order = {1, {{ZT_ARG_NUMBER, ZT_ARG_SINGLE, &id}}};
            const int32_t lines = ztRetrieve(detail, &order, FALSE);
            followed.push_back(std::to_string(row) + ": " + std::to_string(lines) + " " + detail.column("item"));
        }
        return 0;
    });

    EXPECT_EQ(master.retrieve(), 3);
    EXPECT_EQ(ztSetCurrentRowCol(master, 2, 2), 0);
    EXPECT_EQ(ztSetCurrentRowCol(master, 3, 1), 0);
    // A retrieve makes row 1 current again and says so; when row 1 was current already, it says nothing.
    EXPECT_EQ(master.retrieve(), 3);
    EXPECT_EQ(master.send(ZTM_GETROW), 1);
    EXPECT_EQ(master.retrieve(), 3);
    EXPECT_EQ(master.send(ZTM_GETROW), 1);
    EXPECT_THAT(followed, testing::ElementsAre("1: 2 Desk Lamp", "2: 1 Pen", "3: 0 ", "1: 2 Desk Lamp"));
}

}  // namespace
