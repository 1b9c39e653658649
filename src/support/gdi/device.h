// Questions to a device context: its kind, and the measures of its font.
#pragma once

#include <windows.h>

#include <string_view>

namespace support {

inline bool isMetafile(HDC dc) { return GetDeviceCaps(dc, TECHNOLOGY) == DT_METAFILE; }

inline TEXTMETRICA textMetrics(HDC dc) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    return metrics;
}

inline SIZE textExtent(HDC dc, std::string_view text) {
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &extent);
    return extent;
}

inline void textOut(HDC dc, int x, int y, std::string_view text) {
    TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
}

}  // namespace support
