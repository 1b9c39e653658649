// The box around a graph in three dimensions, and the series axis along its depth. A flat graph has neither.
#pragma once

#include "bgraph/render/picture.h"

namespace bgraph {

// The back wall, floor and side wall, with the lines and the grid of the series axis.
void bgrDrawWalls(Picture& picture);
// The labels and tick marks along the open edge of the floor.
void bgrDrawSeriesAxis(Picture& picture);

}  // namespace bgraph
