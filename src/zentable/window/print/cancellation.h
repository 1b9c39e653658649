// The one print that a process may run at a time, and the ways in which it is stopped.
#pragma once

#include <windows.h>

#include <string>

#include "zentable/model/forward.h"

namespace zentable {

// Exists for as long as the print runs.
class RunningPrint {
public:
    static bool exists();
    static void abort();
    static bool isAborted();

    RunningPrint();
    RunningPrint(const RunningPrint&) = delete;
    ~RunningPrint();

    void openCancelDialog(HWND owner, const std::string& caption);
    bool hasCancelDialog() const;
    void showProgress(const std::string& text);
};

// Dispatches the waiting messages, until the report, which may be null, is gone. False when the print is to stop.
// A quit message stops it, and is posted again for the application's own loop.
bool pumpPrintMessages(const ZtInstance* instance);
// The same for the first waiting message alone.
bool dispatchPrintMessage(const ZtInstance* instance);

}  // namespace zentable
