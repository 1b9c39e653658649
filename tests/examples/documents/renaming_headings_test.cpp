// What hosts.md and properties.md say of a heading that the user renames: the events of a double click on it, what
// the first press has done already and which reply stops it, and a Modify of its text with what Describe answers.
#include <gtest/gtest.h>

#include "fixtures/canvas.h"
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

// The clicks that land on a heading, as "name: left top right bottom" of the rectangle of client pixels they cover.
std::string clickedPlace(Report& report, const char* name) {
    RECT place{1000, 1000, -1, -1};
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 250; ++x) {
            std::string under;
            report.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs& event) {
                under = textArgument(event, 3);
                return 1;
            });
            report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
            report.send(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
            if (under != name) continue;
            place = {std::min<LONG>(place.left, x), std::min<LONG>(place.top, y), std::max<LONG>(place.right, x + 1),
                     std::max<LONG>(place.bottom, y + 1)};
        }
    }
    return std::string{name} + ": " + std::to_string(place.left) + " " + std::to_string(place.top) + " " +
           std::to_string(place.right) + " " + std::to_string(place.bottom);
}

// Describe answers a heading's place bare, in the report's units: under units=1 the client pixels that it covers, from
// the header band at the window's top; under units=2 thousandths of an inch, 96 pixels to the inch on the screen.
TEST(RenamingHeadings, DescribeAnswersTheHeadingsPlaceInTheReportsUnits) {
    Report pixels{payments};
    EXPECT_EQ(
        pixels.describeInLine("payee_t.x payee_t.y payee_t.width payee_t.height zentable.horizontalscrollposition"),
        "54 2 100 16 0");
    EXPECT_EQ(clickedPlace(pixels, "payee_t"), "payee_t: 54 2 154 18");

    Report inches{
        "zentable(units=2) header(height=250) detail(height=250)"
        "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=payee dbname=\"payee\"))"
        "data(1, 'Ann', 2, 'Bob')"
        "text(band=header name=payee_t text=\"Payee\" x=\"560\" y=\"20\" width=\"1000\" height=\"200\")"
        "column(band=detail id=2 x=\"560\" y=\"20\" width=\"1000\" height=\"200\")"};
    EXPECT_EQ(inches.describeInLine("payee_t.x payee_t.y payee_t.width payee_t.height"), "560 20 1000 200");
    const HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    ReleaseDC(nullptr, screen);
    // 560 x 96 / 1000 is 53.76, so 54; 1560 gives 149.76, so the heading ends before 150.
    EXPECT_EQ(clickedPlace(inches, "payee_t"), "payee_t: 54 2 150 21");
}

// A Modify of the heading's text shows on the screen at once, as a heading written so in the definition does; the
// report window clips its children, so an edit box of the host's over the heading is not painted over.
TEST(RenamingHeadings, AModifiedTextShowsAtOnceAndDescribeAnswersItBare) {
    Report report{payments};
    const RECT heading{54, 2, 154, 18};
    const std::vector<COLORREF> before = Canvas::afterPaint(report).pixelsIn(heading);
    EXPECT_EQ(report.modify("payee_t.text='Paid ~\'to~\' ~~ \"x\"'"), "");
    EXPECT_EQ(report.describe("payee_t.text"), "Paid 'to' ~ \"x\"");
    EXPECT_NE(Canvas::afterPaint(report).pixelsIn(heading), before);

    EXPECT_EQ(report.modify("payee_t.text='Paid to'"), "");
    const std::vector<COLORREF> modified = Canvas::afterPaint(report).pixelsIn(heading);
    EXPECT_NE(report.describe("zentable.syntax").find("text=\"Paid to\""), std::string::npos);
    EXPECT_NE(GetWindowLongA(report, GWL_STYLE) & WS_CLIPCHILDREN, 0);
    report.destroy();  // the window that the screen shows is the next one's
    std::string written = payments;
    written.replace(written.find("Payee"), 5, "Paid to");
    const Report designed{written};
    EXPECT_EQ(Canvas::afterPaint(designed).pixelsIn(heading), modified);
}

}  // namespace
