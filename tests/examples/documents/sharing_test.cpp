// What the window page says of two windows that share their rows: a grid and a form of the same orders.
#include <gmock/gmock.h>
#include <zentable/connection.h>
#include <zentable/graph.h>
#include <zentable/messages.h>
#include <zentable/rows.h>

#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

extern "C" LRESULT copyInOwnOrder(HWND rows, HWND list);

namespace {

const char* const orders =
    "create table orders (id integer primary key, item varchar(20), qty integer);"
    "insert into orders values (1, 'Lamp', 2), (2, 'Desk', 3)";

// Both windows have the same three columns, of the same types, whatever their objects.
std::string ordersReport(const std::string& objects) {
    return "zentable(units=1) detail(height=20)"
           "table(column=(type=long name=id dbname=\"id\" key=yes)"
           " column=(type=char(20) name=item dbname=\"item\" update=yes)"
           " column=(type=long name=qty dbname=\"qty\" update=yes)"
           " retrieve=\"select id, item, qty from orders order by id\" update=\"orders\")" +
           objects;
}

const std::string gridObjects =
    "column(band=detail id=1 x=\"2\" y=\"2\" width=\"40\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 x=\"50\" y=\"2\" width=\"100\" height=\"16\" tabsequence=20)"
    "column(band=detail id=3 x=\"160\" y=\"2\" width=\"40\" height=\"16\" tabsequence=30)";
const std::string formObjects =
    "column(band=detail id=3 x=\"2\" y=\"2\" width=\"40\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 x=\"50\" y=\"2\" width=\"100\" height=\"16\" tabsequence=20)";

// The orders report with these sort keys.
std::string sorted(const std::string& objects, const char* keys) {
    std::string text = ordersReport(objects);
    text.insert(text.find(" update=\"orders\")"), std::string(" sort=\"") + keys + "\"");
    return text;
}

std::vector<ZtEventCode> only(const Report& report, std::initializer_list<ZtEventCode> wanted) {
    std::vector<ZtEventCode> seen;
    for (const ZtEventCode event : report.events) {
        if (std::ranges::find(wanted, event) != wanted.end()) seen.push_back(event);
    }
    return seen;
}

}  // namespace

