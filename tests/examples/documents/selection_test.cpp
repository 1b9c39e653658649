// What the pages say of the user's clicks in a grid, the rows a host selects and deletes, a check-box column, the
// keys and the mouse a host hears of, and a row read again from the database.
#include <gtest/gtest.h>
#include <zentable/columns.h>
#include <zentable/connection.h>

#include <algorithm>
#include <cstring>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const fiveEmployees =
    "create table emp (id integer primary key, name varchar(20), active char(1));"
    "insert into emp values (1, 'Ann', 'Y'), (2, 'Bob', 'N'), (3, 'Cid', 'Y'), (4, 'Dora', 'N'), (5, 'Eve', 'Y')";

// A grid of rows 20 pixels high under a heading 20 high; `active` is a check box, and the summary counts the
// active rows.
std::string employees(const std::string& checkboxTab = "30") {
    return "zentable(units=1 processing=1) header(height=20) detail(height=20) summary(height=20)"
           "table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
           " column=(type=char(20) name=name dbname=\"name\" update=yes)"
           " column=(type=char(1) name=active dbname=\"active\" update=yes)"
           " retrieve=\"select id, name, active from emp order by id\" update=\"emp\")"
           "column(band=detail id=1 x=\"0\" y=\"0\" width=\"40\" height=\"20\")"
           "column(band=detail id=2 x=\"42\" y=\"0\" width=\"100\" height=\"20\" tabsequence=20)"
           "column(band=detail id=3 x=\"144\" y=\"0\" width=\"40\" height=\"20\" tabsequence=" +
           checkboxTab +
           " checkbox.text=\"\" checkbox.on=\"Y\" checkbox.off=\"N\")"
           "compute(band=summary name=n_active expression=\"sum(if(active = 'Y', 1, 0) for all)\""
           " x=\"144\" y=\"0\" width=\"40\" height=\"20\")";
}

// Row n of the grid lies from y 20 + 20 (n - 1), below the heading; these x fall in the id, name and active cells.
constexpr int idX = 20, nameX = 90, activeX = 164;
int rowY(int row) { return 20 + 20 * (row - 1) + 10; }

void click(const Report& report, int x, int y) {
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Holds a key down in this thread's key state, which GetKeyState reads, for as long as it lives.
class KeyHeld {
public:
    explicit KeyHeld(int key) {
        GetKeyboardState(saved);
        BYTE state[256];
        std::memcpy(state, saved, sizeof state);
        state[key] = 0x80;
        SetKeyboardState(state);
    }
    ~KeyHeld() { SetKeyboardState(saved); }
    KeyHeld(const KeyHeld&) = delete;

private:
    BYTE saved[256];
};

class Selection : public testing::Test {
protected:
    void SetUp() override {
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 5);
    }

    std::string selectedRows() const {
        std::string rows;
        for (LRESULT row = report.send(ZTM_GETSELECTEDROW); row > 0; row = report.send(ZTM_GETSELECTEDROW, 0, row))
            rows += (rows.empty() ? "" : " ") + std::to_string(row);
        return rows;
    }

    Database db{fiveEmployees};
    Report report{employees()};
};

// Clicks move the current cell and select no row; a drag selects a block of cells, which Ctrl adds to and Shift
// extends, and the block stays on its row numbers when a row above it is deleted.
TEST_F(Selection, ClicksSelectCellsNotRows) {
    click(report, nameX, rowY(3));
    EXPECT_EQ(report.currentRow(), 3);
    EXPECT_EQ(selectedRows(), "");
    // A drag over cells in the tab order only moves the current cell.
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(nameX, rowY(2)));
    report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(nameX, rowY(3)));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(nameX, rowY(3)));
    EXPECT_EQ(report.describe("zentable.selected"), "");

    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(idX, rowY(2)));
    report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(idX, rowY(3)));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(idX, rowY(3)));
    EXPECT_EQ(report.describe("zentable.selected"), "2/3/id");
    {
        const KeyHeld control{VK_CONTROL};
        click(report, idX, rowY(5));
    }
    EXPECT_EQ(report.describe("zentable.selected"), "2/3/id;5/5/id");
    {
        const KeyHeld shift{VK_SHIFT};
        click(report, idX, rowY(4));
    }
    EXPECT_EQ(report.describe("zentable.selected"), "2/3/id;5/4/id");
    EXPECT_EQ(selectedRows(), "");

    EXPECT_EQ(report.deleteRow(1), 1);
    EXPECT_EQ(report.describe("zentable.selected"), "2/3/id;5/4/id");
    // Ctrl counts only as the keyboard's state has it: the message's flag alone starts a new block.
    report.send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(idX, rowY(1)));
    report.send(WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(idX, rowY(1)));
    EXPECT_EQ(report.describe("zentable.selected"), "1/1/id");
    // A plain click clears the blocks.
    click(report, nameX, rowY(1));
    EXPECT_EQ(report.describe("zentable.selected"), "");
}

