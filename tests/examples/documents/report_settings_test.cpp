// What the definition reference says of report settings whose effect shows only on screen.
#include <gtest/gtest.h>

#include <memory>

#include "fixtures/canvas.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string grid =
    "zentable(units=1 processing=1 {}) header(height=20) detail(height=20)"
    " table(column=(type=long name=n dbname=\"n\") column=(type=char(10) name=t dbname=\"t\"))"
    " data(1, \"a\", 2, \"b\", 3, \"c\")"
    " column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"18\")"
    " column(band=detail id=2 x=\"62\" y=\"0\" width=\"60\" height=\"18\")";

std::string with(const std::string& settings) {
    std::string definition = grid;
    return definition.replace(definition.find("{}"), 2, settings);
}

// The grid's lines keep their colour, and Describe does not know the setting.
TEST(ReportSettings, GridColorChangesNothingThatIsShown) {
    const Report red{with("grid.color=255")};
    const Report plain{with("")};
    EXPECT_EQ(red.describe("zentable.grid.color"), "!");
    UpdateWindow(red);
    UpdateWindow(plain);
    const Canvas shown{static_cast<HWND>(red)};
    EXPECT_EQ(shown.count(RGB(255, 0, 0)), 0);
    EXPECT_TRUE(shown == Canvas{static_cast<HWND>(plain)});
}

// The timer that redraws what shows the time ticks at the interval; a report that shows no time has none.
int ticksIn(const Report& report, DWORD milliseconds) {
    int ticks = 0;
    const DWORD end = GetTickCount() + milliseconds;
    MSG message;
    while (GetTickCount() < end) {
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            Sleep(5);
            continue;
        }
        ticks += message.message == WM_TIMER && message.hwnd == static_cast<HWND>(report);
        DispatchMessageA(&message);
    }
    return ticks;
}

TEST(ReportSettings, TimerIntervalIsHowOftenWhatShowsTheTimeIsRedrawn) {
    const std::string clock =
        " compute(band=detail name=clock expression=\"string(now(), 'hh:mm:ss')\" x=\"124\" y=\"0\" width=\"60\""
        " height=\"18\")";
    const Report fast{with("timer_interval=50") + clock};
    const Report still{with("timer_interval=50")};
    const Report minute{with("") + clock};
    EXPECT_GE(ticksIn(fast, 600), 3);
    EXPECT_EQ(ticksIn(still, 300), 0);
    EXPECT_EQ(ticksIn(minute, 300), 0);
    // Without the keyword, the interval is a minute once something shows the time.
    EXPECT_EQ(minute.describe("zentable.timer_interval"), "60000");
    EXPECT_EQ(still.describe("zentable.timer_interval"), "50");
}

