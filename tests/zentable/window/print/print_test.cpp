// The test printer can print on 8 by 10.5 inches at 300 dots each: 49 rows of the listing under its header.
#include <gmock/gmock.h>
#include <zentable/print_job.h>
#include <zentable/printing.h>

#include "../listing.h"
#include "fixtures/printout.h"

using namespace window_test;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

const std::string hide = "visible=\"0\"";

std::string numbers(int first, int last) {
    std::string text = std::to_string(first);
    while (first < last) text += " " + std::to_string(++first);
    return text;
}

// Only the ids show.
Listing ids(int rows, const std::string& report = "", const std::string& more = "") {
    return {.rows = rows, .report = report, .name = hide, .price = hide, .more = more};
}

std::string computed(const std::string& band, int x, const std::string& expression) {
    return "compute(band=" + band + " expression=\"" + expression + "\"" + at(x, 2, 150, 16) + arial + ")";
}

const std::string pagePerTen = "group(level=1 header.height=0 trailer.height=0 by=(\"price\") newpage=yes)";

std::string& recordEvents(Report& report, std::string& log) {
    for (const auto& [event, name] : {std::pair{ZT_EVENT_PRINT_START, "start"}, {ZT_EVENT_PRINT_END, "end"}}) {
        report.on(event,
                  [&log, name](const ZtNotifyArgs& e) { return log += name + std::to_string(e.words[0]) + " ", 0; });
    }
    report.on(ZT_EVENT_PRINT_PAGE, [&log](const ZtNotifyArgs& e) {
        return log += std::to_string(e.words[0]) + "/" + std::to_string(e.words[1]) + " ", 0;
    });
    return log;
}

// Takes the picture out of its block, which is freed.
METAFILEPICT pictureOf(HGLOBAL block) {
    const METAFILEPICT picture = *static_cast<METAFILEPICT*>(GlobalLock(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return picture;
}

}  // namespace

TEST(Print, EveryRowIsPrintedOnceAndTheWindowIsAsBefore) {
    const Report report{ids(110, "", computed("header", 2, "page() + ' of ' + pagecount() + ': ' + sum(id for page)"))};
    report.send(ZTM_SCROLLTOROW, 0, 40);
    const Picture before{report};
    const Printout printout{report};

    EXPECT_EQ(printout.result, 0);
    EXPECT_THAT(printout.sheets(), ElementsAre("1 of 3: 1225 " + numbers(1, 49), "2 of 3: 3626 " + numbers(50, 98),
                                               "3 of 3: 1254 " + numbers(99, 110)));
    EXPECT_TRUE(Picture{report} == before);
    EXPECT_TRUE(matchesFullRepaint(report));
    EXPECT_TRUE(IsWindowEnabled(report));
}

TEST(Print, WithoutRowsTheHeaderIsPrinted) {
    const Report report{ids(0, "", computed("header", 2, "'empty'"))};
    EXPECT_THAT(Printout{report}.sheets(), ElementsAre("empty"));
}

TEST(Print, RangesParityAndCopiesChooseThePages) {
    const std::pair<const char*, const char*> cases[] = {
        {"zentable.print.page.range='1,3' zentable.print.copies=2", "start3 1/1 3/1 1/2 3/2 end4 "},
        {"zentable.print.page.range=' 2 - 1000 '", "start3 2/1 3/1 end2 "},
        {"zentable.print.page.range='1000-1002'", "start3 end0 "},
        {"zentable.print.page.range='3,x,1'", "start3 3/1 end1 "},
        {"zentable.print.page.rangeinclude=1", "start3 2/1 end1 "},
        {"zentable.print.page.rangeinclude=2 zentable.print.copies=2 zentable.print.collate=no",
         "start3 1/1 3/1 end2 "},
    };
    for (const auto& [settings, expected] : cases) {
        Report report{ids(25, "", pagePerTen)};
        std::string log;
        recordEvents(report, log);
        EXPECT_EQ(report.modify(settings), "");
        const Printout printout{report};
        EXPECT_EQ(log, expected) << settings;
    }
}

TEST(Print, TheHostSkipsAPageOrCancels) {
    Report report{ids(25, "", pagePerTen)};
    EXPECT_EQ(report.send(ZTM_CANCELPRINT), -1);
    report.on(ZT_EVENT_PRINT_PAGE, [](const ZtNotifyArgs& event) { return event.words[0] == 2; });
    EXPECT_THAT(Printout{report}.sheets(), ElementsAre(numbers(1, 9), numbers(20, 25)));

    const Report other{ids(1)};
    report.events.clear();
    report.on(ZT_EVENT_PRINT_PAGE, [&](const ZtNotifyArgs&) {
        EXPECT_EQ(other.send(ZTM_PRINT), -1);
        EXPECT_EQ(report.send(ZTM_CANCELPRINT), 1);
        return 0;
    });
    EXPECT_EQ(Printout{report}.result, -1);
    EXPECT_EQ(report.raised(ZT_EVENT_PRINT_PAGE), 1);
}

TEST(Print, TheDialogShowsTheProgressAndCancels) {
    Report report{ids(25, "", pagePerTen), {.style = WS_VISIBLE}};
    char progress[80] = "";
    report.on(ZT_EVENT_PRINT_PAGE, [&](const ZtNotifyArgs& event) {
        const HWND dialog = FindWindowA("#32770", nullptr);
        GetDlgItemTextA(dialog, 14132, progress, sizeof progress);
        if (event.words[0] == 2) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return 0;
    });
    EXPECT_EQ(Printout{report}.result, -1);
    EXPECT_STREQ(progress, "Preparing page 1 of 3.");
    EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr);
}

