// The "Specify Sort Columns" dialog: keys are dragged from a list of the report's columns into a list of keys.
// Both lists are reports of the host's, driven through the exports as the host itself would.
#include <windowsx.h>
#include <zentable/dialog_services.h>
#include <zentable/events.h>
#include <zentable/items.h>
#include <zentable/messages.h>
#include <zentable/properties.h>
#include <zentable/query.h>
#include <zentable/rows.h>

#include "resources/definition_ids.h"
#include "resources/query_ids.h"
#include "support/gdi/owners.h"
#include "support/os/module.h"
#include "support/text/ascii.h"
#include "zentable/expression/compile.h"
#include "zentable/expression/dialog.h"
#include "zentable/model/instance.h"
#include "zentable/model/item_access.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/message_box.h"
#include "zentable/model/messages.h"
#include "zentable/model/objects.h"
#include "zentable/rows/events.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/query/report_controls.h"

namespace zentable {
namespace {

constexpr char stateProperty[] = "ZTSORTDLG";
constexpr int32_t rowHeight = 166;  // of the key list, in thousandths of an inch
constexpr int32_t markLift = 52;    // the arrows of the drop mark stand this far above the line
constexpr int maxKeyText = 255;

// The text of a list's item, whole; empty for a list without a report.
std::string itemText(HWND list, int32_t row, int column) {
    ZtInstance* report = instanceOf(list);
    if (!report || !report->table) return {};
    return std::string{readItem(*report->table, row - 1, column).text()};
}

int32_t rowCountOf(HWND list) { return static_cast<int32_t>(SendMessageA(list, ZTM_ROWCOUNT, 0, 0)); }

class SortDialog {
public:
    explicit SortDialog(ZtInstance& instance)
        : instance{instance},
          dpi{std::max(instance.metrics.screen.y, 1)},
          dragCursor{LoadCursorA(support::moduleHandle(), MAKEINTRESOURCEA(IDC_SORT_DRAG))},
          font{hintFont(dpi)},
          brush{GetSysColor(COLOR_BTNFACE)} {
        for (const ZtSortKey& key : instance.table->sort) {
            // A key of a column that no expression reads, such as a timestamp, has no text to show.
            if (key.expr) keys.push_back({key.expr->source, key.descending ? 'd' : 'a'});
        }
    }

    INT_PTR receive(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        window = dialog;
        const INT_PTR answer = guarded(instance, INT_PTR{FALSE}, [&] { return dispatch(message, wParam, lParam); });
        if (instance.gone && message == WM_COMMAND) EndDialog(window, FALSE);
        return answer;
    }

    Text result;

private:
    struct Key {
        std::string text;
        char direction;
    };

    static LOGFONTA hintFont(int dpi) {
        LOGFONTA description{};
        description.lfHeight = -MulDiv(8, dpi, 72);
        description.lfWeight = FW_NORMAL;
        description.lfQuality = DRAFT_QUALITY;
        description.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        std::strcpy(description.lfFaceName, "MS Sans Serif");
        return description;
    }

    INT_PTR dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_INITDIALOG: initialize(); return TRUE;
        case WM_COMMAND: command(LOWORD(wParam), HIWORD(wParam)); return TRUE;
        case WM_SETCURSOR: return answer(setCursor());
        case WM_MOUSEMOVE: return answer(mouseMove(lParam));
        case WM_LBUTTONUP: return dragging ? (drop(lParam), TRUE) : FALSE;
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<INT_PTR>(brush.get());
        default: return FALSE;
        }
    }

    INT_PTR answer(LRESULT result) const {
        SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
        return TRUE;
    }

    HWND control(int id) const { return GetDlgItem(window, id); }
    HWND keyList() const { return control(IDC_SORT_KEYS); }
    HWND sourceList() const { return control(IDC_SORT_SOURCE); }

    // A crosstab is sorted by the columns of its source report.
    ZtInstance& source() const {
        const bool fromSource = instance.processing == Processing::Crosstab && instance.crosstabSource;
        return fromSource ? *instance.crosstabSource : instance;
    }

