// What the printing page says about the preview, page numbers on the screen, in the preview and on paper, prints
// into a host's job, a Modify during a print, and a first page that is unlike the others.
#include <gmock/gmock.h>

#include <zentable/print_job.h>
#include <zentable/printing.h>
#include <zentable/row_transfer.h>

#include <sstream>

#include "fixtures/canvas.h"
#include "fixtures/files.h"
#include "fixtures/printout.h"
#include "fixtures/program.h"
#include "fixtures/report.h"

using namespace fixtures;
using testing::ElementsAre;

namespace {

// 110 rows of 20 pixels under a header of 20 that numbers the pages. The test printer's page holds 49 rows.
std::string pagedListing() {
    std::string data;
    for (int row = 1; row <= 110; ++row) data += (row > 1 ? "," : "") + std::to_string(row);
    return "zentable(units=1) header(height=20) detail(height=20)"
           "table(column=(type=long name=id dbname=\"id\")) data(" +
           data +
           ")"
           "compute(band=header name=pages expression=\"'Page ' + page() + ' of ' + pagecount()\""
           " x=\"200\" y=\"2\" width=\"150\" height=\"16\" font.face=\"Arial\" font.height=\"-10\")"
           "column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\" font.face=\"Arial\" "
           "font.height=\"-10\")";
}

std::string pages(const Report& report, int row) {
    return report.describe("evaluate('page()', " + std::to_string(row) + ")") + " of " +
           report.describe("evaluate('pagecount()', " + std::to_string(row) + ")");
}

// Each sheet's page number and its first row.
std::vector<std::string> headings(const std::vector<std::string>& sheets) {
    std::vector<std::string> heads;
    for (const std::string& sheet : sheets) {
        const size_t rows = sheet.find(' ', sheet.find(" of ") + 4);
        heads.push_back(sheet.substr(0, sheet.find(' ', rows + 1)));
    }
    return heads;
}

}  // namespace

// The window's detail area is 171 - 20 = 151 pixels, seven whole rows: 110 rows make 16 of its pages. The printer's
// page takes 49 rows, so the preview and the paper have three.
TEST(Printing, PageCountCountsTheWindowsPagesOnScreenAndThePrintersInPreviewAndOnPaper) {
    Report report{pagedListing()};
    EXPECT_EQ(pages(report, 1), "1 of 16");
    EXPECT_EQ(pages(report, 110), "16 of 16");
    const Printout fromWindow{report};
    EXPECT_EQ(fromWindow.result, 0);
    EXPECT_THAT(headings(fromWindow.sheets()), ElementsAre("Page 1 of 3 1", "Page 2 of 3 50", "Page 3 of 3 99"));
    EXPECT_EQ(pages(report, 1), "1 of 16");

    EXPECT_EQ(report.modify("zentable.print.preview=yes"), "");
    EXPECT_EQ(report.describe("zentable.print.preview"), "yes");
    EXPECT_EQ(report.describe("zentable.firstrowonpage") + "-" + report.describe("zentable.lastrowonpage"), "1-49");
    EXPECT_EQ(pages(report, 1), "1 of 3");
    // In the preview page() answers the page shown, whichever row it is asked for.
    report.send(ZTM_SCROLLNEXTPAGE);
    EXPECT_EQ(pages(report, 1), "2 of 3");
    EXPECT_EQ(pages(report, 110), "2 of 3");

    // Printed from the preview, every page goes to paper, and the preview stays on its page.
    const Printout fromPreview{report};
    EXPECT_EQ(fromPreview.result, 0);
    EXPECT_EQ(fromPreview.sheets(), fromWindow.sheets());
    EXPECT_EQ(report.describe("zentable.firstrowonpage"), "50");

    EXPECT_EQ(report.modify("zentable.print.preview=no"), "");
    EXPECT_EQ(pages(report, 110), "16 of 16");
}

// The page's host shows its second page in the preview and prints all three.
TEST(Printing, ThePagesHostPreviewsAndPrints) {
    const TempFolder folder;
    const auto [code, output] =
        runProgram(std::string{"\"" ZT_PRINTING_HOST "\" \""} + (folder / "job.ps") + "\"", folder.path());
    EXPECT_EQ(code, 0u) << output;
    EXPECT_EQ(output,
              "zentable.firstrowonpage: 50\n"
              "evaluate('page()', 1): 2\n"
              "evaluate('pagecount()', 1): 3\n"
              "printed: 0\n"
              "zentable.firstrowonpage: 50\n");
    const std::string text = shell("ps2pdf '" + unixPath(folder / "job.ps") + "' - | pdftotext -layout - -");
    for (const char* page : {"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"})
        EXPECT_NE(text.find(page), std::string::npos);
    EXPECT_EQ(text.find("of 16"), std::string::npos);
}

