// The whole-pixel coordinates of a picture: x to the right, y downward, z into the screen.
#pragma once

#include "bgraph/numbers.h"

#include <windows.h>

#include <algorithm>

namespace bgraph {

// Far outside any picture, yet small enough that a few coordinates can be added without overflow.
constexpr int32_t coordinateLimit = 1 << 27;

constexpr int32_t toPixel(double value) { return std::clamp(truncated(value), -coordinateLimit, coordinateLimit); }
constexpr int32_t nearestPixel(double value) { return toPixel(value + 0.5); }

constexpr POINT moved(POINT point, LONG dx, LONG dy) { return {point.x + dx, point.y + dy}; }

struct BgrPoint3D {
    LONG x = 0;
    LONG y = 0;
    LONG z = 0;

    constexpr POINT flat() const { return {x, y}; }
};

constexpr BgrPoint3D atDepth(POINT point, LONG z) { return {point.x, point.y, z}; }

}  // namespace bgraph
