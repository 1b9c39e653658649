// What the definition page says of address labels: one label in the detail band, a sheet of them on each page.
#include <gtest/gtest.h>
#include <zentable/events.h>
#include <zentable/storage.h>

#include <memory>

#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The page's sheet of labels three across and ten down, in screen pixels, over `count` addresses N1, N2, ...
std::string addressLabels(int count, const std::string& settings = "") {
    std::string data;
    for (int row = 1; row <= count; ++row) {
        data += "\"N" + std::to_string(row) + "\", \"" + std::to_string(row) + " High Street\", \"Leeds\", ";
    }
    return "release 5;"
           " zentable(units=1 processing=2 label.width=252 label.height=96 label.columns=3 label.columns.spacing=12"
           " label.rows=10 label.sheet=yes print.margin.top=48 print.margin.left=18 " +
           settings +
           ")"
           " header(height=30) footer(height=30) summary(height=30) detail(height=96)"
           " table(column=(type=char(40) name=name dbname=\"name\") column=(type=char(40) name=street "
           "dbname=\"street\")"
           " column=(type=char(40) name=city dbname=\"city\"))"
           " data(" +
           data +
           ")"
           " text(band=header text=\"Addresses\" x=\"0\" y=\"0\" width=\"100\" height=\"20\")"
           " text(band=footer text=\"Footer\" x=\"0\" y=\"0\" width=\"100\" height=\"20\")"
           " text(band=summary text=\"Summary\" x=\"0\" y=\"0\" width=\"100\" height=\"20\")"
           " column(band=detail id=1 x=\"12\" y=\"12\" width=\"228\" height=\"20\" font.face=\"Arial\" "
           "font.height=\"-10\")"
           " column(band=detail id=2 x=\"12\" y=\"36\" width=\"228\" height=\"20\" font.face=\"Arial\" "
           "font.height=\"-10\")"
           " column(band=detail id=3 x=\"12\" y=\"60\" width=\"228\" height=\"20\" font.face=\"Arial\" "
           "font.height=\"-10\")";
}

// The names on each printed page, in the order the labels are read, left to right and top to bottom.
std::vector<std::string> namesByPage(const Printout& printout) {
    std::vector<std::string> pages;
    for (const PrintedSheet& sheet : printout.placedWords()) {
        std::string& names = pages.emplace_back();
        for (const PrintedWord& word : sheet.words) {
            if (word.text.starts_with("N") || word.text == "Addresses" || word.text == "Footer" ||
                word.text == "Summary")
                names += (names.empty() ? "" : " ") + word.text;
        }
    }
    return pages;
}

std::string firstNames(int from, int to) {
    std::string names;
    for (int row = from; row <= to; ++row) names += (names.empty() ? "N" : " N") + std::to_string(row);
    return names;
}

// At the end of each print, what ztGetExceedPageMessage answers goes into message: "none" for null.
void keepExceedMessage(Report& report, std::string& message) {
    report.on(ZT_EVENT_PRINT_END, [&report, &message](const ZtNotifyArgs&) {
        QxstgHeap* heap = qxstg_begin(4096);
        const char* text = ztGetExceedPageMessage(report, heap, qxstg_new_pool(heap));
        message = text ? text : "none";
        qxstg_end(heap);
        return 0;
    });
}

TEST(AddressLabels, ASheetOfThreeAcrossFillsEachPageRowByRow) {
    const Report report{addressLabels(31)};
    EXPECT_EQ(report.describe("zentable.rows_per_detail zentable.detail.height zentable.header.height"), "30\n960\n0");
    EXPECT_EQ(report.describe("zentable.print.preview"), "yes");
    const Printout printout{report};
    ASSERT_EQ(printout.result, 0);
    // The header, footer and summary are not printed: a label report has only its labels.
    EXPECT_EQ(namesByPage(printout), (std::vector<std::string>{firstNames(1, 30), "N31"}));

    // A label is 252 + 12 pixels from the next across and 96 down: 198 and 72 points.
    const PrintedSheet page = printout.placedWords().at(0);
    EXPECT_NEAR(page.find("N2")->left - page.find("N1")->left, 198, 1);
    EXPECT_NEAR(page.find("N3")->left - page.find("N2")->left, 198, 1);
    EXPECT_NEAR(page.find("N2")->top, page.find("N1")->top, 1);
    EXPECT_NEAR(page.find("N4")->top - page.find("N1")->top, 72, 1);
    EXPECT_NEAR(page.find("N4")->left, page.find("N1")->left, 1);
}

TEST(AddressLabels, TopDownFillsTheFirstColumnOfLabelsFirst) {
    const Report report{addressLabels(12, "label.topdown=yes")};
    const PrintedSheet page = Printout{report}.placedWords().at(0);
    EXPECT_NEAR(page.find("N2")->left, page.find("N1")->left, 1);
    EXPECT_NEAR(page.find("N2")->top - page.find("N1")->top, 72, 1);
    EXPECT_NEAR(page.find("N11")->left - page.find("N1")->left, 198, 1);
    EXPECT_NEAR(page.find("N11")->top, page.find("N1")->top, 1);
}

