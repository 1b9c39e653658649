// An example host run as a user runs it, in a folder of the test's own.
#pragma once

#include <string>
#include <utility>

#include "fixtures/files.h"

namespace documents_test {

// Runs the command line in the folder and answers the program's exit code and what it printed.
inline std::pair<DWORD, std::string> runProgram(std::string command, const fixtures::TempFolder& folder) {
    const std::string output = folder / "output.txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOA startup{.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES, .hStdOutput = file, .hStdError = file};
    PROCESS_INFORMATION process{};
    DWORD code = 999;
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.path().c_str(), &startup,
                       &process)) {
        if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 998);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(file);
    return {code, fixtures::readFile(output)};
}

}  // namespace documents_test
