// What editing.md says of a cell that becomes current: its editor selects its whole text, whichever way the cell was
// reached, so the first key replaces it, and edit.autoselect=no puts the caret at the start instead; and the events
// that ztSetCurrentRowCol raises when a host calls it outside any event.
#include <gtest/gtest.h>
#include <zentable/rows.h>

#include <cstring>

#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

std::string products(const std::string& options) {
    const std::string at = "y=\"2\" height=\"16\" " + options;
    return "zentable(units=1) header(height=20) detail(height=20)"
           "table(column=(type=long name=id dbname=\"id\") column=(type=char(30) name=name dbname=\"name\"))"
           "data(1, 'Lamp', 2, 'Desk', 3, 'Sofa')"
           "column(band=detail id=1 name=id x=\"2\" width=\"50\" tabsequence=10 " +
           at + ") column(band=detail id=2 name=name x=\"54\" width=\"140\" tabsequence=20 " + at + ")";
}

// The focused editor's text and its selection, "Lamp 0-4".
std::string selection() {
    DWORD start = 0, end = 0;
    SendMessageA(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return windowText(GetFocus()) + " " + std::to_string(start) + "-" + std::to_string(end);
}

// Down and Tab need no character: the key alone, posted to the editor as a host does.
void press(WPARAM key) {
    PostMessageA(GetFocus(), WM_KEYDOWN, key, 0);
    pumpMessages();
}

}  // namespace

TEST(SelectedText, ACellThatBecomesCurrentSelectsItsWholeTextUnlessAutoselectIsNo) {
    for (const bool autoselect : {true, false}) {
        Report report{products(autoselect ? "" : "edit.autoselect=no"), {.style = WS_VISIBLE}};
        const auto whole = [&](const char* text) {
            return std::string{text} + (autoselect ? " 0-" + std::to_string(strlen(text)) : " 0-0");
        };
        SetForegroundWindow(report.frame());
        SetFocus(report);
        pumpMessages();
        EXPECT_EQ(selection(), whole("1")) << "after the retrieve, " << autoselect;
        ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
        EXPECT_EQ(selection(), whole("Lamp")) << "ztSetCurrentRowCol, " << autoselect;
        press(VK_DOWN);
        EXPECT_EQ(selection(), whole("Desk")) << "Down, " << autoselect;
        press(VK_TAB);
        EXPECT_EQ(selection(), whole("3")) << "Tab, " << autoselect;
        report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 70));
        report.send(WM_LBUTTONUP, 0, MAKELPARAM(100, 70));
        pumpMessages();
        EXPECT_EQ(selection(), whole("Sofa")) << "a click, " << autoselect;

        // The first character replaces a selected text, and goes before an unselected one.
        SendMessageA(GetFocus(), WM_CHAR, 'X', 0);
        EXPECT_EQ(windowText(GetFocus()), autoselect ? "X" : "XSofa");
    }
}

// Called from a host's own message, not inside an event: to another row it raises the row's event and then the
// cell's, each with the new row; within the row the cell's alone; to the current cell nothing.
TEST(SelectedText, ZtSetCurrentRowColOutsideAnEventRaisesTheFocusEventsOfTheMove) {
    Report report{products(""), {.style = WS_VISIBLE}};
    std::vector<std::string> raised;
    report.on(ZT_EVENT_ROW_FOCUS_CHANGED, [&](const ZtNotifyArgs& event) {
        raised.push_back("row " + std::to_string(event.words[0]));
        return 0;
    });
    report.on(ZT_EVENT_ITEM_FOCUS_CHANGED, [&](const ZtNotifyArgs& event) {
        raised.push_back("cell " + std::to_string(event.words[0]) + " " + textArgument(event, 1));
        return 0;
    });
    const struct {
        int row, column;
        std::vector<std::string> events;
    } moves[] = {
        {2, 2, {"row 2", "cell 2 name"}},
        {2, 1, {"cell 2 id"}},
        {2, 1, {}},
        {1, 1, {"row 1", "cell 1 id"}},
    };
    for (const auto& move : moves) {
        raised.clear();
        EXPECT_EQ(ztSetCurrentRowCol(report, move.row, static_cast<int16_t>(move.column)), 0);
        EXPECT_EQ(raised, move.events) << move.row << " " << move.column;
    }
}
