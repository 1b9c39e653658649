// The record behind a print job's handle, and the way from the handle to it.
#pragma once

#include <zentable/print_job.h>

#include <array>

#include "support/os/scope.h"

namespace support {

enum class PrtJobEnd { None, Close, Cancel };

// Lives in the movable global block whose handle is the job's. Lengths are thousandths of an inch.
struct PrtJob {
    static constexpr int32_t defaultSpacing = 12;
    static constexpr int32_t lastFontSlot = 8;

    PrtJobHandle handle = nullptr;
    HDC dc = nullptr;
    HWND owner = nullptr;
    SIZE page{};
    int32_t x = 0;
    int32_t y = 0;  // down the page, where the context's own y is negative
    std::array<int32_t, 32> tabWidths{};
    int32_t spacing = defaultSpacing;  // in tenths of the font's height
    std::array<HFONT, lastFontSlot + 1> fonts{};
    int32_t currentSlot = 0;
    TEXTMETRICA metrics{};  // of the current slot's font
    bool ending = false;    // messages are dispatched while a document ends, and must find no job
    // Messages are dispatched while the document starts too, and the handle, not yet given out, may equal that of an
    // earlier job: what they do with it must not reach this one.
    bool opening = false;
    // The printer dispatches messages while a call works, and their handlers may end the job: the end then waits
    // until the outermost call is done with the job.
    int32_t calls = 0;
    PrtJobEnd pendingEnd = PrtJobEnd::None;

    bool hasFont(int32_t slot) const { return slot >= 0 && slot <= lastFontSlot && fonts[slot]; }
    void selectCurrentFont();
    // Keeps x.
    bool startNextPage();
};

// Null, and not locked, when the handle is not that of an open job.
PrtJob* lockJob(PrtJobHandle handle);

// Unlocks the job, and ends it when an end was asked for during the last call that had it.
void leaveJob(PrtJob& job);

// Answers what `work` answers for the job, or -1 when there is none.
template <class Work>
int32_t withJob(PrtJobHandle handle, Work work) {
    PrtJob* job = lockJob(handle);
    if (!job) return -1;
    ++job->calls;
    const OnExit leave{[&] { leaveJob(*job); }};
    return work(*job);
}

}  // namespace support
