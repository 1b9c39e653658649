// What the printing page says about prints into a host's job, a Modify during a print, and a first page that is
// unlike the others.
#include <gmock/gmock.h>
#include <zentable/definition.h>
#include <zentable/print_job.h>
#include <zentable/row_transfer.h>

#include <sstream>

#include "fixtures/files.h"
#include "fixtures/printout.h"
#include "fixtures/program.h"
#include "fixtures/report.h"

using namespace fixtures;
using testing::ElementsAre;

namespace {

// 110 rows of 20 pixels under a header of 20 that numbers the pages. The test printer's page holds 49 rows.
std::string numberedPages() {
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

// A sheet's page number and its first row.
std::vector<std::string> headings(const std::vector<std::string>& sheets) {
    std::vector<std::string> heads;
    for (const std::string& sheet : sheets) {
        const size_t rows = sheet.find(' ', sheet.find(" of ") + 4);
        heads.push_back(sheet.substr(0, sheet.find(' ', rows + 1)));
    }
    return heads;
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
TEST(PrintJobs, TwoPrintsIntoAHostsJobGoToTheJobAndEachCountsItsOwnPages) {
    const WorkingFolder working;
    Report report{numberedPages()};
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
TEST(PrintJobs, AModifyOfThePagesDuringAPrintEndsIt) {
    const std::pair<const char*, LRESULT> cases[] = {
        {"zentable.header.height=30", -1},
        {"zentable.print.margin.left=10", -1},
        {"pages.x=210", 0},
        {"pages.expression='~'Sheet ~' + page()'", 0},
    };
    for (const auto& [statement, answer] : cases) {
        Report report{numberedPages()};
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
TEST(PrintJobs, AFirstPageUnlikeTheOthersShowsHeaderObjectsByPage) {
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
TEST(PrintJobs, AGroupHeaderRepeatsAtTheTopOfEveryPage) {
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
TEST(PrintJobs, ATallerFirstHeaderTakesTwoPrintsIntoOneJob) {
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
