// What hosts.md and properties.md say of a heading that the user renames: the events of a double click on it, what
// the first press has done already and which reply stops it, and a Modify of its text with what Describe answers.
#include <gtest/gtest.h>

#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string payments =
    "zentable(units=1 processing=1) header(height=20) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=payee dbname=\"payee\"))"
    "data(1, 'Ann', 2, 'Bob', 3, 'Cy')"
    "text(band=header name=id_t text=\"Id\" x=\"2\" y=\"2\" width=\"50\" height=\"16\")"
    "text(band=header name=payee_t text=\"Payee\" x=\"54\" y=\"2\" width=\"100\" height=\"16\")"
    "column(band=detail id=1 x=\"2\" y=\"2\" width=\"50\" height=\"16\")"
    "column(band=detail id=2 x=\"54\" y=\"2\" width=\"100\" height=\"16\" tabsequence=10)";

// The user's two presses at one point, as the mouse gives them.
void userDoubleClick(HWND report, POINT at) {
    Sleep(GetDoubleClickTime() + 50);  // so that no earlier press makes a double click with these
    ClientToScreen(report, &at);
    SetCursorPos(at.x, at.y);
    pumpMessages();
    for (int press = 0; press < 2; ++press) {
        INPUT inputs[2] = {};
        inputs[0].type = inputs[1].type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, inputs, sizeof(INPUT));
        pumpMessages();
    }
    for (int wait = 0; wait < 20; ++wait) {
        Sleep(10);
        pumpMessages();
    }
}

// A double click on a heading gives row 0 and the heading's name in both events. Its first press selects the column
// of the grid at its release; a reply to ZT_EVENT_DOUBLE_CLICKED comes too late to stop that, a reply to
// ZT_EVENT_CLICKED stops it.
TEST(RenamingHeadings, TheFirstPressOfADoubleClickSelectsTheColumnUnlessTheClickIsAnswered) {
    for (const int clickReply : {0, 1}) {
        SCOPED_TRACE("reply to the click " + std::to_string(clickReply));
        Report report{payments};
        std::vector<std::string> seen;
        for (const ZtEventCode code : {ZT_EVENT_CLICKED, ZT_EVENT_DOUBLE_CLICKED}) {
            report.on(code, [&, code](const ZtNotifyArgs& event) {
                seen.push_back(std::string{code == ZT_EVENT_CLICKED ? "click " : "double "} +
                               std::to_string(event.words[2]) + " " + textArgument(event, 3) + " " +
                               report.describe("zentable.selected"));
                return code == ZT_EVENT_CLICKED ? clickReply : 1;
            });
        }
        SetForegroundWindow(report.frame());
        SetFocus(report);
        userDoubleClick(report, POINT{100, 10});
        const std::string selected = clickReply == 0 ? "1/3/payee" : "";
        EXPECT_EQ(seen, (std::vector<std::string>{"click 0 payee_t ", "double 0 payee_t " + selected}));
        EXPECT_EQ(report.describe("zentable.selected"), selected);
        EXPECT_EQ(report.column("payee"), "Ann Bob Cy");
        EXPECT_EQ(report.describe("payee_t.text"), "Payee");
    }
}

}  // namespace