// today() starts the timer as now() does, and so does either in an attribute's expression.
TEST(ReportSettings, TodayAndAnAttributesExpressionStartTheTimerToo) {
    const Report day{with("timer_interval=50") +
                     " compute(band=detail name=day expression=\"string(today(), 'yyyy-mm-dd')\" x=\"124\" y=\"0\""
                     " width=\"60\" height=\"18\")"};
    const Report colour{with("timer_interval=50") +
                        " text(band=header text=\"Now\" x=\"0\" y=\"0\" width=\"60\" height=\"18\""
                        " color=\"0~tif(mod(second(now()), 2) = 0, 255, 0)\")"};
    EXPECT_GE(ticksIn(day, 600), 3);
    EXPECT_GE(ticksIn(colour, 600), 3);
}

}  // namespace
namespace {

// Margins count from the paper's edges, in report units; the bed's printer cannot print the outer 18 points.
TEST(ReportSettings, PrintMarginsCountFromThePapersEdges) {
    std::string data;
    for (int row = 1; row <= 100; ++row) data += std::to_string(row) + ", ";
    const struct {
        const char* margins;
        size_t rowsOnFirstPage;
        double left, top;  // of the first number, in points
    } cases[] = {
        {"", 50, 18, 18},
        {"print.margin.left=96 print.margin.top=96", 47, 72, 72},
        {"print.margin.bottom=200", 41, 18, 18},
        // A negative bottom margin is the height of the printing area, with the unprintable border below it.
        {"print.margin.bottom=-400", 21, 18, 18},
    };
    for (const auto& [margins, rows, left, top] : cases) {
        const Report report{std::string{"zentable(units=1 "} + margins +
                            ") detail(height=20) table(column=(type=long name=n dbname=\"n\")) data(" + data +
                            ") column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"20\""
                            " font.face=\"Arial\" font.height=\"-10\")"};
        const std::vector<fixtures::PrintedSheet> sheets = fixtures::Printout{report}.placedWords();
        ASSERT_FALSE(sheets.empty());
        EXPECT_EQ(sheets[0].words.size(), rows) << margins;
        EXPECT_NEAR(sheets[0].words.at(0).left, left, 1) << margins;
        EXPECT_NEAR(sheets[0].words.at(0).top, top, 5) << margins;
    }
}

// print.orientation 1 turns the paper to landscape, 2 keeps it upright, and 0, the default, leaves the printer's way
// (upright on the test bed). A landscape page holds fewer rows: 8 inches under the margins in place of 10.5. The
// printer writes a landscape page as an upright sheet with its content turned, so a program that reads the file back
// may show the sheet upright.
TEST(ReportSettings, PrintOrientationOneIsLandscapeAndTheBedsPrinterKeepsIt) {
    std::string data;
    for (int row = 1; row <= 100; ++row) data += std::to_string(row) + ", ";
    const struct {
        const char* setting;
        size_t rowsOnFirstPage;
    } cases[] = {{"", 50},
                 {"print.orientation=1", 38},
                 {"print.orientation=2", 50},
                 // Wine's printer driver keeps the last settings asked of it for the rest of the process, so a
                 // report without any now prints as the last one asked: landscape after a landscape one.
                 {"print.orientation=1", 38},
                 {"", 38},
                 // Upright again, for the tests that follow.
                 {"print.orientation=2", 50}};
    for (const auto& [setting, rows] : cases) {
        const Report report{std::string{"zentable(units=1 "} + setting +
                            ") detail(height=20) table(column=(type=long name=n dbname=\"n\")) data(" + data +
                            ") column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"20\""
                            " font.face=\"Arial\" font.height=\"-10\")"};
        const std::vector<fixtures::PrintedSheet> sheets = fixtures::Printout{report}.placedWords();
        ASSERT_FALSE(sheets.empty()) << setting;
        EXPECT_EQ(sheets[0].words.size(), rows) << setting;
    }
}

// font.bias=1 draws the print preview's texts with the printer's character widths, so a line of text in the preview
// comes out another length than with the screen's widths of font.bias=0; outside the preview it changes nothing.
TEST(ReportSettings, FontBiasOneGivesThePreviewThePrintersWidths) {
    const auto drawn = [](const std::string& bias) {
        const Report report{"release 5; zentable(units=1 " + bias +
                                ") detail(height=20) table(column=(type=long name=n dbname=\"n\")) data(1)"
                                " text(band=detail text=\"Wide words with many letters in a line\" x=\"0\" y=\"0\""
                                " width=\"500\" height=\"20\" font.face=\"Times New Roman\" font.height=\"-10\")",
                            {.width = 700, .height = 500}};
        UpdateWindow(report);
        return std::make_unique<Canvas>(static_cast<HWND>(report));
    };
    const auto screen = drawn("print.preview=yes font.bias=0");
    EXPECT_TRUE(*screen == *drawn("print.preview=yes"));
    EXPECT_FALSE(*screen == *drawn("print.preview=yes font.bias=1"));
    // Outside the preview the setting changes nothing.
    EXPECT_TRUE(*drawn("font.bias=0") == *drawn("font.bias=1"));
}

}  // namespace
