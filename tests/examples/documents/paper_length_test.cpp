// What the printing page says of paper of a host's own length, a roll: what the report and a host's job ask of the
// test bed's printer, and what it gives; and when ztGetExceedPageMessage answers a text.
#include <gmock/gmock.h>

#include <zentable/events.h>
#include <zentable/print_job.h>
#include <zentable/storage.h>

#include <cstdio>

#include "fixtures/files.h"
#include "fixtures/printout.h"
#include "fixtures/program.h"
#include "fixtures/report.h"

using namespace fixtures;
using testing::HasSubstr;

namespace {

// `rows` rows of 20 under a header of 20.
std::string receipt(const std::string& settings, int rows = 70) {
    std::string data;
    for (int row = 1; row <= rows; ++row) data += (row > 1 ? "," : "") + std::to_string(row);
    return "zentable(units=1 " + settings +
           ") header(height=20) detail(height=20)"
           " table(column=(type=long name=id dbname=\"id\")) data(" +
           data +
           ")"
           " text(band=header text=\"Receipt\" x=\"0\" y=\"0\" width=\"100\" height=\"16\" font.face=\"Arial\""
           " font.height=\"-10\")"
           " column(band=detail id=1 x=\"0\" y=\"2\" width=\"60\" height=\"16\" font.face=\"Arial\""
           " font.height=\"-10\")";
}

// The default printer's name, which a DEVMODE names for a job to take it.
std::string printerName() {
    char entry[80] = "";
    DeleteDC(shGetPrinterDC(entry));
    const std::string device{entry};
    return device.substr(0, device.find(','));
}

struct JobPrint {
    int widthMm = 0, lengthMm = 0;  // the job's page, as its context gives it
    LRESULT result = -1;
    std::string postScript;  // what the job wrote
};

// Prints the 70 rows of receipt() into a job of the host's, in a working folder of its own, where the test bed's
// printer writes the file FILE:.
JobPrint printIntoJob(const DEVMODEA& mode) {
    char previous[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof previous, previous);
    const TempFolder folder;
    SetCurrentDirectoryA(folder.path().c_str());
    JobPrint print;
    {
        DEVMODEA copy = mode;
        PrtSettings settings{nullptr, &copy};
        const Report report{receipt("")};
        const PrtJobHandle job = prtJobOpen(report, "Receipt", &settings);
        if (job) {
            const HDC dc = prtJobGetDC(job);
            print.widthMm = GetDeviceCaps(dc, HORZSIZE);
            print.lengthMm = GetDeviceCaps(dc, VERTSIZE);
            print.result = report.send(ZTM_PRINT, reinterpret_cast<WPARAM>(job), dc);
            prtJobClose(job);
        }
    }
    print.postScript = readFile(folder / "FILE:");
    SetCurrentDirectoryA(previous);
    return print;
}

int pagesOf(const std::string& postScript) {
    int pages = 0;
    for (size_t at = postScript.find("\n%%Page: "); at != std::string::npos; at = postScript.find("\n%%Page: ", at + 1))
        ++pages;
    return pages;
}

DEVMODEA roll(short widthTenthsMm, short lengthTenthsMm, short paper = 0) {
    DEVMODEA mode{};
    lstrcpynA(reinterpret_cast<char*>(mode.dmDeviceName), printerName().c_str(), CCHDEVICENAME);
    mode.dmSpecVersion = DM_SPECVERSION;
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_PAPERWIDTH | DM_PAPERLENGTH | (paper ? DM_PAPERSIZE : 0);
    mode.dmPaperWidth = widthTenthsMm;
    mode.dmPaperLength = lengthTenthsMm;
    mode.dmPaperSize = paper;
    return mode;
}

// At the end of each print, what ztGetExceedPageMessage answers in pool 0 goes into message: "none" for null.
void keepExceedMessage(Report& report, std::string& message) {
    report.on(ZT_EVENT_PRINT_END, [&report, &message](const ZtNotifyArgs&) {
        QxstgHeap* heap = qxstg_begin(4096);
        const char* text = ztGetExceedPageMessage(report, heap, 0);
        message = text ? text : "none";
        qxstg_end(heap);
        return 0;
    });
}

}  // namespace

