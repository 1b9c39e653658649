// Reports come and go for as long as a host runs: a thousand rounds of making, retrieving, painting and ending every
// sample report leave the process as they found it.
#include <gtest/gtest.h>
#include <psapi.h>
#include <zentable/connection.h>

#include <filesystem>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/report.h"

namespace {

using namespace fixtures;

struct Footprint {
    size_t privateBytes = 0;
    int gdiObjects = 0;
    int windows = 0;
    int temporaryFiles = 0;
};

Footprint footprint() {
    Footprint now;
    PROCESS_MEMORY_COUNTERS_EX memory{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
    now.privateBytes = memory.PrivateUsage;
    now.gdiObjects = liveGdiObjects();
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM count) {
            ++*reinterpret_cast<int*>(count);
            EnumChildWindows(
                window, [](HWND, LPARAM inner) { return ++*reinterpret_cast<int*>(inner), TRUE; }, count);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&now.windows));
    char folder[MAX_PATH] = "";
    GetTempPathA(sizeof folder, folder);
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator{folder}) ++now.temporaryFiles;
    return now;
}

std::vector<std::string> samples() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator{ZT_SAMPLES})
        if (entry.path().extension() == ".zt") texts.push_back(readFile(entry.path().string()));
    return texts;
}

TEST(Rounds, AThousandReportsLeaveNothingBehind) {
    const Database db{Dbms::SQLite, readFile(ZT_SAMPLES "/sales.sql")};
    const std::vector<std::string> definitions = samples();
    ASSERT_GE(definitions.size(), 2u);
    const auto round = [&] {
        for (const std::string& definition : definitions) {
            const Report report{definition, {.width = 640, .height = 480}};
            ASSERT_EQ(ztSetTrans(report, db), ZT_OK);
            ASSERT_GT(report.retrieve(), 0);
            InvalidateRect(report, nullptr, TRUE);
            UpdateWindow(report);
        }
    };
    // The first rounds fill the caches that live as long as the library.
    for (int i = 0; i < 20; ++i) round();
    const Footprint before = footprint();
    for (int i = 0; i < 1000; ++i) round();
    const Footprint after = footprint();

    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_EQ(after.temporaryFiles, before.temporaryFiles);
    // A leak of a few hundred bytes a report would show as more than this; the heap itself may still grow a little.
    EXPECT_LT(after.privateBytes, before.privateBytes + (1u << 20))
        << before.privateBytes << " bytes before, " << after.privateBytes << " after";
}

}  // namespace
