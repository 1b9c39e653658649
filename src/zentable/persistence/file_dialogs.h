// The system's file dialogs, as Save Rows As and import use them. Both may throw ReportGone.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

constexpr size_t longestFileName = 255;

// Each answers none when the user cancels. `entry` is the place in the list of file types, from 1.
Text ztSaveRowsAsPrompt(ZtInstance& instance, unsigned& entry);
Text ztImportDialog(ZtInstance& instance);

}  // namespace zentable
