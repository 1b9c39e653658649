/*
 * Walks the keys directly under HKEY_CLASSES_ROOT, turns each into a ProgID where it can, and puts
 * the results into a list box or combo box. The two kinds of window differ only in their message
 * numbers, so one loop serves both through a small table.
 */
#include "ole/class_list.h"

#include "ole/codes.h"
#include "ole/com.h"
#include "ole/task.h"

namespace ole {
namespace {

struct ListMessages {
    UINT reset, find, add, select;
};
constexpr ListMessages listBox{LB_RESETCONTENT, LB_FINDSTRING, LB_ADDSTRING, LB_SETCURSEL};
constexpr ListMessages comboBox{CB_RESETCONTENT, CB_FINDSTRING, CB_ADDSTRING, CB_SETCURSEL};

// Empty when the registry key names no class.
std::string progIdOf(const char* keyName) {
    CLSID classId;
    LPOLESTR progId = nullptr;
    if (FAILED(CLSIDFromString(widen(keyName).c_str(), &classId)) || classId == CLSID_NULL) return {};
    // COM allocates the text, and takeText frees it once it has been copied.
    return SUCCEEDED(ProgIDFromCLSID(classId, &progId)) ? narrow(takeText(progId)) : "";
}

}  // namespace

int32_t QXROI_ClassNameList(HWND list, bool isComboBox) {
    if (const int32_t result = ensureTask(); result < 0) return result;
    HKEY opened;
    if (RegOpenKeyA(HKEY_CLASSES_ROOT, nullptr, &opened) != ERROR_SUCCESS) return code::NoClassRegistry;
    const support::RegistryKey classes{opened};

    const ListMessages& messages = isComboBox ? comboBox : listBox;
    // The old entries go only after the registry has opened, so an earlier failure leaves the list
    // as it was.
    SendMessageA(list, messages.reset, 0, 0);
    char keyName[256];
    // Any result other than success ends the walk, the end of the keys included, and what was
    // added so far stays.
    for (DWORD index = 0; RegEnumKeyA(classes, index, keyName, sizeof keyName) == ERROR_SUCCESS; ++index) {
        const std::string progId = progIdOf(keyName);
        const auto text = reinterpret_cast<LPARAM>(progId.c_str());
        // CB_ERR has the same value as LB_ERR, so one comparison serves both kinds of window.
        if (!progId.empty() && SendMessageA(list, messages.find, 0, text) == LB_ERR) {
            SendMessageA(list, messages.add, 0, text);
        }
    }
    SendMessageA(list, messages.select, 0, 0);
    return code::Ok;
}

}  // namespace ole
