// What editing.md says of check boxes: the host sets other items of the row in the click's item event, another
// column's protect follows the click at once, and which keys a host sends toggle a check box once.
#include <zentable/date_time.h>

#include "../../zentable/editing/form.h"

using namespace fixtures;
using editing_test::Field;
using editing_test::Form;

namespace {

// An invoice: a paid one has its date stamped and its amount locked.
const std::vector<Field> invoice = {
    {"paid", "char(1)", "checkbox.text='' checkbox.on='Y' checkbox.off='N'"},
    {"paid_on", "date"},
    {"amount", "number", "protect=\"0~tif(paid = 'Y', 1, 0)\""},
};

void stampOrClear(Form& form) {
    form.on(ZT_EVENT_ITEM_CHANGED, [&form](const ZtNotifyArgs& event) {
        if (textArgument(event, 1) != "paid") return 0;
        const uint32_t row = static_cast<uint32_t>(event.words[0]);
        if (textArgument(event, 2) == "Y") {
            ShDateTime today{};
            shdtBuildTime(&today, 2026, 12, 30, SH_NO_TIME, 0, 0, 0);
            ztSetItemDateTime(form, row, 2, &today);
        } else {
            ztSetItemDateTime(form, row, 2, nullptr);  // a null pointer stores null
        }
        return 0;
    });
}

TEST(CheckBoxes, TheClicksItemEventSetsTheRowsOtherItemsAndTheProtectFollowsAtOnce) {
    Form form{invoice, "'N', null, 12.5, 'N', null, 40"};
    stampOrClear(form);
    ASSERT_EQ(ztSetCurrentRowCol(form, 1, 3), ZT_OK);
    Form::click(form, 50, 12);  // the check box of row 1
    EXPECT_EQ(form.text(1, "paid"), "Y");
    EXPECT_EQ(form.text(1, "paid_on"), "12/30/2026");
    EXPECT_EQ(ztSetCurrentRowCol(form, 1, 3), ZT_NOT_AVAILABLE);
    EXPECT_EQ(ztSetCurrentRowCol(form, 2, 3), ZT_OK);

    Form::click(form, 50, 12);  // unticked: the date goes and the amount opens again
    EXPECT_EQ(form.text(1, "paid"), "N");
    EXPECT_EQ(form.text(1, "paid_on"), null);
    EXPECT_EQ(ztSetCurrentRowCol(form, 1, 3), ZT_OK);
}

// The check box of row 1 lies in the cell 4 to 94 pixels across and 2 to 22 down. Where a click toggles it.
TEST(CheckBoxes, AClickTogglesWhereverItFallsInTheCell) {
    const struct {
        int x, y;
        const char* after;
    } cases[] = {
        {6, 12, "Y"}, {50, 12, "Y"}, {92, 12, "Y"}, {50, 3, "Y"}, {50, 21, "Y"}, {97, 12, "N"}, {50, 23, "N"},
    };
    for (const auto& [x, y, after] : cases) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        Form form{invoice, "'N', null, 12.5, 'N', null, 40"};
        ASSERT_EQ(ztSetCurrentRowCol(form, 1, 3), ZT_OK);
        Form::click(form, x, y);
        EXPECT_EQ(form.text(1, "paid"), after);
    }
}

// A check box has no editor: the report window has the focus, and Space's character toggles it, so a host's
// WM_KEYDOWN, WM_CHAR and WM_KEYUP toggle it once, and a WM_KEYDOWN without the character not at all.
TEST(CheckBoxes, SpaceSentByAHostTogglesOnce) {
    const struct {
        const char* how;
        std::vector<UINT> messages;
        const char* after;
    } cases[] = {
        {"down, character, up", {WM_KEYDOWN, WM_CHAR, WM_KEYUP}, "Y"},
        {"character alone", {WM_CHAR}, "Y"},
        {"down alone", {WM_KEYDOWN}, "N"},
        {"down and up", {WM_KEYDOWN, WM_KEYUP}, "N"},
    };
    for (const auto& [how, messages, after] : cases) {
        SCOPED_TRACE(how);
        Form form{invoice, "'N', null, 12.5"};
        ASSERT_EQ(ztSetCurrentRowCol(form, 1, 1), ZT_OK);
        pumpMessages();
        ASSERT_EQ(GetFocus(), static_cast<HWND>(form));
        for (const UINT message : messages) SendMessageA(GetFocus(), message, message == WM_CHAR ? ' ' : VK_SPACE, 1);
        pumpMessages();
        EXPECT_EQ(form.text(1, "paid"), after);
        EXPECT_EQ(form.raised(ZT_EVENT_ITEM_CHANGED), std::string{after} == "Y" ? 1 : 0);
    }
}

}  // namespace
