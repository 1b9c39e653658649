// The texts along a scaled axis, as its display expression makes them.
#pragma once

#include "bgraph/axis.h"

#include <vector>

namespace bgraph {

// First the label nearest to zero and those above it, then those below it, downward.
struct AxisLabels {
    std::vector<BgrValue> texts;
    size_t upward = 0;  // how many there are before the downward ones
};

// None for an axis without a primary line, which is not drawn at all.
AxisLabels labelsOf(const BgrAxis& axis);

// How far the labels stand from the line of their axis.
inline int32_t labelDistance(const BgrAxis& axis) { return axis.majorTickLength * 3 / 2; }

// Of how many labels one is shown.
inline int labelInterval(const BgrAxis& axis) { return axis.labelEveryN ? static_cast<int16_t>(axis.labelEveryN) : 1; }

}  // namespace bgraph
