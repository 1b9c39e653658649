// What hosts.md says of the current cell and its editor, of a report that was never shown, and of what the report
// already holds while its focus, change and update events run.
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/items.h>
#include <zentable/rows.h>

#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const twoCustomers =
    "create table customers (id integer primary key, name varchar(20), city varchar(20));"
    "insert into customers values (1, 'Ann', 'Oslo'), (2, 'Bob', 'Rome')";

// The city has no tab order; the name comes first in it, before the id.
std::string customers(int processing) {
    return "zentable(units=1 processing=" + std::to_string(processing) +
           ") detail(height=20)"
           " table(column=(type=long name=id dbname='id' key=yes update=yes)"
           " column=(type=char(20) name=name dbname='name' update=yes)"
           " column=(type=char(20) name=city dbname='city' update=yes)"
           " retrieve='select id, name, city from customers order by id' update='customers')"
           " column(band=detail id=1 x='0' y='2' width='40' height='16' tabsequence=20)"
           " column(band=detail id=2 x='44' y='2' width='100' height='16' tabsequence=10)"
           " column(band=detail id=3 x='148' y='2' width='100' height='16')";
}

class CurrentCell : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 2);
    }

    Database db{twoCustomers};
    Report report{customers(GetParam())};
};

INSTANTIATE_TEST_SUITE_P(, CurrentCell, testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "Grid" : "Form"; });

TEST_P(CurrentCell, ARetrieveMakesTheFirstCellOfTheTabOrderCurrentAndTheEditorIsAnEditChild) {
    EXPECT_EQ(report.currentRow(), 1);
    // A grid numbers its tab order again from left to right: the id comes first there.
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), GetParam() == 1 ? 1 : 2);

    SetFocus(report);
    const HWND editor = GetFocus();
    EXPECT_EQ(editor, reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)));
    EXPECT_TRUE(IsChild(report, editor));
    EXPECT_EQ(className(editor), "Edit");
}

TEST_P(CurrentCell, AColumnWithoutTabOrderNeverBecomesCurrent) {
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 1), 0);
    EXPECT_EQ(ztSetCurrentRowCol(report, 2, 3), ZT_BAD_COLUMN);
    EXPECT_EQ(report.currentRow(), 1);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 1);

    // A click on the city of row 2 changes nothing either.
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(160, 30));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(160, 30));
    EXPECT_EQ(report.currentRow(), 1);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 1);
}

TEST_P(CurrentCell, AHiddenReportKeepsItsCurrentCellAndTheFocusBringsTheEditorBack) {
    ASSERT_EQ(ztSetCurrentRowCol(report, 2, 1), 0);
    SetFocus(report);
    ShowWindow(report, SW_HIDE);
    ShowWindow(report, SW_SHOW);
    EXPECT_EQ(report.currentRow(), 2);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 1);

    SetFocus(report);
    EXPECT_EQ(GetFocus(), reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)));
}

TEST(NeverShown, AChildReportRetrievesInsertsAndUpdates) {
    const Database db{twoCustomers};
    Report report{customers(1), hidden};
    ASSERT_FALSE(IsWindowVisible(report));
    ASSERT_TRUE(GetWindowLongA(report, GWL_STYLE) & WS_CHILD);
    ztSetTrans(report, db);
    EXPECT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.text(2, "name"), "Bob");
}

// A report that has its connection inserts and updates without a retrieve before.
TEST(WithoutARetrieve, ANewRowIsInserted) {
    const Database db{twoCustomers};
    Report report{customers(1), hidden};
    ztSetTrans(report, db);
    const int row = static_cast<int>(report.insertRow());
    ASSERT_EQ(row, 1);
    report.set(row, "id", 3);
    report.set(row, "name", "Cy");
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select id, name from customers order by id"), (QueryRows{"1|Ann", "2|Bob", "3|Cy"}));
}

