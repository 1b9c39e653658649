// What the printing page says of a fixed number of rows on each page and of a border drawn round every page.
#include <gmock/gmock.h>
#include <zentable/print_job.h>

#include <cctype>
#include <cstring>

#include "fixtures/files.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;
using testing::ElementsAre;

namespace {

std::string rows(int count) {
    std::string data;
    for (int row = 1; row <= count; ++row) data += (row > 1 ? "," : "") + std::to_string(row);
    return data;
}

const std::string font = " font.face=\"Arial\" font.height=\"-10\"";

// As the page writes it.
int printingArea(short paper, int* width, int* height) {
    char entry[80] = "";
    const HDC probe = shGetPrinterDC(entry);
    if (!probe) return -1;
    DeleteDC(probe);
    DEVMODEA mode;
    memset(&mode, 0, sizeof mode);
    const char* comma = strchr(entry, ',');
    size_t name = comma ? (size_t)(comma - entry) : strlen(entry);
    if (name >= CCHDEVICENAME) name = CCHDEVICENAME - 1;
    memcpy(mode.dmDeviceName, entry, name);
    mode.dmSpecVersion = DM_SPECVERSION;
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_PAPERSIZE;
    mode.dmPaperSize = paper;
    const HDC printer = CreateDCA("WINSPOOL", (const char*)mode.dmDeviceName, NULL, &mode);
    if (!printer) return -1;
    const HDC screen = GetDC(NULL);
    /* a report unit of units=1 is a pixel of the screen; a part of a unit is left off */
    *width = (int)((long long)GetDeviceCaps(printer, HORZRES) * GetDeviceCaps(screen, LOGPIXELSX) /
                   GetDeviceCaps(printer, LOGPIXELSX));
    *height = (int)((long long)GetDeviceCaps(printer, VERTRES) * GetDeviceCaps(screen, LOGPIXELSY) /
                    GetDeviceCaps(printer, LOGPIXELSY));
    ReleaseDC(NULL, screen);
    DeleteDC(printer);
    return 0;
}

// A page of a PostScript file at 72 dots an inch, a dot to a point: true where it is black.
struct PagePicture {
    int width = 0, height = 0;
    std::vector<bool> black;

    PagePicture(const std::string& postscript, int page) {
        const std::string picture = postscript + ".pbm", which = std::to_string(page);
        shell("gs -q -dFirstPage=" + which + " -dLastPage=" + which + " -sDEVICE=pbmraw -r72 -o '" + unixPath(picture) +
              "' '" + unixPath(postscript) + "'");
        const std::string pbm = readFile(picture);
        size_t at = 0;
        const auto number = [&] {
            while (at < pbm.size() && (std::isspace(static_cast<unsigned char>(pbm[at])) || pbm[at] == '#')) {
                if (pbm[at] == '#') at = pbm.find('\n', at);  // Ghostscript names itself in a comment
                if (at == std::string::npos) at = pbm.size();
                ++at;
            }
            int value = 0;
            while (at < pbm.size() && std::isdigit(static_cast<unsigned char>(pbm[at])))
                value = value * 10 + pbm[at++] - '0';
            return value;
        };
        if (pbm.rfind("P4", 0) != 0) return;
        at = 2;
        width = number();
        height = number();
        ++at;
        const int stride = (width + 7) / 8;
        if (pbm.size() < at + static_cast<size_t>(stride) * height) return;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) black.push_back((pbm[at + y * stride + x / 8] >> (7 - x % 8)) & 1);
        }
    }
    bool at(int x, int y) const { return black.at(static_cast<size_t>(y) * width + x); }
    // The black dots of a column (or of a line, across) between two places.
    int blackDown(int x, int from, int to) const {
        int count = 0;
        for (int y = from; y < to; ++y) count += at(x, y);
        return count;
    }
    int blackAcross(int y, int from, int to) const {
        int count = 0;
        for (int x = from; x < to; ++x) count += at(x, y);
        return count;
    }
};

}  // namespace

// A group of ceiling(getrow() / 20) with newpage=yes, its bands 0 high, puts 20 rows on each page: 50 rows make three
// pages of 20, 20 and 10, and page() and pagecount() number them 1 to 3 of 3.
TEST(PrintedPages, AGroupOfTwentyRowsPutsTwentyOnEachPage) {
    const Report report{
        "zentable(units=1 print.paper.size=1) header(height=20) detail(height=20)"
        " table(column=(type=long name=id dbname=\"id\")) data(" +
        rows(50) +
        ")"
        " group(level=1 header.height=0 trailer.height=0 by=(\"ceiling(getrow() / 20)\") newpage=yes)"
        " compute(band=header name=pages expression=\"'Page ' + page() + ' of ' + pagecount()\""
        " x=\"200\" y=\"2\" width=\"150\" height=\"16\"" +
        font + ") column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\"" + font + ")"};
    const Printout paper{report};
    ASSERT_EQ(paper.result, 0);
    std::vector<std::string> expected;
    for (int page = 0; page < 3; ++page) {
        std::string sheet = "Page " + std::to_string(page + 1) + " of 3";
        for (int id = page * 20 + 1; id <= std::min(page * 20 + 20, 50); ++id) sheet += " " + std::to_string(id);
        expected.push_back(sheet);
    }
    EXPECT_EQ(paper.sheets(), expected);

    EXPECT_EQ(report.modify("zentable.print.preview=yes"), "");
    EXPECT_EQ(report.describe("evaluate('pagecount()', 1)"), "3");
    EXPECT_EQ(report.describe("zentable.lastrowonpage"), "20");
    EXPECT_EQ(report.modify("zentable.print.preview=no"), "");
}