// A window made with ZT_STYLE_ROW_SELECT selects the row that a click makes current, and only that one.
TEST(SelectionStyle, TheRowSelectStyleSelectsTheCurrentRow) {
    const Database db{fiveEmployees};
    const Report report{employees(), {.style = WS_VISIBLE | ZT_STYLE_QUIET | ZT_STYLE_ROW_SELECT}};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 5);
    click(report, nameX, rowY(2));
    click(report, nameX, rowY(4));
    EXPECT_EQ(report.currentRow(), 4);
    EXPECT_EQ(report.send(ZTM_ROWSELECTED, 0, 4), 1);
    EXPECT_EQ(report.send(ZTM_ROWSELECTED, 0, 2), 0);
    EXPECT_EQ(report.send(ZTM_GETSELECTEDROW), 4);
}

// The click event carries no key flags; GetKeyState, called in the event, tells Ctrl and Shift. A host selects
// rows with them, and deletes the selected rows from the last up, since a delete renumbers the rows after it.
TEST_F(Selection, AHostSelectsRowsOnCtrlClickAndDeletesThemInOneUpdate) {
    std::vector<std::string> words;
    // window.md's callback.
    report.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs& arguments) {
        words.push_back(std::to_string(arguments.words[4]) + " " + std::to_string(arguments.words[5]));
        const auto row = static_cast<LPARAM>(arguments.words[2]);
        if (row < 1) return 0;
        if (GetKeyState(VK_CONTROL) < 0) {
            report.send(ZTM_SELECTROW, report.send(ZTM_ROWSELECTED, 0, row) ? 0 : 1, row);
            return 0;
        }
        const LRESULT current = report.currentRow();
        const LPARAM from = GetKeyState(VK_SHIFT) < 0 && current > 0 ? current : row;
        report.send(ZTM_SELECTROW, 0, 0);
        for (LPARAM each = std::min(from, row); each <= std::max(from, row); ++each)
            report.send(ZTM_SELECTROW, 1, each);
        return 0;
    });
    click(report, nameX, rowY(2));
    {
        const KeyHeld control{VK_CONTROL};
        click(report, nameX, rowY(4));
        click(report, nameX, rowY(5));
        click(report, nameX, rowY(5));
    }
    EXPECT_EQ(words, (std::vector<std::string>{"0 0", "0 0", "0 0", "0 0"}));
    EXPECT_EQ(selectedRows(), "2 4");
    {
        const KeyHeld shift{VK_SHIFT};
        click(report, nameX, rowY(3));
    }
    EXPECT_EQ(selectedRows(), "3 4 5");
    click(report, nameX, rowY(2));
    {
        const KeyHeld control{VK_CONTROL};
        click(report, nameX, rowY(4));
    }
    EXPECT_EQ(selectedRows(), "2 4");

    // A delete renumbers the rows after it, their marks with them.
    EXPECT_EQ(report.deleteRow(1), 1);
    EXPECT_EQ(report.text(1, "name"), "Bob");
    EXPECT_EQ(selectedRows(), "1 3");
    for (LRESULT row = report.rowCount(); row > 0; --row)
        if (report.send(ZTM_ROWSELECTED, 0, row) == 1) {
            EXPECT_EQ(report.send(ZTM_DELETEROW, 0, row), 1);
        }
    EXPECT_EQ(report.column("name"), "Cid Eve");
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select id from emp order by id"), (QueryRows{"3", "5"}));
}

