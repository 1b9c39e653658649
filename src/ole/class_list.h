// The registered classes, for a user to choose from.
#pragma once

#include <windows.h>

#include <cstdint>

namespace ole {

// Fills a list box or combo box with their ProgIDs and selects the first.
int32_t QXROI_ClassNameList(HWND list, bool isComboBox);

}  // namespace ole
