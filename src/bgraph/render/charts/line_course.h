// Where the points of a line lie in the plot, when its categories run along the bottom.
#pragma once

#include "bgraph/render/axes/mapping.h"
#include "bgraph/render/picture.h"

namespace bgraph {

// From one edge of the plot to the other; over columns, through the middle of each group.
struct LineCourse {
    explicit LineCourse(const Picture& picture);

    POINT pointOf(const BgrSeries& series, int position) const;

    AxisMapping values;
    int32_t firstX;
    double step = 0;
};

}  // namespace bgraph
