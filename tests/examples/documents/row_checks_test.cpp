// What editing.md says of a host's check against another column of the row: ZT_EVENT_ITEM_CHANGED reads the other
// item, reply 1 refuses, reply 1 to ZT_EVENT_ITEM_ERROR keeps the box away even in a report that is not quiet, and
// the user stays in the cell until a text passes.
#include <gtest/gtest.h>

#include <zentable/items.h>
#include <zentable/rows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fixtures/dialogs.h"
#include "fixtures/report.h"
#include "user_input.h"

using namespace fixtures;

namespace {

// Types a quantity into a one-row report and checks it against the pack size in the same row. A
// reply of 1 from the change handler leads to the error handler, whose own 1 keeps the message box
// away. The row starts with qty 0 and pack 6, so 7 is refused and 12 passes.
const std::string packs =
    "zentable(units=1) detail(height=24)"
    " table(column=(type=long name=qty dbname=\"qty\") column=(type=long name=pack dbname=\"pack\")) data(0, 6)"
    " column(band=detail id=1 x=\"4\" y=\"2\" width=\"90\" height=\"20\" tabsequence=10)"
    " column(band=detail id=2 x=\"104\" y=\"2\" width=\"90\" height=\"20\" tabsequence=20)";

void typeText(const std::string& text) {
    // Selects the whole text, so the first character replaces what the editor held.
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    // The cast keeps a character above 127 from being sign-extended into a wrong WM_CHAR code.
    for (const char c : text) SendMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(c), 0);
}

void userTab() {
    documents_test::sendKeys({VK_TAB});
    documents_test::waitForInput(30);
}

}  // namespace

TEST(RowChecks, AQuantityThatIsNoMultipleOfTheRowsPackIsRefusedWithoutABoxAndTheUserStays) {
    const MessageBoxes boxes;
    Report report{packs, {.style = WS_VISIBLE}};
    std::string status, name;
    int errors = 0;
    report.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs& event) {
        const auto row = static_cast<int32_t>(event.words[0]);
        name = reinterpret_cast<const char*>(event.words[1]);
        double pack = 0;
        // A pack that can't be read or isn't positive lets the quantity pass, which also keeps a
        // zero out of the remainder below.
        if (ztGetItemDouble(report, row, 2, &pack, ZT_BUFFER_PRIMARY, 0) != ZT_OK || pack <= 0) return 0;
        if (std::atol(reinterpret_cast<const char*>(event.words[2])) % static_cast<long>(pack) == 0) return 0;
        status = "Order in packs of " + std::to_string(static_cast<long>(pack)) + ".";
        return 1;
    });
    // The comma operator counts the error, then replies 1.
    report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs&) { return ++errors, 1; });

    SetForegroundWindow(report.frame());
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 1), 0);
    typeText("7");
    // 7 % 6 leaves 1, so the handler refuses and the item keeps its 0.
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), -1);
    EXPECT_EQ(status, "Order in packs of 6.");
    EXPECT_EQ(name, "qty");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(report.text(1, "qty"), "0");

    // Leaving the cell tries the same text again, hence the second error.
    userTab();
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 1);
    EXPECT_EQ(windowText(GetFocus()), "7");
    EXPECT_TRUE(boxes.texts.empty());

    typeText("12");
    userTab();
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(report.text(1, "qty"), "12");
    EXPECT_EQ(report.send(ZTM_GETCOLUMN), 2);
    EXPECT_TRUE(boxes.texts.empty());
}
