// The crosstab dialog: the user drags source columns and expressions between the lists Columns, Rows and Values, and
// OK redefines the crosstab with them.
#include <zentable/crosstab.h>
#include <zentable/dialog_services.h>
#include <zentable/events.h>
#include <zentable/items.h>
#include <zentable/messages.h>
#include <zentable/properties.h>
#include <zentable/row_transfer.h>

#include <array>

#include "resources/crosstab_ids.h"
#include "resources/definition_ids.h"
#include "support/gdi/owners.h"
#include "support/os/module.h"
#include "support/os/scope.h"
#include "support/text/ascii.h"
#include "zentable/crosstab/apply.h"
#include "zentable/crosstab/holder.h"
#include "zentable/crosstab/source_list.h"
#include "zentable/definition/source_names.h"
#include "zentable/expression/compile.h"
#include "zentable/expression/dialog.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/message_box.h"
#include "zentable/model/object_walk.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"

namespace zentable {
namespace {

constexpr char contextProperty[] = "CRFDILOG";
constexpr int rowHeight = 166;  // of the list report, in thousandths of an inch
constexpr int markerRise = 52;
// The arrays of definition lists in init and compileAgainstSource run parallel to this one, in the
// order columns, rows, values, so a change of order here must be made there too.
constexpr std::array targets{IDC_CROSSTAB_COLUMNS, IDC_CROSSTAB_ROWS, IDC_CROSSTAB_VALUES};
constexpr std::string_view valueEnding = " for crosstab)";

// Lives in runDialog for the whole dialog; the window keeps only a pointer to it. The source is a
// reference to the holder's pointer, not a copy, so that SourceCurrent can exchange the tables
// themselves, and the holder must outlive the context.
struct DialogContext {
    ZtInstance& instance;
    ZtCrosstabDef& definition;
    std::unique_ptr<ZtTable>& source;  // the holder's; current while a message is handled
    // Row and list id of the dragged item, set by beginDrag. The row counts from 1, and drop still
    // reads both after it has cleared the dragging flag.
    int32_t dragRow = 0;
    int dragSource = 0;
    // Pixels per inch, by which mouse positions are turned into thousandths of an inch; init
    // replaces the default by the screen's value.
    int resolution = 96;
    HCURSOR cursor = nullptr;
    bool dragging = false;
    HFONT font = nullptr;
    CrosstabTexts texts;
};

// The source table is the report's while the dialog works with expressions.
class SourceCurrent {
public:
    // The constructor and the destructor do the same exchange, so the second undoes the first. Two
    // of these must not be alive for one context at once: the inner one would put the report's own
    // table back.
    explicit SourceCurrent(DialogContext& context) : context{context} { swap(); }
    ~SourceCurrent() { swap(); }
    SourceCurrent(const SourceCurrent&) = delete;

private:
    void swap() {
        std::swap(context.instance.table, context.source);
        // The scope is built again after each exchange, so that it belongs to the table that is
        // now current.
        ztColumnScopeBuild(context.instance);
    }
    DialogContext& context;
};

// Null before WM_INITDIALOG has stored the context and after close has removed it;
// ztCrosstabDlgProc then leaves the message to the default handling.
DialogContext* contextOf(HWND dialog) {
    HGLOBAL block = GetPropA(dialog, contextProperty);
    if (!block) return nullptr;
    auto* pointer = static_cast<DialogContext**>(GlobalLock(block));
    DialogContext* context = pointer ? *pointer : nullptr;
    GlobalUnlock(block);
    return context;
}

// The window property holds a global memory handle, and the block holds the pointer. The block
// belongs to the dialog until forgetContext frees it; the context itself is never freed through
// it.
void keepContext(HWND dialog, DialogContext* context) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof context);
    if (auto* pointer = static_cast<DialogContext**>(GlobalLock(block))) {
        *pointer = context;
        GlobalUnlock(block);
    }
    SetPropA(dialog, contextProperty, block);
}

