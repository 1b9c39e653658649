// The life of a print job: opening, pages and ending.
#include "support/gdi/print_job.h"

#include <new>
#include <span>

#include "support/gdi/device.h"
#include "support/gdi/owners.h"
#include "support/gdi/printer.h"

namespace support {
namespace {

constexpr int32_t defaultTabWidth = 300;
constexpr const char* defaultDocumentName = "Tandemorplex";

BOOL CALLBACK keepWindowsAlive(HDC, int) {
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return TRUE;
}

HDC createJobDc(const PrtSettings* settings) {
    const PrinterEntry printer = defaultPrinter();
    if (!printer.complete) return nullptr;
    const DEVMODEA* mode = settings && belongsTo(settings->mode, printer.device) ? settings->mode : nullptr;
    const bool wantsDeviceAlone = GetVersion() & 0x80000000;  // the Windows 95 family
    return wantsDeviceAlone ? CreateDCA(nullptr, printer.device.c_str(), nullptr, mode)
                            : printer.createDc(mode).release();
}

bool startDocument(HDC dc, const char* name) {
    char cutName[80];
    lstrcpynA(cutName, name && *name ? name : defaultDocumentName, sizeof cutName);
    DOCINFOA document{};
    document.cbSize = sizeof document;
    document.lpszDocName = cutName;
    SetAbortProc(dc, keepWindowsAlive);
    return StartDocA(dc, &document) > 0;
}

// Some drivers reset the context at each page.
bool startPage(PrtJob& job) {
    const bool started = StartPage(job.dc) > 0;
    SetMapMode(job.dc, MM_HIENGLISH);
    job.selectCurrentFont();
    job.y = 0;
    return started;
}

LONG pageLength(HDC dc, int capability) { return static_cast<uint16_t>(GetDeviceCaps(dc, capability) * 10000 / 254); }

void release(PrtJob& job) {
    DeleteDC(job.dc);
    for (const HFONT font : std::span{job.fonts}.subspan(1)) {
        if (font) DeleteObject(font);
    }
    EnableWindow(job.owner, TRUE);
    const PrtJobHandle handle = job.handle;
    GlobalUnlock(handle);
    GlobalFree(handle);
}

int32_t endDocument(HDC dc, PrtJobEnd end) {
    if (end == PrtJobEnd::Cancel) {
        AbortDoc(dc);
        return 0;
    }
    const bool pageEnded = EndPage(dc) > 0;
    return EndDoc(dc) > 0 && pageEnded ? 0 : -1;
}

int32_t finish(PrtJob& job, PrtJobEnd end) {
    const OnExit free{[&] { release(job); }};
    job.ending = true;
    return endDocument(job.dc, end);
}

int32_t endJob(PrtJobHandle handle, PrtJobEnd end) {
    PrtJob* job = lockJob(handle);
    if (!job) return -1;
    if (job->calls == 0) return finish(*job, end);
    // A handler of a message that a running call dispatches: that call still uses the context.
    job->pendingEnd = end;
    job->ending = true;
    GlobalUnlock(handle);
    return 0;
}

}  // namespace

void PrtJob::selectCurrentFont() {
    SelectObject(dc, fonts[currentSlot]);
    metrics = textMetrics(dc);
}

bool PrtJob::startNextPage() {
    const bool ended = EndPage(dc) > 0;
    return startPage(*this) && ended;
}

void leaveJob(PrtJob& job) {
    if (--job.calls > 0 || job.pendingEnd == PrtJobEnd::None) {
        GlobalUnlock(job.handle);
        return;
    }
    finish(job, job.pendingEnd);
}

PrtJob* lockJob(PrtJobHandle handle) {
    auto* job = handle ? static_cast<PrtJob*>(GlobalLock(handle)) : nullptr;
    if (!job) return nullptr;
    if (GlobalSize(handle) >= sizeof *job && job->handle == handle && !job->ending && !job->opening) return job;
    GlobalUnlock(handle);
    return nullptr;
}

}  // namespace support

using namespace support;

PrtJobHandle ZTAPI prtJobOpen(HWND owner, const char* documentName, PrtSettings* settings) {
    const PrtJobHandle handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(PrtJob));
    const HDC dc = handle ? createJobDc(settings) : nullptr;
    if (!dc) {
        GlobalFree(handle);
        return nullptr;
    }
    PrtJob& job = *new (GlobalLock(handle)) PrtJob{.handle = handle, .dc = dc, .owner = owner, .opening = true};
    EnableWindow(owner, FALSE);
    if (!startDocument(dc, documentName)) {
        release(job);
        return nullptr;
    }
    job.tabWidths.fill(defaultTabWidth);
    job.fonts[0] = static_cast<HFONT>(GetStockObject(DEVICE_DEFAULT_FONT));
    job.page = {pageLength(dc, HORZSIZE), pageLength(dc, VERTSIZE)};
    startPage(job);
    job.opening = false;
    GlobalUnlock(handle);
    return handle;
}

int32_t ZTAPI prtJobClose(PrtJobHandle handle) { return endJob(handle, PrtJobEnd::Close); }

int32_t ZTAPI prtJobCancel(PrtJobHandle handle) { return endJob(handle, PrtJobEnd::Cancel); }

int32_t ZTAPI prtJobNewPage(PrtJobHandle handle) {
    return withJob(handle, [](PrtJob& job) { return job.startNextPage() ? 0 : -1; });
}

HDC ZTAPI prtJobGetDC(PrtJobHandle handle) {
    HDC dc = nullptr;
    withJob(handle, [&](const PrtJob& job) {
        dc = job.dc;
        return 0;
    });
    return dc;
}

int32_t ZTAPI prtJobGetMetric(PrtJobHandle handle, int32_t selector) {
    return withJob(handle, [&](const PrtJob& job) -> int32_t {
        switch (selector) {
        case PRT_METRIC_PAGE_WIDTH: return job.page.cx;
        case PRT_METRIC_PAGE_HEIGHT: return job.page.cy;
        case PRT_METRIC_SPACING: return job.spacing;
        case PRT_METRIC_FONT: return job.currentSlot;
        default: return -1;
        }
    });
}

int32_t ZTAPI prtJobUnitsConvert(PrtJobHandle handle, int32_t value, int32_t axis) {
    return withJob(handle, [&](const PrtJob& job) -> int32_t {
        const bool across = axis == PRT_AXIS_HORIZONTAL;
        if (!across && axis != PRT_AXIS_VERTICAL) return -1;
        const WindowDc screen{job.owner};
        const TEXTMETRICA metrics = textMetrics(screen);
        const int64_t pixels =
            across ? int64_t{value} * metrics.tmAveCharWidth / 32 : int64_t{value} * metrics.tmHeight / 64;
        const int pixelsPerInch = GetDeviceCaps(screen, across ? LOGPIXELSX : LOGPIXELSY);
        return pixelsPerInch > 0 ? static_cast<int16_t>(pixels * 1000 / pixelsPerInch) : -1;
    });
}
