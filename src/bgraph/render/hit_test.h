// Finding what lies under a point of the last picture, and highlighting its areas.
#pragma once

#include "bgraph/render/picture.h"

namespace bgraph {

struct Hit {
    int32_t objectType;
    int32_t painterType;
    int32_t series = 0;  // 0 also when the series has gone since
    int32_t item = 0;
};

// The topmost shape at the point, or else the axis in whose band of labels it lies.
std::optional<Hit> bgrHitTest(const Picture& picture, POINT point);

// Inverts the area of a title, the legend or an axis in a window that shows the picture at the offset. False for a type
// that has no area.
bool bgrInvertPainterObject(const Picture& picture, HWND window, POINT offset, int32_t painterType);

}  // namespace bgraph
