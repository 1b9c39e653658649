// What window.md says of ticking every row from the heading: a check box lives only in the rows, so the heading is a
// text the host switches, and the rows' setters run with redraw off. Turning redraw on repaints nothing by itself:
// the host invalidates the window after it.
#include <gtest/gtest.h>

#include "fixtures/canvas.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF yellow = RGB(255, 255, 0);

// Three rows of 20 pixels under a heading 20 high; a ticked row's check cell is yellow. `heading` is what the
// header band holds over the check column.
std::string tasks(const std::string& heading) {
    return "zentable(units=1 processing=1 color=16777215) header(height=20) detail(height=20)"
           "table(column=(type=char(1) name=done dbname=\"done\") column=(type=char(10) name=task dbname=\"task\"))"
           "data('N', 'Mail', 'Y', 'Call', 'N', 'File')" +
           heading +
           "column(band=detail id=1 x=\"0\" y=\"0\" width=\"40\" height=\"20\" tabsequence=10 background.mode=\"0\""
           " background.color=\"16777215~tif(done = 'Y', 65535, 16777215)\""
           " checkbox.text='' checkbox.on='Y' checkbox.off='N')"
           "column(band=detail id=2 x=\"42\" y=\"0\" width=\"80\" height=\"20\")";
}

void press(HWND report, int x, int y) {
    SendMessageA(report, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(report, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// "y" for a yellow check cell, "w" for a white one, row by row.
std::string ticks(const Canvas& canvas) {
    std::string seen;
    for (int row = 1; row <= 3; ++row) {
        const COLORREF pixel = canvas.pixel(36, 20 + 20 * (row - 1) + 10);
        seen += pixel == yellow ? 'y' : pixel == white ? 'w' : '-';
    }
    return seen;
}

}  // namespace

// A column object in the header band shows row 1's value and a click on it changes nothing.
TEST(TickingEveryRow, AHeadingCheckBoxTogglesNothing) {
    Report report{
        tasks("column(band=header id=1 x=\"0\" y=\"0\" width=\"40\" height=\"20\" tabsequence=20"
              " checkbox.text='' checkbox.on='Y' checkbox.off='N')")};
    press(report, 20, 10);
    EXPECT_EQ(report.column("done"), "N Y N");
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_CHANGED), 0);
}

// The recipe: the heading's text says what a click does, and the click sets every row and switches the text.
TEST(TickingEveryRow, TheHeadingsClickSetsEveryRowAndTheHostRepaintsThem) {
    bool invalidate = false;
    Report report{tasks("text(band=header name=done_t text=\"[ ]\" x=\"0\" y=\"0\" width=\"40\" height=\"20\")")};
    EXPECT_EQ(ticks(Canvas::afterPaint(report)), "wyw");
    report.on(ZT_EVENT_CLICKED, [&report, &invalidate](const ZtNotifyArgs& event) {
        if (event.words[2] != 0 || textArgument(event, 3) != "done_t") return 0;
        const bool tick = report.describe("done_t.text") == "[ ]";
        SendMessageA(report, WM_SETREDRAW, FALSE, 0);
        for (int row = 1; row <= report.rowCount(); ++row) report.set(row, "done", tick ? "Y" : "N");
        SendMessageA(report, WM_SETREDRAW, TRUE, 0);
        if (invalidate) InvalidateRect(report, nullptr, TRUE);
        report.modify(tick ? "done_t.text='[x]'" : "done_t.text='[ ]'");
        return 1;
    });

    // Redraw on alone: the rows hold the new values, the screen still shows the old ones.
    press(report, 20, 10);
    EXPECT_EQ(report.column("done"), "Y Y Y");
    EXPECT_EQ(report.describe("done_t.text"), "[x]");
    EXPECT_EQ(ticks(Canvas::afterPaint(report)), "wyw");

    invalidate = true;
    press(report, 20, 10);
    EXPECT_EQ(report.column("done"), "N N N");
    EXPECT_EQ(report.describe("done_t.text"), "[ ]");
    EXPECT_EQ(ticks(Canvas::afterPaint(report)), "www");
}
