// Choosing the limits and steps of the axes from the data.
#pragma once

#include "bgraph/axis.h"

namespace bgraph {

// Between values and the units in which a number axis is evenly divided. A logarithmic axis takes 0 for what is not
// positive.
double bgrAxisToScale(const BgrAxis& axis, double value);
double bgrAxisFromScale(const BgrAxis& axis, double scaled);

// Whether an axis measures values, as opposed to listing series or categories.
bool isMeasured(const BgrAxis& axis);

// Scales all axes for the graph's present data.
void bgrAxisDataRange(BgrGraph& graph);

}  // namespace bgraph
