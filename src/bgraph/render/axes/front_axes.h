// The category axis and the values axis, with their lines and labels.
#pragma once

#include "bgraph/render/picture.h"

namespace bgraph {

// Nothing at all for an axis without a primary line.
void bgrDrawFrontAxis(Picture& picture, const BgrAxis& axis);

}  // namespace bgraph
