// What the pages say of the current row: which row is current after a delete or an insert, which moves tell the host,
// and where the focus and caret go when the host steps in.
#include <gtest/gtest.h>
#include <zentable/rows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

// Five customers, one row of 20 pixels each, in a window that shows three of them.
const std::string customers =
    "zentable(units=1) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\"))"
    "data(1, 'Ann', 2, 'Bo', 3, 'Cy', 4, 'Di', 5, 'Ed')"
    "column(band=detail id=1 x=\"2\" y=\"2\" width=\"40\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 x=\"44\" y=\"2\" width=\"100\" height=\"16\" tabsequence=20)";

constexpr ReportOptions threeRows{.height = 62};

}  // namespace

// Deleting the current row keeps its number current, which now holds the next record, and raises no row focus event;
// deleting the current last row makes the row above current and raises it.
TEST(CurrentRow, ADeleteKeepsTheNumberAndOnlyTheLastRowTellsTheHost) {
    Report report{customers, threeRows};
    ztSetCurrentRowCol(report, 2, 2);
    report.events.clear();
    EXPECT_EQ(report.deleteRow(0), 1);
    EXPECT_EQ(report.currentRow(), 2);
    EXPECT_EQ(report.text(2, "name"), "Cy");
    EXPECT_EQ(report.raised(ZT_EVENT_ROW_FOCUS_CHANGED), 0);

    ztSetCurrentRowCol(report, 4, 2);
    std::vector<int> rows;
    report.on(ZT_EVENT_ROW_FOCUS_CHANGED, [&](const ZtNotifyArgs& arguments) {
        rows.push_back(static_cast<int>(arguments.words[0]));
        return 0;
    });
    EXPECT_EQ(report.deleteRow(4), 1);
    EXPECT_EQ(report.currentRow(), 3);
    EXPECT_EQ(rows, std::vector<int>{3});

    // A delete above the current row moves it up one with its record.
    ztSetCurrentRowCol(report, 3, 2);
    EXPECT_EQ(report.deleteRow(1), 1);
    EXPECT_EQ(report.currentRow(), 2);
    EXPECT_EQ(report.text(2, "name"), "Di");
}

// An insert leaves the current cell on its record: the new row becomes current only when the host moves there.
TEST(CurrentRow, AnInsertLeavesTheCurrentRecordCurrent) {
    const Report report{customers, threeRows};
    ztSetCurrentRowCol(report, 2, 2);
    EXPECT_EQ(report.insertRow(0), 6);
    EXPECT_EQ(report.currentRow(), 2);
    EXPECT_EQ(report.insertRow(1), 1);
    EXPECT_EQ(report.currentRow(), 3);
    EXPECT_EQ(report.text(3, "name"), "Bo");
    report.send(ZTM_SCROLLTOROW, 0, 1);
    EXPECT_EQ(report.currentRow(), 1);
}

// A row inserted or deleted above the current one moves its number with the record, and both focus events tell the
// host of the new number, the row's first.
TEST(CurrentRow, ARowAboveMovesTheNumberAndBothFocusEventsTellIt) {
    Report report{customers, threeRows};
    ztSetCurrentRowCol(report, 2, 2);
    std::vector<std::pair<ZtEventCode, int>> moves;
    for (const ZtEventCode event : {ZT_EVENT_ROW_FOCUS_CHANGED, ZT_EVENT_ITEM_FOCUS_CHANGED})
        report.on(event, [&moves, event](const ZtNotifyArgs& arguments) {
            moves.emplace_back(event, static_cast<int>(arguments.words[0]));
            return 0;
        });
    EXPECT_EQ(report.insertRow(1), 1);
    EXPECT_EQ(report.currentRow(), 3);
    EXPECT_EQ(report.deleteRow(1), 1);
    EXPECT_EQ(report.currentRow(), 2);
    const std::vector<std::pair<ZtEventCode, int>> expected{{ZT_EVENT_ROW_FOCUS_CHANGED, 3},
                                                            {ZT_EVENT_ITEM_FOCUS_CHANGED, 3},
                                                            {ZT_EVENT_ROW_FOCUS_CHANGED, 2},
                                                            {ZT_EVENT_ITEM_FOCUS_CHANGED, 2}};
    EXPECT_EQ(moves, expected);
}