// A report that is not quiet shows its progress in a dialog while it prints with wParam 0, and not with another
// wParam.
TEST(Printing, AReportThatIsNotQuietShowsItsProgressWhenWParamIsZero) {
    const TempFolder folder;
    Report report{pagedListing(), {.style = WS_VISIBLE}};
    ASSERT_EQ(report.modify("zentable.print.filename='" + (folder / "quiet.ps") + "'"), "");
    bool shown = false;
    report.on(ZT_EVENT_PRINT_PAGE, [&](const ZtNotifyArgs&) {
        shown = shown || FindWindowA("#32770", nullptr) != nullptr;
        return 0;
    });
    EXPECT_EQ(report.send(ZTM_PRINT, 1, 0), 0);
    EXPECT_FALSE(shown);
    EXPECT_EQ(Printout{report}.result, 0);
    EXPECT_TRUE(shown);
}

// Modify of print.preview.zoom redraws the preview at once, and Describe reads the percent back; 0 reads 100, and a
// percent above 32000 is ignored without a word. -1 fits the page into the window, and Describe then answers the
// percent that fits.
TEST(Printing, ThePreviewZoomChangesAtRunTime) {
    Report report{pagedListing()};
    ASSERT_EQ(report.modify("zentable.print.preview=yes"), "");
    EXPECT_EQ(report.describe("zentable.print.preview.zoom"), "100");
    for (const auto& [zoom, read] : {std::pair{"150", "150"}, {"25", "25"}, {"0", "100"}, {"32000", "32000"}}) {
        EXPECT_EQ(report.modify(std::string{"zentable.print.preview.zoom="} + zoom), "") << zoom;
        EXPECT_EQ(report.describe("zentable.print.preview.zoom"), read) << zoom;
    }
    EXPECT_EQ(report.modify("zentable.print.preview.zoom=50"), "");
    EXPECT_EQ(report.modify("zentable.print.preview.zoom=32001"), "");
    EXPECT_EQ(report.describe("zentable.print.preview.zoom"), "50");
    EXPECT_EQ(report.modify("zentable.print.preview.zoom=-1"), "");
    const int fitted = std::stoi(report.describe("zentable.print.preview.zoom"));
    EXPECT_TRUE(fitted >= 1 && fitted < 100) << fitted;
    EXPECT_EQ(pages(report, 1), "1 of 3");
}

// No message shows page n of the preview: a host shows the first page and steps on n - 1 pages, or scrolls to the
// page's first row.
TEST(Printing, AHostGoesToPageNOfThePreview) {
    Report report{pagedListing()};
    ASSERT_EQ(report.modify("zentable.print.preview=yes"), "");
    report.send(ZTM_SCROLLNEXTPAGE);
    report.send(ZTM_SCROLLNEXTPAGE);
    const auto goTo = [&](int page) {
        report.send(ZTM_SCROLLTOROW, 0, 1);
        for (int step = 1; step < page; ++step) report.send(ZTM_SCROLLNEXTPAGE);
        return pages(report, 1) + " " + report.describe("zentable.firstrowonpage");
    };
    EXPECT_EQ(goTo(2), "2 of 3 50");
    EXPECT_EQ(goTo(1), "1 of 3 1");
    EXPECT_EQ(goTo(3), "3 of 3 99");
    EXPECT_EQ(goTo(5), "3 of 3 99");
    report.send(ZTM_SCROLLTOROW, 0, 60);
    EXPECT_EQ(pages(report, 1) + " " + report.describe("zentable.firstrowonpage"), "2 of 3 50");
}

// A page holds whole rows: with a detail band of 300 pixels, three of the 988 pixels under the header fit, and 110
// rows make 37 pages.
TEST(Printing, APageHoldsWholeRowsOfATallDetailBand) {
    std::string listing = pagedListing();
    listing.replace(listing.find("detail(height=20)"), 17, "detail(height=300)");
    Report report{listing};
    ASSERT_EQ(report.modify("zentable.print.preview=yes"), "");
    EXPECT_EQ(report.describe("zentable.firstrowonpage") + "-" + report.describe("zentable.lastrowonpage"), "1-3");
    EXPECT_EQ(pages(report, 1), "1 of 37");
}

namespace {

// 110 rows whose amount is three times the id, and a footer that totals the amounts of the page.
std::string pageTotals() {
    std::string data;
    for (int row = 1; row <= 110; ++row)
        data += (row > 1 ? "," : "") + std::to_string(row) + "," + std::to_string(3 * row);
    return "zentable(units=1) header(height=20) detail(height=20) footer(height=20)"
           "table(column=(type=long name=id dbname=\"id\") column=(type=long name=amount dbname=\"amount\")) data(" +
           data +
           ")"
           "column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\" font.face=\"Arial\" font.height=\"-10\")"
           "text(band=footer text=\"Total\" x=\"2\" y=\"2\" width=\"60\" height=\"16\" font.face=\"Arial\""
           " font.height=\"-10\")"
           "compute(band=footer name=total expression=\"sum(amount for page)\" x=\"70\" y=\"2\" width=\"100\""
           " height=\"16\" font.face=\"Arial\" font.height=\"-10\")";
}

// The amounts of rows first to last, from the data: three times each id.
int amounts(int first, int last) {
    int total = 0;
    for (int id = first; id <= last; ++id) total += 3 * id;
    return total;
}

}  // namespace

