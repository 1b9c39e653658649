// What window.md says a resize does to the view: the first row shown and the sideways position stay where they were,
// as far as the new size lets them, so the current cell the user was at stays in view.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

// Fifty rows of 20 pixels, six columns of 100 pixels: wider and taller than the window.
std::string rows(const std::string& processing, const std::string& groups = "") {
    std::string definition = "zentable(units=1 processing=" + processing +
                             ") header(height=20) detail(height=20)"
                             " table(column=(type=long name=id dbname='id') column=(type=long name=block dbname='b')";
    for (int column = 1; column <= 5; ++column) {
        definition +=
            " column=(type=char(10) name=c" + std::to_string(column) + " dbname='c" + std::to_string(column) + "')";
    }
    definition += ") data(";
    for (int row = 1; row <= 50; ++row) {
        definition += (row > 1 ? ", " : "") + std::to_string(row) + ", " + std::to_string((row - 1) / 10);
        for (int column = 1; column <= 5; ++column) definition += ", 'r" + std::to_string(row) + "'";
    }
    definition += ")" + groups;
    for (int column = 1; column <= 7; ++column) {
        definition += " column(band=detail id=" + std::to_string(column) + " x='" + std::to_string(column * 100 - 98) +
                      "' y='2' width='96' height='16' tabsequence=" + std::to_string(column * 10) + ")";
    }
    return definition;
}

constexpr DWORD withBars = WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | ZT_STYLE_QUIET;
const std::string byBlock = " group(level=1 header.height=20 trailer.height=0 by=('block'))";

int described(const Report& report, const char* attribute) {
    return std::stoi(report.describe(std::string{"zentable."} + attribute));
}

}  // namespace

// A grid or a form scrolled down and to the right keeps both when its width or its height changes; a grid made wide
// enough for all its columns has nothing to scroll sideways.
TEST(Resizing, AGridOrAFormKeepsItsFirstRowAndItsSidewaysPosition) {
    for (const char* processing : {"1", "0"}) {
        SCOPED_TRACE(processing);
        const Report report{rows(processing), {.width = 300, .height = 200, .style = withBars}};
        ASSERT_EQ(ztSetCurrentRowCol(report, 30, 5), 0);
        ASSERT_EQ(report.send(ZTM_SCROLLTOROW, 0, 30), 30);
        const int first = described(report, "firstrowonpage");
        const int sideways = described(report, "horizontalscrollposition");
        ASSERT_EQ(first, 30);
        ASSERT_GT(sideways, 100);

        MoveWindow(report, 0, 0, 360, 200, TRUE);
        EXPECT_EQ(described(report, "firstrowonpage"), first);
        EXPECT_EQ(described(report, "horizontalscrollposition"), sideways);
        MoveWindow(report, 0, 0, 360, 260, TRUE);
        EXPECT_EQ(described(report, "firstrowonpage"), first);
        EXPECT_EQ(described(report, "horizontalscrollposition"), sideways);

        // A view moved alone comes back to the current column with ZTM_SCROLLTOCOLUMN.
        ASSERT_EQ(report.modify("zentable.horizontalscrollposition=0"), "");
        ASSERT_EQ(described(report, "horizontalscrollposition"), 0);
        // Column 5 lies from x 402 to 498: the window, 360 wide less its bar, shows it to its right edge.
        report.send(ZTM_SCROLLTOCOLUMN, report.send(ZTM_GETCOLUMN));
        EXPECT_GT(described(report, "horizontalscrollposition"), 498 - 360);

        MoveWindow(report, 0, 0, 900, 260, TRUE);
        EXPECT_EQ(described(report, "firstrowonpage"), first);
        EXPECT_EQ(described(report, "horizontalscrollposition"), 0);
        EXPECT_EQ(report.currentRow(), 30);
    }
}

// A report with groups lays its screens out again when its height changes, and shows the first again; so does one
// whose detail band grows. A horizontal bar that comes or goes changes the height too. ZTM_SCROLLTOROW with the
// current row brings the current cell back.
TEST(Resizing, AReportWithGroupsOrGrowingRowsGoesBackToItsFirstScreenWhenItsHeightChanges) {
    std::string growing = rows("1");
    growing.replace(growing.find("detail(height=20)"), 17, "detail(height=20 height.autosize=yes)");
    for (const std::string& definition : {rows("1", byBlock), growing}) {
        SCOPED_TRACE(definition.substr(0, 80));
        const Report report{definition, {.width = 300, .height = 200, .style = withBars}};
        ASSERT_EQ(ztSetCurrentRowCol(report, 30, 5), 0);
        report.send(ZTM_SCROLLTOROW, 0, 30);
        const int first = described(report, "firstrowonpage");
        const int sideways = described(report, "horizontalscrollposition");
        ASSERT_GT(first, 20);

        MoveWindow(report, 0, 0, 360, 200, TRUE);
        EXPECT_EQ(described(report, "firstrowonpage"), first);
        EXPECT_EQ(described(report, "horizontalscrollposition"), sideways);

        MoveWindow(report, 0, 0, 360, 260, TRUE);
        EXPECT_EQ(described(report, "firstrowonpage"), 1);
        EXPECT_EQ(described(report, "horizontalscrollposition"), sideways);
        EXPECT_EQ(report.currentRow(), 30);
        report.send(ZTM_SCROLLTOROW, 0, report.currentRow());
        EXPECT_LE(described(report, "firstrowonpage"), 30);
        EXPECT_GE(described(report, "lastrowonpage"), 30);

        // Wide enough for every column, the grid loses its horizontal bar, and so its height changes.
        ASSERT_GT(described(report, "firstrowonpage"), 1);
        MoveWindow(report, 0, 0, 900, 260, TRUE);
        EXPECT_EQ(described(report, "firstrowonpage"), 1);
        EXPECT_EQ(described(report, "horizontalscrollposition"), 0);
    }
}

// A form of one record at a time keeps the record it shows.
TEST(Resizing, AOneRecordFormKeepsItsRecord) {
    std::string form = rows("0");
    form.replace(form.find("detail(height=20)"), 17, "detail(height=179)");
    const Report report{form, {.width = 300, .height = 200, .style = withBars}};
    ASSERT_EQ(report.send(ZTM_SCROLLTOROW, 0, 5), 5);
    ASSERT_EQ(described(report, "firstrowonpage"), 5);
    MoveWindow(report, 0, 0, 360, 200, TRUE);
    EXPECT_EQ(described(report, "firstrowonpage"), 5);
    MoveWindow(report, 0, 0, 360, 180, TRUE);
    EXPECT_EQ(described(report, "firstrowonpage"), 5);
    EXPECT_EQ(report.currentRow(), 5);
}
