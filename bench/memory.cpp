// The memory of an empty host with one report window, against a bare program that loads the same system libraries
// and opens one window. Each runs in a process of its own, started by this one.
#include <windows.h>

#include <psapi.h>
#include <zentable/definition.h>

#include <cstdio>
#include <cstring>

#include "measure.h"

namespace {

// The libraries that the DLL imports.
constexpr const char* systemLibraries[] = {"advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll",
                                           "ole32.dll",    "oleaut32.dll", "odbc32.dll",   "odbccp32.dll",
                                           "user32.dll",   "winspool.drv", "msvcrt.dll"};

HWND openBareWindow() {
    for (const char* library : systemLibraries) LoadLibraryA(library);
    WNDCLASSA description{};
    description.lpfnWndProc = DefWindowProcA;
    description.hInstance = GetModuleHandleA(nullptr);
    description.lpszClassName = "bare";
    RegisterClassA(&description);
    return CreateWindowA("bare", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
}

template <class Function>
Function* exported(HMODULE dll, const char* name, Function*) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

// A report of one column and no rows.
HWND openReportWindow() {
    const HMODULE dll = LoadLibraryA("QXZTX050.dll");
    const auto compile = exported(dll, "ztCompile", ztCompile);
    const auto create = exported(dll, "ztCreateWindow", ztCreateWindow);
    if (!compile || !create) return nullptr;
    ZtInstance* report = compile(
        "release 5; zentable(units=1) detail(height=20) table(column=(type=char(20) dbname='a' name=a)) "
        "column(band=detail id=1 x=\"0\" y=\"2\" width=\"140\" height=\"16\")",
        nullptr, nullptr, nullptr);
    return report ? create(nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, 0, nullptr, report) : nullptr;
}

// The working set, in KiB, once the window has painted.
DWORD kibibytesWithWindow(bool report) {
    const HWND window = report ? openReportWindow() : openBareWindow();
    if (!window) return 0;
    UpdateWindow(window);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<DWORD>(counters.WorkingSetSize / 1024);
}

// Runs this program again with the argument, and answers what it returns.
double measuredChild(const char* argument) {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    char command[2 * MAX_PATH];
    std::snprintf(command, sizeof command, "\"%s\" %s", path, argument);
    STARTUPINFOA startup{sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) return 0;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

}  // namespace

int main(int count, char** arguments) {
    if (count > 1) return static_cast<int>(kibibytesWithWindow(std::strcmp(arguments[1], "report") == 0));

    // The smallest of three starts of each, taking turns: memory, unlike time, is not stretched by a busy machine.
    double bare = 1e12, report = 1e12;
    for (int run = 0; run < 3; ++run) {
        bare = std::min(bare, measuredChild("bare"));
        report = std::min(report, measuredChild("report"));
    }
    std::printf("memory of an empty host with one report window: %.1f MiB, a bare one: %.1f MiB\n", report / 1024,
                bare / 1024);
    bench::Figures figures;
    if (report == 0 || bare == 0) {
        std::puts("a window could not be opened");
        return 1;
    }
    figures.ratio("memory of an empty host with one report window, against a bare window", report, bare, 1.2);
    return figures.exitCode();
}