// sum(... for page) totals the rows of each printed page, of the page the preview shows, and of the window's screen.
TEST(Printing, APageTotalInTheFooterSumsTheRowsOfThatPage) {
    Report report{pageTotals()};
    const int firstShown = std::stoi(report.describe("zentable.firstrowonpage"));
    const int lastShown = std::stoi(report.describe("zentable.lastrowonpage"));
    EXPECT_EQ(lastShown - firstShown + 1, 6);  // the 131 pixels between the window's header and footer
    EXPECT_EQ(report.describe("evaluate('sum(amount for page)', 1)"), std::to_string(amounts(firstShown, lastShown)));

    const Printout printout{report};
    ASSERT_EQ(printout.result, 0);
    const std::vector<std::string> sheets = printout.sheets();
    ASSERT_EQ(sheets.size(), 3u);
    std::vector<std::string> ranges;
    for (const std::string& sheet : sheets) {
        std::istringstream words{sheet};
        std::vector<int> ids;
        std::string word, total;
        while (words >> word) {
            if (word == "Total")
                words >> total;
            else
                ids.push_back(std::stoi(word));
        }
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.back() - ids.front() + 1, static_cast<int>(ids.size()));
        EXPECT_EQ(total, std::to_string(amounts(ids.front(), ids.back()))) << sheet;
        ranges.push_back(std::to_string(ids.front()) + "-" + std::to_string(ids.back()) + " " + total);
    }
    // Under a header and a footer of 20 pixels a page holds 48 rows.
    EXPECT_THAT(ranges, ElementsAre("1-48 3528", "49-96 10440", "97-110 4347"));

    ASSERT_EQ(report.modify("zentable.print.preview=yes"), "");
    report.send(ZTM_SCROLLNEXTPAGE);
    const int first = std::stoi(report.describe("zentable.firstrowonpage"));
    const int last = std::stoi(report.describe("zentable.lastrowonpage"));
    EXPECT_EQ(report.describe("evaluate('sum(amount for page)', 1)"), std::to_string(amounts(first, last)));
    EXPECT_EQ(std::to_string(first) + "-" + std::to_string(last), "49-96");
}

namespace {

// Each sheet of a PostScript file as its words, parted by single blanks.
std::vector<std::string> sheetsOf(const std::string& path) {
    std::vector<std::string> sheets;
    std::istringstream all{shell("ps2pdf '" + unixPath(path) + "' - | pdftotext -layout - -")};
    for (std::string sheet; std::getline(all, sheet, '\f');) {
        std::string& text = sheets.emplace_back();
        std::istringstream words{sheet};
        for (std::string word; words >> word;) text += (text.empty() ? "" : " ") + word;
    }
    return sheets;
}

// Runs in a folder of its own as the working folder.
class WorkingFolder {
public:
    WorkingFolder() {
        GetCurrentDirectoryA(sizeof previous, previous);
        SetCurrentDirectoryA(folder.path().c_str());
    }
    WorkingFolder(const WorkingFolder&) = delete;
    ~WorkingFolder() { SetCurrentDirectoryA(previous); }

    const TempFolder folder;

private:
    char previous[MAX_PATH] = "";
};

}  // namespace

// The job owns the document: the pages go to the default printer's port (the test bed's FILE: in the working folder),
// and print.filename is not used. Each print begins its own pages, with no prtJobNewPage between them, and counts
// its pages from 1.
TEST(Printing, TwoPrintsIntoAHostsJobGoToTheJobAndEachCountsItsOwnPages) {
    const WorkingFolder working;
    Report report{pagedListing()};
    const std::string ownFile = working.folder / "own.ps";
    ASSERT_EQ(report.modify("zentable.print.filename='" + ownFile + "'"), "");
    const PrtJobHandle job = prtJobOpen(report, "Two prints", nullptr);
    ASSERT_NE(job, nullptr);
    const LRESULT first = report.send(ZTM_PRINT, reinterpret_cast<WPARAM>(job), prtJobGetDC(job));
    ASSERT_EQ(report.modify("zentable.print.page.range='1'"), "");
    const LRESULT second = report.send(ZTM_PRINT, reinterpret_cast<WPARAM>(job), prtJobGetDC(job));
    EXPECT_EQ(prtJobClose(job), 0);

    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(fileExists(ownFile));
    ASSERT_TRUE(fileExists(working.folder / "FILE:"));
    EXPECT_THAT(headings(sheetsOf(working.folder / "FILE:")),
                ElementsAre("Page 1 of 3 1", "Page 2 of 3 50", "Page 3 of 3 99", "Page 1 of 3 1"));
}

