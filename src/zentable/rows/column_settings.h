// The border of a column's object, as the command messages read and set it.
#pragma once

#include "zentable/model/forward.h"

namespace zentable {

// The style from 0 to 6, or an error code.
int16_t ztGetColumnBorder(ZtInstance& instance, int column);
int16_t ztSetColumnBorder(ZtInstance& instance, int column, int32_t style);

}  // namespace zentable
