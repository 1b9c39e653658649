/*
 * Sends a list box or a combo box whichever message of a pair fits its kind, and builds both
 * exported text searches on that, with short-lived wrappers whose kind is already known.
 */
#include "support/ui/list_control.h"

#include <zentable/dialog_services.h>

#include "support/text/ascii.h"

namespace support {

ListControl::ListControl(HWND window) : window_{window} {
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    isCombo_ = equalsNoCase(className, "ComboBox");
}

std::string ListControl::text(int index) const {
    const int length = send(CB_GETLBTEXTLEN, LB_GETTEXTLEN, index, nullptr);
    // A bad index gives -1 and an empty entry 0; both come back as an empty text.
    if (length <= 0) return {};
    std::string text(length, '\0');
    send(CB_GETLBTEXT, LB_GETTEXT, index, text.data());
    // The reported length may exceed the real one, so the text is cut at its terminating null.
    return text.c_str();
}

int ListControl::send(UINT comboMessage, UINT listMessage, int index, const char* text) const {
    return static_cast<int>(SendMessageA(window_, isCombo_ ? comboMessage : listMessage, static_cast<WPARAM>(index),
                                         reinterpret_cast<LPARAM>(text)));
}

}  // namespace support

int32_t ZTAPI shIsStringInDDLB(HWND combo, const char* text, QxstgHeap*, uint32_t) {
    return support::ListControl{combo, true}.find(text);
}

int32_t ZTAPI shIsStringInListBox(HWND list, const char* text, QxstgHeap*, uint32_t) {
    return support::ListControl{list, false}.find(text);
}