TEST(Print, AReportDestroyedMeanwhileLeavesNothingBehind) {
    for (const ZtEventCode event : {ZT_EVENT_PRINT_START, ZT_EVENT_PRINT_PAGE, ZT_EVENT_PRINT_END}) {
        Report report{ids(25, "", pagePerTen), {.style = WS_VISIBLE}};
        report.on(event, [&](const ZtNotifyArgs&) { return report.destroy(), 0; });
        EXPECT_EQ(Printout{report}.result, -1);
        EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr);
    }
    EXPECT_EQ(Printout{Report{ids(1)}}.result, 0);
}

namespace {

std::function<void()> onPrintTimer;

void CALLBACK printTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (onPrintTimer) onPrintTimer();
}

}  // namespace

// The first page has some 1,500 objects: the timer comes due while they are painted, not at the next page.
TEST(Print, AMessageWhileAPageIsPaintedCanEndThePrint) {
    std::string more;
    for (int i = 0; i < 30; ++i) more += computed("detail", 240, "string(id) + '/" + std::to_string(i) + "'");
    const std::pair<const char*, std::function<void(const Report&)>> cases[] = {
        {"the dialog's button",
         [](const Report&) { SendMessageA(GetDlgItem(FindWindowA("#32770", nullptr), IDCANCEL), BM_CLICK, 0, 0); }},
        {"ZTM_CANCELPRINT", [](const Report& report) { report.send(ZTM_CANCELPRINT); }},
        {"rows deleted", [](const Report& report) { report.send(ZTM_RESET); }},
        {"the report destroyed", [](const Report& report) { report.destroy(); }},
    };
    for (const auto& [name, action] : cases) {
        Report report{ids(120, "", more), {.style = WS_VISIBLE}};
        report.on(ZT_EVENT_PRINT_PAGE, [](const ZtNotifyArgs& event) {
            if (event.words[0] == 1) SetTimer(nullptr, 0, 10, printTimer);
            return 0;
        });
        bool handled = false;
        onPrintTimer = [&] { handled = true, action(report); };
        EXPECT_EQ(Printout{report}.result, -1) << name;
        onPrintTimer = nullptr;
        EXPECT_TRUE(handled) << name;
        EXPECT_EQ(report.raised(ZT_EVENT_PRINT_PAGE), 1) << name;
        EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr) << name;
        EXPECT_TRUE(!IsWindow(report) || IsWindowEnabled(report)) << name;
    }
}

