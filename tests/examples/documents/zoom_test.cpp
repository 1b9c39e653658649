// What the properties page says about zentable.zoom: what it scales, its range, and what Describe reads at a zoom.
#include <gtest/gtest.h>

#include <zentable/rows.h>

#include "fixtures/canvas.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// Two rows of a text in the font of the window's device, for no font is given.
const std::string plainList =
    "zentable(units=1) detail(height=40)"
    "table(column=(type=char(20) name=word dbname=\"word\")) data(\"WWWW\", \"WWWW\")"
    "column(band=detail id=1 x=\"4\" y=\"4\" width=\"300\" height=\"32\")";

// The smallest rectangle around what the window has drawn on its white.
RECT ink(const Report& report) {
    UpdateWindow(report);
    const Canvas canvas = Canvas::afterPaint(report);
    const RECT all = canvas.bounds();
    const std::vector<COLORREF> pixels = canvas.pixelsIn(all);
    RECT found{all.right, all.bottom, 0, 0};
    for (int y = 0; y < all.bottom; ++y) {
        for (int x = 0; x < all.right; ++x) {
            if (pixels[y * all.right + x] == RGB(255, 255, 255)) continue;
            found = {std::min<LONG>(found.left, x), std::min<LONG>(found.top, y), std::max<LONG>(found.right, x + 1),
                     std::max<LONG>(found.bottom, y + 1)};
        }
    }
    return found;
}

TEST(Zoom, ScalesTheTextOfAReportWithoutFonts) {
    const Report report{plainList};
    const RECT full = ink(report);
    ASSERT_GT(full.right - full.left, 20);
    for (const auto& [zoom, factor] : {std::pair{"50", 0.5}, {"200", 2.0}}) {
        EXPECT_EQ(report.modify(std::string{"zentable.zoom="} + zoom), "");
        const RECT zoomed = ink(report);
        EXPECT_NEAR(zoomed.right - zoomed.left, (full.right - full.left) * factor, 4 * factor) << zoom;
        EXPECT_NEAR(zoomed.bottom - zoomed.top, (full.bottom - full.top) * factor, 4 * factor) << zoom;
    }
}

// Describe reads the sizes of the definition, whatever the zoom; a percent outside 1 to 32000 is ignored without an
// error, and 0 reads as 100.
TEST(Zoom, DescribeReadsTheUnzoomedSizesAndTheRangeIsOneTo32000) {
    const Report report{plainList};
    EXPECT_EQ(report.describe("zentable.zoom"), "100");
    EXPECT_EQ(report.modify("zentable.zoom=200"), "");
    EXPECT_EQ(report.describe("zentable.zoom zentable.detail.height word.width word.height"), "200\n40\n300\n32");
    for (const char* ignored : {"0", "-5", "32001"}) {
        EXPECT_EQ(report.modify(std::string{"zentable.zoom="} + ignored), "") << ignored;
        EXPECT_EQ(report.describe("zentable.zoom"), "200") << ignored;
    }
    EXPECT_EQ(report.modify("zentable.zoom=1"), "");
    EXPECT_EQ(report.describe("zentable.zoom"), "1");
}

// A zoom puts the view back at the top and makes the first row current.
TEST(Zoom, TheViewGoesBackToTheTopAndTheFirstRowIsCurrent) {
    std::string definition = "zentable(units=1) detail(height=20) table(column=(type=long name=n dbname=\"n\")) data(";
    for (int n = 1; n <= 30; ++n) definition += (n > 1 ? ", " : "") + std::to_string(n);
    definition += ") column(band=detail id=1 x=\"0\" y=\"0\" width=\"100\" height=\"18\" tabsequence=10)";
    const Report report{definition};
    ASSERT_EQ(ztSetCurrentRowCol(report, 25, 1), 0);
    report.send(ZTM_SCROLLTOROW, 0, 25);
    ASSERT_NE(report.describe("zentable.firstrowonpage"), "1");
    ASSERT_EQ(report.currentRow(), 25);
    EXPECT_EQ(report.modify("zentable.zoom=150"), "");
    EXPECT_EQ(report.describe("zentable.firstrowonpage"), "1");
    EXPECT_EQ(report.currentRow(), 1);
    // The keyboard page's way back to the user's place.
    const LRESULT firstInView = report.send(ZTM_SCROLLTOROW, 0, 25);
    EXPECT_EQ(std::to_string(firstInView), report.describe("zentable.firstrowonpage"));
    EXPECT_GT(firstInView, 1);
    EXPECT_EQ(report.currentRow(), 25);
}

// The wheel messages that reached the report's parent window.
std::vector<WPARAM> wheels;
WNDPROC parentProcedure = nullptr;

LRESULT CALLBACK parentOfReport(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEWHEEL) wheels.push_back(wParam);
    return CallWindowProcA(parentProcedure, window, message, wParam, lParam);
}

// The report does nothing with the wheel: the editor hands it to the report, and the report to its parent window, with
// the key flags, so a host's own wheel handling (a zoom with Ctrl) goes in the parent's window procedure.
TEST(Zoom, TheWheelReachesTheReportsParentFromTheEditorAndTheReport) {
    const Report report{
        "zentable(units=1) detail(height=20)"
        "table(column=(type=char(20) name=word dbname=\"word\")) data(\"a\", \"b\", \"c\")"
        "column(band=detail id=1 x=\"0\" y=\"0\" width=\"100\" height=\"18\" tabsequence=10)"};
    wheels.clear();
    parentProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(report.frame(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&parentOfReport)));
    ASSERT_EQ(ztSetCurrentRowCol(report, 2, 1), 0);
    const HWND editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
    ASSERT_TRUE(editor);
    const WPARAM zoomIn = MAKEWPARAM(MK_CONTROL, WHEEL_DELTA);
    SendMessageA(editor, WM_MOUSEWHEEL, zoomIn, MAKELPARAM(30, 30));
    SendMessageA(report, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(30, 30));
    EXPECT_EQ(wheels, (std::vector<WPARAM>{zoomIn, MAKEWPARAM(0, -WHEEL_DELTA)}));
    EXPECT_EQ(report.currentRow(), 2);
    EXPECT_EQ(report.describe("zentable.zoom zentable.firstrowonpage"), "100\n1");
    SetWindowLongPtrA(report.frame(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(parentProcedure));
}

}  // namespace