// A Modify that changes the pages (a band's height, the margins) ends the print: ZTM_PRINT answers -1. A Modify of an
// object's place or expression lets it go on, and holds from the next page.
TEST(Printing, AModifyOfThePagesDuringAPrintEndsIt) {
    const std::pair<const char*, LRESULT> cases[] = {
        {"zentable.header.height=30", -1},
        {"zentable.print.margin.left=10", -1},
        {"pages.x=210", 0},
        {"pages.expression='~'Sheet ~' + page()'", 0},
    };
    for (const auto& [statement, answer] : cases) {
        Report report{pagedListing()};
        std::string modified = "?";
        report.on(ZT_EVENT_PRINT_PAGE, [&](const ZtNotifyArgs& arguments) {
            if (arguments.words[0] == 2) modified = report.modify(statement);
            return 0;
        });
        const Printout printout{report};
        EXPECT_EQ(modified, "") << statement;
        EXPECT_EQ(printout.result, answer) << statement;
        // Ended, the report's own document is dropped: no file is written.
        const std::vector<std::string> sheets = printout.sheets();
        const bool written = !sheets.empty() && sheets[0].starts_with("Page 1 of 3 1 ");
        EXPECT_EQ(written, answer == 0) << statement;
    }
}

namespace {

// The letterhead of the printing page over 60 rows: the header's objects show on the pages their visible expression
// gives.
std::string letterhead() {
    std::string data;
    for (int row = 1; row <= 60; ++row) data += (row > 1 ? "," : "") + std::to_string(row);
    return "zentable(units=1) header(height=60) detail(height=20)"
           "table(column=(type=long name=id dbname=\"id\")) data(" +
           data +
           ")"
           "text(band=header name=firm text=\"Northwind\" x=\"2\" y=\"2\" width=\"200\" height=\"16\""
           " visible=\"1~tif(page() = 1, 1, 0)\")"
           "text(band=header name=street text=\"Harbour Street\" x=\"2\" y=\"22\" width=\"200\" height=\"16\""
           " visible=\"1~tif(page() = 1, 1, 0)\")"
           "compute(band=header name=later expression=\"'Continued ' + page()\" x=\"2\" y=\"2\" width=\"200\""
           " height=\"16\" visible=\"0~tif(page() > 1, 1, 0)\")"
           "column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\" font.face=\"Arial\" "
           "font.height=\"-10\")";
}

}  // namespace

// The header's objects show on the pages their visible expression gives, but the
// band keeps its height on every page: a band height is a plain number, and an attribute with an expression fails to
// compile.
TEST(Printing, AFirstPageUnlikeTheOthersShowsHeaderObjectsByPage) {
    const std::string design = letterhead();
    Report report{design};
    const Printout printout{report};
    ASSERT_EQ(printout.result, 0);
    const std::vector<std::string> sheets = printout.sheets();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].substr(0, 27), "Northwind Harbour Street 1 ");
    EXPECT_EQ(sheets[1].substr(0, 14), "Continued 2 48");
    // 948 pixels under the header of 60 hold 47 rows on each page.
    EXPECT_EQ(sheets[0].substr(sheets[0].rfind(' ')), " 47");

    std::string tall = "release 5;\n" + design;
    tall.replace(tall.find("header(height=60)"), 17, "header(height=\"60~tif(page() = 1, 60, 20)\")");
    char error[ZT_ERROR_TEXT_SIZE] = "";
    EXPECT_EQ(ztCompile(tall.c_str(), error, nullptr, nullptr), nullptr);
    EXPECT_EQ(std::string{error}, "Line 2  Column 61: incorrect syntax.");
}

// A group's header prints where the group opens and again at the top of every later page the group runs onto, under
// the report's header: it cannot hold a first page's text.
TEST(Printing, AGroupHeaderRepeatsAtTheTopOfEveryPage) {
    std::string data;
    for (int row = 1; row <= 60; ++row) data += (row > 1 ? "," : "") + std::to_string(row);
    Report report{
        "zentable(units=1) header(height=20) detail(height=20)"
        "table(column=(type=long name=id dbname=\"id\")) data(" +
        data +
        ")"
        "group(level=1 header.height=20 trailer.height=0 by=(\"'all'\"))"
        "text(band=header text=\"Orders\" x=\"2\" y=\"2\" width=\"100\" height=\"16\" font.face=\"Arial\""
        " font.height=\"-10\")"
        "text(band=header.1 text=\"Northwind\" x=\"2\" y=\"2\" width=\"100\" height=\"16\""
        " font.face=\"Arial\" font.height=\"-10\")"
        "column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\" font.face=\"Arial\""
        " font.height=\"-10\")"};
    const Printout printout{report};
    ASSERT_EQ(printout.result, 0);
    const std::vector<std::string> sheets = printout.sheets();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].substr(0, 19), "Orders Northwind 1 ");
    EXPECT_EQ(sheets[1].substr(0, 20), "Orders Northwind 49 ");
}

