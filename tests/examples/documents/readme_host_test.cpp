// The whole host of the README, started as a user starts it, on a database of the test's own.
#include <gtest/gtest.h>

#include "fixtures/database.h"
#include "fixtures/files.h"

using namespace fixtures;

namespace {

const char* const listing =
    "release 5;\n"
    "zentable(units=1) detail(height=20)\n"
    "table(column=(type=long name=n dbname=\"n\") retrieve=\"select n from t\")\n"
    "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")\n";

// The frame is shown, and closing it ends the host with 0.
TEST(ReadmeHost, ShowsItsFrameAndEndsWhenItIsClosed) {
    const Database db{"create table t (n integer); insert into t values (1)"};
    const TempFolder folder;
    writeFile(folder / "t.zt", listing);
    // The host puts "DSN=" in front of its second argument.
    std::string line = "\"" ZT_README_HOST "\" t.zt \"" + db.connectString().substr(4) + "\"";
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.path().c_str(),
                               &startup, &process));
    HWND frame = nullptr;
    for (int tries = 0; tries < 200 && !(frame && IsWindowVisible(frame)); ++tries) {
        Sleep(50);
        frame = FindWindowA("Host", "Zentable");
    }
    EXPECT_NE(frame, nullptr);
    EXPECT_TRUE(frame && IsWindowVisible(frame));
    if (frame) PostMessageA(frame, WM_CLOSE, 0, 0);
    DWORD code = 999;
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 998);
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(code, 0u);
}

}  // namespace
