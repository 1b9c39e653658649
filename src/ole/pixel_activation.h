// Activation for callers inside the library, who know their rectangles in pixels.
#pragma once

#include <zentable/ole.h>

namespace ole {

// QXROI_ControlActivate, with the same results, for a request whose position needs no conversion.
int32_t activateInPixels(OLECONTROL* control, OleVerbRequest request);

}  // namespace ole