// The scrolling commands that move the current row tell the host of each move.
TEST(CurrentRow, TheScrollingCommandsRaiseTheRowFocusEvent) {
    Report report{customers, threeRows};
    ztSetCurrentRowCol(report, 1, 2);
    std::vector<int> rows;
    report.on(ZT_EVENT_ROW_FOCUS_CHANGED, [&](const ZtNotifyArgs& arguments) {
        rows.push_back(static_cast<int>(arguments.words[0]));
        return 0;
    });
    report.send(ZTM_SCROLLTOROW, 0, 4);
    report.send(ZTM_SCROLLPRIORPAGE);
    report.send(ZTM_SCROLLNEXTPAGE);
    EXPECT_EQ(rows, (std::vector<int>{4, 1, 4}));
}

// ZTM_SCROLLNEXTPAGE and ZTM_SCROLLPRIORPAGE move the current row as Page Down and Page Up do: to the first row of the
// next page, which need not be the first row in view, and from the last page to the last row.
TEST(CurrentRow, ThePageMessagesMoveTheRowAsThePageKeysDo) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "keys" : "messages");
        Report report{customers, threeRows};
        ztSetCurrentRowCol(report, 1, 2);
        SetFocus(report);
        std::string where;
        for (const bool down : {true, true, true, false, false, false}) {
            if (byKey)
                SendMessageA(GetFocus(), WM_KEYDOWN, down ? VK_NEXT : VK_PRIOR, 0);
            else
                report.send(down ? ZTM_SCROLLNEXTPAGE : ZTM_SCROLLPRIORPAGE);
            where += std::to_string(report.currentRow()) + "/" + report.describe("zentable.firstrowonpage") + " ";
        }
        EXPECT_EQ(where, "4/3 5/3 5/3 1/1 1/1 1/1 ");
    }
}

// ztSetCurrentRowCol scrolls no row into view; ZTM_SCROLLTOROW does.
TEST(CurrentRow, SettingTheCurrentCellScrollsNothing) {
    const Report report{customers, threeRows};
    EXPECT_EQ(ztSetCurrentRowCol(report, 5, 2), 0);
    EXPECT_EQ(report.describe("zentable.firstrowonpage"), "1");
    report.send(ZTM_SCROLLTOROW, 0, 5);
    EXPECT_EQ(report.describe("zentable.firstrowonpage"), "3");
}

// After a click on a host's own button, SetFocus(report) gives the focus back to the cell's editor.
TEST(CurrentRow, SetFocusOnTheReportGivesTheEditorTheFocusAgain) {
    const Report report{customers, threeRows};
    SetFocus(report);
    ztSetCurrentRowCol(report, 2, 2);
    const HWND editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
    ASSERT_EQ(GetFocus(), editor);
    const HWND button = CreateWindowA("BUTTON", "Save", WS_CHILD | WS_VISIBLE, 200, 0, 60, 20, report.frame(), nullptr,
                                      nullptr, nullptr);
    SetFocus(button);
    EXPECT_NE(GetFocus(), editor);
    SetFocus(report);
    EXPECT_EQ(GetFocus(), editor);
    DestroyWindow(button);
}

// A host that accepts the text inside ZT_EVENT_EDIT_CHANGED stores each key as it is typed, and the caret stays at
// the end of the typing.
TEST(CurrentRow, AcceptingInsideTheEditChangeKeepsTheCaret) {
    Report report{customers, threeRows};
    report.on(ZT_EVENT_EDIT_CHANGED, [&](const ZtNotifyArgs&) {
        report.send(ZTM_ACCEPTTEXT);
        return 0;
    });
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 2);
    const HWND editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
    SendMessageA(editor, EM_SETSEL, 3, 3);
    for (const char typed : std::string{"ie"}) SendMessageA(editor, WM_CHAR, typed, 0);
    EXPECT_EQ(report.text(1, "name"), "Annie");
    DWORD start = 0, end = 0;
    SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 5u);
    EXPECT_EQ(end, 5u);
}

