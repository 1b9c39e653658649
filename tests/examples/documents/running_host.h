// A whole host of the pages, started as a user starts it, which the test drives while it runs and then closes.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace documents_test {

class RunningHost {
public:
    // Starts a command line in a folder.
    RunningHost(std::string line, const std::string& folder) {
        STARTUPINFOA startup{.cb = sizeof startup};
        EXPECT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                                   &process));
    }
    ~RunningHost() { finish(); }
    RunningHost(const RunningHost&) = delete;

    // Waits for the host to end, and ends it after 20 seconds: its exit code, 998 when it was ended.
    DWORD finish() {
        if (!process.hProcess) return code;
        if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 998);
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        process = {};
        return code;
    }

private:
    PROCESS_INFORMATION process{};
    DWORD code = 999;
};

}  // namespace documents_test
