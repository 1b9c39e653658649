// The order-entry example, run as a user runs it on a database of the test's own, and its rows read back.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "fixtures/database.h"
#include "fixtures/files.h"
#include "fixtures/program.h"

using namespace fixtures;

namespace {

ProgramRun runOrderEntry(const Database& db, const TempFolder& folder) {
    return runProgram(ZT_ORDER_ENTRY " \"" + db.connectString() + "\"", folder.path());
}

TEST(OrderEntry, WritesTheTypedOrdersAndTheChangeToTheDatabase) {
    Database db;
    TempFolder folder;
    const auto [code, output] = runOrderEntry(db, folder);
    EXPECT_EQ(code, 0u) << output;
    EXPECT_EQ(output,
              "row 2, quantity: \"-3\" refused: Give a quantity above 0\n"
              "saved: 2 orders\n");
    EXPECT_EQ(db.query("select id, item, quantity, ordered from orders order by id"),
              (QueryRows{"1001|Lamp|4|2026-12-01", "1002|Desk|3|2026-12-02"}));
}

// Stops at a report window of a running order_entry.exe, and keeps it.
BOOL CALLBACK findExampleWindow(HWND window, LPARAM found) {
    char name[16] = "", image[MAX_PATH] = "";
    GetClassNameA(window, name, sizeof name);
    DWORD id = 0, size = sizeof image;
    GetWindowThreadProcessId(window, &id);
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    const bool ours = process && QueryFullProcessImageNameA(process, 0, image, &size) &&
                      std::string_view{image}.ends_with("order_entry.exe") && std::string_view{name} == "qxztx050";
    if (process) CloseHandle(process);
    if (ours) *reinterpret_cast<HWND*>(found) = window;
    return !ours;
}

HWND exampleWindow() {
    HWND found = nullptr;
    EnumWindows(findExampleWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The example makes its window at CW_USEDEFAULT with a size: the window stays where Windows put it, on the screen,
// while the orders are typed. Its places are watched from outside while it runs.
TEST(OrderEntry, ShowsItsWindowOnTheScreen) {
    Database db;
    TempFolder folder;
    std::atomic<bool> ended{false};
    std::vector<RECT> places;
    std::thread watcher{[&] {
        while (!ended) {
            RECT place;
            const HWND window = exampleWindow();
            if (window && GetWindowRect(window, &place) && (places.empty() || !EqualRect(&places.back(), &place)))
                places.push_back(place);
            Sleep(1);
        }
    }};
    const auto [code, output] = runOrderEntry(db, folder);
    ended = true;
    watcher.join();
    EXPECT_EQ(code, 0u) << output;
    ASSERT_FALSE(places.empty());
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT shown;
    const RECT last = places.back();
    EXPECT_EQ(last.right - last.left, 420);
    EXPECT_EQ(last.bottom - last.top, 200);
    EXPECT_TRUE(IntersectRect(&shown, &last, &screen) && EqualRect(&shown, &last)) << last.left << ", " << last.top;
}

}  // namespace
