// The test printer's paper is 816 by 1056 of the screen's pixels, of which it cannot print on 24 at each edge.
#include <gmock/gmock.h>
#include <zentable/printing.h>

#include "../listing.h"
#include "fixtures/printout.h"

using namespace window_test;

namespace {

// Reads as "1-49": the first and the last row of the page shown.
std::string rowsOnPage(const Report& report) {
    return report.describe("zentable.firstrowonpage") + "-" + report.describe("zentable.lastrowonpage");
}

// Two columns by three rows put six rows of data into one detail band. Its height counts the
// spacing after the last label too: 3 * (40 + 5) = 135.
const std::string labels =
    "processing=2 label.width=240 label.height=40 label.columns=2 label.rows=3 label.rows.spacing=5 "
    "label.columns.spacing=10 label.sheet=yes ";

}  // namespace

// The printable height is 1056 - 2 * 24 = 1008; less the header of 20 it holds 49 rows of 20.
// Leafing past either end stays on the page.
TEST(Preview, ShowsThePrintersPagesOneByOne) {
    const Report report{Listing{.rows = 110, .report = "print.preview=yes"}};
    EXPECT_EQ(rowsOnPage(report), "1-49");
    const std::pair<UINT, const char*> steps[] = {
        {ZTM_SCROLLPRIORPAGE, "1-49"},  {ZTM_SCROLLNEXTPAGE, "50-98"},  {ZTM_SCROLLNEXTPAGE, "99-110"},
        {ZTM_SCROLLNEXTPAGE, "99-110"}, {ZTM_SCROLLPRIORPAGE, "50-98"},
    };
    for (const auto& [command, rows] : steps) {
        report.send(command);
        EXPECT_EQ(rowsOnPage(report), rows);
    }
    // Printing and making a metafile go through the pages themselves, and must leave the preview
    // on the page it showed.
    EXPECT_EQ(Printout{report}.result, 0);
    EXPECT_EQ(rowsOnPage(report), "50-98");
    const Picture shown{report};
    const HGLOBAL block = ztMetaFile(report, nullptr, 0, 0);
    ASSERT_NE(block, nullptr);
    // The caller owns both the memory block and the metafile inside it. The metafile's handle is
    // read from the locked block, so it has to be deleted before the block is freed.
    DeleteMetaFile(static_cast<const METAFILEPICT*>(GlobalLock(block))->hMF);
    GlobalUnlock(block);
    GlobalFree(block);
    EXPECT_EQ(rowsOnPage(report), "50-98");
    EXPECT_TRUE(Picture{report} == shown);
    report.send(ZTM_SCROLLTOROW, 0, 100);
    EXPECT_EQ(rowsOnPage(report), "99-110");

    // The page that was shown no longer exists.
    report.filter("id < 60");
    // Of the 59 rows left, either page is a valid choice; what counts is that the range is not
    // that of the vanished page.
    EXPECT_THAT(rowsOnPage(report), testing::AnyOf("1-49", "50-59"));
    report.send(ZTM_RESET);
    // After the reset the commands run without rows, the scroll to row 1 included.
    for (const UINT command : {ZTM_SCROLLNEXTPAGE, ZTM_SCROLLPRIORPAGE, ZTM_SCROLLTOROW}) report.send(command, 0, 1);
    EXPECT_TRUE(matchesFullRepaint(report));
}

// The page is 816 - 2 * 24 = 768 wide, so a column at 800 falls on a second page to the right.
// That page comes before the next rows, and shows the column at 24 + 800 - 768 = 56.
TEST(Preview, AWidePageIsLeafedAcrossFirst) {
    const Report report{Listing{.rows = 60, .report = "print.preview=yes", .price = inRed + "x=\"800\""}};
    EXPECT_EQ(Picture{report}.count(red), 0);
    report.send(ZTM_SCROLLNEXTPAGE);
    EXPECT_EQ(rowsOnPage(report), "1-49");
    EXPECT_EQ(Picture{report}.extent(red).left, 24 + 800 - 768);
    report.send(ZTM_SCROLLNEXTPAGE);
    EXPECT_EQ(rowsOnPage(report), "50-60");
    EXPECT_EQ(Picture{report}.count(red), 0);
}

