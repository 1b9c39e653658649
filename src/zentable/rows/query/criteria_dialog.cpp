// The "Specify Retrieval Criteria" dialog: a grid of the report's columns in query mode, whose SELECT replaces the one
// being retrieved.
#include <zentable/connection.h>
#include <zentable/dialog_services.h>
#include <zentable/events.h>
#include <zentable/generate.h>
#include <zentable/import.h>
#include <zentable/items.h>
#include <zentable/messages.h>
#include <zentable/properties.h>
#include <zentable/query.h>
#include <zentable/rows.h>
#include <zentable/window.h>

#include "resources/definition_ids.h"
#include "resources/query_ids.h"
#include "support/gdi/owners.h"
#include "support/os/module.h"
#include "support/os/owners.h"
#include "support/storage/pool_resource.h"
#include "support/text/ascii.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/message_box.h"
#include "zentable/model/messages.h"
#include "zentable/model/objects.h"
#include "zentable/rows/events.h"
#include "zentable/rows/scopes.h"
#include "zentable/rows/query/criteria.h"
#include "zentable/rows/query/criteria_sql.h"
#include "zentable/rows/query/query_commands.h"
#include "zentable/rows/query/report_controls.h"
#include "zentable/rows/query/select_criteria.h"

namespace zentable {
namespace {

// The window property under which ztQryDlgProc finds the QueryDialog of its window.
constexpr char contextProperty[] = "PQRYDLG";
constexpr DWORD gridStyle = 0x56B00003;

// What one run of the dialog shares between the function that starts it and the QueryDialog. The
// pointers to arguments and definitions are borrowed for the length of the run.
struct QueryDialogContext {
    ZtInstance& instance;
    Text select;  // replaced by the grid's on OK
    // Null until build has made the grid, and still null if any step before that fails.
    HWND grid = nullptr;
    // Null when the report itself asks for criteria. When given, all columns are shown and typed
    // references are checked against its names.
    const ZtQueryArguments* arguments = nullptr;
    const DbiSelectArgs* definitions = nullptr;
};

// A double quote, a line break and a tilde escaped, as a quoted value of Modify or of a definition takes them.
std::string ztEscapeModifyText(std::string_view text) {
    std::string escaped;
    // Each source character is looked at once, so a tilde that was added is not escaped again:
    // a"b~ becomes a~"b~~.
    for (const char c : text) {
        if (c == '"')
            escaped += "~\"";
        else if (c == '\n')
            escaped += "~n";
        else if (c == '\r')
            escaped += "~r";
        else if (c == '~')
            escaped += "~~";
        else
            escaped += c;
    }
    return escaped;
}

std::string numbered(std::string_view pattern, int column) {
    std::string text;
    for (size_t at = 0; at < pattern.size(); ++at) {
        if (pattern.substr(at, 2) == "%d") {
            text += std::to_string(column);
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

// The trailing blank separates the setting from the next one in a Modify text.
std::string yesNo(bool on) { return on ? "yes " : "no "; }

// The first three data values of a check box's VALUES text.
std::string checkBoxValues(std::string_view values) {
    // Dropped so that a leading slash does not count as an empty first entry.
    if (values.starts_with('/')) values.remove_prefix(1);
    std::string text;
    std::string entry;
    int count = 0;
    // An entry is a display text, a tab and a data value, and only the data value is kept; without
    // a tab the whole entry counts. Yes, tab, Y, slash, No, tab, N gives "Y/N/".
    const auto endEntry = [&] {
        const size_t tab = entry.find('\t');
        if (count++ < 3) text += ztEscapeModifyText(tab == std::string::npos ? entry : entry.substr(tab + 1)) + "/";
        entry.clear();
    };
    for (size_t at = 0; at < values.size(); ++at) {
        // A doubled slash is a slash within an entry and does not end it.
        if (values.substr(at, 2) == "//") {
            entry += '/';
            ++at;
        } else if (values[at] == '/') {
            endEntry();
        } else {
            entry += values[at];
        }
    }
    // The last entry may come without a closing slash.
    if (!entry.empty()) endEntry();
    return text;
}

// What the generator reads: one entry for each of the report's columns.
class ColumnDescription {
public:
    // The description ends in an array of columns, so the bytes are reserved for its head and as
    // many columns as the table has, at least one.
    explicit ColumnDescription(const ZtTable& table)
        : headings(table.columnCount()),
          bytes(offsetof(ZtGenDesc, columns) + sizeof(ZtGenDescColumn) * std::max(table.columnCount(), 1)) {
        auto* description = get();
        description->count = static_cast<uint16_t>(table.columnCount());
        for (int number = 1; number <= table.columnCount(); ++number) {
            const ZtColumnDesc& column = table.columns[number];
            ZtGenDescColumn& entry = description->columns[number - 1];
            // These names matter later: describeColumns reaches a column's heading as column_1_t,
            // column_2_t and so on.
            std::snprintf(entry.name, sizeof entry.name, "column_%d", number);
            entry.type = static_cast<int8_t>(column.type);
            entry.length = column.size;
            entry.scale = column.scale;
            headings[number - 1] = column.name.empty() ? column.dbName.value_or("") : column.name;
            // Points into headings, which has its full size from the start and so never moves its
            // strings. A copy of this object would still point at the strings of the first one.
            entry.heading = headings[number - 1].c_str();
        }
    }

    // Valid only while this object lives, as are the headings inside.
    ZtGenDesc* get() { return reinterpret_cast<ZtGenDesc*>(bytes.data()); }

private:
    std::vector<std::string> headings;
    std::vector<char> bytes;
};

// Runs the dialog's window. build makes a grid report with the same columns, puts it in query mode
// and refills it with the criteria kept from last time; the grid's events then come back as
// commands. OK or Enter goes through apply, which leaves the new SELECT in the context and the
// criteria rows in the report's query state, and the dialog closes only if apply succeeds.
class QueryDialog {
public:
    explicit QueryDialog(QueryDialogContext& context) : context{context}, instance{context.instance} {}

    INT_PTR receive(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
        window = dialog;
        const INT_PTR answer = guarded(instance, INT_PTR{FALSE}, [&] { return dispatch(message, wParam); });
        // If the report has gone while the dialog was open, the next command closes it as
        // cancelled.
        if (instance.gone && message == WM_COMMAND) EndDialog(window, FALSE);
        return answer;
    }

private:
    INT_PTR dispatch(UINT message, WPARAM wParam) {
        switch (message) {
        case WM_INITDIALOG:
            build();
            shCenterWindow(window);
            // FALSE tells Windows that the focus is already set; with TRUE it would move from the
            // grid to the first control.
            return FALSE;
        case WM_COMMAND: command(LOWORD(wParam), HIWORD(wParam)); return TRUE;
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            // The same grey as the brush returned below, so that the labels' text background does
            // not stand out.
            SetBkColor(reinterpret_cast<HDC>(wParam), 0xC0C0C0);
            return reinterpret_cast<INT_PTR>(GetStockObject(LTGRAY_BRUSH));
        default: return FALSE;
        }
    }

    void command(int id, int notification) {
        throwIfGone(instance);
        // The grid's events arrive as notifications under its control id, because build had them
        // passed to the owner.
        if (id == IDC_CRITERIA_GRID) return gridEvent(notification);
        if (id == IDOK && apply()) EndDialog(window, TRUE);
        if (id == IDCANCEL) EndDialog(window, FALSE);
        if (id == IDC_CRITERIA_HELP) ztShowHelp(instance, instance.help.topic(HelpTopic::RetrieveCriteria));
    }

    void gridEvent(int event) {
        // Tabbing out of the grid goes on to OK, and tabbing backwards out of it goes to Cancel.
        if (event == ZT_EVENT_TAB_OUT) SetFocus(GetDlgItem(window, IDOK));
        if (event == ZT_EVENT_BACKTAB_OUT) SetFocus(GetDlgItem(window, IDCANCEL));
        if (event != ZT_EVENT_ENTER) return;
        // Enter in the grid works as OK. The result is kept aside because the event's return code
        // is set on success and on failure alike.
        const bool done = apply();
        ztSetRC(context.grid, 1);
        if (done) EndDialog(window, TRUE);
    }

    // The look of the grid's texts, after the dialog's own font.
    std::string styleText() const {
        const HFONT font = reinterpret_cast<HFONT>(SendMessageA(GetDlgItem(window, IDOK), WM_GETFONT, 0, 0));
        const support::WindowDc dc{instance.window};
        // WM_GETFONT answers null for a control that uses the system font; the default GUI font
        // stands in then.
        const support::Selected selected{dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT)};
        char face[51] = {};
        GetTextFaceA(dc, sizeof face, face);
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        // The character height without internal leading, in points: a height of 16 with a leading
        // of 3 at 96 dots per inch is 13 * 72 / 96, rounded to 10.
        const int points = MulDiv(metrics.tmHeight - metrics.tmInternalLeading, 72, GetDeviceCaps(dc, LOGPIXELSY));
        const int pitch = metrics.tmPitchAndFamily & 1 ? 1 : metrics.tmPitchAndFamily & 2 ? 2 : 0;
        // The family is in the high four bits: FF_SWISS, 0x20, gives 2.
        const int family = std::min(metrics.tmPitchAndFamily >> 4, 5);
        const std::string fontText = "font.height=" + std::to_string(points) +
                                     " font.weight=400 font.italic=" + std::to_string(metrics.tmItalic != 0) +
                                     " font.underline=" + std::to_string(metrics.tmUnderlined != 0) +
                                     " font.charset=" + std::to_string(metrics.tmCharSet) +
                                     " font.pitch=" + std::to_string(pitch) + " font.family=" + std::to_string(family) +
                                     " font.face=\"" + ztEscapeModifyText(face) +
                                     "\" color=" + std::to_string(GetSysColor(COLOR_WINDOWTEXT));
        return "zentable(color= " + std::to_string(GetSysColor(COLOR_BTNFACE)) + " units=2) text(" + fontText +
               " ) column(" + fontText + " Background.Color=" + std::to_string(GetSysColor(COLOR_WINDOW)) +
               " Background.Mode=2)  style(type=grid)";
    }

    // Each early return leaves the dialog without a grid. The order of the later steps matters:
    // columns are described before their arrows are drawn, query mode comes on before the kept
    // criteria are imported, and the argument names are set last.
    void build() {
        if (!instance.help.file) ShowWindow(GetDlgItem(window, IDC_CRITERIA_HELP), SW_HIDE);
        const ZtTable& table = *instance.table;
        ColumnDescription description{table};
        char error[ZT_ERROR_TEXT_SIZE] = {};
        char* definition = ztSyntaxFromDesc(instance.heap, instance.pool, description.get(), context.select->c_str(),
                                            context.definitions, styleText().c_str(), error);
        if (!definition) return;
        ZtInstance* compiled = ztCompile(definition, nullptr, instance.environment, nullptr);
        // Freed before the result is tested, so that a failed compile does not leak the
        // definition.
        ztSyntaxFree(instance.heap, definition);
        if (!compiled) return;
        if (!instance.libraries.empty()) {
            std::vector<const char*> files;
            // The pointers borrow from the report's own list of libraries, which does not change
            // during the call.
            for (const std::string& file : instance.libraries) files.push_back(file.c_str());
            ztSetLibrary(compiled, files.data(), static_cast<int32_t>(files.size()));
        }

        // A placeholder control of the dialog template marks where the grid goes. Its screen
        // rectangle is mapped to the dialog's client area as two points.
        const HWND place = GetDlgItem(window, IDC_CRITERIA_PLACE);
        RECT area{};
        GetWindowRect(place, &area);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&area), 2);
        const HWND grid =
            ztCreateWindow("qxztx050", "", gridStyle, area.left, area.top, area.right - area.left,
                           area.bottom - area.top, window, IDC_CRITERIA_GRID, support::moduleHandle(), compiled);
        if (!grid) return;
        context.grid = grid;
        passEventsToOwner(grid);

        const int firstShown = describeColumns(grid);
        // Asks the grid which columns have a drop-down editor, so it has to follow
        // describeColumns, which sets those editors.
        markDropDowns(grid);
        // Inserted right behind the placeholder, the grid takes its place in the tab order; the
        // placeholder is hidden afterwards.
        SetWindowPos(grid, place, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ShowWindow(place, SW_HIDE);

        if (DbiTransaction* connection = criteriaConnection(instance)) ztSetTrans(grid, connection);
        // Has to come before the import below, so that the kept text lands in criteria rows and
        // not in data rows.
        modifyControl(grid, "zentable.querymode=yes");
        if (const Text& kept = instance.query->dialogCriteria) {
            const ZtImportRequest request{kept->c_str(), ZT_IMPORT_STRING, 0, 0, 1, 0, 1};
            SendMessageA(grid, ZTM_IMPORT, 0, reinterpret_cast<LPARAM>(&request));
        }
        SetFocus(grid);
        // Row 1 of the first column shown; left alone when all columns are hidden.
        if (firstShown > 0) ztSetCurrentRowCol(grid, 1, static_cast<int16_t>(firstShown));
        // From now on, what is typed may name only the arguments that the host has given.
        if (context.arguments) instanceOf(grid)->query->argumentNames = context.arguments->names;
    }

    // Gives each grid column the database name of its column and an editor that suits criteria; answers the first
    // column that is shown, 0 for none.
    int describeColumns(HWND grid) const {
        const ZtTable& table = *instance.table;
        // Collects the settings of all columns, to be sent to the grid in one Modify call at the
        // end.
        std::string text;
        int firstShown = 0;
        for (int c = 1; c <= table.columnCount(); ++c) {
            const ZtColumnDesc& column = table.columns[c];
            const auto* object = column.object ? column.object->as<ColumnObject>() : nullptr;
            text += numbered("#%d.dbname=\"", c) + ztEscapeModifyText(column.dbName.value_or("")) + "\" ";
            // Without arguments, a column is offered only if the report marks it for the criteria
            // dialog and it has a database name. The others are hidden and taken out of the tab
            // order.
            if (!context.arguments && (!column.criteriaDialog || !column.dbName)) {
                text += numbered("#%d.visible=0 #%d.tabsequence=0 ", c);
                continue;
            }
            if (firstShown == 0) firstShown = c;
            // With no column object there is no editor to copy, so a plain edit is used.
            if (!object) {
                text += numbered("#%d.criteria.override_edit=yes ", c);
                continue;
            }
            text += numbered("#%d.alignment=0 column_%d_t.alignment=0 ", c);
            // A narrow column is widened to 1000 units to leave room for an operator and a value:
            // 640 becomes 1000. An answer that is not a number reads as 0 and is widened too.
            if (std::atoi(describeControl(grid, numbered("#%d.width", c)).c_str()) < 1000) {
                text += numbered("#%d.width=1000 ", c);
            }
            // Called for what it adds to the text as well as for its answer, so it must run even
            // when the report overrides the editor.
            const bool plainEdit = editorText(text, c, *object, column);
            // The underlined heading shows the user which criteria are required.
            if (object->criteriaRequired) {
                text += numbered("#%d.criteria.required=yes column_%d_t.font.underline=1 ", c);
            }
            if (object->criteriaOverrideEdit || plainEdit) text += numbered("#%d.criteria.override_edit=yes ", c);
        }
        modifyControl(grid, text);
        return firstShown;
    }

    // The editor that the grid's column takes from the report's; true when it is a plain edit.
    static bool editorText(std::string& text, int c, const ColumnObject& object, const ZtColumnDesc& column) {
        const ZtEditStyle style = object.editStyle;
        const bool overridden = object.criteriaOverrideEdit;
        if (style.is(EditKind::DropDownReport)) {
            // No drop-down is described here; the caller then turns on the plain edit, because the
            // report asks for it.
            if (overridden) return false;
            const ZtEditStyleInfo& edit = object.edit;
            // Editing is allowed, without a length limit, so that the user can type a criterion
            // such as ">= 5" that is not in the list.
            text += numbered("#%d.ddzt.limit=0 #%d.ddzt.allowedit=yes #%d.ddzt.case=any ", c);
            text += numbered("#%d.ddzt.autohscroll=yes #%d.ddzt.useasborder=no ", c);
            if (edit.dataColumn) text += numbered("#%d.ddzt.datacolumn=", c) + *edit.dataColumn + " ";
            if (edit.displayColumn) text += numbered("#%d.ddzt.displaycolumn=", c) + *edit.displayColumn + " ";
            text += numbered("#%d.ddzt.hscrollbar=", c) + yesNo(style.has(DropDownOption::HScrollBar));
            text += numbered("#%d.ddzt.hsplitscroll=", c) + yesNo(style.has(DropDownOption::HSplitScroll));
            if (edit.reportName) text += numbered("#%d.ddzt.name=", c) + *edit.reportName + " ";
            text += numbered("#%d.ddzt.percentwidth=", c) + std::to_string(edit.percentWidth) + " ";
            text += numbered("#%d.ddzt.vscrollbar=", c) + yesNo(style.has(DropDownOption::VScrollBar));
            return false;
        }
        // Check boxes, radio buttons and edits with a code table become drop-down lists too, since
        // a box or a button cannot hold an operator.
        const bool listed = style.is(EditKind::DropDownList) || style.is(EditKind::CheckBox) ||
                            style.is(EditKind::RadioButtons) || (style.is(EditKind::Edit) && column.codeTable);
        if (!listed) return true;
        if (!overridden) {
            text += numbered("#%d.ddlb.limit=0 #%d.ddlb.allowedit=yes #%d.ddlb.case=any ", c);
            text += numbered("#%d.ddlb.autohscroll=yes #%d.ddlb.useasborder=no ", c);
            if (style.has(ListOption::Sorted)) text += numbered("#%d.ddlb.sorted=yes ", c);
        }
        // The values are passed on even where the editor is overridden. checkBoxValues escapes its
        // own result, so only the other texts are escaped here.
        if (column.values) {
            const std::string values =
                style.is(EditKind::CheckBox) ? checkBoxValues(*column.values) : ztEscapeModifyText(*column.values);
            text += numbered("#%d.values=\"", c) + values + "\" ";
        }
        return false;
    }

    // A small arrow in the heading above each column that drops a list down.
    void markDropDowns(HWND grid) const {
        std::string text;
        for (int c = 1; c <= instance.table->columnCount(); ++c) {
            // The grid answers "?" for a setting that the column's editor does not have, which
            // tells the two kinds of drop-down apart from the rest.
            const bool list = describeControl(grid, numbered("#%d.ddlb.autohscroll", c)) != "?";
            const bool report = describeControl(grid, numbered("#%d.ddzt.autohscroll", c)) != "?";
            if (!list && !report) continue;
            text +=
                "create text(band=header color='0' alignment='1' border='0' y='20' height='125' width='500' "
                "font.face='Wingdings' font.height='-8' font.weight='400' font.family='0' font.pitch='2' "
                "font.charset='2' background.mode='1' x='" +
                describeControl(grid, numbered("#%d.x", c)) + "' text='~242' background.color='" +
                std::to_string(GetSysColor(COLOR_WINDOW)) + "') ";
        }
        if (text.empty()) return;
        modifyControl(grid, text);
    }

    // The steps depend on one another: text still in the editor is accepted first, so that the
    // required check, the SELECT and the kept rows all include it. A false answer leaves the
    // dialog open.
    bool apply() {
        const HWND grid = context.grid;
        ZtInstance* gridReport = instanceOf(grid);
        if (!gridReport || SendMessageA(grid, ZTM_ACCEPTTEXT, 0, 0) != 1) return false;
        if (!requiredCriteriaGiven(grid)) return false;

        char* select = nullptr;
        // The message answers 0 on success and hands over a text, which is copied into the context
        // before it is freed.
        if (SendMessageA(grid, ZTM_GETSQLSELECT, 0, reinterpret_cast<LPARAM>(&select)) != 0) return false;
        context.select = select ? Text{select} : std::nullopt;
        ztStgFree(grid, select);

        instance.query->dialogCriteria.reset();
        const Text kept = criteriaRowsText(*gridReport);
        // Rows of nothing but tabs and line breaks count as no criteria, so the next dialog starts
        // empty.
        if (kept && kept->find_first_not_of("\t\r\n") != std::string::npos) instance.query->dialogCriteria = kept;
        return true;
    }

    // The criteria rows that hold anything, as tab-separated text.
    static Text criteriaRowsText(ZtInstance& grid) {
        // The data is read through Describe, which would cover the empty rows as well, so those
        // are taken out for the call and put back after it. With 24 rows and 3 in use, 21 wait in
        // rest.
        std::vector<RowPtr>& rows = grid.table->criteriaRows.rows;
        const size_t count = std::min<size_t>(ztQueryDataRowCount(grid), rows.size());
        // The rows have to be moved out before the resize, which would destroy them; they go back
        // in the same order.
        std::vector<RowPtr> rest{std::make_move_iterator(rows.begin() + count), std::make_move_iterator(rows.end())};
        rows.resize(count);
        char* answer = ztDescribe(grid.window, "zentable.data");
        for (RowPtr& row : rest) rows.push_back(std::move(row));
        Text text = answer ? Text{answer} : std::nullopt;
        ztStgFree(grid.window, answer);
        return text;
    }

    // Finds the first required criterion that is missing, from row 1, column 1. If there is one,
    // it tells the user and moves the grid to that cell.
    bool requiredCriteriaGiven(HWND grid) {
        int32_t row = 1;
        int16_t column = 1;
        char name[ZT_ERROR_TEXT_SIZE] = {};
        ztFindRequired(grid, ZT_BUFFER_PRIMARY, &row, &column, name, 0);
        // The search sets the row; none above 0 means that nothing is missing.
        if (row <= 0) return true;

        std::string heading = describeControl(grid, std::string{name} + "_t.text");
        // An empty answer or one that starts with an exclamation mark is no usable heading, so the
        // column's name is shown with capitals instead.
        if (heading.empty() || heading.starts_with('!')) heading = qxstg_str_wordcap(name);
        const std::string title = instance.messageTitle.value_or(messageText(IDS_ERROR_TITLE));
        MessageBoxA(window, formatMessage(IDS_CRITERIA_REQUIRED, {heading}).c_str(), title.c_str(),
                    MB_TASKMODAL | MB_ICONEXCLAMATION);
        // Messages are handled while the box is open and the report may be gone by now, so this
        // comes before anything else is touched.
        throwIfGone(instance);
        ztSetCurrentRowCol(grid, row, column);
        SendMessageA(grid, ZTM_SCROLLTOROW, 0, row);
        SetFocus(grid);
        return false;
    }

    QueryDialogContext& context;
    ZtInstance& instance;
    // Set anew on each message, before anything uses it.
    HWND window = nullptr;
};

// The dialog, run over the report; null when it is cancelled. The SELECT given is the caller's until then.
Text runCriteriaDialog(ZtInstance& instance, const std::string& select, const ZtQueryArguments* arguments,
                       const DbiSelectArgs* definitions) {
    QueryDialogContext context{instance, select, nullptr, arguments, definitions};
    std::optional<QueryDialog> dialog;
    INT_PTR ended = 0;
    {
        const support::WaitCursor waiting;
        // The dialog lives outside this block, so it outlasts the run that holds its address; only
        // the wait cursor ends here.
        dialog.emplace(context);
        ended = runReportDialog(instance, IDD_CRITERIA, ztQryDlgProc, &*dialog);
    }
    // Both 0 for cancelled and -1 for a dialog that could not be made give null. Above 0, apply
    // has put the grid's SELECT into the context.
    return ended > 0 ? context.select : std::nullopt;
}

// A quiet report gets neither the dialog nor a warning; one that cannot change to query mode now
// gets the warning.
bool maySpecifyCriteria(ZtInstance& instance) {
    if (instance.quiet) return false;
    if (ztCanChangeQryMode(instance.window)) return true;
    showWarning(instance, messageText(IDS_CRITERIA_REFUSED), messageText(IDS_ERROR_TITLE));
    return false;
}

}  // namespace

// Passes no arguments, so only the columns marked for criteria are offered and references are not
// checked against a list.
Text askForCriteria(ZtInstance& instance, const std::string& select) {
    return maySpecifyCriteria(instance) ? runCriteriaDialog(instance, select, nullptr, nullptr) : std::nullopt;
}

}  // namespace zentable

// With arguments, the answer is the criteria rows as tab-separated text; without them, it is the
// new SELECT. Either is allocated from the report's heap or pool.
char* ZTAPI ztQryDialog(HWND window, char* select, ZtQueryArguments* arguments, const char* criteria,
                        const DbiSelectArgs* definitions) {
    using namespace zentable;
    return onReport<char*>(window, [&](ZtInstance& instance) -> char* {
        if (!select || !maySpecifyCriteria(instance)) return nullptr;
        // The host's criteria replace those kept from the last dialog, and build then fills the
        // grid with them.
        if (arguments && criteria) instance.query->dialogCriteria = std::string{criteria};
        const Text chosen = runCriteriaDialog(instance, select, arguments, definitions);
        // Once the dialog has run, the caller's SELECT is freed, cancelled or not, so the caller
        // must not use it again. The early return above leaves it untouched.
        qxstg_free(instance.heap, select);
        if (!chosen) return nullptr;
        const Text& result = arguments ? instance.query->dialogCriteria : chosen;
        // Null as well when arguments were given and no criteria were filled in.
        return result ? support::allocateText(instance.heap, instance.pool, *result) : nullptr;
    });
}

INT_PTR CALLBACK ztQryDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    using zentable::contextProperty;
    // lParam is the QueryDialog that runCriteriaDialog passed in; it is stored here so that later
    // messages find it.
    if (message == WM_INITDIALOG) SetPropA(window, contextProperty, reinterpret_cast<HANDLE>(lParam));
    auto* dialog = static_cast<zentable::QueryDialog*>(GetPropA(window, contextProperty));
    // The pointer was fetched before the property goes, so WM_DESTROY itself still reaches the
    // dialog.
    if (message == WM_DESTROY) RemovePropA(window, contextProperty);
    // Windows sends some messages before WM_INITDIALOG, when there is no QueryDialog to receive
    // them yet.
    if (!dialog) return message == WM_COMMAND;
    return dialog->receive(window, message, wParam, lParam);
}