void forgetContext(HWND dialog) {
    if (HGLOBAL block = RemovePropA(dialog, contextProperty)) GlobalFree(block);
}

HWND list(HWND dialog, int id) { return GetDlgItem(dialog, id); }
LRESULT rowCount(HWND dialog, int id) { return SendMessageA(list(dialog, id), ZTM_ROWCOUNT, 0, 0); }
void modifyList(HWND dialog, int id, const std::string& text) { ztModify(list(dialog, id), text.c_str()); }

// Gives an empty string for a missing or empty item. The buffer has one character more than the
// reported length for the ending zero, and the text is then cut at the first zero that was
// written.
std::string itemText(HWND control, int32_t row) {
    const int16_t length = ztGetItemLength(control, row, 1, ZT_BUFFER_PRIMARY, 0);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ztGetItemString(control, row, 1, text.data(), static_cast<int16_t>(text.size()), ZT_BUFFER_PRIMARY, 0);
    text.resize(std::strlen(text.c_str()));
    return text;
}

// The text is set only when the control reports a row above 0, so a failed insertion changes no
// other item.
int32_t insertItem(HWND control, int32_t before, const std::string& text) {
    const auto row = static_cast<int32_t>(SendMessageA(control, ZTM_INSERTROW, 0, before));
    if (row > 0) ztSetItemString(control, row, 1, text.c_str());
    return row;
}

bool allListsFilled(HWND dialog) {
    return std::ranges::all_of(targets, [&](int id) { return rowCount(dialog, id) > 0; });
}

void enableOk(HWND dialog) { EnableWindow(GetDlgItem(dialog, IDOK), allListsFilled(dialog)); }

void hideMarkers(HWND dialog, int id) { modifyList(dialog, id, "r1.visible=0 r2.visible=0 r3.visible=0"); }

// How a source column is listed: a name that begins with a digit is written as "#" and the name up to its "=".
std::string sourceItem(const std::string& name) {
    // "12=price" becomes "#12", while "price" stays as it is. A name with a digit first and no "="
    // is kept up to 149 characters.
    if (name.empty() || !support::isDigit(name[0])) return name;
    return "#" + name.substr(0, std::min<size_t>(name.find('='), 149));
}

