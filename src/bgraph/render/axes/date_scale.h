// Axes of dates and times: their unit and limits, and where a moment lies between those.
#pragma once

#include "bgraph/axis.h"

#include <vector>

namespace bgraph {

// An axis has no more divisions than its count can hold.
constexpr int mostDivisions = INT16_MAX;

// Changes nothing when the limits must come from the data and there is none.
void bgrAxisAutoScaleDateTime(BgrAxis& axis, const BgrValue* smallest, const BgrValue* largest);

// From 0 at the minimum to 1 at the maximum. 0 when the axis has no limits or no unit.
double shareOfAxis(const BgrAxis& axis, const ShDateTime& moment);

// How many major steps lie between the limits, with the fraction of a last one; 0 without limits.
double stepsOnAxis(const BgrAxis& axis);

// The minimum, and each major step after it up to the maximum.
std::vector<BgrValue> momentsOnAxis(const BgrAxis& axis);

}  // namespace bgraph