    void initialize() {
        if (!instance.help.file) ShowWindow(control(IDC_SORT_HELP), SW_HIDE);
        const HWND keys = keyList();
        // The lists tell the dialog of their clicks.
        for (const HWND list : {sourceList(), keys}) {
            if (instanceOf(list)) passEventsToOwner(list);
        }
        modifyControl(keys, "zentable.color=67108864");
        for (const Key& key : this->keys) {
            const int32_t row = static_cast<int32_t>(SendMessageA(keys, ZTM_INSERTROW, 0, 0));
            ztSetItemString(keys, row, 1, key.text.c_str());
            ztSetItemString(keys, row, 2, std::string(1, key.direction).c_str());
        }
        this->keys.clear();
        fillSources();
        for (const int hint : {IDC_SORT_HINT_DRAG, IDC_SORT_HINT_EDIT}) {
            SendMessageA(control(hint), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
        }
        for (const HWND list : {sourceList(), keys}) modifyControl(list, "r1.visible=0 r2.visible=0 r3.visible=0");
        RECT client{};
        GetClientRect(keys, &client);
        const int32_t width = client.right * 1000 / dpi;
        modifyControl(keys, "r1.width=" + std::to_string(width) + " r3.x=" + std::to_string(width + 1000 / dpi - 41));
        shCenterWindow(window);
    }

    void fillSources() const {
        const ZtInstance& report = source();
        const ZtTable& table = *report.table;
        const auto add = [list = sourceList()](const std::string& text) {
            const int32_t row = static_cast<int32_t>(SendMessageA(list, ZTM_INSERTROW, 0, 0));
            ztSetItemString(list, row, 1, text.c_str());
        };
        for (int number = 1; number <= table.columnCount(); ++number) {
            const ZtColumnDesc& column = table.columns[number];
            if (column.isComputed() || column.deleted || column.type == ZtColumnType::Blob) continue;
            std::string text = column.name.empty() ? "#" + std::to_string(number) : column.name;
            if (column.dbName) text += " /* " + *column.dbName + " */";
            add(text);
        }
        for (const auto& object : report.detail.objects) {
            if (object->kind == ZtObjectKind::Compute && !object->name.empty()) add(object->name);
        }
    }

    void command(int id, int notification) {
        throwIfGone(instance);
        if ((id == IDC_SORT_SOURCE || id == IDC_SORT_KEYS) && notification == ZT_EVENT_CLICKED) beginDrag(id);
        if (id == IDC_SORT_KEYS && notification == ZT_EVENT_DOUBLE_CLICKED) editKey();
        if (id == IDC_SORT_HELP) ztShowHelp(instance, instance.help.topic(HelpTopic::SetSort));
        if (id == IDCANCEL) EndDialog(window, FALSE);
        if (id == IDOK && collect()) EndDialog(window, TRUE);
    }

    void beginDrag(int id) {
        const HWND list = control(id);
        if (id == IDC_SORT_KEYS && SendMessageA(list, ZTM_GETCLICKEDCOLUMN, 0, 0) >= 2) return;
        const int32_t row = static_cast<int32_t>(SendMessageA(list, ZTM_GETCLICKEDROW, 0, 0));
        if (row <= 0) return;
        SendMessageA(list, ZTM_SELECTROW, TRUE, row);
        ztSetRC(list, 1);
        dragRow = row;
        dragFrom = id;
        SetCapture(window);
        dragging = true;
    }

    LRESULT setCursor() const {
        SetCursor(dragging ? dragCursor : LoadCursorA(nullptr, IDC_ARROW));
        return 1;
    }

    LRESULT mouseMove(LPARAM lParam) {
        setCursor();
        if (dragging) trackDrop(lParam);
        return 1;
    }

    // The 1-based row before which a drop lands, with the offset of its line below the first row on the page; none
    // outside the key list.
    std::optional<std::pair<int32_t, int32_t>> dropPlace(LPARAM lParam) const {
        const HWND keys = keyList();
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        MapWindowPoints(window, keys, &point, 1);
        RECT client{};
        GetClientRect(keys, &client);
        if (!PtInRect(&client, point)) return std::nullopt;
        const int32_t first = std::atoi(describeControl(keys, "zentable.firstrowonpage").c_str());
        const int32_t last = std::atoi(describeControl(keys, "zentable.lastrowonpage").c_str());
        const int32_t below = (point.y * 1000 / dpi + rowHeight / 2) / rowHeight;
        const int32_t offset = std::max(0, std::min(below, last - first + 1));
        return std::pair{std::max(first, 1) + offset, offset};
    }

    void trackDrop(LPARAM lParam) const {
        const std::optional<std::pair<int32_t, int32_t>> place = dropPlace(lParam);
        if (!place) return hideMark();
        const int32_t line = rowHeight * place->second;
        const std::string y = std::to_string(line - markLift);
        modifyControl(keyList(), "r1.visible=1 r2.visible=1 r3.visible=1 r1.y=" + std::to_string(line) + " r2.y=" + y +
                                     " r3.y=" + y);
    }

    void hideMark() const { modifyControl(keyList(), "r1.visible=0 r2.visible=0 r3.visible=0"); }

    void drop(LPARAM lParam) {
        ReleaseCapture();
        dragging = false;
        const HWND from = control(dragFrom);
        const HWND keys = keyList();
        SendMessageA(from, ZTM_SELECTROW, FALSE, dragRow);
        const std::optional<std::pair<int32_t, int32_t>> place = dropPlace(lParam);
        if (place && dragFrom == IDC_SORT_KEYS) {
            moveKey(dragRow, place->first);
        } else if (place) {
            const int32_t count = rowCountOf(keys);
            const std::string text = itemText(from, dragRow, 1).substr(0, maxKeyText);
            const int32_t row =
                static_cast<int32_t>(SendMessageA(keys, ZTM_INSERTROW, 0, place->first > count ? 0 : place->first));
            ztSetItemString(keys, row, 1, text.c_str());
        } else if (dragFrom == IDC_SORT_KEYS) {
            SendMessageA(keys, ZTM_DELETEROW, 0, dragRow);
        }
        hideMark();
    }

    // The key goes before the row that the drop names.
    void moveKey(int32_t row, int32_t before) const {
        const HWND keys = keyList();
        if (before == row || before == row + 1) return;
        const std::string text = itemText(keys, row, 1);
        const std::string direction = itemText(keys, row, 2);
        SendMessageA(keys, ZTM_DELETEROW, 0, row);
        const int32_t target = before > row ? before - 1 : before;
        const int32_t placed =
            static_cast<int32_t>(SendMessageA(keys, ZTM_INSERTROW, 0, target > rowCountOf(keys) ? 0 : target));
        ztSetItemString(keys, placed, 1, text.c_str());
        ztSetItemString(keys, placed, 2, direction.c_str());
    }

    void editKey() const {
        const HWND keys = keyList();
        const int32_t row = static_cast<int32_t>(SendMessageA(keys, ZTM_GETCLICKEDROW, 0, 0));
        if (row <= 0) return;
        SendMessageA(keys, ZTM_SELECTROW, TRUE, row);
        std::optional<std::string> text = itemText(keys, row, 1);
        if (ztExprDialogRun(instance, window, nullptr, text) && text) ztSetItemString(keys, row, 1, text->c_str());
        SendMessageA(keys, ZTM_SELECTROW, FALSE, row);
    }

    bool collect() {
        const HWND keys = keyList();
        if (instanceOf(keys) && SendMessageA(keys, ZTM_ACCEPTTEXT, 0, 0) != 1) return false;
        std::string text;
        for (int32_t row = 1; row <= rowCountOf(keys); ++row) {
            const std::string key{support::trimRight(itemText(keys, row, 1))};
            if (key.empty()) continue;
            if (!ztExprCompileText(instance, key, ZtExprKind::Any)) {
                throwIfGone(instance);
                showWarning(instance, messageText(IDS_SORT_INVALID), messageText(IDS_ERROR_TITLE));
                ztSetCurrentRowCol(keys, row, 1);
                SetFocus(keys);
                return false;
            }
            const std::string direction = itemText(keys, row, 2);
            text += key + ' ' + (direction.empty() ? 'a' : direction[0]) + ' ';
        }
        result = text.empty() ? " " : text;
        return true;
    }

    ZtInstance& instance;
    const int dpi;
    const HCURSOR dragCursor;  // a shared resource of the library
    const support::Font font;
    const support::Brush brush;
    std::vector<Key> keys;
    HWND window = nullptr;
    int32_t dragRow = 0;
    int dragFrom = 0;
    bool dragging = false;
};

}  // namespace

Text ztSortDialog(ZtInstance& instance) {
    if (instance.quiet) return std::nullopt;
    std::optional<SortDialog> dialog;
    {
        const support::WaitCursor waiting;
        dialog.emplace(instance);
    }
    return runReportDialog(instance, IDD_SORT, ZT_SortDlgProc, &*dialog) > 0 ? dialog->result : std::nullopt;
}

}  // namespace zentable

INT_PTR CALLBACK ZT_SortDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    using zentable::stateProperty;
    if (message == WM_INITDIALOG) SetPropA(window, stateProperty, reinterpret_cast<HANDLE>(lParam));
    auto* dialog = static_cast<zentable::SortDialog*>(GetPropA(window, stateProperty));
    if (message == WM_DESTROY) RemovePropA(window, stateProperty);
    return dialog ? dialog->receive(window, message, wParam, lParam) : FALSE;
}

INT_PTR CALLBACK ZT_VQXcritDlgProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