void init(HWND dialog, DialogContext& context) {
    {
        const HDC screen = GetDC(nullptr);
        context.resolution = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    const HWND source = list(dialog, IDC_CROSSTAB_SOURCE);
    for (int c = 1; c <= context.source->columnCount(); ++c)
        insertItem(source, 0, sourceItem(context.source->columns[c].name));
    // Eight points in pixels: 96 per inch gives 96 * 8 / 72 = 10. The negative height asks for the
    // character height without the internal leading. The controls use the font but do not own it;
    // runDialog deletes it after the dialog has ended.
    context.font =
        CreateFontA(-(context.resolution * 8 / 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    // Runs over the ids themselves, so the hint controls need consecutive numbers.
    for (int id = IDC_CROSSTAB_HINT_DRAG; id <= IDC_CROSSTAB_HINT_EDIT; ++id) {
        SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(context.font), FALSE);
    }
    hideMarkers(dialog, IDC_CROSSTAB_SOURCE);
    RECT client{};
    GetClientRect(list(dialog, IDC_CROSSTAB_ROWS), &client);
    // The width of the Rows list serves all three lists. With 192 pixels at 96 per inch it is
    // 2000, and the third marker goes to 10 + 2000 - 41 = 1969, near the right edge.
    const long width = client.right * 1000 / context.resolution;
    const ExprRef* lists[] = {&context.definition.columns, &context.definition.rows, &context.definition.values};
    for (size_t i = 0; i < targets.size(); ++i) {
        hideMarkers(dialog, targets[i]);
        modifyList(
            dialog, targets[i],
            "r1.width=" + std::to_string(width) + " r3.x=" + std::to_string(1000 / context.resolution + width - 41));
        if (const ExprRef& entries = *lists[i]) {
            // Shows the text of each entry as compileAgainstSource compiled it, since that ran
            // before the dialog was opened.
            for (const ExprRef& entry : entries->elements) insertItem(list(dialog, targets[i]), 0, entry->source);
        }
    }
    CheckDlgButton(dialog, IDC_CROSSTAB_REBUILD, BST_CHECKED);
    enableOk(dialog);
}

// The row is the one before which the item is to go, so it can be one past the last visible row.
struct DropPlace {
    int id = 0;  // 0: none
    int32_t row = 0;
};

// A null answer or one that does not start with a number gives 0. At most 31 characters are
// copied, so the last byte of the buffer stays zero and ends the text.
long describeNumber(HWND control, const char* property) {
    char answer[32] = "";
    const char* text = ztDescribe(control, property);
    if (text) std::strncpy(answer, text, sizeof answer - 1);
    return std::strtol(answer, nullptr, 10);
}

// Finds the list under the mouse, then shows the markers there and hides them in the other two.
// Called on each mouse move and once more by drop, so the item lands where the markers stand.
// Outside the three lists the id stays 0 and all markers are hidden.
DropPlace trackDrop(HWND dialog, const DialogContext& context) {
    POINT cursor{};
    GetCursorPos(&cursor);
    DropPlace place;
    int offset = 0;
    for (const int id : targets) {
        const HWND control = list(dialog, id);
        POINT at = cursor;
        ScreenToClient(control, &at);
        RECT client{};
        GetClientRect(control, &client);
        if (place.id != 0 || !PtInRect(&client, at)) continue;
        place.id = id;
        const long first = describeNumber(control, "zentable.firstrowonpage");
        const long last = describeNumber(control, "zentable.lastrowonpage");
        // Half a row is added so that the nearest edge between two rows is taken. At 96 pixels per
        // inch, y = 30 is 312 thousandths, and (312 + 83) / 166 gives 2; with row 5 first on the
        // page the item goes before row 7.
        offset = static_cast<int>((at.y * 1000 / context.resolution + rowHeight / 2) / rowHeight);
        if (first > 0) {
            // Below the last visible row the place stays directly after it, however far down the
            // mouse is.
            offset = static_cast<int>(std::min<long>(offset, last + 1 - first));
            place.row = static_cast<int32_t>(first + offset);
        } else {
            // A list without visible rows takes the item as row 1, with the markers at its top.
            place.row = 1;
            offset = 0;
        }
    }
    for (const int id : targets) {
        if (id != place.id) {
            hideMarkers(const_cast<HWND>(dialog), id);
            continue;
        }
        const int y = rowHeight * offset;
        modifyList(dialog, id,
                   "r1.visible=1 r2.visible=1 r3.visible=1 r1.y=" + std::to_string(y) +
                       " r2.y=" + std::to_string(y - markerRise) + " r3.y=" + std::to_string(y - markerRise));
    }
    return place;
}

// A click that hits no row starts nothing. The capture sends later mouse moves and the button's
// release to the dialog even over the lists, and drop ends it.
void beginDrag(HWND dialog, DialogContext& context, int id) {
    const HWND control = list(dialog, id);
    const auto row = static_cast<int32_t>(SendMessageA(control, ZTM_GETCLICKEDROW, 0, 0));
    if (row <= 0) return;
    SendMessageA(control, ZTM_SELECTROW, 1, row);
    ztSetRC(control, 1);
    SetCapture(dialog);
    context.dragRow = row;
    context.dragSource = id;
    context.dragging = true;
    trackDrop(dialog, context);
}

// The expression dialog works with the source table as the current one. The inner block ends
// before the list is changed, so the report's own table is back by then. Without an edited text
// the item stays as it was, and the row is deselected either way.
void editItem(HWND dialog, DialogContext& context, int id) {
    const HWND control = list(dialog, id);
    const auto row = static_cast<int32_t>(SendMessageA(control, ZTM_GETCLICKEDROW, 0, 0));
    if (row <= 0) return;
    SendMessageA(control, ZTM_SELECTROW, 1, row);
    std::optional<std::string> text = itemText(control, row);
    bool edited = false;
    {
        const SourceCurrent current{context};
        edited = ztExprDialogRun(context.instance, dialog, nullptr, text);
    }
    if (edited && text) ztSetItemString(control, row, 1, text->c_str());
    SendMessageA(control, ZTM_SELECTROW, 0, row);
}

// "sum(x for crosstab)" gives x; none for a text without that form.
std::optional<std::string> argumentOf(const std::string& value) {
    const size_t open = value.find('(');
    if (open == std::string::npos || value.size() < valueEnding.size()) return std::nullopt;
    // In "sum(x for crosstab)" the argument starts at 4 and the ending, 14 of the 19 characters,
    // at 5, which leaves "x". In "sum( for crosstab)" the start would be 5 and the ending 4, so
    // there is no argument.
    const size_t start = value.find_first_not_of(' ', open + 1);
    const size_t end = value.size() - valueEnding.size();
    if (start == std::string::npos || start > end) return std::nullopt;
    if (support::compareNoCase(std::string_view{value}.substr(end), valueEnding) != 0) return std::nullopt;
    return value.substr(start, end - start);
}

// Ends a drag by the pair of lists involved: a move within one list, a copy among source, Columns
// and Rows, an aggregate built on the way into Values, and its argument taken out on the way from
// there.
void drop(HWND dialog, DialogContext& context) {
    ReleaseCapture();
    context.dragging = false;
    const HWND from = list(dialog, context.dragSource);
    SendMessageA(from, ZTM_SELECTROW, 0, context.dragRow);
    const DropPlace place = trackDrop(dialog, context);
    const std::string text = itemText(from, context.dragRow);
    // The source list is no drop target, so this holds only within Columns, Rows or Values.
    const bool ownList = place.id == context.dragSource;

    if (ownList) {
        if (place.row != context.dragRow) {
            ztRowsMove(from, context.dragRow, context.dragRow, ZT_BUFFER_PRIMARY, from, place.row, ZT_BUFFER_PRIMARY,
                       ZT_ROWS_MOVE);
        }
    } else if (place.id != 0 && place.id != IDC_CROSSTAB_VALUES && context.dragSource != IDC_CROSSTAB_VALUES) {
        ztRowsMove(from, context.dragRow, context.dragRow, ZT_BUFFER_PRIMARY, list(dialog, place.id), place.row,
                   ZT_BUFFER_PRIMARY, ZT_ROWS_COPY);
    } else if (place.id == IDC_CROSSTAB_VALUES) {
        // A number or long from the source gives "sum(amount for crosstab)"; another type, or a
        // text that does not compile, gives "count(region for crosstab)".
        bool numeric = false;
        {
            const SourceCurrent current{context};
            const ExprRef compiled = ztExprCompileText(context.instance, text, ZtExprKind::Any);
            numeric = compiled && (compiled->kind == ZtExprKind::Number || compiled->kind == ZtExprKind::Long);
        }
        insertItem(list(dialog, place.id), place.row, (numeric ? "sum(" : "count(") + text + " for crosstab)");
    } else if (place.id != 0) {
        if (const std::optional<std::string> argument = argumentOf(text)) {
            insertItem(list(dialog, place.id), place.row, *argument);
        }
    }
    // Items of the source list stay for further use. An item of another list leaves it, also when
    // it is dropped outside all three lists, which is how the user removes one. The insertion went
    // to a different list, so dragRow still names the same row.
    if (context.dragSource != IDC_CROSSTAB_SOURCE && !ownList) SendMessageA(from, ZTM_DELETEROW, 0, context.dragRow);
    for (const int id : targets) hideMarkers(dialog, id);
}

// Empty items are skipped, so the text has no stray commas, and a list with only empty items gives
// an empty text.
std::string joinedItems(HWND control) {
    std::string joined;
    const auto count = static_cast<int32_t>(SendMessageA(control, ZTM_ROWCOUNT, 0, 0));
    for (int32_t row = 1; row <= count; ++row) {
        const std::string item = itemText(control, row);
        if (item.empty()) continue;
        joined += (joined.empty() ? "" : ", ") + item;
    }
    return joined;
}

// The texts stay in the context, where runDialog reads them after the dialog has closed.
bool collect(HWND dialog, DialogContext& context) {
    context.texts = {joinedItems(list(dialog, IDC_CROSSTAB_COLUMNS)), joinedItems(list(dialog, IDC_CROSSTAB_ROWS)),
                     joinedItems(list(dialog, IDC_CROSSTAB_VALUES))};
    return !context.texts.columns.empty() && !context.texts.rows.empty() && !context.texts.values.empty();
}

void close(HWND dialog, INT_PTR result) {
    // The property goes first, because the window still receives messages while it is closed; they
    // then find no context.
    forgetContext(dialog);
    EndDialog(dialog, result);
}

INT_PTR onCommand(HWND dialog, DialogContext& context, int id, int code) {
    switch (id) {
    case IDOK:
        // Tested again although the button is disabled for an empty list, since the Enter key in a
        // list posts IDOK without the button.
        if (!allListsFilled(dialog)) return TRUE;
        // Rows alone are not enough: a list whose items are all empty passes the first test and
        // fails here, and the dialog stays open with a beep.
        if (collect(dialog, context)) {
            close(dialog, 1);
        } else {
            MessageBeep(0);
        }
        return TRUE;
    case IDCANCEL: close(dialog, 0); return TRUE;
    case IDC_CROSSTAB_HELP: ztShowHelp(context.instance, Text{}); return TRUE;
    default: break;
    }
    // Takes the list ids as one range, so those of Columns, Rows and Values must lie between these
    // two.
    if (id < IDC_CROSSTAB_COLUMNS || id > IDC_CROSSTAB_SOURCE) return FALSE;
    if (code == ZT_EVENT_CLICKED) {
        beginDrag(dialog, context, id);
    } else if (code == ZT_EVENT_DOUBLE_CLICKED && id != IDC_CROSSTAB_SOURCE) {
        editItem(dialog, context, id);
    } else if (code == ZT_EVENT_ENTER) {
        ztSetRC(list(dialog, id), 1);
        // Posted rather than called, so that the list finishes its own event before the dialog
        // closes.
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }
    return TRUE;
}

void setDragCursor(const DialogContext& context) {
    SetCursor(context.dragging ? context.cursor : LoadCursorA(nullptr, IDC_ARROW));
}

INT_PTR handle(HWND dialog, UINT message, WPARAM wParam, DialogContext& context) {
    switch (message) {
    case WM_COMMAND: return onCommand(dialog, context, LOWORD(wParam), HIWORD(wParam));
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        // The same gray as the stock brush, so that text has no visible box behind it. A stock
        // brush needs no deletion.
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(192, 192, 192));
        return reinterpret_cast<INT_PTR>(GetStockObject(LTGRAY_BRUSH));
    case WM_MOUSEMOVE:
        setDragCursor(context);
        if (context.dragging) trackDrop(dialog, context);
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1);
        return TRUE;
    case WM_LBUTTONUP:
        if (!context.dragging) return FALSE;
        drop(dialog, context);
        enableOk(dialog);
        return TRUE;
    case WM_SETCURSOR:
        setDragCursor(context);
        // With TRUE returned, Windows takes this value as the message's result; 1 stops it from
        // setting the cursor itself.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1);
        return TRUE;
    default: return FALSE;
    }
}

