// The order-entry example, run as a user runs it on a database of the test's own, and its rows read back.
#include <gtest/gtest.h>

#include "fixtures/database.h"
#include "fixtures/files.h"

using namespace fixtures;

namespace {

// Runs the example and answers its exit code and what it printed.
std::pair<DWORD, std::string> runOrderEntry(const Database& db, const TempFolder& folder) {
    const std::string output = folder / "output.txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOA startup{.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES, .hStdOutput = file, .hStdError = file};
    PROCESS_INFORMATION process{};
    std::string command = ZT_ORDER_ENTRY " \"" + db.connectString() + "\"";
    DWORD code = 999;
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.path().c_str(), &startup,
                       &process)) {
        if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 998);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(file);
    return {code, readFile(output)};
}

TEST(OrderEntry, WritesTheTypedOrdersAndTheChangeToTheDatabase) {
    Database db;
    TempFolder folder;
    const auto [code, output] = runOrderEntry(db, folder);
    EXPECT_EQ(code, 0u) << output;
    EXPECT_EQ(output,
              "row 2, quantity: \"-3\" refused: Give a quantity above 0\r\n"
              "saved: 2 orders\r\n");
    EXPECT_EQ(db.query("select id, item, quantity, ordered from orders order by id"),
              (QueryRows{"1001|Lamp|4|2026-12-01", "1002|Desk|3|2026-12-02"}));
}

}  // namespace
