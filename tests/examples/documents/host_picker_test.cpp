// What keyboard.md says of F4 in a cell without a drop-down and of a host's own picker beside a cell: the editor's
// window rectangle is the cell, the cell and its text stay while the picker has the focus, and the picked value goes
// in through ztSetCurrentText and ZTM_ACCEPTTEXT.
#include <zentable/rows.h>

#include "../../zentable/editing/form.h"

using namespace fixtures;
using editing_test::Field;
using editing_test::Form;

namespace {

const std::vector<Field> dueAndNote = {{"due", "date"}, {"note", "char(10)"}};

// F4 in a plain edit cell is a function key like the others: the key event, and nothing else.
TEST(HostPicker, F4InACellWithoutADropDownRaisesOnlyTheKeyEvent) {
    Form form{dueAndNote, "2026-12-01, 'a', 2026-12-02, 'b'"};
    ASSERT_EQ(ztSetCurrentRowCol(form, 2, 1), ZT_OK);
    pumpMessages();
    ztSetCurrentText(form, "12/15/2026");
    form.events.clear();
    std::vector<intptr_t> keys;
    form.on(ZT_EVENT_KEY, [&](const ZtNotifyArgs& event) {
        keys.push_back(event.words[0]);
        return 0;
    });
    Form::press(VK_F4);
    EXPECT_EQ(keys, std::vector<intptr_t>{VK_F4});
    EXPECT_EQ(form.events, std::vector<ZtEventCode>{ZT_EVENT_KEY});
    EXPECT_EQ(form.currentRow(), 2);
    EXPECT_EQ(form.currentColumn(), 1);
    EXPECT_EQ(currentText(form), "12/15/2026");
    EXPECT_EQ(form.text(2, "due"), "12/2/2026");
}

TEST(HostPicker, APickerBesideTheCellPutsItsValueIn) {
    Form form{dueAndNote, "2026-12-01, 'a', 2026-12-02, 'b'"};
    ASSERT_EQ(ztSetCurrentRowCol(form, 2, 1), ZT_OK);
    pumpMessages();
    const HWND editor = reinterpret_cast<HWND>(form.send(ZTM_GETEDITCONTROL));
    ASSERT_NE(editor, nullptr);

    // The event only asks; the picker opens after it, beside the editor's rectangle.
    int asked = 0;
    form.on(ZT_EVENT_KEY, [&](const ZtNotifyArgs& event) {
        asked += event.words[0] == VK_F4;
        return 0;
    });
    Form::press(VK_F4);
    ASSERT_EQ(asked, 1);
    RECT cell{};
    GetWindowRect(editor, &cell);
    const HWND picker = CreateWindowA("EDIT", "", WS_POPUP | WS_BORDER | WS_VISIBLE, cell.left, cell.bottom, 160, 24,
                                      form.frame(), nullptr, nullptr, nullptr);
    SetFocus(picker);
    pumpMessages();

    // The editor's rectangle is the cell: the column object's x, width and height in the second row of 24, and its y
    // within a pixel.
    POINT corner{4, 24 + 2};
    ClientToScreen(form, &corner);
    EXPECT_EQ(cell.left, corner.x);
    EXPECT_NEAR(cell.top, corner.y, 1);
    EXPECT_EQ(cell.right - cell.left, 90);
    EXPECT_EQ(cell.bottom - cell.top, 20);

    // While the picker has the focus the current cell and its text stay.
    EXPECT_EQ(GetFocus(), picker);
    EXPECT_EQ(form.currentRow(), 2);
    EXPECT_EQ(form.currentColumn(), 1);
    EXPECT_EQ(currentText(form), "12/2/2026");

    DestroyWindow(picker);
    SetFocus(editor);
    ASSERT_EQ(ztSetCurrentText(form, "12/24/2026"), ZT_OK);
    EXPECT_EQ(form.accept(), 1);
    EXPECT_EQ(form.text(2, "due"), "12/24/2026");
    EXPECT_EQ(form.raised(ZT_EVENT_ITEM_CHANGED), 1);
}

}  // namespace