TEST(Preview, ANegativeZoomFitsThePageIntoTheWindow) {
    const Report report{Listing{.report = "print.preview=yes"}};
    // The height decides, since a width of 400 would allow 49 percent of 816.
    report.modify("zentable.print.preview.zoom=-1");
    // 171 / 1056 is 16 percent.
    EXPECT_EQ(extentOf(report, blue), "3,3 128,166");
}

TEST(Preview, AMarginIsDraggedOnTheRuler) {
    Report report{Listing{.report = "print.preview=yes print.margin.left=48 print.margin.top=48"}};
    report.modify("zentable.print.preview.rulers=yes");
    const Picture picture{report};
    picture.save("preview");
    EXPECT_EQ(picture.extent(blue).left, 18 + 48);

    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(18 + 48, 9));
    report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(117, 9));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(117, 9));
    EXPECT_EQ(report.describe("zentable.print.margin.left"), "100");
    // The move and the release together raise the event once.
    EXPECT_EQ(report.raised(ZT_EVENT_PRINT_MARGIN_CHANGED), 1);
    EXPECT_TRUE(matchesFullRepaint(report));

    // At 40 percent the printable width of 768 ends inside the window; one pixel of it stays.
    report.modify("zentable.print.margin.left=48 zentable.print.preview.zoom=40");
    Picture{report}.save("preview_zoomed");
    // The marker scales with the page: 48 * 40 / 100 is 19 in whole numbers, so it is taken at 18
    // + 19 = 37, the ruler being 18 wide. The pointer's end at 399 stands for about 952 unscaled
    // pixels, beyond the page, and the margin stops at 767 of 768.
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(18 + 48 * 40 / 100, 9));
    report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(399, 9));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(399, 9));
    EXPECT_EQ(report.describe("zentable.print.margin.left"), "767");
}

TEST(Labels, TheDetailBandBecomesASheet) {
    const std::string to = "text(band=detail text=\"To\"" + at(2, 20, 30, 16) + arial + ")";
    // Price at 300 lies outside a label of 240, so its values are missing from the printed text.
    const Report report{Listing{.rows = 7, .report = labels, .price = "x=\"300\"", .more = to}};
    Picture{report}.save("labels");
    EXPECT_EQ(report.describe("zentable.rows_per_detail zentable.detail.height zentable.header.height"), "6\n135\n0");
    const Printout printout{report};
    printout.save("printed_labels");
    // Labels fill across first, and both names of a line come before the texts below them. The
    // seventh label begins a second sheet, which still fits on the same paper: 2 * 135 is well
    // under 1008.
    EXPECT_THAT(
        printout.sheets(),
        testing::ElementsAre("1 Item 1 2 Item 2 To To 3 Item 3 4 Item 4 To To 5 Item 5 6 Item 6 To To 7 Item 7 To"));

    EXPECT_EQ(report.modify("zentable.label.topdown=yes name.x=70"), "");
    EXPECT_EQ(report.describe("name.x"), "70");
    // Top down, the three labels of the first column are rows 1 to 3, so row 4 prints beside row
    // 1.
    EXPECT_THAT(Printout{report}.sheets().at(0), testing::StartsWith("1 Item 1 4 Item 4 To To 2 Item 2 5 Item 5"));
}

// Neither columns nor rows are given, so the band holds one label and is 40 high.
TEST(Labels, CountsBelowOneCountAsOne) {
    const Report report{Listing{.report = "processing=2 label.width=240 label.height=40 label.sheet=yes"}};
    EXPECT_EQ(report.describe("zentable.rows_per_detail zentable.detail.height"), "1\n40");
}

