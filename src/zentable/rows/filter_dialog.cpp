/*
 * Runs the dialog in which the user writes a row filter, and answers the checked text.
 * ztFilterDialog keeps a FilterDialog on its stack for as long as the dialog runs, and
 * ztFilterDlgProc finds it again through a window property. Operator buttons and the two lists
 * insert text into the edit field. Verify and OK both check that text with verifiedText, but only
 * OK stores it as the result and closes the dialog.
 */
#include "zentable/rows/filter_dialog.h"

#include <zentable/dialog_services.h>
#include <zentable/rows.h>

#include "resources/expression_ids.h"
#include "resources/rows_ids.h"
#include "support/text/ascii.h"
#include "support/ui/list_control.h"
#include "support/ui/window_text.h"
#include "zentable/expression/compile.h"
#include "zentable/expression/dialog.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/message_box.h"
#include "zentable/model/messages.h"

namespace zentable {
namespace {

constexpr char stateProperty[] = "FLTDILOG";

constexpr std::pair<int, const char*> operatorButtons[] = {
    {IDC_FILTER_LESS, " < "},     {IDC_FILTER_GREATER, " > "}, {IDC_FILTER_AT_LEAST, " >= "},
    {IDC_FILTER_AT_MOST, " <= "}, {IDC_FILTER_OPEN, " ( "},    {IDC_FILTER_CLOSE, " ) "},
};

// An unnamed column shows its number and the last part of its database name: column 3 with
// "dept.salary" gives "#3=salary". Without a dot the text after the last ")" is taken, and with
// neither, npos + 1 wraps to 0 and the whole name is used.
std::string listLabel(const ZtColumnDesc& column, int number) {
    if (!column.name.empty()) return column.name;
    const std::string dbName = column.dbName.value_or("");
    const size_t dot = dbName.rfind('.');
    return "#" + std::to_string(number) + "=" + dbName.substr((dot != std::string::npos ? dot : dbName.rfind(')')) + 1);
}

class FilterDialog {
public:
    explicit FilterDialog(ZtInstance& instance) : instance{instance} {}

    INT_PTR receive(HWND dialog, UINT message, WPARAM wParam) {
        window = dialog;
        const INT_PTR answer = guarded(instance, INT_PTR{FALSE}, [&] { return dispatch(message, wParam); });
        // The report can be destroyed while a command runs, for instance behind a message box. The
        // dialog must then be closed here, as no command can work on the report any more.
        if (instance.gone && message == WM_COMMAND) EndDialog(window, FALSE);
        return answer;
    }

    Text result;

private:
    INT_PTR dispatch(UINT message, WPARAM wParam) {
        switch (message) {
        case WM_INITDIALOG: initialize(); return TRUE;
        case WM_COMMAND: command(LOWORD(wParam), HIWORD(wParam)); return TRUE;
        // For the colour messages a dialog procedure returns the brush itself in place of TRUE.
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        default: return FALSE;
        }
    }

    // A crosstab's filter is written in the columns of its source.
    ZtInstance& source() const {
        const bool fromSource = instance.processing == Processing::Crosstab && instance.crosstabSource;
        return fromSource ? *instance.crosstabSource : instance;
    }

    HWND control(int id) const { return GetDlgItem(window, id); }

    void initialize() {
        if (!instance.help.file) ShowWindow(control(IDC_FILTER_HELP), SW_HIDE);
        if (const ExprRef& filter = instance.table->contents.filter) {
            SetWindowTextA(control(IDC_FILTER_TEXT), filter->source.c_str());
        }
        const ZtTable& table = *source().table;
        for (int number = 1; number <= table.columnCount(); ++number) {
            const ZtColumnDesc& column = table.columns[number];
            // Skipped columns still use up their number, so "#4" means column 4 of the table and
            // not the fourth list entry.
            if (!column.isStorable() || column.deleted) continue;
            const std::string label = listLabel(column, number);
            support::ListControl{control(IDC_FILTER_COLUMNS)}.add(label);
            // Added in step with the list entry, so that a list index also finds its text here;
            // this holds only while the list keeps the order of insertion. A label that starts
            // with a letter is inserted as it is, any other by number: "#3=salary" inserts " #3 ".
            columnTexts.push_back(" " + (support::isAlpha(label[0]) ? label : "#" + std::to_string(number)) + " ");
        }
        ztFillFunctionList(control(IDC_FILTER_FUNCTIONS), scopeAll);
        shCenterWindow(window);
    }

