// What definition.md says of totals in a grid's header band: they stay under the headings while the rows scroll, and
// follow every change of the rows, a setter's and a user's typing alike.
#include <gtest/gtest.h>
#include <zentable/columns.h>
#include <zentable/items.h>
#include <zentable/rows.h>

#include <string>

#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// Thirty rows of 20 pixels, amounts 1 to 30, under a header of 40: headings at y 2, the red totals at y 22.
std::string headerTotals() {
    std::string data;
    for (int row = 1; row <= 30; ++row) data += (row > 1 ? ", " : "") + std::to_string(row);
    return "zentable(units=1 processing=1) header(height=40) detail(height=20)"
           "table(column=(type=long name=amount dbname=\"amount\")) data(" +
           data +
           ")"
           "text(band=header name=amount_t text=\"Amount\" x=\"2\" y=\"2\" width=\"80\" height=\"16\")"
           "compute(band=header name=head_sum expression=\"sum(amount for all)\" x=\"2\" y=\"22\" width=\"80\""
           " height=\"16\" alignment=\"1\" color=\"255\")"
           "column(band=detail id=1 x=\"2\" y=\"2\" width=\"80\" height=\"16\" alignment=\"1\" tabsequence=10)";
}

double headerTotal(const Report& report) {
    double total = 0;
    ztGetItemDouble(report, 1, ztGetColumnNumber(report, "head_sum"), &total, ZT_BUFFER_PRIMARY, 0);
    return total;
}

RECT redTotal(const Report& report) {
    UpdateWindow(report);
    return Canvas{static_cast<HWND>(report)}.extent(RGB(255, 0, 0));
}

}  // namespace

TEST(HeaderTotals, StayUnderTheHeadingsWhileTheRowsScrollAndFollowEveryChange) {
    Report report{headerTotals()};
    EXPECT_EQ(headerTotal(report), 465);
    const RECT shown = redTotal(report);
    EXPECT_GE(shown.top, 20);
    EXPECT_LE(shown.bottom, 40);

    // A setter, with no further call.
    EXPECT_EQ(report.set(1, "amount", 101.0), ZT_OK);
    EXPECT_EQ(headerTotal(report), 565);

    // The user's typing, once the cell is left.
    SetFocus(report);
    ztSetCurrentRowCol(report, 2, 1);
    const HWND editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
    ASSERT_EQ(GetFocus(), editor);
    SendMessageA(editor, EM_SETSEL, 0, -1);
    for (const char typed : std::string{"202"}) SendMessageA(editor, WM_CHAR, typed, 0);
    EXPECT_EQ(headerTotal(report), 565);  // still being typed
    SendMessageA(editor, WM_KEYDOWN, VK_DOWN, 0);
    pumpMessages();
    EXPECT_EQ(report.number(2, "amount"), 202);
    EXPECT_EQ(headerTotal(report), 765);
    EXPECT_EQ(report.describe("evaluate('sum(amount for all)', 1)"), "765");

    EXPECT_GT(report.send(ZTM_SCROLLTOROW, 0, 25), 1);
    const RECT scrolled = redTotal(report);
    EXPECT_EQ(scrolled.top, shown.top);
    EXPECT_EQ(scrolled.bottom, shown.bottom);
}