// The test printer keeps a paper asked of it for the rest of the process, so a test that prints on A4 asks for Letter
// again at its end.
void backToLetter() {
    const Report letter{
        "zentable(units=1 print.paper.size=1) detail(height=20) table(column=(type=long name=id"
        " dbname=\"id\")) data(1) column(band=detail id=1 x=\"2\" y=\"2\" width=\"60\" height=\"16\")"};
    const Printout printout{letter};
    EXPECT_EQ(printout.result, 0);
    EXPECT_NEAR(printout.placedWords().at(0).width, 612, 1);
}

// No Describe answers the printing area. The host reads it from the printer for the paper it asks for, and sizes a
// foreground rectangle with brush.hatch=7 to it: the frame's four sides print at the edges of the printing area of
// every page (a quarter inch, 18 points, in from the sheet's edges), on one sheet across.
TEST(PrintedPages, AForegroundRectangleOfThePrintingAreaFramesEveryPage) {
    int width = 0, height = 0;
    ASSERT_EQ(printingArea(DMPAPER_A4, &width, &height), 0);
    EXPECT_EQ(width, 745);
    EXPECT_EQ(height, 1074);

    const TempFolder folder;
    const std::string framed =
        "zentable(units=1 print.paper.size=9) header(height=20) detail(height=20)"
        " table(column=(type=long name=id dbname=\"id\")) data(" +
        rows(60) +
        ")"
        " column(band=detail id=1 x=\"30\" y=\"2\" width=\"60\" height=\"16\"" +
        font +
        ")"
        " rectangle(band=foreground name=frame x=\"0\" y=\"0\" width=\"100\" height=\"100\""
        " brush.hatch=\"7\" pen.width=\"1\" pen.color=\"0\")";
    const Report report{framed};
    EXPECT_EQ(report.modify("frame.width=" + std::to_string(width) + " frame.height=" + std::to_string(height)), "");
    const Printout paper{report};
    ASSERT_EQ(paper.result, 0);
    const std::vector<std::string> sheets = paper.sheets();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_TRUE(sheets[1].starts_with("54 55 ")) << sheets[1];

    EXPECT_EQ(report.modify("zentable.print.filename='" + (folder / "framed.ps") + "'"), "");
    ASSERT_EQ(report.send(ZTM_PRINT, 1, 0), 0);
    for (const int number : {1, 2}) {
        const PagePicture page{folder / "framed.ps", number};
        ASSERT_EQ(page.width, 595);
        ASSERT_EQ(page.height, 842);
        // 745 by 1074 units are 558.75 by 805.5 points, from (18, 18).
        EXPECT_GT(page.blackDown(18, 100, 700), 590) << number;
        EXPECT_GT(page.blackDown(576, 100, 700), 590) << number;
        EXPECT_EQ(page.blackDown(580, 100, 700), 0) << number;
        EXPECT_GT(page.blackAcross(18, 100, 500), 390) << number;
        EXPECT_GT(page.blackAcross(823, 100, 500), 390) << number;
        EXPECT_EQ(page.blackAcross(827, 100, 500), 0) << number;
    }

    // With margins of an inch (96 units), larger than the printer's border, the area is the sheet less the margins:
    // 793 - 192 by 1122 - 192 units, from (72, 72) points.
    const Report inMargins{framed};
    EXPECT_EQ(inMargins.modify("zentable.print.margin.left=96 zentable.print.margin.right=96"
                               " zentable.print.margin.top=96 zentable.print.margin.bottom=96 frame.width=601"
                               " frame.height=930 zentable.print.filename='" +
                               (folder / "framed.ps") + "'"),
              "");
    ASSERT_EQ(inMargins.send(ZTM_PRINT, 1, 0), 0);
    const PagePicture page{folder / "framed.ps", 1};
    const auto sideDown = [&](int from, int to) {
        int most = 0;
        for (int x = from; x <= to; ++x) most = std::max(most, page.blackDown(x, 200, 600));
        return most;
    };
    const auto sideAcross = [&](int from, int to) {
        int most = 0;
        for (int y = from; y <= to; ++y) most = std::max(most, page.blackAcross(y, 150, 450));
        return most;
    };
    EXPECT_GT(sideDown(71, 73), 390);
    EXPECT_GT(sideDown(521, 524), 390);
    EXPECT_EQ(sideDown(527, 560), 0);
    EXPECT_GT(sideAcross(71, 73), 290);
    EXPECT_GT(sideAcross(768, 771), 290);
    EXPECT_EQ(sideAcross(774, 800), 0);
    EXPECT_EQ(Printout{inMargins}.sheets().size(), 2u);
    backToLetter();
}
