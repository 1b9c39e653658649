// The whole host of the README, started as a user starts it, on a database of the test's own.
#include <gtest/gtest.h>

#include "fixtures/database.h"
#include "fixtures/files.h"
#include "running_host.h"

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
    documents_test::RunningHost host{line, folder.path()};
    HWND frame = nullptr;
    for (int tries = 0; tries < 200 && !(frame && IsWindowVisible(frame)); ++tries) {
        Sleep(50);
        frame = FindWindowA("Host", "Zentable");
    }
    EXPECT_NE(frame, nullptr);
    EXPECT_TRUE(frame && IsWindowVisible(frame));
    if (frame) PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(host.finish(), 0u);
}

}  // namespace
