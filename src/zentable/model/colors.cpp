#include "zentable/model/colors.h"

namespace zentable {

COLORREF ztResolveColor(uint32_t color) {
    struct SystemColor {
        uint32_t bit;
        int index;
    };
    // The first bit that is set wins.
    constexpr SystemColor systemColors[] = {
        {0x40000000, COLOR_WINDOW},  {0x10000000, COLOR_APPWORKSPACE}, {transparentColorBit, COLOR_WINDOW},
        {0x04000000, COLOR_BTNFACE}, {0x02000000, COLOR_WINDOWTEXT},
    };
    constexpr uint32_t byIndexBit = 0x08000000;

    for (const auto& [bit, index] : systemColors) {
        if (color & bit) return GetSysColor(index);
    }
    return color & byIndexBit ? GetSysColor(LOWORD(color)) : color & 0x00FFFFFF;
}

}  // namespace zentable