// The secondary drops its own rows and shows the primary's. Retrieve and update sent to either run in the primary,
// on its connection, with its events; an item set in either is set in both. A sort sent to the secondary orders
// both.
TEST(SharedRows, TheSecondaryShowsThePrimarysRowsAndThePrimaryDoesTheWork) {
    const Database db{orders};
    Report grid{ordersReport(gridObjects)};
    Report form{ordersReport(formObjects + "data(9, 'Own', 1)")};
    ztSetTrans(grid, db);
    EXPECT_EQ(form.rowCount(), 1);
    ASSERT_EQ(ztShareData(grid, form), ZT_OK);
    EXPECT_EQ(form.rowCount(), 0);

    EXPECT_EQ(form.retrieve(), 2);
    EXPECT_EQ(grid.column("item"), "Lamp Desk");
    EXPECT_EQ(form.column("item"), "Lamp Desk");
    EXPECT_EQ(grid.raised(ZT_EVENT_RETRIEVE_END), 1);
    EXPECT_EQ(grid.raised(ZT_EVENT_SQL_PREVIEW), 1);
    EXPECT_EQ(form.raised(ZT_EVENT_RETRIEVE_END) + form.raised(ZT_EVENT_SQL_PREVIEW), 0);

    form.set(2, "qty", 5);
    EXPECT_EQ(grid.number(2, "qty"), 5);
    EXPECT_EQ(grid.status(2, "qty"), ZT_STATUS_MODIFIED);
    grid.events.clear();
    EXPECT_EQ(form.update(), 0);
    EXPECT_THAT(only(grid, {ZT_EVENT_UPDATE_START, ZT_EVENT_UPDATE_END}),
                testing::ElementsAre(ZT_EVENT_UPDATE_START, ZT_EVENT_UPDATE_END));
    EXPECT_EQ(form.raised(ZT_EVENT_UPDATE_START), 0);
    EXPECT_EQ(db.query("select qty from orders order by id"), (QueryRows{"2", "5"}));
    EXPECT_EQ(form.status(2, "qty"), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(form.sort("qty D"), 1);
    EXPECT_EQ(grid.column("item"), "Desk Lamp");
}

// A sort of shared rows uses the primary's keys, whichever window it is sent to; the secondary's own `sort` stays in
// its definition and orders nothing. ZTM_SETSORT sent to the secondary sets the primary's keys.
TEST(SharedRows, ASortUsesThePrimarysKeysWhicheverWindowItIsSentTo) {
    const Report grid{sorted(gridObjects + "data(1, 'Lamp', 2, 2, 'Desk', 3, 3, 'Fan', 1)", "item A"), hidden};
    const Report form{sorted(formObjects, "qty D"), hidden};
    ASSERT_EQ(ztShareData(grid, form), ZT_OK);
    EXPECT_EQ(form.send(ZTM_SORT), 1);
    EXPECT_EQ(form.column("item"), "Desk Fan Lamp");
    EXPECT_EQ(grid.column("item"), "Desk Fan Lamp");
    EXPECT_EQ(form.describe("zentable.table.sort"), "qty D");

    EXPECT_EQ(form.send(ZTM_SETSORT, 0, "qty D"), 1);
    EXPECT_EQ(grid.describe("zentable.table.sort"), "qty D");
    EXPECT_EQ(grid.send(ZTM_SORT), 1);
    EXPECT_EQ(form.column("item"), "Desk Lamp Fan");
    EXPECT_EQ(form.send(ZTM_SETFILTER, 0, "qty > 1"), 0);
    EXPECT_EQ(grid.describe("zentable.table.filter"), "qty > 1");
}

// The page's second window in another order: two reports that do not share, the second given a copy of the first's
// rows and sorted by its own keys.
TEST(SharedRows, ASecondOrderIsACopyOfTheRowsInAnUnsharedReport) {
    const Report grid{ordersReport(gridObjects + "data(1, 'Lamp', 2, 2, 'Desk', 3, 3, 'Fan', 1)"), hidden};
    const Report list{sorted(formObjects + "data(9, 'Old', 9)", "qty D"), hidden};
    EXPECT_EQ(grid.set(3, "qty", 5), ZT_OK);
    EXPECT_EQ(copyInOwnOrder(grid, list), 1);
    EXPECT_EQ(list.column("item"), "Fan Desk Lamp");
    EXPECT_EQ(grid.column("item"), "Lamp Desk Fan");
}

// Columns match when their count and types are the same (a date may stand for a datetime); names and objects may
// differ.
TEST(SharedRows, NeedTheSameColumnCountAndTypes) {
    const Report grid{ordersReport(gridObjects), hidden};
    const std::string twoColumns =
        "zentable(units=1) detail(height=20) table(column=(type=long name=a dbname=\"a\")"
        " column=(type=char(20) name=b dbname=\"b\"))";
    const std::string textFirst =
        "zentable(units=1) detail(height=20) table(column=(type=char(9) name=a dbname=\"a\")"
        " column=(type=char(20) name=b dbname=\"b\") column=(type=long name=c dbname=\"c\"))";
    const std::string renamed =
        "zentable(units=1) detail(height=20) table(column=(type=long name=x dbname=\"x\")"
        " column=(type=char(5) name=y dbname=\"y\") column=(type=long name=z dbname=\"z\"))";
    EXPECT_EQ(ztShareData(grid, Report{twoColumns, hidden}), ZT_BAD_COLUMN);
    EXPECT_EQ(ztShareData(grid, Report{textFirst, hidden}), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztShareData(grid, grid), ZT_BAD_ARGUMENT);
    const Report other{renamed, hidden};
    EXPECT_EQ(ztShareData(grid, other), ZT_OK);
    EXPECT_EQ(ztShareData(grid, other), ZT_OK);

    const std::string dated = "zentable(units=1) detail(height=20) table(column=(type=date name=a dbname=\"a\"))";
    const Report stamped{"zentable(units=1) detail(height=20) table(column=(type=datetime name=a dbname=\"a\"))",
                         hidden};
    EXPECT_EQ(ztShareData(stamped, Report{dated, hidden}), ZT_OK);

    const HWND plain = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(ztShareData(grid, plain), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztShareData(plain, other), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztShareDataOff(plain), ZT_BAD_ARGUMENT);
    DestroyWindow(plain);
}

// Given a secondary as the primary, ztShareData shares the rows of that window's primary; a primary cannot be made
// the secondary of its own secondary, and one made the secondary of another window lets its own go.
TEST(SharedRows, AChainEndsAtOnePrimary) {
    const Report grid{ordersReport(gridObjects + "data(1, 'Lamp', 2)"), hidden};
    const Report form{ordersReport(formObjects), hidden};
    const Report list{ordersReport(formObjects), hidden};
    ASSERT_EQ(ztShareData(grid, form), ZT_OK);
    EXPECT_EQ(ztShareData(form, grid), ZT_BAD_ARGUMENT);
    ASSERT_EQ(ztShareData(form, list), ZT_OK);
    EXPECT_EQ(ztShareDataOff(grid), ZT_OK);
    EXPECT_EQ(form.rowCount() + list.rowCount(), 0);
    EXPECT_EQ(grid.rowCount(), 1);

    // A primary made the secondary of another window first lets its own secondaries go.
    const Report other{ordersReport(formObjects + "data(5, 'Fan', 1, 6, 'Rug', 2)"), hidden};
    ASSERT_EQ(ztShareData(other, list), ZT_OK);
    EXPECT_EQ(list.rowCount(), 2);
    ASSERT_EQ(ztShareData(grid, other), ZT_OK);
    EXPECT_EQ(other.rowCount(), 1);
    EXPECT_EQ(list.rowCount(), 0);
}

// A row inserted or deleted in either window is inserted or deleted in both.
TEST(SharedRows, ARowInsertedOrDeletedInOneWindowIsInBoth) {
    const Report grid{ordersReport(gridObjects + "data(1, 'Lamp', 2, 2, 'Desk', 3)"), hidden};
    const Report form{ordersReport(formObjects), hidden};
    ASSERT_EQ(ztShareData(grid, form), ZT_OK);
    EXPECT_EQ(form.insertRow(), 3);
    EXPECT_EQ(form.set(3, "item", "Fan"), ZT_OK);
    EXPECT_EQ(grid.column("item"), "Lamp Desk Fan");
    EXPECT_EQ(grid.deleteRow(1), 1);
    EXPECT_EQ(form.column("item"), "Desk Fan");
    EXPECT_EQ(grid.column("item"), "Desk Fan");
}

// Before an update, every window that shows the rows commits its editor's text: one that its cell refuses stops the
// update before it writes anything.
TEST(SharedRows, AnUpdateWaitsForEveryWindowsEditor) {
    const Database db{orders};
    const Report grid{ordersReport(gridObjects), hidden};
    const Report form{ordersReport(formObjects), hidden};
    ztSetTrans(grid, db);
    ASSERT_EQ(ztShareData(grid, form), ZT_OK);
    ASSERT_EQ(grid.retrieve(), 2);
    EXPECT_EQ(grid.set(1, "item", "Lamp shade"), ZT_OK);
    ASSERT_EQ(ztSetCurrentRowCol(form, 2, 3), 0);
    ztSetCurrentText(form, "two");
    EXPECT_EQ(grid.update(), -1);
    EXPECT_EQ(db.query("select item, qty from orders order by id"), (QueryRows{"Lamp|2", "Desk|3"}));
    char pending[20] = "";
    ztGetCurrentText(form, pending, sizeof pending);
    EXPECT_STREQ(pending, "two");
    ztSetCurrentText(form, "4");
    EXPECT_EQ(grid.update(), 0);
    EXPECT_EQ(db.query("select item, qty from orders order by id"), (QueryRows{"Lamp shade|2", "Desk|4"}));
}

// The cell's editor in the other window follows a value stored in one, without an event, even when it held a text
// that its cell had refused.
TEST(SharedRows, AnEditorFollowsTheOtherWindowsValueWithoutAnEvent) {
    Report grid{ordersReport(gridObjects + "data(1, 'Lamp', 2)")};
    Report form{ordersReport(formObjects)};
    ASSERT_EQ(ztShareData(grid, form), ZT_OK);
    ASSERT_EQ(ztSetCurrentRowCol(form, 1, 3), 0);
    ztSetCurrentText(form, "two");
    EXPECT_EQ(form.send(ZTM_ACCEPTTEXT), -1);
    form.events.clear();

    EXPECT_EQ(grid.set(1, "qty", 7), ZT_OK);
    char shown[20] = "";
    ztGetCurrentText(form, shown, sizeof shown);
    EXPECT_STREQ(shown, "7");
    EXPECT_EQ(form.raised(ZT_EVENT_ITEM_ERROR) + form.raised(ZT_EVENT_ITEM_CHANGED), 0);
    EXPECT_EQ(form.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(form.number(1, "qty"), 7);
}

// When the primary ends, or lets the secondary go, the secondary has no rows and is a report of its own again.
TEST(SharedRows, TheSecondaryIsLeftWithoutRowsWhenSharingEnds) {
    Report grid{ordersReport(gridObjects + "data(1, 'Lamp', 2)"), hidden};
    const Report form{ordersReport(formObjects), hidden};
    const Report list{ordersReport(formObjects), hidden};
    ASSERT_EQ(ztShareData(grid, form), ZT_OK);
    ASSERT_EQ(ztShareData(form, list), ZT_OK);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(ztShareDataOff(list), ZT_OK);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(form.rowCount(), 1);
    ASSERT_EQ(ztShareData(grid, list), ZT_OK);
    EXPECT_EQ(ztShareDataOff(grid), ZT_OK);
    EXPECT_EQ(form.rowCount() + list.rowCount(), 0);
    EXPECT_EQ(grid.rowCount(), 1);

    ASSERT_EQ(ztShareData(grid, form), ZT_OK);
    grid.destroy();
    EXPECT_EQ(form.rowCount(), 0);
    EXPECT_EQ(form.insertRow(), 1);
    EXPECT_EQ(form.set(1, "item", "Own"), ZT_OK);
    EXPECT_EQ(form.column("item"), "Own");
}

namespace {

// Sales of two regions; the secondary draws them as a graph of the amount per region.
const std::string salesTable =
    "table(column=(type=char(10) name=region dbname='region') column=(type=number name=amount dbname='amount'))"
    " data('North', 1, 'South', 2, 'North', 4)";

double regionTotal(const Report& report, int region) {
    UpdateWindow(report);
    auto* graph = reinterpret_cast<BgrGraph*>(report.send(ZTM_GETGRAPH, 0, "chart"));
    return graph ? BGR_GetItemNumber(graph, 1, region, BGR_ITEM_VALUE) : -1;
}

}  // namespace

// A graph in the secondary follows the primary's setters, its typed texts and its deletes. The secondary, a new
// top-level window, takes the activation when it is shown: the host gives it back to the primary's frame.
TEST(SharingAGraph, TheSecondarysGraphFollowsThePrimaryAndTheNewWindowTakesTheActivation) {
    const Report primary{"zentable(units=1) detail(height=20) " + salesTable +
                             " column(band=detail id=1 x='0' y='0' width='60' height='16' tabsequence=10)"
                             " column(band=detail id=2 x='64' y='0' width='60' height='16' tabsequence=20)",
                         {.style = WS_VISIBLE}};
    SetForegroundWindow(primary.frame());
    SetFocus(primary);
    pumpMessages();
    const Report secondary{
        "zentable(units=1) detail(height=0) " + salesTable +
            " graph(band=foreground name=chart x='0' y='0' width='400' height='160' category='region'"
            " values='sum(amount for graph)' color='0' backcolor='16777215')",
        {.height = 171}};
    pumpMessages();
    EXPECT_EQ(GetForegroundWindow(), secondary.frame());
    EXPECT_NE(GetParent(GetFocus()), primary);
    ASSERT_EQ(ztShareData(primary, secondary), 0);
    EXPECT_EQ(regionTotal(secondary, 1), 5);

    ASSERT_EQ(primary.set(1, "amount", 10), ZT_OK);
    EXPECT_EQ(regionTotal(secondary, 1), 14);

    SetForegroundWindow(primary.frame());
    SetFocus(primary);
    ztSetCurrentRowCol(primary, 3, 2);
    pumpMessages();
    EXPECT_EQ(GetParent(GetFocus()), static_cast<HWND>(primary));
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    SendMessageA(GetFocus(), WM_CHAR, '7', 0);
    EXPECT_EQ(primary.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(regionTotal(secondary, 1), 17);

    EXPECT_EQ(primary.deleteRow(1), 1);
    EXPECT_EQ(regionTotal(secondary, 1), 7);
    EXPECT_EQ(regionTotal(secondary, 2), 2);
}