// Rows that go, come or move between two pages leave the pages that were counted with nothing, or the wrong rows, to
// print. A value set meanwhile is printed as it is, and what the host does once the last page is printed leaves the
// print whole.
TEST(Print, RowsThatChangeBetweenPagesEndThePrint) {
    const auto refill = [](const Report& report) {
        report.send(ZTM_RESET);
        for (int id = 101; id <= 125; ++id) report.set(static_cast<int>(report.insertRow()), "id", id);
    };
    const std::tuple<const char*, ZtEventCode, std::function<void(const Report&)>, const char*, int> cases[] = {
        {"reset in the start event", ZT_EVENT_PRINT_START, [](const Report& r) { r.send(ZTM_RESET); }, "end0 ", 0},
        {"reset in the page event", ZT_EVENT_PRINT_PAGE, [](const Report& r) { r.send(ZTM_RESET); }, "end1 ", 0},
        {"reset by a message between pages", ZT_EVENT_PRINT_PAGE,
         [](const Report& r) { PostMessageA(r, ZTM_RESET, 0, 0); }, "end1 ", 0},
        {"filtered", ZT_EVENT_PRINT_PAGE, [](const Report& r) { r.filter("id < 5"); }, "end1 ", 4},
        {"a row deleted", ZT_EVENT_PRINT_PAGE, [](const Report& r) { r.deleteRow(25); }, "end1 ", 24},
        {"reset and as many rows again", ZT_EVENT_PRINT_PAGE, refill, "end1 ", 25},
        {"a row inserted", ZT_EVENT_PRINT_PAGE, [](const Report& r) { r.insertRow(1); }, "end1 ", 26},
        {"sorted", ZT_EVENT_PRINT_PAGE, [](const Report& r) { r.sort("id D"); }, "end1 ", 25},
    };
    for (const auto& [name, event, action, end, rowsLeft] : cases) {
        Report report{ids(25, "", pagePerTen), {.style = WS_VISIBLE}};
        std::string log;
        recordEvents(report, log);
        report.on(event, [&, event, action](const ZtNotifyArgs& args) {
            if (event == ZT_EVENT_PRINT_PAGE) log += std::to_string(args.words[0]) + " ";
            if (event == ZT_EVENT_PRINT_START || args.words[0] == 2) action(report);
            return 0;
        });
        EXPECT_EQ(Printout{report}.result, -1) << name;
        EXPECT_EQ(log, event == ZT_EVENT_PRINT_START ? std::string{end} : "start3 1 2 " + std::string{end}) << name;
        EXPECT_EQ(report.rowCount(), rowsLeft) << name;
        EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr) << name;
        EXPECT_TRUE(IsWindowEnabled(report)) << name;
        EXPECT_TRUE(matchesFullRepaint(report)) << name;
    }

    Report report{ids(25, "", pagePerTen)};
    report.on(ZT_EVENT_PRINT_PAGE, [&](const ZtNotifyArgs&) { return report.set(1, "id", 99), 0; });
    report.on(ZT_EVENT_PRINT_END, [&](const ZtNotifyArgs&) { return report.send(ZTM_RESET), 0; });
    const Printout printout{report};
    EXPECT_EQ(printout.result, 0);
    EXPECT_THAT(printout.sheets(), ElementsAre("99 " + numbers(2, 9), numbers(10, 19), numbers(20, 25)));
}

// Each page of this report takes two sheets side by side. Its graph is made afresh for every sheet, after all its other
// objects, so that nothing looks at the queue between the message and the end of the sheet.
TEST(Print, AMessagePostedWhileASheetIsPrintedIsHandledBeforeTheNextSheet) {
    const std::string graph =
        "graph(band=foreground name=chart range=1 category='id' values='id'" + at(2, 2, 100, 60) + ")";
    const std::pair<const char*, std::function<void(const Report&)>> cases[] = {
        {"ZTM_CANCELPRINT", [](const Report& report) { PostMessageA(report, ZTM_CANCELPRINT, 0, 0); }},
        {"the dialog's button",
         [](const Report&) { PostMessageA(FindWindowA("#32770", nullptr), WM_COMMAND, IDCANCEL, 0); }},
        {"a quit message", [](const Report&) { PostQuitMessage(4); }},
        {"rows reset", [](const Report& report) { PostMessageA(report, ZTM_RESET, 0, 0); }},
    };
    for (const auto& [name, action] : cases) {
        Report report{ids(2, "print.margin.left=96 print.margin.right=96",
                          computed("detail", 630, "'across ' + pageacross()") + graph),
                      {.style = WS_VISIBLE}};
        std::string log;
        recordEvents(report, log);
        bool posted = false;
        report.on(ZT_EVENT_GRAPH_CREATED, [&](const ZtNotifyArgs&) {
            if (!std::exchange(posted, true)) action(report);
            return log += "graph ", 0;
        });
        EXPECT_EQ(Printout{report}.result, -1) << name;
        // The window paints its graph again afterwards.
        EXPECT_THAT(log, testing::StartsWith("start1 1/1 graph end1 ")) << name;
        MSG quit{};
        EXPECT_EQ(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0, name == cases[2].first) << name;
    }
}

TEST(Print, NewspaperColumnsAreFilledOneAfterTheOther) {
    const auto sheets = Printout{Report{ids(100, "print.columns=2 print.columns.width=300")}}.sheets();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_THAT(sheets[0], testing::AllOf(testing::StartsWith("1 50 2 51 "), testing::EndsWith(" 49 98")));
    EXPECT_EQ(sheets[1], "99 100");
}

