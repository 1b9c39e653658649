// One print from its start to its end: the document, the events and the order of the pages.
#include <zentable/print_job.h>
#include <zentable/printing.h>

#include "resources/printing_ids.h"
#include "zentable/expression/inputs.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/messages.h"
#include "zentable/rows/events.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/window/print/cancellation.h"
#include "zentable/window/print/off_screen.h"
#include "zentable/window/print/page_range.h"
#include "zentable/window/print/page_setup.h"
#include "zentable/window/print/print_commands.h"
#include "zentable/window/print/sheets.h"

namespace zentable {
namespace {

// A document of the report's own. Unless it is finished, it is thrown away.
class Document {
public:
    Document(const ZtInstance& instance, HDC printer) : dc{printer} {
        constexpr size_t longestName = 79;
        const PrintSettings& print = instance.print;
        const std::string name = print.documentName.value_or("Zentable").substr(0, longestName);
        const bool toFile = print.fileName && !print.fileName->empty();
        const DOCINFOA info{sizeof info, name.c_str(), toFile ? print.fileName->c_str() : nullptr};
        SetAbortProc(dc, ztPrtAbortProc);
        open = StartDocA(dc, &info) > 0;
        if (!open) RunningPrint::abort();
    }
    Document(const Document&) = delete;
    ~Document() {
        if (open) AbortDoc(dc);
    }

    bool finish() { return std::exchange(open, false) && EndDoc(dc) > 0; }

private:
    HDC dc;
    bool open;
};

// Keeps the user's input away from the report.
class InputBlock {
public:
    explicit InputBlock(HWND report) : window{report}, wasDisabled{EnableWindow(report, FALSE) != 0} {}
    InputBlock(const InputBlock&) = delete;
    ~InputBlock() {
        if (!wasDisabled) EnableWindow(window, TRUE);
        if (IsWindow(focus)) SetFocus(focus);
    }

private:
    HWND focus = GetFocus();
    HWND window;
    bool wasDisabled;
};

class PageLoop {
public:
    PageLoop(ZtInstance& report, HDC printer, RunningPrint& running)
        : instance{report}, dc{printer}, run{running}, sheets{report, printer} {}

    // False when the print has failed or was cancelled.
    bool printDocument(bool ownDocument);

private:
    bool isStopped();
    void printCopy(const PageChoice& choice, int copy, bool numbered);
    void printPage(int32_t page);

    ZtInstance& instance;
    const HDC dc;
    RunningPrint& run;
    Sheets sheets;
    int32_t sheetsPrinted = 0;
};

bool PageLoop::printDocument(bool ownDocument) {
    std::optional<Document> document;
    if (ownDocument) document.emplace(instance, dc);
    throwIfGone(instance);
    raiseEvent(instance, ZT_EVENT_PRINT_START, {sheets.pageCount()});

    const PageChoice choice{instance.print};
    const int copies = instance.print.collate ? std::max<int>(instance.print.copies, 1) : 1;
    for (int copy = 1; copy <= copies && !isStopped(); ++copy) printCopy(choice, copy, copies > 1);

    raiseEvent(instance, ZT_EVENT_PRINT_END, {sheetsPrinted});
    // Once every page is printed, the host may do with the rows what it likes.
    throwIfGone(instance);
    return !RunningPrint::isAborted() && !instance.printState->cancelled && (!document || document->finish());
}

bool PageLoop::isStopped() {
    throwIfGone(instance);
    return RunningPrint::isAborted() || sheets.haveRowsChanged() || instance.printState->cancelled;
}

void PageLoop::printCopy(const PageChoice& choice, int copy, bool numbered) {
    for (int32_t page = 1; page <= sheets.pageCount() && !isStopped(); ++page) {
        if (!choice.includes(page) || raiseEvent(instance, ZT_EVENT_PRINT_PAGE, {page, copy}) != 0) continue;
        if (!pumpPrintMessages(&instance)) return;
        if (run.hasCancelDialog()) {
            const int text = numbered ? IDS_PRINT_PAGE_OF_COPY : IDS_PRINT_PAGE;
            run.showProgress(ztMessage(text, page, sheets.pageCount(), copy));
        }
        printPage(page);
    }
}

void PageLoop::printPage(int32_t page) {
    for (int32_t across = 0; across < sheets.sheetsAcross(); ++across) {
        for (int32_t down = 0; down < sheets.sheetsDown(page); ++down) {
            if (isStopped()) return;
            if (StartPage(dc) <= 0) return RunningPrint::abort();
            throwIfGone(instance);
            sheets.paint(page, across, down);
            if (EndPage(dc) < 0) RunningPrint::abort();
            ++sheetsPrinted;
        }
    }
}

bool printOn(ZtInstance& instance, HDC dc, RunningPrint& run, bool ownDocument, bool withDialog) {
    updateWindow(instance);
    support::Bitmap snapshot = takeSnapshot(instance);
    const OffScreen offScreen{instance};
    instance.printing = true;
    instance.printState->snapshot = std::move(snapshot);
    shdtNow(&instance.printState->stamp.emplace());

    if (withDialog) {
        const support::PrinterEntry printer = printerOf(instance);
        run.openCancelDialog(instance.window, ztMessage(IDS_PRINT_CAPTION, printer.device, printer.port));
        throwIfGone(instance);
    }
    return PageLoop{instance, dc, run}.printDocument(ownDocument);
}

}  // namespace

int32_t ztPrint(ZtInstance& instance, WPARAM job, HDC dc) {
    if (instance.printing || instance.drawingMetafile || RunningPrint::exists()) return -1;
    if (dc && prtJobGetDC(reinterpret_cast<PrtJobHandle>(job)) != dc) return -1;

    std::optional<RunningPrint> run{std::in_place};
    const support::CreatedDc printer = dc ? support::CreatedDc{} : ztCreatePrinterDC(instance, true);
    if (!dc && !printer) return -1;

    const InputBlock block{instance.window};
    throwIfGone(instance);
    const bool withDialog = !dc && job == 0 && !instance.quiet;
    const bool printed =
        guarded(instance, false, [&] { return printOn(instance, dc ? dc : printer, *run, !dc, withDialog); });
    run.reset();
    returnToScreen(instance);
    return printed ? 0 : -1;
}

int32_t ztPrintCancel(ZtInstance& instance) {
    if (!instance.printing) return -1;
    RunningPrint::abort();
    instance.printState->cancelled = true;
    return 1;
}

std::optional<ShDateTime> readPrintStamp(const ZtInstance& instance) {
    if (const ZtInstance* parent = instance.nestedChild ? nestedParentOf(instance) : nullptr) {
        return readPrintStamp(*parent);
    }
    return instance.printState ? instance.printState.find()->stamp : std::nullopt;
}

}  // namespace zentable
