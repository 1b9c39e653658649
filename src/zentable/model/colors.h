// Colour values as definitions store them: an RGB value, or high bits that name a system colour.
#pragma once

#include <windows.h>

#include <cstdint>

namespace zentable {

constexpr uint32_t transparentColorBit = 0x20000000;

// A transparent colour gives the window background; painters test that bit themselves.
COLORREF ztResolveColor(uint32_t color);

}  // namespace zentable
