// What items.md says of a column the host computes: a placeholder of the SELECT, filled by the setters in the
// retrieve's end and in the item events, repainted at once, the rows left unchanged, and never written by the update.
#include <gmock/gmock.h>
#include <zentable/connection.h>
#include <zentable/events.h>
#include <zentable/items.h>
#include <zentable/rows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;
using testing::ElementsAre;

// The page's functions.
extern "C" void checkEveryRow(HWND report);
extern "C" void checkChangedQuantity(HWND report);

namespace {

const std::string orders =
    "zentable(units=1) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
    " column=(type=long name=quantity dbname=\"quantity\" update=yes)"
    " column=(type=char(1) name=chk dbname=\"chk\")"
    " retrieve=\"select id, quantity, '' as chk from orders order by id\" update=\"orders\")"
    "column(band=detail id=1 x=\"0\" y=\"2\" width=\"60\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 x=\"64\" y=\"2\" width=\"60\" height=\"16\" tabsequence=20)"
    "column(band=detail id=3 x=\"128\" y=\"2\" width=\"20\" height=\"16\")";

// The host's check digit of a quantity.
std::string checkDigit(long quantity) { return std::string(1, static_cast<char>('0' + quantity * 3 % 10)); }

void setCheck(const Report& report, int row, long quantity) {
    ztSetItemString(report, row, 3, checkDigit(quantity).c_str());
}

// What the window shows of row 2's check cell once its pending paint is done.
std::vector<COLORREF> checkCell(const Report& report) {
    return Canvas::afterPaint(report).pixelsIn(RECT{128, 22, 148, 38});
}

void typeKeys(HWND editor, const std::string& text) {
    SendMessageA(editor, EM_SETSEL, 0, -1);
    SendMessageA(editor, WM_CLEAR, 0, 0);
    for (const char typed : text) SendMessageA(editor, WM_CHAR, static_cast<unsigned char>(typed), 0);
}

const char* const twoOrders =
    "create table orders (id integer primary key, quantity integer);"
    "insert into orders values (1, 6), (2, 7)";

TEST(HostComputedColumn, FilledAtTheRetrievesEndAndInItemChangedNeverWritten) {
    Database db{twoOrders};
    Report report{orders};
    ztSetTrans(report, db);
    report.on(ZT_EVENT_RETRIEVE_END, [&](const ZtNotifyArgs&) { return checkEveryRow(report), 0; });
    report.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs&) { return checkChangedQuantity(report), 0; });
    std::vector<std::string> sent;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs&) { return sent.push_back(ztSQLGetSyntax(report)), 0; });

    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.text(1, "chk") + report.text(2, "chk"), "81");
    EXPECT_EQ(report.send(ZTM_MODIFIEDCOUNT), 0);
    EXPECT_EQ(report.status(1), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.status(2, "chk"), ZT_STATUS_UNCHANGED);
    const std::vector<COLORREF> seven = checkCell(report);
    ASSERT_NE(std::count(seven.begin(), seven.end(), seven.front()), std::ssize(seven));  // a digit shows

    ASSERT_EQ(ztSetCurrentRowCol(report, 2, 2), 0);
    ASSERT_EQ(ztSetCurrentText(report, "4"), ZT_OK);
    ASSERT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "chk") + report.text(2, "chk"), "82");
    EXPECT_NE(checkCell(report), seven);

    sent.clear();
    EXPECT_EQ(report.update(), 0);
    EXPECT_THAT(sent, ElementsAre("UPDATE orders SET quantity = ? WHERE id = ? "));
    EXPECT_EQ(db.query("select id, quantity from orders order by id"), (QueryRows{"1|6", "2|4"}));
}

// Set while the user types, the other cell shows the new value with the editor still open.
TEST(HostComputedColumn, SetWhileTheUserTypesShowsAtOnce) {
    Database db{twoOrders};
    Report report{orders};
    ztSetTrans(report, db);
    report.on(ZT_EVENT_EDIT_CHANGED, [&](const ZtNotifyArgs& event) {
        const std::string typed = textArgument(event, 2);
        if (!typed.empty()) setCheck(report, static_cast<int>(report.currentRow()), std::stol(typed));
        return 0;
    });
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.text(2, "chk"), "");
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 2, 2), 0);
    const std::vector<COLORREF> empty = checkCell(report);
    typeKeys(reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL)), "4");
    EXPECT_EQ(report.text(2, "chk"), "2");
    EXPECT_NE(checkCell(report), empty);
    EXPECT_NE(report.send(ZTM_GETEDITCONTROL), 0);
}

}  // namespace