// A first page whose header is taller than the others': two prints into one job, the first of page 1 alone, the
// second after the host has made the header short and held page 1's rows out of the report.
TEST(Printing, ATallerFirstHeaderTakesTwoPrintsIntoOneJob) {
    const WorkingFolder working;
    Report report{letterhead()};
    ASSERT_EQ(report.modify("zentable.print.preview=yes"), "");
    const int firstPage = std::stoi(report.describe("zentable.lastrowonpage"));
    ASSERT_EQ(report.modify("zentable.print.preview=no zentable.print.page.range='1'"), "");
    EXPECT_EQ(firstPage, 47);

    const PrtJobHandle job = prtJobOpen(report, "Letter", nullptr);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(report.send(ZTM_PRINT, reinterpret_cast<WPARAM>(job), prtJobGetDC(job)), 0);
    EXPECT_EQ(report.modify("zentable.print.page.range='' zentable.header.height=20 firm.visible='0' "
                            "street.visible='0' later.visible='1' later.expression='~'Continued ~' + (page() + 1)'"),
              "");
    EXPECT_EQ(ztRowsMove(report, 1, firstPage, ZT_BUFFER_PRIMARY, report, 1, ZT_BUFFER_FILTER, ZT_ROWS_MOVE), ZT_OK);
    EXPECT_EQ(report.send(ZTM_PRINT, reinterpret_cast<WPARAM>(job), prtJobGetDC(job)), 0);
    EXPECT_EQ(prtJobClose(job), 0);
    EXPECT_EQ(ztRowsMove(report, 1, firstPage, ZT_BUFFER_FILTER, report, 1, ZT_BUFFER_PRIMARY, ZT_ROWS_MOVE), ZT_OK);
    EXPECT_EQ(report.rowCount(), 60);

    const std::vector<std::string> sheets = sheetsOf(working.folder / "FILE:");
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].substr(0, 27), "Northwind Harbour Street 1 ");
    EXPECT_EQ(sheets[0].substr(sheets[0].rfind(' ')), " 47");
    EXPECT_EQ(sheets[1].substr(0, 15), "Continued 2 48 ");
    EXPECT_EQ(sheets[1].substr(sheets[1].rfind(' ')), " 60");
}

// No keyword fits a grid to the paper. The test printer's page is 768 units across; less margins of 48, which the
// definition sets (a definition that sets none answers 0 for each), it leaves 672,
// where three columns of 400 do not fit: the third is cut off. A Modify of the widths alone lays the grid's columns
// again, so 220 each fit, and putting the widths back after the print leaves the window as it was.
TEST(Printing, AHostFitsAGridToThePageWidthByNarrowingItsColumns) {
    std::string columns;
    for (int column = 1; column <= 3; ++column) {
        const std::string x = std::to_string(2 + (column - 1) * 402);
        columns += "column(band=detail id=" + std::to_string(column) + " x='" + x +
                   "' y='2' width='400' height='16' font.face='Arial' font.height='-10')";
    }
    Report report{
        "zentable(units=1 processing=1 print.margin.left=48 print.margin.right=48) header(height=20)"
        " detail(height=20) table(column=(type=char(10) name=a dbname='a') column=(type=char(10) name=b"
        " dbname='b') column=(type=char(10) name=c dbname='c')) data('alpha', 'beta', 'gamma')" +
        columns};
    EXPECT_EQ(report.describe("zentable.print.margin.left zentable.print.margin.right"), "48\n48");
    const Report unset{
        "zentable(units=1 processing=1) detail(height=20) table(column=(type=char(10) name=a dbname='a'))"};
    EXPECT_EQ(unset.describe("zentable.print.margin.left zentable.print.margin.right"), "0\n0");
    const std::string before = report.describe("#1.x #2.x #3.x #3.width");
    const Printout wide{report};
    ASSERT_EQ(wide.result, 0);
    EXPECT_EQ(wide.placedWords().at(0).find("gamma"), nullptr);

    EXPECT_EQ(report.modify("#1.width=220 #2.width=220 #3.width=220"), "");
    EXPECT_EQ(report.describe("#1.x #2.x #3.x"), "2\n224\n446");
    const Printout fitted{report};
    ASSERT_EQ(fitted.result, 0);
    const PrintedSheet sheet = fitted.placedWords().at(0);
    ASSERT_NE(sheet.find("gamma"), nullptr);
    EXPECT_LT(sheet.find("gamma")->right, sheet.width - 36);  // within the right margin, half an inch

    EXPECT_EQ(report.modify("#1.width=400 #2.width=400 #3.width=400"), "");
    EXPECT_EQ(report.describe("#1.x #2.x #3.x #3.width"), before);
}

