// A print job as a line printer: its fonts, its position, tabs and line ends.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "support/gdi/device.h"
#include "support/gdi/owners.h"
#include "support/gdi/print_job.h"
#include "support/text/multibyte.h"

using namespace support;

namespace {

constexpr size_t longestRun = 512;
constexpr int32_t linesPerVerticalTab = 4;
constexpr size_t longestPassThrough = 32764;

int64_t lineAdvance(const PrtJob& job, int32_t spacing) { return int64_t{spacing} * (job.metrics.tmHeight / 10); }

void moveDown(PrtJob& job, int32_t lines) {
    job.y += static_cast<int32_t>(lines * lineAdvance(job, job.spacing));
    if (job.y + job.metrics.tmHeight > job.page.cy) job.startNextPage();
}

void moveToNextTab(PrtJob& job) {
    int64_t stop = 0;
    for (const int32_t width : job.tabWidths) {
        stop += width;
        if (stop > job.x) {
            job.x = static_cast<int32_t>(stop);
            return;
        }
    }
}

void put(PrtJob& job, std::string_view text) {
    if (text.empty()) return;
    textOut(job.dc, job.x, -job.y, text);
    job.x += textExtent(job.dc, text).cx;
}

void obey(PrtJob& job, char control) {
    switch (control) {
    case '\t': moveToNextTab(job); break;
    case '\r': job.x = 0; break;
    case '\n': moveDown(job, 1); break;
    case '\v': moveDown(job, linesPerVerticalTab); break;
    case '\f': job.startNextPage(); break;
    }
}

std::string_view printableRun(const char* text) {
    size_t length = 0;
    while (length < longestRun && static_cast<unsigned char>(text[length]) >= ' ') {
        length += isLeadByte(text[length]) && text[length + 1] ? 2 : 1;
    }
    return {text, length};
}

// The slot's font, or for an empty slot one like the current font.
LOGFONTA startingFont(const PrtJob& job, int32_t slot) {
    LOGFONTA font{};
    if (job.hasFont(slot) && GetObjectA(job.fonts[slot], sizeof font, &font)) return font;
    const TEXTMETRICA& metrics = job.metrics;
    font.lfHeight = metrics.tmHeight;
    font.lfWeight = metrics.tmWeight;
    font.lfItalic = metrics.tmItalic;
    font.lfUnderline = metrics.tmUnderlined;
    font.lfCharSet = metrics.tmCharSet;
    // In the metrics this bit is set for a variable pitch, despite its name.
    const int pitch = metrics.tmPitchAndFamily & TMPF_FIXED_PITCH ? VARIABLE_PITCH : FIXED_PITCH;
    font.lfPitchAndFamily = static_cast<BYTE>((metrics.tmPitchAndFamily & 0xF0) | pitch);
    GetTextFaceA(job.dc, LF_FACESIZE, font.lfFaceName);
    return font;
}

// Goes by way of whole screen pixels, so that paper and screen agree.
LONG heightOfPoints(const PrtJob& job, int64_t points) {
    const int pixelsPerInch = std::max(GetDeviceCaps(WindowDc{job.owner}, LOGPIXELSY), 1);
    return static_cast<LONG>(-(points * pixelsPerInch / 72) * 1000 / pixelsPerInch);
}

}  // namespace

int32_t ZTAPI prtJobDefineFont(PrtJobHandle handle, int32_t slot, const char* face, int32_t height, int32_t weight,
                               int32_t family, int32_t pitch, int32_t italic, int32_t underline) {
    return withJob(handle, [&](PrtJob& job) {
        if (slot < 1 || slot > PrtJob::lastFontSlot) return -1;
        LOGFONTA font = startingFont(job, slot);
        if (face) lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
        if (height) font.lfHeight = height < 0 ? heightOfPoints(job, -int64_t{height}) : height;
        if (weight > 0) font.lfWeight = weight;
        if (pitch) font.lfPitchAndFamily = static_cast<BYTE>(pitch | family);
        if (italic) font.lfItalic = TRUE;
        if (underline) font.lfUnderline = TRUE;

        const HFONT created = CreateFontIndirectA(&font);
        if (!created) return -1;
        const Font previous{std::exchange(job.fonts[slot], created)};
        job.selectCurrentFont();
        return slot;
    });
}