    void command(int id, int notification) {
        throwIfGone(instance);
        for (const auto& [button, text] : operatorButtons) {
            if (id == button) insert(text);
        }
        if ((id == IDC_FILTER_COLUMNS || id == IDC_FILTER_FUNCTIONS) && notification == LBN_SELCHANGE) insertChoice(id);
        if (id == IDC_FILTER_VERIFY && verifiedText()) tell(messageText(IDS_FILTER_OK));
        if (id == IDC_FILTER_HELP) ztShowHelp(instance, instance.help.topic(HelpTopic::SetFilter));
        if (id == IDCANCEL) EndDialog(window, FALSE);
        // The test asks whether there is a text, not whether it is empty. A blank field therefore
        // closes the dialog with an empty filter, while a text that fails the check leaves it open
        // with a beep.
        if (id == IDOK) (result = verifiedText()) ? EndDialog(window, TRUE) : MessageBeep(MB_OK);
    }

    void insertChoice(int id) {
        const support::ListControl list{control(id)};
        const int index = list.selection();
        if (index < 0) return;
        insert(id == IDC_FILTER_COLUMNS ? columnTexts.at(index) : list.text(index));
        // With the selection cleared, choosing the same entry again counts as a change and inserts
        // it once more.
        list.select(-1);
    }

    void insert(const std::string& text) const {
        insertExpressionText(control(IDC_FILTER_TEXT), text, argumentsOf(text));
    }

    // None when the text is no filter; the user has then been told why.
    Text verifiedText() {
        const std::string text = support::textOf(control(IDC_FILTER_TEXT));
        if (support::trim(text).empty()) return "";
        // The check uses the same source as the column list, so the names offered there are the
        // ones that can be resolved.
        ZtColumnScope& scope = columnScopeOf(source());
        if (ztCheckFilterExpression(scope, text)) return text;
        tell(scope.error);
        return std::nullopt;
    }

    void tell(const std::string& text) {
        const std::string title = instance.messageTitle.value_or(messageText(IDS_EXPR_TITLE));
        MessageBoxA(window, text.c_str(), title.c_str(), MB_OK | MB_ICONEXCLAMATION);
        // The message box runs its own message loop, in which the report may have been destroyed.
        throwIfGone(instance);
    }

    ZtInstance& instance;
    HWND window = nullptr;
    std::vector<std::string> columnTexts;  // what each entry of the column list inserts
};

}  // namespace

Text ztFilterDialog(ZtInstance& instance) {
    if (instance.quiet) return std::nullopt;
    FilterDialog dialog{instance};
    // Only a positive answer stands for OK; zero from Cancel and a negative value from a dialog
    // that could not be created both give none.
    return runReportDialog(instance, IDD_FILTER, ztFilterDlgProc, &dialog) > 0 ? dialog.result : std::nullopt;
}

}  // namespace zentable

INT_PTR CALLBACK ztFilterDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    using zentable::stateProperty;
    if (message == WM_INITDIALOG) SetPropA(window, stateProperty, reinterpret_cast<HANDLE>(lParam));
    // Removed before the lookup below, so nothing reaches the FilterDialog from here on. Messages
    // that come before WM_INITDIALOG find no property either and get FALSE.
    if (message == WM_DESTROY) RemovePropA(window, stateProperty);
    auto* dialog = static_cast<zentable::FilterDialog*>(GetPropA(window, stateProperty));
    return dialog ? dialog->receive(window, message, wParam) : FALSE;
}