namespace {

// 60 rows of 20 under a header of 20, on the paper that the settings ask for; a heading at the page's top left.
std::string listingOn(const std::string& settings) {
    std::string data;
    for (int row = 1; row <= 60; ++row) data += (row > 1 ? "," : "") + std::to_string(row);
    return "zentable(units=1 " + settings +
           ") header(height=20) detail(height=20)"
           " table(column=(type=long name=id dbname=\"id\")) data(" +
           data +
           ")"
           " text(band=header text=\"Corner\" x=\"0\" y=\"0\" width=\"100\" height=\"16\" font.face=\"Arial\""
           " font.height=\"-10\")"
           " column(band=detail id=1 x=\"0\" y=\"2\" width=\"60\" height=\"16\" font.face=\"Arial\""
           " font.height=\"-10\")";
}

// The last row on each sheet.
std::vector<std::string> lastRows(const Printout& printout) {
    std::vector<std::string> last;
    for (const std::string& sheet : printout.sheets()) last.push_back(sheet.substr(sheet.rfind(' ') + 1));
    return last;
}

}  // namespace

// A report draws nothing into a host's device context for WM_PRINTCLIENT or WM_PRINT, neither its rows nor its
// preview page: a picture of what it shows comes from the screen, and one of a printed page from the print.
TEST(Printing, APictureOfOnePageIsNotDrawnByWmPrintClient) {
    Report report{pagedListing(), {.style = WS_VISIBLE}};
    for (const char* preview : {"no", "yes"}) {
        ASSERT_EQ(report.modify(std::string{"zentable.print.preview="} + preview), "");
        const Canvas shown = Canvas::afterPaint(report);
        EXPECT_LT(shown.count(RGB(255, 255, 255)), shown.bounds().right * shown.bounds().bottom) << preview;
        for (const UINT message : {WM_PRINTCLIENT, WM_PRINT}) {
            const Canvas picture{shown.bounds().right, shown.bounds().bottom};
            SendMessageA(report, message, reinterpret_cast<WPARAM>(picture.dc()), PRF_CLIENT | PRF_ERASEBKGND);
            EXPECT_EQ(picture.count(RGB(255, 255, 255)), picture.bounds().right * picture.bounds().bottom)
                << preview << " " << message;
        }
    }
}

// The route that gives one printed page as a picture: the page range and a file for the print, then a converter to
// a bitmap that Windows reads (LoadImage), and from it a CF_DIB for the clipboard.
TEST(Printing, OnePrintedPageBecomesABitmapThroughAFileAndAConverter) {
    const TempFolder folder;
    Report report{pagedListing()};
    ASSERT_EQ(report.modify("zentable.print.page.range='2' zentable.print.filename='" + (folder / "page.ps") + "'"),
              "");
    ASSERT_EQ(report.send(ZTM_PRINT, 1, 0), 0);
    EXPECT_THAT(headings(sheetsOf(folder / "page.ps")), ElementsAre("Page 2 of 3 50"));

    shell("gs -q -sDEVICE=bmp16m -r100 -o '" + unixPath(folder / "page.bmp") + "' '" + unixPath(folder / "page.ps") +
          "'");
    const auto bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, (folder / "page.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(bitmap, nullptr);
    DIBSECTION section{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof section, &section), static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBm.bmWidth, 850);  // Letter at 100 dpi
    EXPECT_EQ(section.dsBm.bmHeight, 1100);
    DeleteObject(bitmap);

    // printing.md's host: the file's bytes behind its BITMAPFILEHEADER are a CF_DIB as they stand.
    const std::string bytes = readFile(folder / "page.bmp");
    ASSERT_GT(bytes.size(), sizeof(BITMAPFILEHEADER));
    const size_t size = bytes.size() - sizeof(BITMAPFILEHEADER);
    const HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(GlobalLock(dib), bytes.data() + sizeof(BITMAPFILEHEADER), size);
    GlobalUnlock(dib);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    EXPECT_NE(SetClipboardData(CF_DIB, dib), nullptr);
    CloseClipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(GetClipboardData(CF_DIB)));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->biWidth, 850);
    EXPECT_EQ(header->biHeight, 1100);
    GlobalUnlock(GetClipboardData(CF_DIB));
    CloseClipboard();
}

