// What the retrieve page says of a grid that keeps one empty row at its bottom: a new row with nothing but its
// columns' initial values is never written, and a value typed into it adds the next.
#include <gmock/gmock.h>
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string orders =
    "zentable(units=1 processing=1) detail(height=20)"
    " table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
    " column=(type=long name=quantity dbname=\"quantity\" update=yes initial=\"1\")"
    " retrieve=\"select id, quantity from orders order by id\" update=\"orders\")"
    "column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 x=\"64\" y=\"2\" width=\"60\" height=\"16\" tabsequence=20)";

// As the page's callback does: a value for the last row adds an empty row after it.
void keepAnEmptyRow(Report& report) {
    report.on(ZT_EVENT_ITEM_CHANGED, [&report](const ZtNotifyArgs& event) {
        if (event.words[0] == report.rowCount()) report.insertRow();
        return 0;
    });
}

void type(const Report& report, int row, int column, const char* text) {
    SetForegroundWindow(report.frame());
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, row, static_cast<int16_t>(column)), 0);
    pumpMessages();
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    for (const char* c = text; *c; ++c) SendMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(*c), 0);
    ASSERT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
}

}  // namespace

// A column's initial value is not a value given: the row stays new, uncounted and unwritten, before and after updates.
TEST(EmptyRow, IsNeverWrittenAndATypedValueAddsTheNext) {
    Database db{"create table orders (id integer primary key, quantity integer); insert into orders values (1, 5)"};
    Report report{orders};
    ztSetTrans(report, db);
    keepAnEmptyRow(report);
    ASSERT_EQ(report.retrieve(), 1);
    ASSERT_EQ(report.insertRow(), 2);
    EXPECT_EQ(report.text(2, "quantity"), "1");
    EXPECT_EQ(report.status(2), ZT_STATUS_NEW);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 0);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(report.status(2), ZT_STATUS_NEW);

    type(report, 2, 1, "7");
    EXPECT_EQ(report.rowCount(), 3);
    EXPECT_EQ(report.status(2), ZT_STATUS_NEW_MODIFIED);
    EXPECT_EQ(report.status(3), ZT_STATUS_NEW);
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 1);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select id, quantity from orders order by id"), (QueryRows{"1|5", "7|1"}));
    EXPECT_EQ(report.status(2), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.status(3), ZT_STATUS_NEW);

    // A value typed into a row above the last adds nothing.
    type(report, 1, 2, "6");
    EXPECT_EQ(report.rowCount(), 3);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select id, quantity from orders order by id"), (QueryRows{"1|6", "7|1"}));
}

// Down on the last row adds a row: the one-line editor passes Down to the report, which raises ZT_EVENT_DOWN_OUT,
// and inside it the host inserts a row, scrolls to it and makes its cell current. The new row stays unwritten until a
// value is typed into it.
TEST(EmptyRow, DownOnTheLastRowAddsARowInTheDownOutEvent) {
    Database db{"create table orders (id integer primary key, quantity integer); insert into orders values (1, 5)"};
    Report report{orders};
    ztSetTrans(report, db);
    std::vector<LRESULT> answers;
    report.on(ZT_EVENT_DOWN_OUT, [&](const ZtNotifyArgs&) {
        const LRESULT added = report.insertRow();
        answers.push_back(added);
        answers.push_back(report.send(ZTM_SCROLLTOROW, 0, added));
        answers.push_back(ztSetCurrentRowCol(report, static_cast<int32_t>(added), 2));
        return 0;
    });
    ASSERT_EQ(report.retrieve(), 1);
    SetForegroundWindow(report.frame());
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    pumpMessages();
    ASSERT_EQ(className(GetFocus()), "Edit");
    SendMessageA(GetFocus(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(report.raised(ZT_EVENT_DOWN_OUT), 1);
    EXPECT_EQ(answers, (std::vector<LRESULT>{2, 1, 0}));  // the row added, the first row in view, done
    EXPECT_EQ(report.rowCount(), 2);
    EXPECT_EQ(report.send(ZTM_GETROW), 2);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
    EXPECT_EQ(report.status(2), ZT_STATUS_NEW);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select id, quantity from orders order by id"), (QueryRows{"1|5"}));
}