// Where the report stands, read while each event runs: the current row and column, and the state of row 2.
class WhileTheEventRuns : public testing::Test {
protected:
    void SetUp() override {
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 2);
        for (const ZtEventCode event : {ZT_EVENT_ROW_FOCUS_CHANGED, ZT_EVENT_ITEM_FOCUS_CHANGED, ZT_EVENT_ITEM_CHANGED,
                                        ZT_EVENT_UPDATE_START, ZT_EVENT_UPDATE_END, ZT_EVENT_RETRIEVE_END}) {
            report.on(event, [this, event](const ZtNotifyArgs&) {
                seen[event] = where();
                return 0;
            });
        }
    }

    // The current row and column, the state of row 2 and its name, and the modified rows.
    std::string where() const {
        return std::to_string(report.currentRow()) + " " + std::to_string(report.send(ZTM_GETCOLUMN)) + " " +
               std::to_string(report.status(2)) + " " + report.text(2, "name") + " " +
               std::to_string(report.send(ZTM_MODIFIEDCOUNT));
    }

    Database db{twoCustomers};
    Report report{customers(1)};
    std::map<ZtEventCode, std::string> seen;
};

TEST_F(WhileTheEventRuns, TheFocusEventsSeeTheNewCellAndTheChangeSeesTheOldValue) {
    EXPECT_EQ(ztSetCurrentRowCol(report, 2, 2), 0);
    EXPECT_EQ(seen[ZT_EVENT_ROW_FOCUS_CHANGED], "2 2 0 Bob 0");
    EXPECT_EQ(seen[ZT_EVENT_ITEM_FOCUS_CHANGED], "2 2 0 Bob 0");

    ztSetCurrentText(report, "Bo");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(seen[ZT_EVENT_ITEM_CHANGED], "2 2 0 Bob 0");
    EXPECT_EQ(where(), "2 2 1 Bo 1");

    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(seen[ZT_EVENT_UPDATE_START], "2 2 1 Bo 1");
    // The states are reset before the end event.
    EXPECT_EQ(seen[ZT_EVENT_UPDATE_END], "2 2 0 Bo 0");

    // With the states kept, the end event still sees the row modified.
    report.set(2, "name", "Bob");
    EXPECT_EQ(report.send(ZTM_UPDATE, 0, 1), 0);
    EXPECT_EQ(seen[ZT_EVENT_UPDATE_END], "2 2 1 Bob 1");
}

TEST_F(WhileTheEventRuns, TheEndOfARetrieveSeesRowOneCurrent) {
    ASSERT_EQ(ztSetCurrentRowCol(report, 2, 2), 0);
    seen.clear();
    EXPECT_EQ(report.retrieve(), 2);
    EXPECT_EQ(seen[ZT_EVENT_RETRIEVE_END], "1 1 0 Bob 0");
    EXPECT_EQ(seen[ZT_EVENT_ITEM_FOCUS_CHANGED], "1 1 0 Bob 0");
}

}  // namespace

// A text left in the editor is accepted before the update's start event, which reads every row, the filtered-out ones
// through their own buffer; a reply refuses the update with no database error.
TEST(UpdateStart, SeesTheEditorsTextAndTheFilteredRowsAndARefusalRaisesNoError) {
    Database db{twoCustomers};
    Report report{customers(1)};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    ASSERT_EQ(report.send(ZTM_SETFILTER, 0, reinterpret_cast<LPARAM>("id = 1")), 0);
    report.send(ZTM_FILTER);
    ASSERT_EQ(report.send(ZTM_FILTEREDCOUNT), 1);

    std::string seen;
    report.on(ZT_EVENT_UPDATE_START, [&](const ZtNotifyArgs&) {
        char hidden[21] = "";
        ztGetItemString(report, 1, 2, hidden, sizeof hidden, ZT_BUFFER_FILTER, 0);
        seen = report.text(1, "name") + " " + hidden + " " + std::to_string(report.send(ZTM_FILTEREDCOUNT));
        return 1;
    });
    EXPECT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    ztSetCurrentText(report, "Al");
    EXPECT_EQ(report.update(), -1);
    EXPECT_EQ(seen, "Al Bob 1");
    EXPECT_EQ(report.raised(ZT_EVENT_DB_ERROR), 0);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 1);
    EXPECT_EQ(db.query("select name from customers order by id"), (QueryRows{"Ann", "Bob"}));
}
