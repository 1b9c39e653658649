// The message box that explains a result.
#include <zentable/ole.h>

#include <cstdio>

#include "resources/ole_ids.h"
#include "support/os/module.h"

namespace {

// Picks the text by sign and size: -4001 gives IDS_OLE_CONTAINER_ERRORS + 1, and 6001 gives
// IDS_OLE_OBJECT_NOTES + 1.
int textId(int code) {
    if (code < -6000) return IDS_OLE_OBJECT_ERRORS - code - 6000;
    if (code > 6000) return IDS_OLE_OBJECT_NOTES + code - 6000;
    if (code > 0) return IDS_OLE_CONTAINER_NOTES + code - 4000;
    return IDS_OLE_CONTAINER_ERRORS - code - 4000;
}

}  // namespace

int32_t ZTAPI QXROI_ShowError(HWND owner, int32_t result) {
    if (result == 0) return 0;
    // A code part of 0 or -1 marks a plain result: its number is then read from the user part, and
    // 0 is shown as the user code.
    const bool folded = QXROI_CODE(result) != 0 && QXROI_CODE(result) != -1;
    const int code = folded ? QXROI_CODE(result) : QXROI_USER_CODE(result);
    const int user = folded ? QXROI_USER_CODE(result) : 0;

    const std::string format = support::loadString(result < 0 ? IDS_OLE_ERROR_FORMAT : IDS_OLE_INFORMATION_FORMAT);
    const std::string text = support::loadString(textId(code));
    char message[512];
    // The loaded format must take a number, a string and a number, in that order.
    std::snprintf(message, sizeof message, format.c_str(), static_cast<int16_t>(-code), text.c_str(), user);
    MessageBoxA(owner, message, "QX Remote Object", MB_OK);
    return result < 0;
}