int32_t ZTAPI prtJobSetFont(PrtJobHandle handle, int32_t slot) {
    return withJob(handle, [&](PrtJob& job) {
        job.currentSlot = job.hasFont(slot) ? slot : 0;
        job.selectCurrentFont();
        return job.metrics.tmHeight;
    });
}

int32_t ZTAPI prtJobLineHeight(PrtJobHandle handle) {
    return withJob(handle, [](const PrtJob& job) { return job.metrics.tmHeight; });
}

int32_t ZTAPI prtJobTextWidth(PrtJobHandle handle, const char* text) {
    return withJob(handle, [&](const PrtJob& job) { return text ? textExtent(job.dc, text).cx : 0; });
}

int32_t ZTAPI prtJobSetSpacing(PrtJobHandle handle, int32_t tenths) {
    return withJob(handle, [&](PrtJob& job) {
        const bool fits = lineAdvance(job, tenths) <= job.page.cy / 2;
        job.spacing = fits ? tenths : PrtJob::defaultSpacing;
        return fits ? 0 : -1;
    });
}

int32_t ZTAPI prtJobSetTabs(PrtJobHandle handle, int32_t width) {
    return withJob(handle, [&](PrtJob& job) {
        if (width < 0) return -1;
        job.tabWidths.fill(width);
        return static_cast<int32_t>(job.tabWidths.size());
    });
}

int32_t ZTAPI prtJobGetX(PrtJobHandle handle) {
    return withJob(handle, [](const PrtJob& job) { return job.x; });
}

int32_t ZTAPI prtJobGetY(PrtJobHandle handle) {
    return withJob(handle, [](const PrtJob& job) { return job.y; });
}

int32_t ZTAPI prtJobAdvanceX(PrtJobHandle handle, int32_t x) {
    return withJob(handle, [&](PrtJob& job) {
        job.x = std::max(job.x, x);
        return job.x - x;
    });
}

int32_t ZTAPI prtJobPrint(PrtJobHandle handle, const char* text) {
    return withJob(handle, [&](PrtJob& job) {
        while (text && *text) {
            const std::string_view run = printableRun(text);
            put(job, run);
            text += run.size();
            if (run.empty()) obey(job, *text++);
        }
        return 0;
    });
}

int32_t ZTAPI prtJobPrintTab(PrtJobHandle handle, int32_t x, const char* text, int32_t next) {
    return withJob(handle, [&](PrtJob& job) {
        job.x = std::max(job.x, x);
        if (text) put(job, text);
        job.x = next < 0 ? 0 : std::max(job.x, next);
        if (next < 0) moveDown(job, 1);
        return 0;
    });
}

int32_t ZTAPI prtJobText(PrtJobHandle handle, const char* text, int32_t x, int32_t y, int32_t slot) {
    return withJob(handle, [&](PrtJob& job) {
        const Selected font{job.dc, job.fonts[job.hasFont(slot) ? slot : job.currentSlot]};
        job.x = x;
        job.y = y;
        if (text) put(job, text);
        return job.x;
    });
}

int32_t ZTAPI prtJobPassThrough(PrtJobHandle handle, const char* text, int32_t zeroStandIn) {
    return withJob(handle, [&](const PrtJob& job) {
        const size_t length = text ? std::strlen(text) : 0;
        if (length == 0 || length > longestPassThrough) return -1;
        std::string block{static_cast<char>(LOBYTE(length)), static_cast<char>(HIBYTE(length))};
        for (const char c : std::string_view{text}) block += static_cast<unsigned char>(c) == zeroStandIn ? '\0' : c;
        Escape(job.dc, PASSTHROUGH, static_cast<int>(block.size()), block.data(), nullptr);
        return 0;
    });
}
