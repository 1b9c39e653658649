// What the dialogs ask of the report controls in them, through the exports as a host would.
#pragma once

#include <windows.h>

#include <string>

namespace zentable {

// The answer; empty for a window without a report.
std::string describeControl(HWND report, const std::string& request);
// Error texts are not read: a control that refuses a statement keeps its look.
void modifyControl(HWND report, const std::string& statements);

}  // namespace zentable