TEST(Print, WhatIsWiderOrTallerThanThePaperRunsOn) {
    // Margins of an inch leave 624 of the screen's pixels.
    const Report wide{
        ids(2, "print.margin.left=96 print.margin.right=96", computed("detail", 630, "'across ' + pageacross()"))};
    EXPECT_THAT(Printout{wide}.sheets(), ElementsAre("1 2", "across 2 across 2"));

    Listing listing = ids(2, "", "compute(band=detail expression=\"'low ' + id\"" + at(2, 1200, 90, 16) + arial + ")");
    listing.detail = "height=1300";
    Report tall{listing};
    std::string log;
    recordEvents(tall, log);
    EXPECT_THAT(Printout{tall}.sheets(), ElementsAre("1", "low 1", "2", "low 2"));
    EXPECT_EQ(log, "start2 1/1 2/1 end4 ");
}

TEST(Print, AGridBreaksBetweenColumnsAndKeepsItsWidths) {
    const Report report{
        Listing{.rows = 2, .report = "processing=1", .name = "width=\"501\"", .price = "width=\"333\""}};
    const Printout printout{report};
    printout.save("printed_grid");
    EXPECT_THAT(printout.sheets(), ElementsAre("1 Item 1 2 Item 2", "0 0"));
    EXPECT_EQ(report.describe("name.width price.x price.width"), "501\n557\n333");
}

TEST(Print, OnlyTheDeviceOfTheNamedJobIsAccepted) {
    const Report report{ids(1)};
    EXPECT_EQ(report.send(ZTM_PRINT, 0, HDC{support::WindowDc{report}}), -1);
}

TEST(Metafile, HoldsAllRowsAndLeavesTheWindowAsItWas) {
    const Report report{Listing{}};
    const Picture before{report};
    const HGLOBAL block = ztMetaFile(report, nullptr, 0, 0);
    ASSERT_NE(block, nullptr);
    const METAFILEPICT picture = pictureOf(block);
    EXPECT_EQ(picture.mm, MM_ANISOTROPIC);
    EXPECT_NEAR(1.0 * picture.yExt / picture.xExt, 521.0 / 238, 0.02);
    EXPECT_TRUE(Picture{report} == before);

    const TempFolder folder;
    DeleteMetaFile(CopyMetaFileA(picture.hMF, (folder / "report.wmf").c_str()));
    DeleteMetaFile(picture.hMF);
    const std::string drawing = shell("wmf2svg '" + unixPath(folder / "report.wmf") + "'");
    for (int row = 1; row <= 25; ++row) EXPECT_THAT(drawing, HasSubstr(">Item " + std::to_string(row) + "<"));
}

TEST(Metafile, IsRefusedBeyondSixteenBits) {
    const Report report{Listing{.rows = 1700}};
    EXPECT_EQ(ztMetaFile(report, nullptr, 0, 0), nullptr);
    EXPECT_EQ(ztMetaFile(report.frame(), nullptr, 0, 0), nullptr);
    EXPECT_TRUE(matchesFullRepaint(report));
}

TEST(Metafile, HasNoPageBreaksAndTakesTheGivenSize) {
    const Report report{ids(25, "", pagePerTen)};
    const auto proportion = [&](int width, int height) {
        const HGLOBAL block = ztMetaFile(report, nullptr, width, height);
        if (!block) return 0.0;
        const METAFILEPICT picture = pictureOf(block);
        DeleteMetaFile(picture.hMF);
        return 1.0 * picture.yExt / picture.xExt;
    };
    // 20 of header and 25 rows of 20, as wide as the report and 8 more. The hidden columns take no room, so the
    // report ends with the ids at 52.
    EXPECT_NEAR(proportion(0, 0), 520.0 / 60, 0.02);
    EXPECT_NEAR(proportion(400, 100), 0.25, 0.01);
    EXPECT_NEAR(proportion(400, 0), 520.0 / 60, 0.02);
}

TEST(Print, TheHostsJobTakesThePages) {
    char device[200] = "";
    GetProfileStringA("windows", "device", "", device, sizeof device);
    const TempFolder folder;
    const std::string output = folder / "job.ps";
    WriteProfileStringA("windows", "device", ("Zentable Test Printer, wineps.drv, " + output).c_str());
    Report report{ids(25, "", pagePerTen)};
    std::string log;
    recordEvents(report, log);
    const PrtJobHandle job = prtJobOpen(report, "Host", nullptr);
    const LRESULT printed = job ? report.send(ZTM_PRINT, reinterpret_cast<WPARAM>(job), prtJobGetDC(job)) : -2;
    const int32_t closed = prtJobClose(job);
    WriteProfileStringA("windows", "device", device);

    EXPECT_EQ(printed, 0);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(log, "start3 1/1 2/1 3/1 end3 ");
    // One id a line, and a form feed after each page.
    std::string pages = numbers(1, 25) + " ";
    std::ranges::replace(pages, ' ', '\n');
    std::string text = shell("ps2pdf '" + unixPath(output) + "' - | pdftotext -layout - -");
    EXPECT_EQ(std::ranges::count(text, '\f'), 3);
    std::erase(text, '\f');
    EXPECT_EQ(text, pages);
    EXPECT_TRUE(IsWindowEnabled(report));
}

