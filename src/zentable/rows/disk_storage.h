// Switching a report's values between memory and its value file.
#pragma once

#include "zentable/model/table.h"

namespace zentable {

// Makes the value file of a report with disk storage; when that fails, the report keeps its values in memory.
void ztDiskStoreOpen(ZtInstance& instance);

// Moves every value. False when the mode could not be changed, and then nothing is lost.
bool ztSetDataStorage(ZtInstance& instance, RowStorage storage);

}  // namespace zentable
