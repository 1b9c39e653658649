// The title of a graph and the titles of its axes.
#pragma once

#include "bgraph/render/picture.h"

namespace bgraph {

// These add nothing when the text cannot be evaluated.
void bgrDrawTitle(Picture& picture);
void bgrDrawAxisTitle(Picture& picture, const BgrAxis& axis);

constexpr int32_t titleTypeOf(BgrAxisIndex axis) { return BGR_OBJECT_SERIES_LABEL + int{axis}; }

}  // namespace bgraph
