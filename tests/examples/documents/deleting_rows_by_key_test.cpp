// What keyboard.md and window.md say of Delete as a host's row command, and of Shift+Down and Shift+Up: the editor has
// the key whatever the reply to ZT_EVENT_KEY, so a row deleted inside the event leaves the key to the next record's
// text; a host's message loop takes the key before the editor.
#include <gtest/gtest.h>
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"
#include "user_input.h"
#include "../../zentable/editing/form.h"

using namespace fixtures;
using documents_test::sendKeys;
using documents_test::waitForInput;
using editing_test::Form;

namespace {

const char* const threeItems =
    "create table item (id integer primary key, name varchar(20));"
    "insert into item values (1, 'Lamp'), (2, 'Desk'), (3, 'Sofa')";

const std::string itemGrid =
    "zentable(units=1 processing=1) header(height=20) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
    " column=(type=char(20) name=name dbname=\"name\" update=yes)"
    " retrieve=\"select id, name from item order by id\" update=\"item\")"
    "column(band=detail id=1 name=id x=\"0\" y=\"0\" width=\"40\" height=\"20\")"
    "column(band=detail id=2 name=name x=\"42\" y=\"0\" width=\"120\" height=\"20\" tabsequence=10)";

// The grid, retrieved, with the editor on row 1's name and its whole text selected, as after a move.
void retrieveWithTheEditorUp(const Form& grid, const Database& db) {
    ztSetTrans(grid, db);
    ASSERT_EQ(grid.retrieve(), 3);
    ASSERT_EQ(ztSetCurrentRowCol(grid, 1, 2), ZT_OK);
    pumpMessages();
    const auto editor = reinterpret_cast<HWND>(grid.send(ZTM_GETEDITCONTROL));
    ASSERT_EQ(GetFocus(), editor);
    SendMessageA(editor, EM_SETSEL, 0, -1);
}

}  // namespace

// The host deletes the current row inside ZT_EVENT_KEY for Delete and replies 1: the reply does not take the key from
// the editor, which now stands over the next record with its text selected and erases it; the update accepts the
// empty text, with ZT_EVENT_ITEM_CHANGED, and writes it.
TEST(DeletingRowsByKey, InsideTheKeyEventTheEditorErasesTheNextRecordsText) {
    Database db{threeItems};
    Form grid{compileReport(itemGrid)};
    grid.on(ZT_EVENT_KEY, [&](const ZtNotifyArgs& event) {
        if (event.words[0] != VK_DELETE) return 0;
        grid.send(ZTM_DELETEROW, 0, 0);
        return 1;
    });
    retrieveWithTheEditorUp(grid, db);

    Form::press(VK_DELETE);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(Form::shown(), "");
    EXPECT_EQ(grid.text(1, "name"), "Desk");
    ASSERT_EQ(grid.update(), 0);
    EXPECT_EQ(grid.text(1, "name"), "");
    EXPECT_EQ(grid.raised(ZT_EVENT_ITEM_CHANGED), 1);
    EXPECT_EQ(db.query("select id, name is null, length(name) from item order by id"), (QueryRows{"2|0|0", "3|0|4"}));
}

// The host's message loop takes Delete for the editor, and neither translates nor dispatches it: the row goes, and
// the next record keeps its text.
TEST(DeletingRowsByKey, TakenInTheHostsLoopTheKeyDeletesTheRowAlone) {
    Database db{threeItems};
    Form grid{compileReport(itemGrid)};
    retrieveWithTheEditorUp(grid, db);

    PostMessageA(GetFocus(), WM_KEYDOWN, VK_DELETE, 1);
    PostMessageA(GetFocus(), WM_KEYUP, VK_DELETE, 1);
    for (MSG msg; PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);) {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_DELETE && (msg.hwnd == grid || IsChild(grid, msg.hwnd))) {
            SendMessageA(grid, ZTM_DELETEROW, 0, 0);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(Form::shown(), "Desk");
    ASSERT_EQ(grid.update(), 0);
    EXPECT_EQ(db.query("select id, name from item order by id"), (QueryRows{"2|Desk", "3|Sofa"}));
}

// Shift+Down and Shift+Up move the current row as Down and Up do, and select no row; ZT_EVENT_KEY comes for Shift
// itself (16, 1) and then for the arrow (40 or 38, 1), while the row that was current is still current.
TEST(DeletingRowsByKey, ShiftAndAnArrowMoveTheRowAndSelectNone) {
    Database db{threeItems};
    Form grid{compileReport(itemGrid)};
    std::vector<std::string> keys;
    grid.on(ZT_EVENT_KEY, [&](const ZtNotifyArgs& event) {
        keys.push_back(std::to_string(event.words[0]) + " " + std::to_string(event.words[1]) + " row " +
                       std::to_string(SendMessageA(grid, ZTM_GETROW, 0, 0)));
        return 0;
    });
    retrieveWithTheEditorUp(grid, db);

    const auto pressWithShift = [](WORD key) {
        sendKeys({key}, {VK_SHIFT});
        waitForInput(20);
    };
    pressWithShift(VK_DOWN);
    EXPECT_EQ(keys, (std::vector<std::string>{"16 1 row 1", "40 1 row 1"}));
    EXPECT_EQ(grid.currentRow(), 2);
    pressWithShift(VK_DOWN);
    EXPECT_EQ(grid.currentRow(), 3);
    keys.clear();
    pressWithShift(VK_UP);
    EXPECT_EQ(keys, (std::vector<std::string>{"16 1 row 3", "38 1 row 3"}));
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(grid.send(ZTM_GETSELECTEDROW, 0, 0), 0);
    EXPECT_EQ(grid.describe("zentable.selected"), "");
}
