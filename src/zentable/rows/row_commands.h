// The commands that add and remove rows, with all that follows in the window. Rows count from 1.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

// Inserts before a row, or appends for 0 or a row beyond the last; answers the new row.
int32_t ztInsertRow(ZtInstance& instance, int32_t before);

// Deletes a row, or the current one for 0; answers 1, or -1 when there is no such row.
int32_t ztOnDeleteRow(ZtInstance& instance, int32_t row);

// Discards the rows of all buffers; answers 1.
int32_t ztReset(ZtInstance& instance);

}  // namespace zentable