// A page ends where the paper does, not where a sheet of label.rows does: a sheet two labels down puts five sheets
// on a page of the test bed's printer, which keeps its paper length with label.sheet=no as well.
TEST(AddressLabels, APageHoldsAsManySheetsAsFit) {
    for (const char* sheet : {"label.sheet=yes", "label.sheet=no"}) {
        const Report report{addressLabels(31, std::string{"label.rows=2 "} + sheet)};
        EXPECT_EQ(report.describe("zentable.rows_per_detail zentable.detail.height"), "6\n192");
        EXPECT_EQ(namesByPage(Printout{report}), (std::vector<std::string>{firstNames(1, 30), "N31"})) << sheet;
    }
}

// A sheet taller than the page is cut at the page's end: of twelve rows of labels the twelfth, below the cut, is not
// printed at all, and the next page starts with the next sheet. The print says so to a host that asks, at its end;
// a sheet that fits says nothing.
TEST(AddressLabels, ASheetTallerThanThePageLosesItsLastRowsAndThePrintSaysSo) {
    for (const auto& [rows, expected] :
         {std::pair{"label.rows=12", "Height of bands exceeds page, increase paper size"}, {"label.rows=10", "none"}}) {
        Report report{addressLabels(40, rows)};
        std::string message = "not asked";
        keepExceedMessage(report, message);
        const Printout printout{report};
        EXPECT_EQ(message, expected) << rows;
        if (std::string{rows} == "label.rows=12") {
            EXPECT_EQ(namesByPage(printout), (std::vector<std::string>{firstNames(1, 33), firstNames(37, 40)}));
        }
    }
}

// The page's A4 sheet: 24 labels of 63.5 by 33.9 mm (240 by 128 pixels), three across with 9 between them and eight
// down, 49 pixels from the top and 25 from the left.
std::string a4Labels(int count) {
    std::string data;
    for (int row = 1; row <= count; ++row) data += "\"N" + std::to_string(row) + "\", \"Leeds\", ";
    return "release 5;"
           " zentable(units=1 processing=2 print.paper.size=9 label.width=240 label.height=128 label.columns=3"
           " label.columns.spacing=9 label.rows=8 label.sheet=yes print.margin.top=49 print.margin.left=25)"
           " detail(height=128)"
           " table(column=(type=char(40) name=name dbname=\"name\") column=(type=char(40) name=city dbname=\"city\"))"
           " data(" +
           data +
           ")"
           " column(band=detail id=1 x=\"12\" y=\"12\" width=\"216\" height=\"20\" font.face=\"Arial\""
           " font.height=\"-10\")"
           " column(band=detail id=2 x=\"12\" y=\"36\" width=\"216\" height=\"20\" font.face=\"Arial\""
           " font.height=\"-10\")";
}

// The eight rows of 128 fit the 1123 pixels of A4 below the top margin and above the printer's border: 24 labels a
// page, across and then down, and no message at the end. A later report asks for Letter again.
TEST(AddressLabels, AnA4SheetThreeAcrossAndEightDown) {
    Report report{a4Labels(25)};
    EXPECT_EQ(report.describe("zentable.rows_per_detail zentable.detail.height"), "24\n1024");
    std::string message = "not asked";
    keepExceedMessage(report, message);
    const Printout printout{report};
    ASSERT_EQ(printout.result, 0);
    EXPECT_EQ(message, "none");
    EXPECT_EQ(namesByPage(printout), (std::vector<std::string>{firstNames(1, 24), "N25"}));
    const PrintedSheet page = printout.placedWords().at(0);
    EXPECT_NEAR(page.width, 595, 1);
    // (25 + 12) pixels from the left and (49 + 12) from the top; 249 pixels to the next across, 128 down.
    EXPECT_NEAR(page.find("N1")->left, 37 * 0.75, 1);
    EXPECT_NEAR(page.find("N2")->left - page.find("N1")->left, 249 * 0.75, 1);
    EXPECT_NEAR(page.find("N4")->top - page.find("N1")->top, 128 * 0.75, 1);
    EXPECT_NEAR(page.find("N22")->top - page.find("N1")->top, 7 * 128 * 0.75, 1);

    const Report letter{addressLabels(1, "print.paper.size=1")};
    EXPECT_NEAR(Printout{letter}.placedWords().at(0).width, 612, 1);
}

// The preview draws each label's outline, in the label's shape, with corners of the ellipse's size.
TEST(AddressLabels, ThePreviewOutlinesEachLabelInItsShape) {
    const auto shown = [](const std::string& shape) {
        const Report report{addressLabels(6, shape)};
        // The window is read from the screen: it goes on top of any left by the prints before, and paints whole.
        SetWindowPos(report, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        RedrawWindow(report, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        pumpMessages();
        return std::make_unique<Canvas>(static_cast<HWND>(report));
    };
    const auto rectangle = shown("label.shape=rectangle");
    const auto oval = shown("label.shape=oval");
    const auto rounded = shown("label.shape=roundrectangle label.ellipse_width=40 label.ellipse_height=40");
    const auto squarish = shown("label.shape=roundrectangle label.ellipse_width=4 label.ellipse_height=4");
    EXPECT_FALSE(*rectangle == *oval);
    EXPECT_FALSE(*rectangle == *rounded);
    EXPECT_FALSE(*rounded == *squarish);
    // Round corners are shorter than square ones.
    EXPECT_GT(rectangle->count(RGB(0, 0, 0)), rounded->count(RGB(0, 0, 0)));
}

}  // namespace