// The lists compiled against the source, in place of the definition's own; false when one does not compile or is
// empty.
bool compileAgainstSource(DialogContext& context) {
    // Puts the report's table back on every return, the early ones included.
    const SourceCurrent current{context};
    ztCrosstabApplySourceNames(context.instance);
    // Built again because the source names were applied after SourceCurrent had built its scope.
    ZtColumnScope& scope = ztColumnScopeBuild(context.instance);
    ZtCrosstabDef& definition = context.definition;
    ExprRef* lists[] = {&definition.columns, &definition.rows, &definition.values};
    std::array<ExprRef, 3> compiled;
    for (size_t i = 0; i < compiled.size(); ++i) {
        if (!*lists[i]) return false;
        compiled[i] = ztExprCompileList(scope, (*lists[i])->source);
        if (!compiled[i] || compiled[i]->elements.empty()) return false;
    }
    // Replaced only when all three have compiled, so a failure leaves no mixture of old and new
    // lists.
    for (size_t i = 0; i < compiled.size(); ++i) *lists[i] = std::move(compiled[i]);
    return true;
}

void refresh(ZtInstance& instance) {
    ztPlaceBands(instance, instance.view.clientWidth, instance.view.clientHeight);
    relayout(instance);
    ztCalcVisibleRows(instance);
    SendMessageA(instance.window, WM_HSCROLL, SB_LEFT, 0);
    ztSetCurrentCell(instance, -1, -1, false);
    InvalidateRect(instance.window, nullptr, TRUE);
    UpdateWindow(instance.window);
}

