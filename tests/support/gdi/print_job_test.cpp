#include <zentable/print_job.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/heap.h"

using namespace fixtures;
using testing::HasSubstr;

namespace {

std::string defaultEntry() {
    char entry[200];
    GetProfileStringA("windows", "device", "", entry, sizeof entry);
    return entry;
}

class PrintJob : public testing::Test {
protected:
    PrintJob() { WriteProfileStringA("windows", "device", ("Zentable Test Printer, wineps.drv, " + output).c_str()); }
    ~PrintJob() override {
        WriteProfileStringA("windows", "device", original.c_str());
        DeleteFileA(output.c_str());
        DestroyWindow(owner);
    }

    const std::string original = defaultEntry();
    const std::string output = "C:\\job.ps";
    const HWND owner = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
};

TEST_F(PrintJob, PrintsTextShapesAndPicturesOnItsPages) {
    Heap heap;
    TempFolder folder;
    const std::string inFolder = "cd '" + unixPath(folder.path()) + "' && ";
    shell(inFolder + "convert -size 4x4 xc:black -type TrueColor BMP3:black.bmp");

    const PrtJobHandle job = prtJobOpen(owner, "", nullptr);
    ASSERT_NE(job, nullptr);
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(prtJobDefineFont(job, 1, "Arial", -12, 0, 0, 0, 0, 0), 1);
    prtJobSetFont(job, 1);
    prtJobPrint(job, "first\f");
    const PrtRect box{1000, 1000, 2000, 1000};
    prtJobRect(job, &box, 10);
    EXPECT_EQ(prtJobBitmap(heap, job, (folder / "black.bmp").c_str(), 3000, 2000, 1000, 2000), 0);
    EXPECT_EQ(prtJobBitmap(heap, job, "none.bmp", 0, 0, 0, 0), -1);
    EXPECT_EQ(prtJobClose(job), 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(prtJobGetX(job), -1);
    EXPECT_EQ(heap.live(), 0u);

    EXPECT_THAT(readFile(output), HasSubstr("%%Title: Tandemorplex"));
    shell(inFolder + "ps2pdf '" + unixPath(output) + "' job.pdf");
    EXPECT_THAT(shell(inFolder + "pdftotext -l 1 job.pdf -"), HasSubstr("first"));
    const std::string ink = shell(inFolder + "gs -q -dBATCH -dNOPAUSE -dFirstPage=2 -sDEVICE=bbox job.pdf");
    int left, bottom, right, top;
    ASSERT_EQ(std::sscanf(ink.c_str(), "%%%%BoundingBox: %d %d %d %d", &left, &bottom, &right, &top), 4) << ink;
    EXPECT_NEAR(right - left, 3 * 72, 3);
    EXPECT_NEAR(top - bottom, 3 * 72, 3);
}

TEST_F(PrintJob, MovesLikeALinePrinter) {
    const PrtJobHandle job = prtJobOpen(owner, "moves", nullptr);
    const int line = 12 * (prtJobSetFont(job, 99) / 10);
    EXPECT_EQ(prtJobGetMetric(job, PRT_METRIC_FONT), 0);
    const auto after = [&](const char* text) {
        prtJobPrint(job, text);
        return std::pair(prtJobGetX(job), prtJobGetY(job));
    };
    EXPECT_EQ(after("\t\1"), std::pair(300, 0));
    prtJobAdvanceX(job, 650);
    EXPECT_EQ(prtJobSetTabs(job, -1), -1);
    EXPECT_EQ(after("\t\n"), std::pair(900, line));
    EXPECT_EQ(after("\r\v"), std::pair(0, 5 * line));
    const int end = prtJobText(job, "x", 100, prtJobGetMetric(job, PRT_METRIC_PAGE_HEIGHT) - line, -1);
    EXPECT_EQ(end, 100 + prtJobTextWidth(job, "x"));
    EXPECT_EQ(after("\n"), std::pair(end, 0));
    prtJobAdvanceX(job, 2 * end);
    EXPECT_EQ(after("\n"), std::pair(2 * end, line));
    EXPECT_EQ(prtJobNewPage(job), 0);
    EXPECT_EQ(after(""), std::pair(2 * end, 0));
    EXPECT_EQ(prtJobSetSpacing(job, 10000), -1);
    EXPECT_EQ(prtJobPassThrough(job, "", 0), -1);
    EXPECT_EQ(prtJobCancel(job), 0);
}

TEST_F(PrintJob, FailuresAreReportedAndLeaveTheOwnerEnabled) {
    EXPECT_EQ(shIsThereAPrinter(), 1);
    const PrtJobHandle job = prtJobOpen(owner, nullptr, nullptr);
    AbortDoc(prtJobGetDC(job));
    DeleteDC(prtJobGetDC(job));
    EXPECT_EQ(prtJobClose(job), -1);
    EXPECT_TRUE(IsWindowEnabled(owner));

    WriteProfileStringA("windows", "device", "Zentable Test Printer,wineps.drv");
    EXPECT_EQ(shIsThereAPrinter(), 0);
    EXPECT_EQ(prtJobOpen(owner, nullptr, nullptr), nullptr);
}

TEST_F(PrintJob, SetUpMakesTheChosenPortTheDefault) {
    Heap heap;
    PrtSettings settings{heap, static_cast<DEVMODEA*>(qxstg_alloc(heap, sizeof(DEVMODEA), 0))};
    lstrcpyA(reinterpret_cast<char*>(settings.mode->dmDeviceName), "Another");
    WriteProfileStringA("devices", "Laser on 2nd floor", "driver,LPT1:,LPT2:");
    const NextDialog user{[](HWND dialog) {
        SendDlgItemMessageA(dialog, 100, LB_SELECTSTRING, -1, reinterpret_cast<LPARAM>("Laser on 2nd floor on LPT2:"));
        press(dialog, IDOK);
    }};
    prtJobSetup(owner, &settings);
    WriteProfileStringA("devices", "Laser on 2nd floor", nullptr);
    EXPECT_EQ(defaultEntry(), "Laser on 2nd floor,driver,LPT2:");
    EXPECT_EQ(settings.mode, nullptr);
}

TEST_F(PrintJob, ShapesOfNoJobAnswerMinusOneWithoutReadingTheirPoints) {
    const PrtJobHandle closed = prtJobOpen(owner, nullptr, nullptr);
    prtJobClose(closed);
    for (const PrtJobHandle job : {PrtJobHandle{}, closed}) {
        EXPECT_EQ(prtJobLine(job, nullptr, nullptr, 1), -1);
        EXPECT_EQ(prtJobRect(job, nullptr, 1), -1);
        EXPECT_EQ(prtJobOval(job, nullptr, 5), -1);
        EXPECT_EQ(prtJobRoundRect(job, nullptr, 10, 10, 1), -1);
    }
}

}  // namespace

namespace {

PrtJobHandle staleJob = nullptr;
int32_t staleAnswer = 0;

LRESULT CALLBACK cancelStaleJob(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_APP) return DefWindowProcA(window, message, wParam, lParam);
    staleAnswer = prtJobCancel(staleJob);
    return 0;
}

// A second click on a job's Cancel button, still queued when the next job opens: the printer lets the queue run
// while a document starts, and the new job, whose handle is often the old one's, must come out of that whole.
TEST_F(PrintJob, AStaleCancelWhileTheNextJobOpensLeavesThatJobWhole) {
    const WNDCLASSA type{.lpfnWndProc = cancelStaleJob, .lpszClassName = "ZtCancelsAStaleJob"};
    RegisterClassA(&type);
    const HWND button = CreateWindowA(type.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    staleJob = prtJobOpen(owner, nullptr, nullptr);
    EXPECT_EQ(prtJobCancel(staleJob), 0);
    PostMessageA(button, WM_APP, 0, 0);
    staleAnswer = 1;

    const PrtJobHandle job = prtJobOpen(owner, "second", nullptr);
    EXPECT_EQ(staleAnswer, -1);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(prtJobPrint(job, "whole"), 0);
    EXPECT_EQ(prtJobClose(job), 0);
    DestroyWindow(button);
    UnregisterClassA(type.lpszClassName, nullptr);
    EXPECT_THAT(readFile(output), HasSubstr("%%Title: second"));
    EXPECT_THAT(readFile(output), HasSubstr("%%EOF"));
}

}  // namespace
