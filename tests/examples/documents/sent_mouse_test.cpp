// What building.md says of a host that drives itself with SendInput: the right button's presses reach the report as
// the user's do.
#include <gtest/gtest.h>

#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string orders =
    "zentable(units=1 processing=1) header(height=20) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=item dbname=\"item\"))"
    "data(1, 'Lamp', 2, 'Desk', 3, 'Pen')"
    "column(band=detail id=1 x=\"2\" y=\"2\" width=\"50\" height=\"16\")"
    "column(band=detail id=2 name=thing x=\"60\" y=\"2\" width=\"100\" height=\"16\" tabsequence=10)";

void waitAndPump() {
    for (int wait = 0; wait < 20; ++wait) {
        Sleep(10);
        pumpMessages();
    }
}

void rightClicks(int presses) {
    for (int press = 0; press < presses; ++press) {
        INPUT inputs[2] = {};
        inputs[0].type = inputs[1].type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
        inputs[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
        SendInput(2, inputs, sizeof(INPUT));
        pumpMessages();
    }
    waitAndPump();
}

}  // namespace

// A right click sent with SendInput raises ZT_EVENT_RBUTTON_DOWN and ZT_EVENT_RBUTTON_UP with the point in client
// pixels, and in either event ztGetObjectUnderMouse names the cell's object and row; two within the double-click time
// raise ZT_EVENT_RBUTTON_DBLCLK for the second press. None of them moves the current cell.
TEST(SentMouse, ARightClickBySendInputReachesTheReportAsTheUsers) {
    Report report{orders};
    std::vector<std::string> seen;
    for (const ZtEventCode code : {ZT_EVENT_RBUTTON_DOWN, ZT_EVENT_RBUTTON_UP, ZT_EVENT_RBUTTON_DBLCLK}) {
        report.on(code, [&, code](const ZtNotifyArgs& event) {
            char under[140] = "";
            ztGetObjectUnderMouse(report, under);
            seen.push_back(std::string{code == ZT_EVENT_RBUTTON_DOWN ? "down "
                                       : code == ZT_EVENT_RBUTTON_UP ? "up "
                                                                     : "double "} +
                           std::to_string(event.words[0]) + " " + std::to_string(event.words[1]) + " " + under);
            return 0;
        });
    }
    SetForegroundWindow(report.frame());
    SetFocus(report);
    ASSERT_EQ(report.currentRow(), 1);
    POINT at{110, 50};  // thing in row 2
    ClientToScreen(report, &at);
    SetCursorPos(at.x, at.y);
    waitAndPump();

    rightClicks(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 110 50 thing\t2", "up 110 50 thing\t2"}));
    Sleep(GetDoubleClickTime() + 50);
    seen.clear();
    rightClicks(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 110 50 thing\t2", "up 110 50 thing\t2", "double 110 50 thing\t2",
                                              "up 110 50 thing\t2"}));
    EXPECT_EQ(report.currentRow(), 1);
}