// Delete reaches the host as the key event, in the report and in its editor, where the editor then deletes a
// character all the same.
TEST_F(Selection, DeleteReachesTheHostWithAndWithoutTheEditor) {
    std::vector<std::string> keys;
    report.on(ZT_EVENT_KEY, [&](const ZtNotifyArgs& arguments) {
        keys.push_back(std::to_string(arguments.words[0]) + " " + std::to_string(arguments.words[1]));
        return 0;
    });
    report.send(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(keys, std::vector<std::string>{"46 0"});

    keys.clear();
    ztSetCurrentRowCol(report, 2, ztGetColumnNumber(report, "name"));
    const auto editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
    ASSERT_NE(editor, nullptr);
    SetFocus(editor);
    SendMessageA(editor, EM_SETSEL, 0, 0);
    SendMessageA(editor, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(keys, std::vector<std::string>{"46 0"});
    char text[40] = {};
    GetWindowTextA(editor, text, sizeof text);
    EXPECT_STREQ(text, "ob");

    // Every key raises the event once, from the editor for a key it keeps, from the report for one that the
    // editor hands on (Tab, Escape, Page Up and Down, Enter), which the report then carries out.
    struct Case {
        int key;
        LRESULT rowAfter;
    };
    for (const Case& each :
         {Case{VK_LEFT, 3}, Case{VK_HOME, 3}, Case{'A', 3}, Case{VK_TAB, 3}, Case{VK_ESCAPE, 3}, Case{VK_PRIOR, 1},
          Case{VK_NEXT, 5}, Case{VK_RETURN, 4}, Case{VK_UP, 2}, Case{VK_DOWN, 4}}) {
        ztSetCurrentRowCol(report, 3, ztGetColumnNumber(report, "name"));
        const auto current = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
        SetFocus(current);
        keys.clear();
        SendMessageA(current, WM_KEYDOWN, each.key, 0);
        EXPECT_EQ(keys, std::vector<std::string>{std::to_string(each.key) + " 0"}) << each.key;
        EXPECT_EQ(report.currentRow(), each.rowAfter) << each.key;
    }
    // Ctrl+Home and Ctrl+End go on to the report too; Home and End alone stay in the editor.
    for (const Case& each : {Case{VK_HOME, 1}, Case{VK_END, 5}}) {
        ztSetCurrentRowCol(report, 3, ztGetColumnNumber(report, "name"));
        const auto current = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
        SetFocus(current);
        keys.clear();
        const KeyHeld control{VK_CONTROL};
        SendMessageA(current, WM_KEYDOWN, each.key, 0);
        EXPECT_EQ(keys, std::vector<std::string>{std::to_string(each.key) + " 2"}) << each.key;
        EXPECT_EQ(report.currentRow(), each.rowAfter) << each.key;
    }
}

// A check box works only in the tab order: a click then changes the code, raising the item-changed event with the
// row, the column and the new code, and the summary's count follows. A summary field is column 1001 on, and reads
// the same at every row.
TEST_F(Selection, ACheckBoxInTheTabOrderChangesItsCode) {
    std::vector<std::string> changes;
    report.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs& arguments) {
        changes.push_back(std::to_string(arguments.words[0]) + " " + textArgument(arguments, 1) + " " +
                          textArgument(arguments, 2));
        return 0;
    });
    const int16_t count = ztGetColumnNumber(report, "n_active");
    EXPECT_EQ(count, 1001);
    EXPECT_EQ(report.number(1, count), 3);
    EXPECT_EQ(report.number(5, count), 3);

    click(report, activeX, rowY(2));
    EXPECT_EQ(report.text(2, "active"), "Y");
    EXPECT_EQ(changes, std::vector<std::string>{"2 active Y"});
    EXPECT_EQ(report.number(1, count), 4);
    EXPECT_EQ(report.number(4, count), 4);

    const Report untabbed{employees("0")};
    ztSetTrans(untabbed, db);
    ASSERT_EQ(untabbed.retrieve(), 5);
    click(untabbed, activeX, rowY(2));
    EXPECT_EQ(untabbed.text(2, "active"), "N");
}