TEST(Print, AQuitMessageEndsThePrintAndIsPostedAgain) {
    Report report{ids(25, "", pagePerTen)};
    report.on(ZT_EVENT_PRINT_PAGE, [](const ZtNotifyArgs&) { return PostQuitMessage(3), 0; });
    EXPECT_EQ(Printout{report}.result, -1);
    EXPECT_EQ(report.raised(ZT_EVENT_PRINT_PAGE), 1);
    MSG message{};
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// A printer driver draws a font of height 0 as nothing; such a font takes on paper the height it has on screen.
TEST(Print, TextWithoutAHeightIsAsTallAsOnTheScreen) {
    LOGFONTA plain{};
    lstrcpyA(plain.lfFaceName, "Arial");
    const support::WindowDc screen{nullptr};
    const HFONT font = CreateFontIndirectA(&plain);
    const HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    DeleteObject(SelectObject(screen, old));

    const std::string unsized = "text(band=header text=\"Plain\" font.face=\"Arial\"" + at(2, 2, 200, 18) + ")";
    const std::string sized = "text(band=header text=\"Sized\" font.face=\"Arial\" font.height=\"" +
                              std::to_string(metrics.tmHeight) + "\"" + at(220, 2, 200, 18) + ")";
    const std::string faceless = "compute(band=detail expression=\"'Computed'\"" + at(220, 2, 200, 18) + ")";
    const Printout printout{Report{ids(1, "", unsized + sized + faceless)}};
    ASSERT_EQ(printout.result, 0);
    printout.save("unsized_text");
    const auto sheets = printout.placedWords();
    ASSERT_EQ(sheets.size(), 1u);
    const auto heightOf = [&](const char* text) {
        const fixtures::PrintedWord* word = sheets[0].find(text);
        return word ? word->bottom - word->top : 0.0;
    };
    EXPECT_GT(heightOf("Sized"), 4);
    EXPECT_NEAR(heightOf("Plain"), heightOf("Sized"), 0.5);
    EXPECT_GT(heightOf("Computed"), 4);
}

namespace {

// A text of 300 characters, far wider than a cell.
std::string longText() {
    std::string text;
    for (int i = 1; text.size() < 300; ++i) text += "L" + std::to_string(i) + " ";
    text.resize(300);
    return text;
}

// The report's metafile, as another program reads it.
std::string drawingOf(const Report& report) {
    const METAFILEPICT picture = pictureOf(ztMetaFile(report, nullptr, 0, 0));
    const TempFolder folder;
    DeleteMetaFile(CopyMetaFileA(picture.hMF, (folder / "report.wmf").c_str()));
    DeleteMetaFile(picture.hMF);
    return shell("wmf2svg '" + unixPath(folder / "report.wmf") + "'");
}

// The screen with the listing's font selected, to measure texts as the report does.
struct ScreenWithListingFont {
    ScreenWithListingFont() : before{SelectObject(screen, font)} {}
    ~ScreenWithListingFont() { DeleteObject(SelectObject(screen, before)); }
    ScreenWithListingFont(const ScreenWithListingFont&) = delete;
    ScreenWithListingFont& operator=(const ScreenWithListingFont&) = delete;

    const support::WindowDc screen{nullptr};
    const HFONT font =
        CreateFontA(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    const HGDIOBJ before;
};

}  // namespace

TEST(Metafile, ACellShowsTheTextThatTheScreenShows) {
    const Report report{Listing{.rows = 3, .name = "width=\"200\""}};
    const std::string text = longText();
    report.set(1, "name", text.c_str());
    const std::string drawing = drawingOf(report);

    // The characters that begin inside the cell, as the screen measures them.
    int fit = 0;
    SIZE size;
    GetTextExtentExPointA(ScreenWithListingFont{}.screen, text.c_str(), 300, 200, &fit, nullptr, &size);

    // Each text is written at the top of its row.
    const auto rowOf = [&](const std::string& shown) {
        const size_t at = drawing.find(">" + shown + "</text>");
        if (at == std::string::npos) return std::string{"missing"};
        const size_t matrix = drawing.rfind("matrix(", at);
        return drawing.substr(drawing.rfind(' ', drawing.find(')', matrix)) + 1, 6);
    };
    ASSERT_GT(fit, 20);
    EXPECT_EQ(rowOf(text.substr(0, fit + 1)), rowOf("1"));
    EXPECT_THAT(drawing, testing::Not(HasSubstr("L30")));
}

// A right-aligned or centred text wider than its cell records only the part that the cell shows: its end, or its
// middle, as wide as the cell and at most a character more at each edge.
TEST(Metafile, AnAlignedCellRecordsOnlyWhatItShows) {
    const std::string text = longText();
    for (const char* alignment : {"1", "2"}) {
        const Report report{Listing{.rows = 3, .name = "width=\"200\" alignment=\"" + std::string{alignment} + "\""}};
        report.set(1, "name", text.c_str());
        const std::string drawing = drawingOf(report);
        std::string recorded;
        for (size_t at = drawing.find(">"); at != std::string::npos; at = drawing.find(">", at + 1)) {
            const size_t end = drawing.find("</text>", at);
            if (end != std::string::npos && drawing.find('<', at) == end && end - at - 1 > recorded.size()) {
                recorded = drawing.substr(at + 1, end - at - 1);
            }
        }

        const ScreenWithListingFont measuring;
        SIZE size{};
        GetTextExtentPoint32A(measuring.screen, recorded.c_str(), static_cast<int>(recorded.size()), &size);
        TEXTMETRICA metrics{};
        GetTextMetricsA(measuring.screen, &metrics);

        EXPECT_NE(text.find(recorded), std::string::npos) << alignment;
        EXPECT_FALSE(text.starts_with(recorded)) << alignment;
        EXPECT_EQ(text.ends_with(recorded), *alignment == '1') << alignment;
        EXPECT_GE(size.cx, 200) << alignment;
        EXPECT_LE(size.cx, 200 + 2 * metrics.tmMaxCharWidth) << alignment;
    }
}

namespace {

struct DrawnText {
    double baseline;
    double size;
    std::string text;
};

// The texts of a drawing that wmf2svg wrote, in the order they were recorded.
std::vector<DrawnText> textsOf(const std::string& drawing) {
    std::vector<DrawnText> texts;
    for (size_t at = drawing.find("<text"); at != std::string::npos; at = drawing.find("<text", at + 1)) {
        DrawnText drawn{};
        const size_t size = drawing.find("font-size:", at);
        const size_t matrix = drawing.find("matrix(", at);
        const size_t start = drawing.find('>', drawing.find(')', matrix)) + 1;
        double ignored = 0;
        std::sscanf(drawing.c_str() + size, "font-size:%lf", &drawn.size);
        std::sscanf(drawing.c_str() + matrix, "matrix(%lf %lf %lf %lf %lf %lf)", &ignored, &ignored, &ignored, &ignored,
                    &ignored, &drawn.baseline);
        drawn.text = drawing.substr(start, drawing.find("</text>", start) - start);
        texts.push_back(drawn);
    }
    return texts;
}

}  // namespace

// The screen clips a cell to its row: of a text that the cell lays out in more lines than the row shows, it shows
// the lines that begin in the row, the last one cut. The metafile records those, wrapped where the screen wraps them.
TEST(Metafile, ACellTallerThanItsRowRecordsWhatTheRowShows) {
    const Report report{Listing{.rows = 3, .name = "width=\"100\" height=\"34\""}};
    report.set(1, "name", "Alpha beta gamma delta epsilon zeta eta theta iota kappa");
    report.set(2, "name", "Second row text that is long enough to wrap");
    const std::vector<DrawnText> texts = textsOf(drawingOf(report));

    std::vector<std::string> recorded;
    for (const DrawnText& drawn : texts) recorded.push_back(drawn.text);
    EXPECT_THAT(recorded, ElementsAre("1", "Alpha beta gamma", "delta epsilon zeta", "0", "2", "Second row text",
                                      "that is long enough", "0", "3", "Item 3", "0"));
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_LT(texts[2].baseline, texts[4].baseline);
    EXPECT_LT(texts[6].baseline, texts[8].baseline);
}

// A word wider than its cell stands on a line of its own, with the blank behind it; a line break after that blank
// starts the next line, as on the screen, and leaves no empty line between them.
TEST(Metafile, AWordWiderThanItsCellKeepsTheLineBreakBehindIt) {
    const Report report{Listing{.rows = 2, .name = "width=\"100\" height=\"34\""}};
    const std::string word = "Supercalifragilisticexpialidocious";
    report.set(1, "name", (word + " \r\nnext").c_str());
    report.set(2, "name", (word + "\r\nnext").c_str());
    const std::vector<DrawnText> texts = textsOf(drawingOf(report));

    std::vector<std::string> recorded;
    for (const DrawnText& drawn : texts) recorded.push_back(drawn.text);
    // Each row records its id, its name's lines and its price.
    ASSERT_EQ(recorded.size(), 8u) << testing::PrintToString(recorded);
    EXPECT_TRUE(word.starts_with(recorded[1])) << recorded[1];
    EXPECT_THAT(recorded, ElementsAre("1", recorded[1], "next", "0", "2", recorded[1], "next", "0"));
    // The reader's units per pixel, from the rows' ids 20 pixels apart; "next" is a line of the font below the word.
    const double scale = (texts[4].baseline - texts[0].baseline) / 20;
    TEXTMETRICA metrics{};
    GetTextMetricsA(ScreenWithListingFont{}.screen, &metrics);
    for (const size_t row : {0, 4}) {
        EXPECT_NEAR((texts[row + 2].baseline - texts[row + 1].baseline) / scale, metrics.tmHeight, 0.5) << row;
    }
}

// A font without a height is drawn at the size that the screen gives it; readers draw a height of 0 as nothing.
TEST(Metafile, AFontWithoutAHeightIsRecordedAtTheScreensSize) {
    const Report report{ids(2, "", "text(band=header text=\"Plain\" font.face=\"Arial\"" + at(60, 2, 200, 18) + ")")};
    const std::vector<DrawnText> texts = textsOf(drawingOf(report));
    ASSERT_FALSE(texts.empty());
    ASSERT_EQ(texts[0].text, "Plain");
    // The ids' font is 8 points, 11 pixels; Arial of no height is taller.
    EXPECT_GT(texts[0].size, texts[1].size);
}

namespace {

// A rectangle that fills a band to its edges with a colour, so that a picture shows which parts of the band it holds.
std::string filling(const std::string& band, int height, COLORREF color) {
    const std::string rgb = std::to_string(color);
    return "rectangle(band=" + band + at(0, 0, 200, height) + "brush.hatch=\"6\" brush.color=\"" + rgb +
           "\" pen.color=\"" + rgb + "\") ";
}

// Rows of 20 filled in blue, under these bands.
std::string filledRows(int rows, const std::string& bands, const std::string& more = "") {
    std::string data;
    for (int row = 1; row <= rows; ++row) data += std::to_string(row) + ",";
    return "zentable(units=1 color=16777215) " + bands + " table(column=(type=number name=id dbname='id')) data(" +
           data + ") " + filling("detail", 20, blue) + more;
}

// The picture as a viewer shows it: its recorded window extent, drawn one to one.
struct PlayedPicture {
    explicit PlayedPicture(HWND report) {
        const HGLOBAL block = ztMetaFile(report, nullptr, 0, 0);
        if (!block) return;
        const METAFILEPICT picture = pictureOf(block);
        const UINT bytes = GetMetaFileBitsEx(picture.hMF, 0, nullptr);
        std::vector<uint16_t> words(bytes / 2);
        GetMetaFileBitsEx(picture.hMF, bytes, words.data());
        constexpr uint16_t setWindowExtent = 0x020C;
        for (size_t at = 9; at + 5 <= words.size();) {
            const uint32_t length = words[at] | uint32_t{words[at + 1]} << 16;
            if (length < 3) break;
            if (words[at + 2] == setWindowExtent) size = {static_cast<int16_t>(words[at + 4]), words[at + 3]};
            at += length;
        }
        canvas.emplace(std::max<int>(size.cx, 1), std::max<int>(size.cy, 1));
        SetMapMode(canvas->dc(), MM_ANISOTROPIC);
        SetWindowExtEx(canvas->dc(), size.cx, size.cy, nullptr);
        SetViewportExtEx(canvas->dc(), size.cx, size.cy, nullptr);
        PlayMetaFile(canvas->dc(), picture.hMF);
        DeleteMetaFile(picture.hMF);
    }

    // The colours of a column of pixels from the top down, each with the number of pixels it covers.
    std::vector<std::pair<COLORREF, int>> runs(int x) const {
        std::vector<std::pair<COLORREF, int>> found;
        for (int y = 0; y < size.cy; ++y) {
            const COLORREF color = canvas->pixel(x, y);
            if (found.empty() || found.back().first != color) found.emplace_back(color, 0);
            ++found.back().second;
        }
        return found;
    }

    SIZE size{};
    std::optional<fixtures::Canvas> canvas;
};

}  // namespace

// The picture holds each band whole, one after another, with the pixel that parts the headers from the rows, and
// ends with the footer's last line.
TEST(Metafile, IsAsTallAsItsRowsAndBands) {
    constexpr COLORREF white = RGB(255, 255, 255), green = RGB(0, 255, 0), grey = RGB(128, 128, 128);
    using Runs = std::vector<std::pair<COLORREF, int>>;
    const std::string bands = "header(height=20) detail(height=20) footer(height=10) summary(height=15)";
    const std::string filled =
        filling("header", 20, red) + filling("summary", 15, green) + filling("footer", 10, black);
    const std::string grouped =
        "group(level=1 header.height=0 trailer.height=5 by=(\"id\")) " + filling("trailer.1", 5, grey);
    struct Case {
        std::string definition;
        SIZE size;
        Runs runs;  // down the picture, its colours and how many pixels each covers
    } cases[] = {
        {filledRows(500, bands, filled),
         {208, 10046},
         {{red, 20}, {white, 1}, {blue, 10000}, {green, 15}, {black, 10}}},
        {filledRows(1, "detail(height=30)"), {208, 31}, {{white, 1}, {blue, 20}, {white, 10}}},
        // The rows' places already hold the trailers and the summary.
        {filledRows(3, bands, filled + grouped),
         {208, 121},
         {{red, 20},
          {white, 1},
          {blue, 20},
          {grey, 5},
          {blue, 20},
          {grey, 5},
          {blue, 20},
          {grey, 5},
          {green, 15},
          {black, 10}}},
    };
    for (const Case& test : cases) {
        const Report report{test.definition};
        const PlayedPicture picture{report};
        ASSERT_TRUE(picture.canvas) << test.size.cy;
        EXPECT_EQ(picture.size.cx, test.size.cx);
        EXPECT_EQ(picture.size.cy, test.size.cy);
        EXPECT_EQ(picture.runs(100), test.runs) << test.size.cy;
    }
}

namespace {

// Where the dark pixels of each line of text begin and end, from the top down, as (left, right).
std::vector<std::pair<int, int>> inkedLines(const fixtures::Canvas& canvas, const RECT& area) {
    std::vector<std::pair<int, int>> lines;
    bool inLine = false;
    for (int y = area.top; y < area.bottom; ++y) {
        std::optional<std::pair<int, int>> row;
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF color = canvas.pixel(x, y);
            if (GetRValue(color) + GetGValue(color) + GetBValue(color) >= 384) continue;
            row = row ? std::pair{row->first, x} : std::pair{x, x};
        }
        if (row && !inLine) lines.push_back(*row);
        if (row) lines.back() = {std::min(lines.back().first, row->first), std::max(lines.back().second, row->second)};
        inLine = row.has_value();
    }
    return lines;
}

}  // namespace

namespace {

// A report of one justified cell, 200 wide, of this text.
std::string justified(const std::string& text) {
    return "zentable(units=1 color=16777215) detail(height=60) table(column=(type=char(200) name=name dbname='name')) "
           "data('" +
           text + "') column(band=detail id=1 alignment=\"3\"" + at(10, 2, 200, 56) + arial + ")";
}

}  // namespace

// A justified text is recorded spread over its cell, line by line as the screen wraps it: each line but the last
// reaches from the cell's left edge to its right edge, and so does one that ends at a line break unless it has a single
// blank, as on the screen.
TEST(Metafile, AJustifiedCellSpreadsItsLinesOverTheCell) {
    const RECT cell{0, 0, 230, 60};
    const struct {
        const char* text;
        bool spreads;
    } cases[] = {
        {"Alpha beta gamma delta epsilon internationalization and more", true},
        {"Alpha beta gamma\r\ndelta", true},
        {"Alpha beta\r\ndelta", false},
    };
    for (const auto& [text, spreads] : cases) {
        const Report report{justified(text)};
        const std::vector<std::pair<int, int>> shown = inkedLines(Picture{report}, cell);
        const PlayedPicture picture{report};
        ASSERT_TRUE(picture.canvas) << text;
        const std::vector<std::pair<int, int>> recorded = inkedLines(*picture.canvas, cell);

        ASSERT_EQ(recorded.size(), 2u) << text;
        ASSERT_EQ(shown.size(), 2u) << text;
        EXPECT_NEAR(recorded[0].first, 10, 1) << text;
        // The ink of a spread line ends within the last letter's side bearing of the cell's edge at 210. The screen
        // here spreads no line, so it shows the widths of lines that are not spread.
        EXPECT_NEAR(recorded[0].second, spreads ? 209 : shown[0].second, spreads ? 2 : 1) << text;
        EXPECT_EQ(recorded[1], shown[1]) << text;
    }
    // Each word of a spread line is placed by itself, so that readers which ignore justification show it too.
    std::vector<std::string> texts;
    for (const DrawnText& drawn : textsOf(drawingOf(Report{justified(cases[0].text)}))) texts.push_back(drawn.text);
    EXPECT_THAT(texts, ElementsAre("Alpha", "beta", "gamma", "delta", "epsilon", "internationalization and more"));
}