namespace {

// The row focus and item focus events that a report hears, in order, as "row 1" and "item 1".
std::vector<std::string> focusEvents(Report& report) {
    std::vector<std::string> heard;
    for (const ZtEventCode event : report.events) {
        if (event == ZT_EVENT_ROW_FOCUS_CHANGED) heard.emplace_back("row");
        if (event == ZT_EVENT_ITEM_FOCUS_CHANGED) heard.emplace_back("item");
    }
    return heard;
}

}  // namespace

// A sort sent to the secondary of two windows that share their rows sorts them in the primary: each window makes its
// row 1 current, and each tells its own host, the row focus event first when another row was current.
TEST(CurrentRow, ASortOfSharedRowsMovesEachWindowToRowOne) {
    Report grid{customers, threeRows};
    Report form{customers, threeRows};
    ASSERT_EQ(ztShareData(grid, form), ZT_OK);
    ztSetCurrentRowCol(grid, 4, 2);
    ztSetCurrentRowCol(form, 2, 1);
    grid.events.clear();
    form.events.clear();

    ASSERT_EQ(form.sort("id D"), 1);
    EXPECT_EQ(grid.column("name"), "Ed Di Cy Bo Ann");
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(form.currentRow(), 1);
    EXPECT_EQ(focusEvents(grid), (std::vector<std::string>{"row", "item"}));
    EXPECT_EQ(focusEvents(form), (std::vector<std::string>{"row", "item"}));

    // Both on row 1 already: the primary hears the item event alone, the secondary, whose current cell has not moved,
    // neither, whichever window the filter was sent to.
    for (const Report* sent : {&grid, &form}) {
        grid.events.clear();
        form.events.clear();
        ASSERT_EQ(sent->filter(sent == &grid ? "id > 2" : ""), sent == &grid ? 2 : 0);
        EXPECT_EQ(focusEvents(grid), (std::vector<std::string>{"item"}));
        EXPECT_EQ(focusEvents(form), std::vector<std::string>{});
    }
}

// Without a column in the tab order there is no current column: a filter and a sort make row 1 current with the row
// focus event alone.
TEST(CurrentRow, WithoutTabStopsAFilterAndASortRaiseTheRowEventAlone) {
    std::string readOnly = customers;
    for (const char* stop : {" tabsequence=10", " tabsequence=20"}) readOnly.erase(readOnly.find(stop), strlen(stop));
    Report report{readOnly, threeRows};
    ASSERT_EQ(ztSetCurrentRowCol(report, 4, 1), ZT_OK);
    ASSERT_EQ(report.currentRow(), 4);
    std::vector<intptr_t> rows;
    report.on(ZT_EVENT_ROW_FOCUS_CHANGED, [&](const ZtNotifyArgs& arguments) {
        rows.push_back(arguments.words[0]);
        return 0;
    });

    ASSERT_EQ(report.filter("id <> 2"), 1);
    EXPECT_EQ(report.currentRow(), 1);
    ASSERT_EQ(ztSetCurrentRowCol(report, 3, 1), ZT_OK);
    ASSERT_EQ(report.sort("id D"), 1);
    EXPECT_EQ(report.currentRow(), 1);
    EXPECT_EQ(rows, (std::vector<intptr_t>{1, 3, 1}));
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_FOCUS_CHANGED), 0);
}

// In a window whose current row is the selected one, the selection follows the current row to row 1.
TEST(CurrentRow, WithRowSelectionASortAndAFilterSelectRowOne) {
    Report report{customers, {.height = 62, .style = WS_VISIBLE | ZT_STYLE_QUIET | ZT_STYLE_ROW_SELECT}};
    const auto selected = [&] {
        std::string rows;
        for (LRESULT row = 0; (row = report.send(ZTM_GETSELECTEDROW, 0, row)) > 0;)
            rows += report.text(row, "name") + " ";
        return rows;
    };
    ztSetCurrentRowCol(report, 4, 2);
    ASSERT_EQ(selected(), "Di ");

    ASSERT_EQ(report.sort("id D"), 1);
    EXPECT_EQ(selected(), "Ed ");
    ztSetCurrentRowCol(report, 3, 2);
    ASSERT_EQ(selected(), "Cy ");
    ASSERT_EQ(report.filter("id <> 5"), 1);
    EXPECT_EQ(selected(), "Di ");
    // Row 1 current before and after, with another record.
    ASSERT_EQ(report.sort("id A"), 1);
    EXPECT_EQ(selected(), "Ann ");
}
