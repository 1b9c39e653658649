// The "Specify Retrieval Arguments" dialog.
#include <zentable/dialog_services.h>
#include <zentable/drawing.h>

#include "resources/definition_ids.h"
#include "resources/retrieve_ids.h"
#include "resources/rows_ids.h"
#include "support/gdi/owners.h"
#include "support/locale/settings.h"
#include "support/os/module.h"
#include "support/os/scope.h"
#include "support/text/ascii.h"
#include "support/ui/window_text.h"
#include "support/ui/keys.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/message_box.h"
#include "zentable/model/messages.h"
#include "zentable/rows/db/arguments.h"
#include "zentable/rows/db/errors.h"
#include "zentable/rows/row_store.h"

namespace zentable {
namespace {

constexpr char stateProperty[] = "PARGDLG";
constexpr int rowsShown = 4;
constexpr int idsPerRow = 5;
constexpr int markerBackgroundEntry = 13;

// Blanks part the items, and so do commas unless they are decimal commas; apostrophes hold an item together.
std::vector<std::string_view> itemsOfList(std::string_view text) {
    const std::string separators =
        std::string{support::whiteSpace} + (support::intlText("sDecimal", ".") == "," ? "" : ",");
    std::vector<std::string_view> items;
    while (!(text = support::trimLeft(text, separators)).empty()) {
        const bool quoted = text.front() == '\'';
        if (quoted) text.remove_prefix(1);
        items.push_back(text.substr(0, quoted ? text.find('\'') : text.find_first_of(separators)));
        text.remove_prefix(std::min(items.back().size() + 1, text.size()));
    }
    return items;
}

// None when a date or time is not valid.
std::optional<RetrievalArgument> parseArgument(const ZtArgumentDef& declared, std::string_view text) {
    RetrievalArgument argument{declared.type, declared.isList, {}};
    if (!declared.isList && isTemporal(declared.type) && support::trim(text).empty()) {
        argument.values.emplace_back();
        return argument;
    }
    ZtColumnDesc column;
    column.type = declared.type;
    for (const std::string_view item : declared.isList ? itemsOfList(text) : std::vector{text}) {
        std::optional<ZtValue> value = parseItemValue(column, item);
        if (!value) return std::nullopt;
        argument.values.push_back(std::move(*value));
    }
    return argument;
}

class ArgumentDialog {
public:
    explicit ArgumentDialog(ZtInstance& instance)
        : instance{instance}, declared{*instance.table->arguments}, texts(declared.size()) {
        shBitmapColor(instance.heap, instance.pool, marker, markerBackgroundEntry, COLOR_BTNFACE);
    }

    INT_PTR receive(HWND dialog, UINT message, WPARAM wParam) {
        window = dialog;
        switch (message) {
        case WM_INITDIALOG: return open(), FALSE;
        case WM_COMMAND: return command(LOWORD(wParam), HIWORD(wParam)), TRUE;
        case WM_VSCROLL: return scroll(LOWORD(wParam), HIWORD(wParam)), TRUE;
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC: return useFaceColor(reinterpret_cast<HDC>(wParam));
        case WM_DESTROY: return releaseEdits(), FALSE;
        default: return FALSE;
        }
    }

    LRESULT receiveInEdit(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
        const int row = rowOfEdit(GetDlgCtrlID(edit));
        const int key = static_cast<int>(wParam);
        if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
        if (message == WM_SETFOCUS) mark(row);
        if (message == WM_KEYDOWN && pressKey(row, key)) return 0;
        if (message == WM_KEYUP && isDialogKey(key)) return 0;
        if (message == WM_CHAR && (key == '\t' || key == '\r' || key == VK_ESCAPE)) return 0;
        return CallWindowProcA(editProcedure, edit, message, wParam, lParam);
    }

    ZtInstance& instance;
    RetrievalArguments result;

private:
    HWND control(int firstId, int row) const { return GetDlgItem(window, firstId + row * idsPerRow); }
    int count() const { return static_cast<int>(declared.size()); }
    int lastFirst() const { return std::max(count() - rowsShown, 0); }
    void focus(int row) const { SetFocus(control(IDC_ARG_VALUE, row)); }

