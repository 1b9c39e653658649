// The events of the mouse, the keyboard, the focus and the window itself, each raised by the input that causes it,
// and only while the host has asked for it where it has an enable bit.
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/events.h>
#include <zentable/window.h>

#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

namespace {

using namespace fixtures;

// Row n begins at y = 20 + (n - 1) * 20, so row 2 covers 40 to 59; column b begins at x = 110. The
// positions clicked in the tests below are worked out from this layout and must change with it.
const std::string threeRows =
    "zentable(units=1) header(height=20) detail(height=20)"
    " table(column=(type=char(10) name=a dbname='a') column=(type=long name=b dbname='b')) data('x', 1, 'y', 2, 'z', 3)"
    " column(band=detail id=1 x='0' y='0' width='100' height='18' tabsequence=10)"
    " column(band=detail id=2 x='110' y='0' width='100' height='18' tabsequence=20)";

struct Bit {
    int word;  // 0 the first word of ztSetEventFlags, 1 the second; -1 for an event that is always raised
    int bit;
};

// One message and the event it should raise. The test shifts enable.bit into the first flag word,
// so a case whose bit is in the second word would need a change there too.
struct MouseCase {
    ZtEventCode event;
    UINT message;
    Bit enable;
};

TEST(Events, MouseMessagesRaiseTheirEventsOnlyWhenAskedFor) {
    const LPARAM onRow2 = MAKELPARAM(50, 20 + 20 + 5);
    for (const auto& [event, message, enable] : {
             MouseCase{ZT_EVENT_MOUSE_MOVE, WM_MOUSEMOVE, {0, 12}},
             MouseCase{ZT_EVENT_RBUTTON_DOWN, WM_RBUTTONDOWN, {0, 5}},
             MouseCase{ZT_EVENT_RBUTTON_UP, WM_RBUTTONUP, {0, 4}},
             MouseCase{ZT_EVENT_RBUTTON_DBLCLK, WM_RBUTTONDBLCLK, {0, 6}},
         }) {
        SCOPED_TRACE(event);
        // A new report for each case, so that the counts of raised events start at zero.
        Report report{threeRows};
        std::vector<int32_t> words;
        report.on(event, [&](const ZtNotifyArgs& arguments) {
            words = {static_cast<int32_t>(arguments.words[0]), static_cast<int32_t>(arguments.words[1])};
            return 7;
        });
        // The handler is already in place, so a count of zero is due to the cleared flags and not
        // to a host that does not listen.
        ASSERT_EQ(ztSetEventFlags(report, 0, 0), ZT_OK);
        report.send(message, 0, onRow2);
        EXPECT_EQ(report.raised(event), 0);

        ASSERT_EQ(ztSetEventFlags(report, 1u << enable.bit, 0), ZT_OK);
        // The host's reply is what the message answers.
        EXPECT_EQ(report.send(message, 0, onRow2), 7);
        // Still one after two messages, as the one sent with the flags cleared added nothing.
        EXPECT_EQ(report.raised(event), 1);
        // The event carries the position within the window: x = 50 and y = 20 + 20 + 5 = 45.
        EXPECT_EQ(words, (std::vector<int32_t>{50, 45}));
    }
}

TEST(Events, TheLeftButtonsReleaseIsTheHostsToAnswer) {
    Report report{threeRows};
    ASSERT_EQ(ztSetEventFlags(report, 0, 0), ZT_OK);
    const LPARAM onRow3 = MAKELPARAM(150, 20 + 2 * 20 + 5);
    report.send(WM_LBUTTONUP, 0, onRow3);
    EXPECT_EQ(report.raised(ZT_EVENT_LBUTTON_UP), 0);

    ASSERT_EQ(ztSetEventFlags(report, 1u << 14, 0), ZT_OK);
    std::vector<intptr_t> place;
    report.on(ZT_EVENT_LBUTTON_UP, [&](const ZtNotifyArgs& arguments) {
        place = {arguments.words[0], arguments.words[1]};
        return 5;
    });
    // The press comes first so that the release ends a real click on the cell, and the host's 5
    // must still come through as the answer.
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, onRow3);
    EXPECT_EQ(report.send(WM_LBUTTONUP, 0, onRow3), 5);
    EXPECT_EQ(report.raised(ZT_EVENT_LBUTTON_UP), 1);
    EXPECT_EQ(place, (std::vector<intptr_t>{150, 65}));
}

