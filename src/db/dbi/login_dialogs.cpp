// Services for the log-in dialogs of DBMS interface libraries: showing them, their texts and their combo boxes.
#include "db/dbi/blocks.h"
#include "support/os/module.h"

#include <string>

using namespace db;

namespace {

constexpr size_t comboEntryLength = 38;
constexpr size_t typeStringLength = 48;

// The run of strings that a combo box offers.
struct ComboRow {
    int32_t controlId;
    int32_t first;
    int32_t last;
};

constexpr ComboRow comboRows[] = {
    {6604, 20, 21}, {6609, 20, 21}, {6614, 20, 21}, {6619, 20, 21}, {6624, 20, 21},
    {6629, 20, 21}, {6634, 20, 21}, {6639, 20, 21}, {6112, 20, 21}, {6109, 23, 24},
    {6116, 23, 25}, {6110, 23, 25}, {6113, 26, 28}, {6902, 80, 84}, {113, 430, 435},
};

const ComboRow* comboRow(int32_t controlId) {
    const auto* row = std::ranges::find(comboRows, controlId, &ComboRow::controlId);
    return row == std::end(comboRows) ? nullptr : row;
}

std::string stringUpTo(int32_t number, size_t length) {
    return support::loadString(static_cast<UINT>(number)).substr(0, length);
}

LRESULT sendComboText(HWND combo, UINT message, WPARAM index, const char* text) {
    return SendMessageA(combo, message, index, reinterpret_cast<LPARAM>(text));
}

// The control library is used when the host has loaded it, and never loaded from here.
template <class Routine>
Routine* controlLibraryRoutine(const char* name) {
    const HMODULE library = GetModuleHandleA("QXCTL050");
    return library ? reinterpret_cast<Routine*>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

}  // namespace

const char* ZTAPI DBI_LoadString(uint32_t number) {
    static char text[250];
    copyText(text, support::loadString(number));
    return text;
}

int32_t ZTAPI DBI_GetQXTypeString(DbiTransaction* transaction) {
    static char text[typeStringLength + 1];
    copyText(text, support::loadString(static_cast<UINT>(transaction->argNumber.number)));
    transaction->resultValue.text = text;
    return lstrlenA(text);
}

INT_PTR ZTAPI DBI_QXC_DialogBox(HINSTANCE instance, uint32_t dialog, HWND parent, DLGPROC procedure) {
    if (auto* routine = controlLibraryRoutine<decltype(DBI_QXC_DialogBox)>("QXC_DIALOGBOX"))
        return routine(instance, dialog, parent, procedure);
    return DialogBoxParamA(instance, MAKEINTRESOURCEA(dialog), parent, procedure, 0);
}

INT_PTR ZTAPI DBI_QXC_DialogBoxParam(HINSTANCE instance, uint32_t dialog, HWND parent, DLGPROC procedure,
                                     LPARAM parameter) {
    if (auto* routine = controlLibraryRoutine<decltype(DBI_QXC_DialogBoxParam)>("QXC_DIALOGBOXPARAM"))
        return routine(instance, dialog, parent, procedure, parameter);
    return DialogBoxParamA(instance, MAKEINTRESOURCEA(dialog), parent, procedure, parameter);
}

BOOL ZTAPI DBI_QXC_ShowWindow(HWND window, int32_t command) {
    if (auto* routine = controlLibraryRoutine<decltype(DBI_QXC_ShowWindow)>("QXC_SHOWWINDOW"))
        return routine(window, command);
    return ShowWindow(window, command);
}

void ZTAPI DBI_DialogBoxCenter(HWND window) {
    RECT box{};
    if (!GetWindowRect(window, &box)) return;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    MoveWindow(window, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width,
               height, FALSE);
}

void ZTAPI DBI_ComboList(int32_t controlId, HWND dialog) {
    const ComboRow* row = comboRow(controlId);
    if (!row) return;
    for (int32_t number = row->first; number <= row->last; ++number)
        sendComboText(GetDlgItem(dialog, controlId), CB_ADDSTRING, 0, stringUpTo(number, comboEntryLength).c_str());
}

int32_t ZTAPI DBI_FindComboString(int32_t controlId, int32_t stringNumber, HWND dialog) {
    const ComboRow* row = comboRow(controlId);
    if (!row) return CB_ERR;
    const HWND combo = GetDlgItem(dialog, controlId);
    LRESULT index = CB_ERR;
    if (stringNumber >= row->first && stringNumber <= row->last) {
        const std::string text = stringUpTo(stringNumber, comboEntryLength);
        index = sendComboText(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text.c_str());
        if (index == CB_ERR) return CB_ERR;
    }
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return static_cast<int32_t>(index);
}

int32_t ZTAPI DBI_MatchCombo(int32_t controlId, HWND dialog) {
    const ComboRow* row = comboRow(controlId);
    const HWND combo = GetDlgItem(dialog, controlId);
    if (!row || !combo) return 0;
    const auto index = static_cast<WPARAM>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, index, 0);
    if (length < 0) return 0;

    std::string selected(static_cast<size_t>(length), '\0');
    sendComboText(combo, CB_GETLBTEXT, index, selected.data());
    for (int32_t number = row->first; number <= row->last; ++number)
        if (stringUpTo(number, typeStringLength) == selected.c_str()) return number;
    return 0;
}
