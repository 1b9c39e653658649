// What the report window's life cycle and commands ask of printing.
#pragma once

#include <windows.h>

#include "zentable/model/forward.h"

namespace zentable {

// Without a DC, on the default printer, and `job` not 0 means no cancel dialog; with one, into that print job.
// Answers 0, or -1 when the print failed or was cancelled.
int32_t ztPrint(ZtInstance& instance, WPARAM job, HDC dc);

// 1, or -1 when the report is not printing.
int32_t ztPrintCancel(ZtInstance& instance);

// Reads the size of the printer's page for the preview.
void ztSetPageMetrics(ZtInstance& instance);

// Repeats a label report's objects for each label of a line.
void ztLabelLayout(ZtInstance& instance);

}  // namespace zentable
