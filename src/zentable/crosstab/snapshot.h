// What a crosstab's window shows while its columns are being built again.
#pragma once

#include <windows.h>

#include "zentable/model/forward.h"

namespace zentable {

// Null at all other times.
HBITMAP crosstabSnapshot(const ZtInstance& instance);

}  // namespace zentable
