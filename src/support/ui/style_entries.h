// What the colour, fill and line combo boxes share: entries that are nothing but a value, and their frames.
#pragma once

#include <windows.h>

#include <cstdint>

namespace support {

inline void addStyleEntry(HWND combo, uint32_t value) { SendMessageA(combo, CB_ADDSTRING, 0, value); }

// Leaves nothing selected when no entry has the value.
inline int32_t selectStyleEntry(HWND combo, uint32_t value) {
    const LRESULT index = SendMessageA(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), value);
    return static_cast<int32_t>(SendMessageA(combo, CB_SETCURSEL, index, 0));
}

inline bool isSelected(const DRAWITEMSTRUCT& item) { return item.itemState & ODS_SELECTED; }

inline bool isEmpty(const DRAWITEMSTRUCT& item) { return item.itemID == static_cast<UINT>(-1); }

inline HBRUSH backgroundOf(const DRAWITEMSTRUCT& item) {
    return GetSysColorBrush(isSelected(item) ? COLOR_HIGHLIGHT : COLOR_WINDOW);
}

inline RECT shrunk(RECT box, int pixels) {
    InflateRect(&box, -pixels, -pixels);
    return box;
}

inline RECT swatchOf(const DRAWITEMSTRUCT& item) {
    RECT swatch = shrunk(item.rcItem, 2);
    swatch.right = swatch.left + 3 * (GetSystemMetrics(SM_CXHSCROLL) / 2);
    return swatch;
}

inline void frameSwatch(const DRAWITEMSTRUCT& item) {
    const RECT swatch = swatchOf(item);
    FrameRect(item.hDC, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// Two pixels wide, in the item's background colour.
inline void frameItem(const DRAWITEMSTRUCT& item) {
    const RECT inner = shrunk(item.rcItem, 1);
    FrameRect(item.hDC, &item.rcItem, backgroundOf(item));
    FrameRect(item.hDC, &inner, backgroundOf(item));
}

}  // namespace support