// No flags are set in this test: these events have no enable bit to ask for them, and the host's
// reply takes the place of the answer that Windows would give for the frame.
TEST(Events, TheFrameOfTheWindowIsTheHostsToAnswer) {
    for (const auto& [event, message] :
         {std::pair{ZT_EVENT_NC_HITTEST, WM_NCHITTEST}, std::pair{ZT_EVENT_NC_LBUTTON_DOWN, WM_NCLBUTTONDOWN},
          std::pair{ZT_EVENT_NC_LBUTTON_DBLCLK, WM_NCLBUTTONDBLCLK},
          std::pair{ZT_EVENT_NC_RBUTTON_DOWN, WM_NCRBUTTONDOWN}}) {
        SCOPED_TRACE(event);
        Report report{threeRows};
        report.on(event, [](const ZtNotifyArgs&) { return 9; });
        EXPECT_EQ(report.send(message, HTCLIENT, MAKELPARAM(30, 30)), 9);
        EXPECT_EQ(report.raised(event), 1);
    }
}

TEST(Events, SizingAndMovingTheWindow) {
    Report report{threeRows};
    const HWND window = report;
    ASSERT_EQ(ztSetEventFlags(report, 0, 0), ZT_OK);
    // SetWindowPos sends its messages before it returns when the window belongs to the same
    // thread, so the counts can be read at once.
    SetWindowPos(window, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Raised although the flags are cleared, unlike the resize below.
    EXPECT_EQ(report.raised(ZT_EVENT_MOVED), 1);
    SetWindowPos(window, nullptr, 0, 0, 300, 120, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(report.raised(ZT_EVENT_RESIZE), 0);

    ASSERT_EQ(ztSetEventFlags(report, 1u << 3, 0), ZT_OK);
    std::vector<intptr_t> size;
    report.on(ZT_EVENT_RESIZE, [&](const ZtNotifyArgs& arguments) {
        size = {arguments.words[0], arguments.words[1], arguments.words[2]};
        return 0;
    });
    // The size must differ from the 300 by 120 set above, because Windows sends no WM_SIZE when
    // the size stays the same.
    SetWindowPos(window, nullptr, 0, 0, 320, 140, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(report.raised(ZT_EVENT_RESIZE), 1);
    // The kind of sizing comes first, then the width and height. They equal the size of the whole
    // window, which holds only while it has no frame.
    EXPECT_EQ(size, (std::vector<intptr_t>{SIZE_RESTORED, 320, 140}));
}

TEST(Events, ASystemCharacterIsOfferedToTheHost) {
    Report report{threeRows};
    LRESULT during = 0;
    report.on(ZT_EVENT_SYS_CHAR, [&](const ZtNotifyArgs&) {
        // The character can be asked for only while the event is handled, so it is fetched in here
        // and compared afterwards; once the message is done the answer is 0 again.
        during = report.send(ZTM_GETSYSCHAR);
        return 1;
    });
    report.send(WM_SYSCHAR, 'q', 0);
    EXPECT_EQ(report.raised(ZT_EVENT_SYS_CHAR), 1);
    EXPECT_EQ(during, 'q');
    EXPECT_EQ(report.send(ZTM_GETSYSCHAR), 0);
}

// Keys that the report sends while a modifier is held down.
void pressWith(const Report& report, BYTE modifier, WPARAM key) {
    // A message that is sent does not change the key state of the thread, so the modifier is set
    // by hand. The other keys keep their state, and the high bit, 0x80, marks a key as held down.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[modifier] = 0x80;
    SetKeyboardState(keys);
    report.send(WM_KEYDOWN, key, 0);
    // Released again, or the keys of the next step would still count as pressed with the modifier.
    keys[modifier] = 0;
    SetKeyboardState(keys);
}

TEST(Events, EnterAndLeavingTheFirstCell) {
    Report report{threeRows};
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 1), ZT_OK);
    // Asks for the three events of this test; both flag words are needed.
    ASSERT_EQ(ztSetEventFlags(report, (1u << 7) | (1u << 31), 1u << 26), ZT_OK);

    // A reply to Enter keeps the current row.
    report.on(ZT_EVENT_ENTER, [](const ZtNotifyArgs&) { return 1; });
    report.send(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(report.raised(ZT_EVENT_ENTER), 1);
    EXPECT_EQ(report.currentRow(), 1);

    // Backwards from the first cell and up from the first row there is nowhere to go: the host is told.
    pressWith(report, VK_SHIFT, VK_TAB);
    EXPECT_EQ(report.raised(ZT_EVENT_BACKTAB_OUT), 1);
    // Enter is given back its normal effect before it is used with Shift, which turns the move
    // upwards; from row 1 there is no row above, so the current row stays.
    report.on(ZT_EVENT_ENTER, [](const ZtNotifyArgs&) { return 0; });
    pressWith(report, VK_SHIFT, VK_RETURN);
    EXPECT_EQ(report.raised(ZT_EVENT_UP_OUT), 1);
    EXPECT_EQ(report.currentRow(), 1);
}

TEST(Events, FocusComingAndGoing) {
    Report report{threeRows};
    const Report other{threeRows};
    // The focus starts on another report, so that each SetFocus below is a real change that the
    // report under test gains or loses.
    SetFocus(other);
    ASSERT_EQ(ztSetEventFlags(report, 0, 0), ZT_OK);
    SetFocus(report);
    SetFocus(other);
    // Messages still waiting are handled before counting. Otherwise a late event could be missed
    // here, or be counted after the flags are set.
    pumpMessages();
    EXPECT_EQ(report.raised(ZT_EVENT_GET_FOCUS) + report.raised(ZT_EVENT_LOSE_FOCUS), 0);
    ASSERT_EQ(ztSetEventFlags(report, 1u << 17, 1u << 30), ZT_OK);
    SetFocus(report);
    pumpMessages();
    EXPECT_EQ(report.raised(ZT_EVENT_GET_FOCUS), 1);
    SetFocus(other);
    pumpMessages();
    EXPECT_EQ(report.raised(ZT_EVENT_LOSE_FOCUS), 1);
}

// While a crosstab is built from its rows, the host may show the user how far it has come.
TEST(Events, ACrosstabTellsTheHostHowFarItsBuildHasCome) {
    const Database db{Dbms::SQLite, readFile(ZT_SAMPLES "/sales.sql")};
    Report report{readFile(ZT_SAMPLES "/crosstab.zt")};
    ASSERT_EQ(ztSetTrans(report, db), ZT_OK);
    std::vector<std::string> texts;
    // In place before the first retrieve, so the empty list after it shows that the texts are not
    // sent unless asked for.
    report.on(ZT_EVENT_MESSAGE_TEXT, [&](const ZtNotifyArgs& arguments) {
        texts.push_back(textArgument(arguments, 0));
        return 0;
    });
    ASSERT_EQ(ztSetEventFlags(report, 0, 0), ZT_OK);
    ASSERT_GT(report.retrieve(), 0);
    EXPECT_TRUE(texts.empty());

    ASSERT_EQ(ztSetEventFlags(report, 1u << 13, 0), ZT_OK);
    // The same report is retrieved again, so the crosstab is built a second time, now with its
    // progress told.
    ASSERT_GT(report.retrieve(), 0);
    // A static crosstab has its columns already: it works out which data goes where, then fills its rows.
    EXPECT_EQ(texts, (std::vector<std::string>{"Calculating crosstab columns.", "Calculating crosstab rows.",
                                               "Populating crosstab."}));
}

}  // namespace
