// Building a picture: every part of the graph adds its shapes, and then all are sorted and painted.
#pragma once

#include "bgraph/render/picture.h"

namespace bgraph {

// Draws the graph at the origin of the target. The reference context gives the metrics and the colour depth.
void bgrBuildPicture(Picture& picture, HDC reference, HDC target);

// Replaces the title in a finished picture, keeping its layout.
void repaintTitle(Picture& picture, HDC dc);

}  // namespace bgraph
