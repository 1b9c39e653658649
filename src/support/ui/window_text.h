// The whole text of a window or control.
#pragma once

#include <windows.h>

#include <string>

namespace support {

inline std::string textOf(HWND window) {
    std::string text(GetWindowTextLengthA(window), '\0');
    text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size()) + 1));
    return text;
}

}  // namespace support