// The column at 800 makes the page two wide even without rows, so that there is something to leaf
// across; row 3 does not exist.
TEST(Preview, AnEmptyPageIsLeafedAndScrolled) {
    const Report report{Listing{.rows = 0, .report = "print.preview=yes", .price = inRed + "x=\"800\""}};
    for (const UINT command :
         {ZTM_SCROLLNEXTPAGE, ZTM_SCROLLPRIORPAGE, ZTM_SCROLLLASTCOLUMN, ZTM_SCROLLFIRSTCOLUMN, ZTM_SCROLLLASTROW,
          ZTM_SCROLLFIRSTROW, ZTM_SCROLLTOROW, ZTM_SCROLLNEXTROW, ZTM_SCROLLPRIORROW}) {
        report.send(command, 0, 3);
    }
    EXPECT_TRUE(matchesFullRepaint(report));
}

TEST(Preview, WithoutAPrinterTheReportShowsAsOnScreen) {
    char device[200] = "";
    GetProfileStringA("windows", "device", "", device, sizeof device);
    // This must come before the default printer is removed: a failed ASSERT returns at once, and
    // would skip the line that puts the setting back.
    ASSERT_NE(device[0], '\0');
    WriteProfileStringA("windows", "device", nullptr);
    const Report report{Listing{.report = "print.preview=yes"}};
    const Report sheet{Listing{.report = labels}};
    const Report plain{Listing{}};
    // The values are read while no printer is set; two answers of "no" join to "nono".
    const std::string previews = report.describe("zentable.print.preview") + sheet.describe("zentable.print.preview");
    const LRESULT printed = plain.send(ZTM_PRINT);
    WriteProfileStringA("windows", "device", device);
    EXPECT_EQ(previews, "nono");
    EXPECT_EQ(printed, -1);
    EXPECT_TRUE(Picture{report} == Picture{plain});
}

TEST(Preview, MarginsWiderThanThePaperAndATinyWindowLeaveOnePage) {
    const std::string margins =
        "print.preview=yes print.margin.left=900 print.margin.right=900 "
        "print.margin.top=1100 print.margin.bottom=1100 ";
    // Left and right margins add up to 1800 on a paper of 816, so no printable area remains, and
    // zoom -1 has to fit the paper into a single pixel.
    const Report report{Listing{.report = margins}, {.width = 1, .height = 1}};
    EXPECT_EQ(report.modify("zentable.print.preview.rulers=yes zentable.print.preview.zoom=-1"), "");
    for (const UINT command : {ZTM_SCROLLNEXTPAGE, ZTM_SCROLLLASTCOLUMN, ZTM_SCROLLLASTROW, ZTM_SCROLLPRIORPAGE}) {
        report.send(command);
    }
    report.send(WM_PAINT);
    const Printout printout{report};
    EXPECT_EQ(printout.result, 0);
    EXPECT_EQ(printout.sheets().size(), 1u);
}

TEST(Preview, TheRulersCountInchesOrMillimetres) {
    char measure[8] = "";
    GetProfileStringA("intl", "iMeasure", "", measure, sizeof measure);
    // Every tick reaches this row of the upper ruler; an inch of it is 96 pixels, clear of the margin's marker.
    const auto ticksPerInch = [](const char* units, const char* system) {
        // iMeasure is "0" for metric and "1" for inches. It is written before the report is made,
        // so that the report meets the new setting.
        WriteProfileStringA("intl", "iMeasure", system);
        const Report report{Listing{.report = "print.preview=yes " + std::string{units}}};
        report.modify("zentable.print.preview.rulers=yes");
        return Picture{report}.count(black, {50, 16, 50 + 96, 17});
    };
    const int inches = ticksPerInch("", "1"), millimetres = ticksPerInch("", "0");
    // A report whose own units are inches or centimetres goes by these, so the system's setting is
    // given the opposite value here.
    const int inchUnits = ticksPerInch("units=2", "0"), centimetreUnits = ticksPerInch("units=3", "1");
    // An empty value means there was no entry, and a null pointer deletes the one the test wrote.
    WriteProfileStringA("intl", "iMeasure", measure[0] ? measure : nullptr);
    // Sixteen ticks to 96 pixels is one every 6 pixels. Millimetres do not divide the inch evenly,
    // so 25 or 26 of them may fall into the strip.
    EXPECT_EQ(inches, 16);
    EXPECT_NEAR(millimetres, 25.4, 1);
    EXPECT_EQ(inchUnits, 16);
    EXPECT_NEAR(centimetreUnits, 25.4, 1);
}