// Returns 1 only when the crosstab was redefined. Cancel and each failure after the lists were
// kept put the old lists back and return 0.
int runDialog(ZtInstance& instance) {
    ZtCrosstabDef* definition = ztFindCrosstabObject(instance);
    if (instance.processing != Processing::Crosstab || instance.quiet || !definition) return 0;
    ZtCrosstabHolder* holder = instance.crosstab.find();
    if (!holder || !holder->source) {
        std::unique_ptr<ZtTable> source = ztCrosstabSourceList(instance);
        if (!source) return 0;
        // Asked for only when the source table exists, so a failed listing changes nothing in the
        // instance.
        holder = &instance.crosstab.get();
        holder->source = std::move(source);
        holder->typedByRows = false;
    }

    // Kept before compileAgainstSource, which replaces the definition's lists by ones that belong
    // to the source table.
    ExprRef kept[] = {definition->columns, definition->rows, definition->values};
    const auto restore = [&] {
        definition->columns = kept[0];
        definition->rows = kept[1];
        definition->values = kept[2];
    };
    DialogContext context{instance, *definition, holder->source};
    if (!compileAgainstSource(context)) {
        restore();
        ztMessageBox(instance, support::loadString(IDS_CROSSTAB_CANNOT_RECREATE));
        return 0;
    }
    context.cursor = LoadCursorA(support::moduleHandle(), MAKEINTRESOURCEA(IDC_CROSSTAB_DRAG));
    // Reads the font when runDialog is left, because init creates it only later, and deletes it
    // after the controls that use it are gone.
    const support::OnExit release{[&] {
        if (context.font) DeleteObject(context.font);
    }};
    const INT_PTR result = runReportDialog(instance, IDD_CROSSTAB, ztCrosstabDlgProc, &context);
    if (result != 1) {
        restore();
        InvalidateRect(instance.window, nullptr, TRUE);
        return 0;
    }
    const support::WaitCursor waiting;
    if (!ztCrosstabApply(instance, context.texts)) {
        restore();
        return 0;
    }
    refresh(instance);
    return 1;
}

}  // namespace
}  // namespace zentable

using namespace zentable;

INT_PTR CALLBACK ztCrosstabDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* context = reinterpret_cast<DialogContext*>(lParam);
        // Stored before init, so that messages which init causes already find the context.
        keepContext(dialog, context);
        return guarded(context->instance, INT_PTR{FALSE}, [&] {
            init(dialog, *context);
            shCenterWindow(dialog);
            return INT_PTR{TRUE};
        });
    }
    DialogContext* context = contextOf(dialog);
    if (!context) return FALSE;
    return guarded(context->instance, INT_PTR{FALSE}, [&] { return handle(dialog, message, wParam, *context); });
}

int32_t ZTAPI ztCrosstabDLG(HWND window) {
    ZtInstance* instance = instanceOf(window);
    if (!instance) return 0;
    return guarded(*instance, int32_t{0}, [&] { return runDialog(*instance); });
}