// ztGetObjectUnderMouse reads where the pointer is on the screen, whatever mouse message the report had last.
TEST_F(Selection, TheObjectUnderTheMouseIsWhereThePointerIs) {
    POINT point{nameX, rowY(4)};
    ClientToScreen(report, &point);
    ASSERT_TRUE(SetCursorPos(point.x, point.y));
    report.send(WM_MOUSEMOVE, 0, MAKELPARAM(idX, rowY(1)));
    char under[140] = {};
    EXPECT_EQ(ztGetObjectUnderMouse(report, under), 1);
    EXPECT_STREQ(under, "name\t4");
    EXPECT_EQ(ztGetBandUnderMouse(report, under), 1);
    EXPECT_STREQ(under, "detail\t4");
}

// A host's popup menu inside the right-button event: the menu's own loop runs, and the report goes on afterwards.
TEST_F(Selection, APopupMenuRunsInsideTheEvent) {
    int chosen = -1;
    report.on(ZT_EVENT_RBUTTON_UP, [&](const ZtNotifyArgs& arguments) {
        HMENU menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, 1, "Copy value");
        SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR timer, DWORD) {
            KillTimer(nullptr, timer);
            EndMenu();
        });
        POINT point{static_cast<LONG>(arguments.words[0]), static_cast<LONG>(arguments.words[1])};
        ClientToScreen(report, &point);
        chosen = TrackPopupMenu(menu, TPM_RETURNCMD, point.x, point.y, 0, report.frame(), nullptr);
        DestroyMenu(menu);
        return 1;
    });
    EXPECT_EQ(report.send(WM_RBUTTONUP, 0, MAKELPARAM(nameX, rowY(3))), 1);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(report.set(3, "name", "Cyd"), ZT_OK);
    EXPECT_EQ(report.text(3, "name"), "Cyd");
}

// A reselect reads the row by its key columns, sees what another connection has committed, drops the row's own
// edits and leaves the other rows' edits as they were.
TEST_F(Selection, AReselectReadsOneRowAgainAndKeepsTheOthersEdits) {
    std::vector<std::string> statements;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs& arguments) {
        statements.push_back(std::to_string(arguments.words[0]) + " " + textArgument(arguments, 2));
        return 0;
    });
    EXPECT_EQ(report.set(1, "name", "Anna"), ZT_OK);
    EXPECT_EQ(report.set(2, "name", "Bobby"), ZT_OK);
    db.run("update emp set name = 'Robert', active = 'Y' where id = 2");

    EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 2), 1);
    EXPECT_EQ(report.text(2, "name"), "Robert");
    EXPECT_EQ(report.text(2, "active"), "Y");
    EXPECT_EQ(report.status(2), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.text(1, "name"), "Anna");
    EXPECT_EQ(report.status(1), ZT_STATUS_MODIFIED);
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0], "2 SELECT id, name, active FROM emp WHERE id = 2");
}

}  // namespace

// A block names the row pressed, the row released, and every column it covers from left to right, whichever way
// the drag went.
TEST(SelectedBlocks, NameEveryColumnOfTheBlock) {
    Report report{
        "zentable(units=1 processing=1) header(height=20) detail(height=20)"
        "table(column=(type=char(10) name=region dbname=\"region\") column=(type=char(10) name=product "
        "dbname=\"product\")"
        " column=(type=long name=units dbname=\"units\")) data(\"N\", \"A\", 1, \"S\", \"B\", 2, \"E\", \"C\", 3, "
        "\"W\", \"D\", 4)"
        "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"20\")"
        "column(band=detail id=2 x=\"62\" y=\"0\" width=\"60\" height=\"20\")"
        "column(band=detail id=3 x=\"124\" y=\"0\" width=\"60\" height=\"20\")"};
    const auto drag = [&](int fromX, int fromRow, int toX, int toRow) {
        report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(fromX, rowY(fromRow)));
        report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(toX, rowY(toRow)));
        report.send(WM_LBUTTONUP, 0, MAKELPARAM(toX, rowY(toRow)));
        return report.describe("zentable.selected");
    };
    EXPECT_EQ(drag(30, 2, 150, 4), "2/4/region/product/units");
    EXPECT_EQ(drag(150, 3, 90, 1), "3/1/product/units");
}
