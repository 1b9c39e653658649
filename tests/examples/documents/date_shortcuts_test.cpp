// What editing.md says of a shortcut typed into a date cell: the item error carries it, the host's setter stores the
// date it means, and the editor then shows that date as the short date, not in the column's format.
#include <gtest/gtest.h>

#include <zentable/date_time.h>
#include <zentable/rows.h>

#include <cstring>
#include <string>

#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string dueDates =
    "zentable(units=1) detail(height=20)"
    " table(column=(type=long name=id dbname='id') column=(type=date name=due dbname='due'))"
    " data(1, 2027-02-10, 2, 2027-02-11)"
    " column(band=detail id=1 x='2' y='2' width='40' height='16')"
    " column(band=detail id=2 x='50' y='2' width='100' height='16' format='yyyy-mm-dd'"
    " tabsequence=10)";

void type(const Report& report, int row, const char* text) {
    SetForegroundWindow(report.frame());
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, row, 2), 0);
    pumpMessages();
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    for (const char* c = text; *c; ++c) SendMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(*c), 0);
}

}  // namespace

// "t" is today and "+3" three days after the date the cell holds.
TEST(DateShortcuts, TheHostsSetterAndReplyThreeStoreTheDateAndTheEditorShowsTheShortDate) {
    Report report{dueDates};
    std::string typed;
    report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs& arguments) {
        typed = textArgument(arguments, 2);
        const auto row = static_cast<int32_t>(arguments.words[0]);
        ShDateTime date{};
        if (typed == "t") {
            shdtNow(&date);
        } else if (typed.starts_with("+")) {
            ShDateTime held{};
            if (ztGetItemDateTime(report, row, 2, &held, ZT_BUFFER_PRIMARY, 0) != 0) return 0;
            shdtRelativeDate(&date, &held, std::stoi(typed.substr(1)));
        } else {
            return 0;
        }
        date.hour = SH_NO_TIME;
        ztSetItemDateTime(report, row, 2, &date);
        return 3;
    });

    type(report, 1, "+3");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(typed, "+3");
    EXPECT_EQ(report.text(1, "due"), "2/13/2027");
    // The editor shows the stored date as the short date, not in the column's format.
    EXPECT_EQ(currentText(report), "2/13/2027");
    EXPECT_EQ(report.describe("evaluate('string(due, ~'yyyy-mm-dd~')', 1)"), "2027-02-13");

    type(report, 2, "t");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(typed, "t");
    EXPECT_EQ(report.describe("evaluate('daysafter(today(), due)', 2)"), "0");
    EXPECT_EQ(report.status(2, "due"), ZT_STATUS_MODIFIED);
}
