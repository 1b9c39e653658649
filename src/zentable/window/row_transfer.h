// Appending rows that the host hands over in a typed array.
#pragma once

#include <zentable/row_transfer.h>

#include "zentable/model/forward.h"

namespace zentable {

int32_t ztAppendRows(const ZtRowArray* array, ZtInstance& instance);

}  // namespace zentable
