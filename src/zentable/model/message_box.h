// The engine's error boxes and the report's help. Each box runs a message loop, so each may throw ReportGone.
#pragma once

#include <windows.h>

#include "zentable/model/forward.h"

namespace zentable {

// One of the library's dialogs, modal over the report's top-level window; `state` is its initial parameter.
INT_PTR runReportDialog(ZtInstance& instance, int dialog, DLGPROC procedure, const void* state);

// The error dialog, modal over the report's top-level window. Nothing for a quiet report.
void ztMessageBox(ZtInstance& instance, const std::string& text);

// A plain task-modal box without an owner, also for a quiet report. The report's message title, if it has one,
// replaces the caption.
void showWarning(ZtInstance& instance, const std::string& text, const std::string& caption);

// Opens the report's help file at the topic, or at its default topic; false without a help file.
bool ztShowHelp(const ZtInstance& instance, const Text& topic);

// The outermost ancestor, or the first pop-up on the way there (the window itself included) when asked.
HWND ztTopLevelWindow(HWND window, bool stopAtPopup);

}  // namespace zentable