    // -1 for any other control.
    static int rowOfEdit(int id) {
        const int offset = id - IDC_ARG_VALUE;
        return offset >= 0 && offset < rowsShown * idsPerRow && offset % idsPerRow == 0 ? offset / idsPerRow : -1;
    }

    static INT_PTR useFaceColor(HDC dc) {
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }

    void open() {
        if (!instance.help.file) ShowWindow(GetDlgItem(window, IDC_ARG_HELP), SW_HIDE);
        editProcedure = setEditProcedure(ZT_SubClassArgEditProc);
        SetScrollRange(GetDlgItem(window, IDC_ARG_SCROLL), SB_CTL, 0, lastFirst(), FALSE);
        ShowWindow(GetDlgItem(window, IDC_ARG_SCROLL), count() > rowsShown ? SW_SHOW : SW_HIDE);
        fillRows();
        shCenterWindow(window);
        focus(0);
        mark(0);
    }

    WNDPROC setEditProcedure(WNDPROC procedure) const {
        LONG_PTR old = 0;
        for (int row = 0; row < rowsShown; ++row) {
            old = SetWindowLongPtrA(control(IDC_ARG_VALUE, row), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
        }
        return reinterpret_cast<WNDPROC>(old);
    }

    void releaseEdits() {
        setEditProcedure(editProcedure);
        RemovePropA(window, stateProperty);
    }

    void fillRows() {
        const support::Restore busy{filling, true};
        SetScrollPos(GetDlgItem(window, IDC_ARG_SCROLL), SB_CTL, first, TRUE);
        for (int row = 0; row < rowsShown; ++row) {
            const int index = first + row;
            if (index >= count()) {
                for (int id = IDC_ARG_POSITION; id <= IDC_ARG_VALUE; ++id) ShowWindow(control(id, row), SW_HIDE);
                continue;
            }
            const ZtArgumentDef& argument = declared[index];
            const int typeName = (argument.isList ? IDS_ARG_STRING_LIST : IDS_ARG_STRING) +
                                 static_cast<int>(argument.type) - ZT_ARG_STRING;
            SetWindowTextA(control(IDC_ARG_POSITION, row), std::to_string(index + 1).c_str());
            SetWindowTextA(control(IDC_ARG_NAME, row), argument.name.c_str());
            SetWindowTextA(control(IDC_ARG_TYPE, row), messageText(typeName).c_str());
            SetWindowTextA(control(IDC_ARG_VALUE, row), texts[index].value_or("").c_str());
        }
    }

    void mark(int marked) const {
        for (int row = 0; row < rowsShown; ++row) {
            const HWND place = control(IDC_ARG_MARKER, row);
            SendMessageA(place, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(marker.get()));
            ShowWindow(place, row == marked ? SW_SHOWNA : SW_HIDE);
        }
    }

    void command(int id, int notification) {
        const int row = rowOfEdit(id);
        if (row >= 0 && notification == EN_CHANGE && !filling && first + row < count()) {
            texts[first + row] = support::textOf(GetDlgItem(window, id));
        }
        if (id == IDOK && takeValues()) EndDialog(window, TRUE);
        if (id == IDCANCEL) EndDialog(window, FALSE);
        if (id == IDC_ARG_HELP) ztShowHelp(instance, instance.help.topic(HelpTopic::RetrieveArgument));
    }

    bool takeValues() {
        result.items.clear();
        for (size_t i = 0; i < declared.size(); ++i) {
            std::optional<RetrievalArgument> argument = texts[i] ? parseArgument(declared[i], *texts[i]) : std::nullopt;
            if (!argument) {
                // Only a date or time that cannot be read refuses a typed value.
                const int message = texts[i] ? IDS_ARGUMENT_NOT_TEMPORAL : IDS_SUPPLY_ARGUMENT;
                const std::string title = instance.messageTitle.value_or(messageText(IDS_ERROR_TITLE));
                MessageBoxA(window, ztMessage(message, declared[i].name).c_str(), title.c_str(),
                            MB_TASKMODAL | MB_ICONEXCLAMATION);
                throwIfGone(instance);
                return false;
            }
            result.items.push_back(std::move(*argument));
        }
        return true;
    }

    int firstAfter(int request, int thumb) const {
        switch (request) {
        case SB_LINEUP: return first - 1;
        case SB_LINEDOWN: return first + 1;
        case SB_PAGEUP: return first - rowsShown;
        case SB_PAGEDOWN: return first + rowsShown;
        case SB_THUMBPOSITION: return thumb;
        case SB_TOP: return 0;
        case SB_BOTTOM: return lastFirst();
        default: return first;
        }
    }

    void scroll(int request, int thumb = 0) {
        const int wanted = std::clamp(firstAfter(request, thumb), 0, lastFirst());
        if (std::exchange(first, wanted) == wanted) return;
        fillRows();
        if (request != SB_LINEUP && request != SB_LINEDOWN) focus(request == SB_BOTTOM ? rowsShown - 1 : 0);
    }

    // Moves by one argument, and past the first or last to a button if one is given.
    void step(int row, int direction, int button = 0) {
        const int next = row + direction;
        if (first + next < 0 || first + next >= count()) {
            if (button) SetFocus(GetDlgItem(window, button));
        } else if (next >= 0 && next < rowsShown) {
            focus(next);
        } else {
            scroll(direction < 0 ? SB_LINEUP : SB_LINEDOWN);
        }
    }

    static bool isDialogKey(int key) {
        if (key == VK_HOME || key == VK_END || key == VK_INSERT || key == VK_DELETE)
            return support::isKeyDown(VK_CONTROL);
        return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_PRIOR || key == VK_NEXT;
    }

    // False for a key that the edit is to have.
    bool pressKey(int row, int key) {
        if (!isDialogKey(key) && key != VK_UP && key != VK_DOWN) return false;
        switch (key) {
        case VK_TAB: support::isKeyDown(VK_SHIFT) ? step(row, -1, IDCANCEL) : step(row, 1, IDOK); break;
        case VK_UP: step(row, -1); break;
        case VK_DOWN: step(row, 1); break;
        case VK_RETURN: command(IDOK, 0); break;
        case VK_ESCAPE: command(IDCANCEL, 0); break;
        case VK_PRIOR: scroll(SB_PAGEUP); break;
        case VK_NEXT: scroll(SB_PAGEDOWN); break;
        case VK_HOME: scroll(SB_TOP); break;
        case VK_END: scroll(SB_BOTTOM); break;
        default: break;
        }
        return true;
    }

    const std::vector<ZtArgumentDef> declared;
    std::vector<Text> texts;  // none until the user has typed into the field
    const support::Bitmap marker{LoadBitmapA(support::moduleHandle(), MAKEINTRESOURCEA(IDB_ROW_HAND))};
    HWND window = nullptr;
    WNDPROC editProcedure = nullptr;
    int first = 0;  // the argument in the top row
    bool filling = false;
};

ArgumentDialog* stateOf(HWND dialog) { return static_cast<ArgumentDialog*>(GetPropA(dialog, stateProperty)); }

}  // namespace

std::optional<RetrievalArguments> ztPromptRetrieveArgs(ZtInstance& instance) {
    if (instance.quiet || !instance.table->arguments) return std::nullopt;
    ArgumentDialog dialog{instance};
    const INT_PTR answer = runReportDialog(eventOwnerOf(instance), IDD_ARGUMENTS, ztSelectArgDlgProc, &dialog);
    throwIfGone(instance);
    return answer > 0 ? std::optional{std::move(dialog.result)} : std::nullopt;
}

}  // namespace zentable

using namespace zentable;

INT_PTR CALLBACK ztSelectArgDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) SetPropA(window, stateProperty, reinterpret_cast<HANDLE>(lParam));
    ArgumentDialog* dialog = stateOf(window);
    if (!dialog) return FALSE;
    return guarded(dialog->instance, INT_PTR{FALSE}, [&] { return dialog->receive(window, message, wParam); });
}

LRESULT CALLBACK ZT_SubClassArgEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    ArgumentDialog* dialog = stateOf(GetParent(edit));
    if (!dialog) return DefWindowProcA(edit, message, wParam, lParam);
    return guarded(dialog->instance, LRESULT{0}, [&] { return dialog->receiveInEdit(edit, message, wParam, lParam); });
}