// A report's own print asks the printer for a paper by its number alone: 256 (DMPAPER_USER) has no length, and the
// test bed's printer gives Letter. The 70 rows take two pages, which is no band taller than the page: no message.
TEST(PaperLength, AReportsOwnPrintOfPaperSize256IsLetterOnTheTestBed) {
    Report report{receipt("print.paper.size=256")};
    std::string message = "unset";
    keepExceedMessage(report, message);
    const Printout printout{report};
    ASSERT_EQ(printout.result, 0);
    const auto sheets = printout.placedWords();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_NEAR(sheets[0].width, 612, 1);
    EXPECT_NEAR(sheets[0].height, 792, 1);
    EXPECT_EQ(message, "none");
}

// A host's job takes the DEVMODE of its PrtSettings when the DEVMODE names the default printer. With a width and a
// length (DM_PAPERWIDTH, DM_PAPERLENGTH, no DM_PAPERSIZE) the test bed's printer makes its page that size, 80 by 400
// mm, and the report lays its rows out on it: all 70 on one page, or two pages at 300 mm. Its PostScript asks for
// Letter sheets all the same. With DM_PAPERSIZE 256 (DMPAPER_USER) it keeps Letter; a DEVMODE that names no printer
// is not used.
TEST(PaperLength, AHostsJobTakesAPaperLengthThatItsDevModeGives) {
    const JobPrint long_ = printIntoJob(roll(800, 4000));
    EXPECT_EQ(long_.result, 0);
    EXPECT_EQ(long_.widthMm, 79);
    EXPECT_EQ(long_.lengthMm, 399);
    EXPECT_EQ(pagesOf(long_.postScript), 1);
    EXPECT_THAT(long_.postScript, HasSubstr("%%BoundingBox: 0 0 226 1133"));
    EXPECT_THAT(long_.postScript, HasSubstr("<</PageSize[612 792]>>setpagedevice"));

    const JobPrint shorter = printIntoJob(roll(800, 3000));
    EXPECT_EQ(shorter.lengthMm, 299);
    EXPECT_EQ(pagesOf(shorter.postScript), 2);

    const JobPrint user = printIntoJob(roll(800, 4000, DMPAPER_USER));
    EXPECT_EQ(user.lengthMm, 266);
    EXPECT_EQ(pagesOf(user.postScript), 2);

    DEVMODEA unnamed = roll(800, 4000);
    unnamed.dmDeviceName[0] = '\0';
    const JobPrint ignored = printIntoJob(unnamed);
    EXPECT_EQ(ignored.lengthMm, 266);
}

// The exceed message answers a text, in the caller's heap (pool 0 is its default pool), while a print that had a band
// taller than the page ends: in ZT_EVENT_PRINT_END. Once ZTM_PRINT has answered, and for a null heap, it is null.
TEST(PaperLength, TheExceedMessageAnswersInThePrintEndOfABandTallerThanThePage) {
    Report tall{
        "zentable(units=1) detail(height=1200) table(column=(type=long name=id dbname=\"id\")) data(1, 2)"
        " column(band=detail id=1 x=\"0\" y=\"2\" width=\"60\" height=\"16\")"};
    std::string inEnd = "unset";
    keepExceedMessage(tall, inEnd);
    const Printout printout{tall};
    EXPECT_EQ(printout.result, 0);
    EXPECT_EQ(inEnd, "Height of bands exceeds page, increase paper size");
    QxstgHeap* heap = qxstg_begin(4096);
    EXPECT_EQ(ztGetExceedPageMessage(tall, heap, 0), nullptr);
    EXPECT_EQ(ztGetExceedPageMessage(tall, nullptr, 0), nullptr);
    qxstg_end(heap);
}