namespace {

// The texts that a metafile writes, each followed by |.
std::string textsOf(HMETAFILE metafile) {
    std::string texts;
    EnumMetaFile(
        nullptr, metafile,
        [](HDC, HANDLETABLE*, METARECORD* record, int, LPARAM context) -> int {
            if (record->rdFunction != META_EXTTEXTOUT) return 1;
            const auto* words = reinterpret_cast<const WORD*>(record->rdParm);  // y, x, count, options, [rectangle]
            const bool hasRectangle = (words[3] & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
            const char* text = reinterpret_cast<const char*>(words + 4 + (hasRectangle ? 4 : 0));
            *reinterpret_cast<std::string*>(context) += std::string(text, words[2]) + "|";
            return 1;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

}  // namespace

// An A4 sheet (print.paper.size=9) is 595 by 842 points; the test printer keeps a quarter inch on each side, so it
// prints on 2329 by 3358 of its dots at 300 dpi, 745 by 1074 screen pixels from (24, 24). A band's height becomes
// whole dots, a row of 20 pixels 62 of them: the page holds 53 rows under a header of 20, where Letter's 3150 dots
// hold 49. The printer keeps a paper size asked of it for the later prints of the process, as it does an orientation,
// so a report that needs Letter asks for it (print.paper.size=1).
TEST(Printing, AnA4PageIs745By1074PixelsWithinTheTestPrintersBorder) {
    const Report a4{listingOn("print.paper.size=9")};
    const Printout onA4{a4};
    ASSERT_EQ(onA4.result, 0);
    const PrintedSheet sheet = onA4.placedWords().at(0);
    EXPECT_NEAR(sheet.width, 595, 1);
    EXPECT_NEAR(sheet.height, 842, 1);
    ASSERT_NE(sheet.find("Corner"), nullptr);
    EXPECT_NEAR(sheet.find("Corner")->left, 18, 1);
    // A row of 20 is 62 whole dots, not 62.5.
    EXPECT_NEAR(sheet.find("53")->top - sheet.find("52")->top, 62 * 72.0 / 300, 0.01);
    EXPECT_THAT(lastRows(onA4), ElementsAre("53", "60"));

    const Report unset{listingOn("")};
    const Printout afterA4{unset};
    ASSERT_EQ(afterA4.result, 0);
    EXPECT_NEAR(afterA4.placedWords().at(0).width, 595, 1);

    const Report letter{listingOn("print.paper.size=1")};
    const Printout onLetter{letter};
    ASSERT_EQ(onLetter.result, 0);
    EXPECT_NEAR(onLetter.placedWords().at(0).width, 612, 1);
    EXPECT_NEAR(onLetter.placedWords().at(0).height, 792, 1);
    EXPECT_THAT(lastRows(onLetter), ElementsAre("49", "60"));
}

// ztMetaFile is no picture of a printed page: it draws the header once over every row, as one page, so even with a
// filter that keeps the second printed page's rows its header reads "Page 1 of 1".
TEST(Printing, AMetafileOfTheRowsOfOnePrintedPageIsPageOneOfOne) {
    Report report{pagedListing()};
    ASSERT_EQ(report.send(ZTM_SETFILTER, 0, "id >= 50 and id <= 98"), 0);
    ASSERT_EQ(report.send(ZTM_FILTER), 61);
    const HGLOBAL block = ztMetaFile(report, nullptr, 0, 0);
    ASSERT_NE(block, nullptr);
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(block));
    std::string expected = "Page 1 of 1|";
    for (int id = 50; id <= 98; ++id) expected += std::to_string(id) + "|";
    EXPECT_EQ(textsOf(picture->hMF), expected);
    DeleteMetaFile(picture->hMF);
    GlobalUnlock(block);
    GlobalFree(block);
}

namespace {

// The paged listing with a DRAFT mark in the background that the window does not show.
std::string withDraftMark() {
    return pagedListing() +
           "text(band=background name=draft text=\"DRAFT\" x=\"100\" y=\"2\" width=\"80\" height=\"16\""
           " font.face=\"Arial\" font.height=\"-10\" visible=\"0\")";
}

std::vector<int> sheetsWith(const std::vector<std::string>& sheets, const std::string& word) {
    std::vector<int> found;
    for (size_t sheet = 0; sheet < sheets.size(); ++sheet) {
        if (sheets[sheet].find(word) != std::string::npos) found.push_back(static_cast<int>(sheet) + 1);
    }
    return found;
}

}  // namespace

// No keyword keeps an object to paper: the host shows it by a Modify of visible in ZT_EVENT_PRINT_START, which comes
// before the first page, and hides it again in ZT_EVENT_PRINT_END. Neither Modify ends the print. The same Modify in
// ZT_EVENT_PRINT_PAGE shows on the page that the event is for and those after it, as a changed expression does.
TEST(Printing, AnObjectOnPaperOnlyIsShownInPrintStartAndHiddenInPrintEnd) {
    for (const int shownAt : {0, 2}) {
        SCOPED_TRACE(shownAt);
        Report report{withDraftMark()};
        std::vector<std::string> answers;
        report.on(ZT_EVENT_PRINT_START, [&](const ZtNotifyArgs&) {
            if (shownAt == 0) answers.push_back(report.modify("draft.visible=1"));
            return 0;
        });
        report.on(ZT_EVENT_PRINT_PAGE, [&](const ZtNotifyArgs& arguments) {
            if (arguments.words[0] != shownAt) return 0;
            answers.push_back(report.modify("draft.visible=1"));
            answers.push_back(report.modify("pages.expression='~'Sheet ~' + page()'"));
            return 0;
        });
        report.on(ZT_EVENT_PRINT_END, [&](const ZtNotifyArgs&) {
            answers.push_back(report.modify("draft.visible=0"));
            return 0;
        });
        const Printout paper{report};
        EXPECT_EQ(paper.result, 0);
        EXPECT_EQ(answers, std::vector<std::string>(shownAt == 0 ? 2 : 3, ""));
        const std::vector<std::string> sheets = paper.sheets();
        ASSERT_EQ(sheets.size(), 3u);
        EXPECT_EQ(sheetsWith(sheets, "Page "), shownAt == 0 ? (std::vector<int>{1, 2, 3}) : (std::vector<int>{1}));
        EXPECT_EQ(sheetsWith(sheets, "DRAFT"), shownAt == 0 ? (std::vector<int>{1, 2, 3}) : (std::vector<int>{2, 3}));
        EXPECT_EQ(report.describe("draft.visible"), "0");
    }
}

// The page's functions.
extern "C" int fontForPaper(HWND report);
extern "C" int fontForScreen(HWND report);

namespace {

// The fonts of a printed file, as pdffonts names them.
std::string printedFonts(const Report& report, const TempFolder& folder, const std::string& name) {
    const std::string job = folder / (name + ".ps"), pdf = unixPath(folder / (name + ".pdf"));
    report.modify("zentable.print.filename='" + job + "'");
    EXPECT_EQ(report.send(ZTM_PRINT, 1, 0), 0);
    return shell("ps2pdf '" + unixPath(job) + "' '" + pdf + "' && pdffonts '" + pdf + "'");
}

// A Modify of the fonts in ZT_EVENT_PRINT_START prints in them; one in ZT_EVENT_PRINT_END gives the window its own. A
// text without a name keeps its font on paper. The bed's printer draws Arial as Liberation Sans and Times New Roman as
// Liberation Serif.
TEST(Printing, AnotherFontOnPaperIsSetInPrintStartAndPutBackInPrintEnd) {
    const std::string fonts =
        "zentable(units=1 processing=1) header(height=20) detail(height=20)"
        "table(column=(type=char(20) name=author dbname=\"author\")) data(\"Wide Words\")"
        "text(band=header name=author_t text=\"Authors\" x=\"2\" y=\"2\" width=\"150\" height=\"16\""
        " font.face=\"Arial\" font.height=\"-9\")"
        "column(band=detail id=1 x=\"2\" y=\"2\" width=\"200\" height=\"16\" font.face=\"Arial\" font.height=\"-9\")";
    const std::string unnamed =
        "text(band=header text=\"Draft\" x=\"200\" y=\"2\" width=\"60\" height=\"16\""
        " font.face=\"Arial\" font.height=\"-9\")";
    for (const bool withUnnamedText : {false, true}) {
        SCOPED_TRACE(withUnnamedText);
        TempFolder folder;
        Report report{withUnnamedText ? fonts + unnamed : fonts};
        const std::string onScreen = printedFonts(report, folder, "screen");
        EXPECT_NE(onScreen.find("LiberationSans"), std::string::npos) << onScreen;
        EXPECT_EQ(onScreen.find("LiberationSerif"), std::string::npos) << onScreen;

        std::vector<int> answers;
        report.on(ZT_EVENT_PRINT_START,
                  [&](const ZtNotifyArgs&) { return answers.push_back(fontForPaper(report)), 0; });
        report.on(ZT_EVENT_PRINT_END, [&](const ZtNotifyArgs&) { return answers.push_back(fontForScreen(report)), 0; });
        const std::string onPaper = printedFonts(report, folder, "paper");
        EXPECT_NE(onPaper.find("LiberationSerif"), std::string::npos) << onPaper;
        EXPECT_EQ(onPaper.find("LiberationSans") != std::string::npos, withUnnamedText) << onPaper;
        EXPECT_EQ(answers, (std::vector<int>{0, 0}));
        EXPECT_EQ(report.describe("author_t.font.face author.font.face author.font.height"), "Arial\nArial\n-9");
    }
}

}  // namespace
