// The Modify Expression dialog.
#include "zentable/expression/dialog.h"

#include <zentable/dialog_services.h>
#include <zentable/window.h>

#include "resources/expression_ids.h"
#include "support/gdi/owners.h"
#include "support/os/module.h"
#include "support/text/ascii.h"
#include "zentable/expression/compile.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/message_box.h"
#include "zentable/model/messages.h"

namespace zentable {
namespace {

// The part of an inserted text that the user will want to type over, as first and end index.
std::pair<size_t, size_t> placeholderOf(std::string_view text) {
    // A column reference takes precedence over the parentheses. In " #3 " the '#' is at 1 and the
    // next space at 3, so the result is {1, 3} and "#3" gets selected.
    if (const size_t column = text.find('#'); column != std::string_view::npos) {
        return {column, std::min(text.find_first_of(" ,", column), text.size())};
    }
    return argumentsOf(text);
}

// One run of the dialog. ztModifyExprDlgProc finds the object through the window's user data and
// hands its messages to receive. text_ refers to the caller's text and is written only in confirm,
// so Cancel leaves it unchanged.
class ExpressionDialog {
public:
    ExpressionDialog(ZtInstance& instance, const char* caption, Text& text)
        : instance_{instance}, caption_{caption}, text_{text} {}

    INT_PTR receive(HWND window, UINT message, WPARAM wParam) {
        window_ = window;
        const INT_PTR answer = guarded(instance_, INT_PTR{FALSE}, [&] { return dispatch(message, wParam); });
        // Once the report has gone, no further command can be carried out, so the dialog is closed
        // as if cancelled; ztExprDialogRun checks for the loss again after the modal loop.
        if (instance_.gone && message == WM_COMMAND) EndDialog(window, FALSE);
        return answer;
    }

private:
    INT_PTR dispatch(UINT message, WPARAM wParam) {
        switch (message) {
        case WM_INITDIALOG: initialize(); return TRUE;
        case WM_COMMAND: return command(LOWORD(wParam), HIWORD(wParam));
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            SetBkColor(reinterpret_cast<HDC>(wParam), RGB(192, 192, 192));
            // For the colour messages a dialog procedure returns the brush itself as its result. A
            // stock brush does not have to be deleted.
            return reinterpret_cast<INT_PTR>(GetStockObject(LTGRAY_BRUSH));
        default: return FALSE;
        }
    }

    LRESULT send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendDlgItemMessageA(window_, id, message, wParam, lParam);
    }

    void initialize() {
        // A limit of 0 stands for the largest amount of text the control supports, instead of its
        // smaller default.
        send(IDC_EXPR_TEXT, EM_SETLIMITTEXT);
        SetDlgItemTextA(window_, IDC_EXPR_TEXT, text_.value_or("").c_str());
        if (caption_) SetWindowTextA(window_, caption_);
        listColumns();
        ztFillFunctionList(GetDlgItem(window_, IDC_EXPR_FUNCTIONS), scopeAll);
        shCenterWindow(window_);
    }

    void listColumns() {
        // While a crosstab is processed, the columns offered are those of its source report, if it
        // has one.
        const bool fromSource = instance_.processing == Processing::Crosstab && instance_.crosstabSource;
        const ZtTable* table = (fromSource ? *instance_.crosstabSource : instance_).table.get();
        // Column numbers start at 1, and a report without a table leaves the list empty.
        for (int number = 1; table && number <= table->columnCount(); ++number) {
            const ZtColumnDesc& column = table->columns[number];
            if (column.isComputed() || column.type == ZtColumnType::Blob || column.deleted) continue;
            const std::string byNumber = "#" + std::to_string(number);
            const std::string& label = column.name.empty() ? byNumber : column.name;
            send(IDC_EXPR_COLUMNS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
            // Entry n here belongs to entry n of the list box, which insertSelection relies on; a
            // skipped column must therefore be left out of both. The two texts can differ: a third
            // column whose name is not writable is listed by that name but inserted as " #3 ".
            columnTexts_.push_back(" " + (isWritableName(column.name) ? column.name : byNumber) + " ");
        }
    }

    bool command(int id, int notification) {
        throwIfGone(instance_);
        switch (id) {
        case IDOK: confirm(); break;
        case IDCANCEL: EndDialog(window_, FALSE); break;
        case IDC_EXPR_VERIFY:
            if (checkedText()) tell(IDS_EXPR_OK);
            break;
        case IDC_EXPR_COLUMNS:
        case IDC_EXPR_FUNCTIONS:
            if (notification == LBN_SELCHANGE) insertSelection(id);
            break;
        case IDC_EXPR_PLUS: insert(" + "); break;
        case IDC_EXPR_MINUS: insert(" - "); break;
        case IDC_EXPR_TIMES: insert(" * "); break;
        case IDC_EXPR_DIVIDE: insert(" / "); break;
        case IDC_EXPR_OPEN: insert(" ( "); break;
        case IDC_EXPR_CLOSE: insert(" ) "); break;
        case IDC_EXPR_HELP: ztShowHelp(instance_, instance_.help.topic(HelpTopic::SetSortExpr)); break;
        default: return false;
        }
        return true;
    }

    void insertSelection(int list) {
        const auto index = static_cast<size_t>(send(list, LB_GETCURSEL));
        // Without a selection the index is LB_ERR, for which this call reports LB_ERR as well, so
        // one test covers both cases.
        const LRESULT length = send(list, LB_GETTEXTLEN, index);
        if (length == LB_ERR) return;
        std::string label(static_cast<size_t>(length), '\0');
        // The control also writes a terminating null, which lands on the string's own terminator.
        send(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(label.data()));
        insert(list == IDC_EXPR_COLUMNS ? columnTexts_.at(index) : label);
        // Clearing the selection lets the same entry be picked again, since a repeated click on a
        // selected entry would not count as a change. Setting it by message sends no
        // LBN_SELCHANGE, so this does not come back here.
        send(list, LB_SETCURSEL, static_cast<WPARAM>(-1));
    }

    void insert(const std::string& text) {
        insertExpressionText(GetDlgItem(window_, IDC_EXPR_TEXT), text, placeholderOf(text));
    }

    // The caller's text is replaced only when the edit's text compiles and there was a text to
    // start from. Otherwise the dialog stays open for another try.
    void confirm() {
        Text confirmed = checkedText();
        if (!confirmed || !text_) {
            MessageBeep(MB_OK);
            return;
        }
        text_ = std::move(confirmed);
        EndDialog(window_, TRUE);
    }

    // The edit's text if it compiles; otherwise the user has been told why not.
    Text checkedText() {
        std::string text(static_cast<size_t>(send(IDC_EXPR_TEXT, WM_GETTEXTLENGTH)), '\0');
        // The size passed counts the terminator. The string is then cut to what was really copied,
        // because the reported length may be larger than the text.
        text.resize(GetDlgItemTextA(window_, IDC_EXPR_TEXT, text.data(), static_cast<int>(text.size()) + 1));
        if (support::trim(text).empty()) {
            tell(IDS_EXPR_EMPTY);
            return std::nullopt;
        }
        // The compiled expression is dropped at once; only whether it exists matters, and the text
        // is returned untrimmed.
        return ztExprCompileText(instance_, text, ZtExprKind::Any) ? Text{text} : std::nullopt;
    }

    void tell(int messageId) {
        const std::string title = instance_.messageTitle.value_or(messageText(IDS_EXPR_TITLE));
        MessageBoxA(window_, messageText(messageId).c_str(), title.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }

    ZtInstance& instance_;
    const char* caption_;
    Text& text_;
    HWND window_ = nullptr;
    std::vector<std::string> columnTexts_;  // what each entry of the column list inserts
};

}  // namespace

// In "left(s, n)" the parentheses are at 4 and 9, which gives {5, 9}, the text "s, n". Without an
// opening parenthesis the second search starts past the end and finds nothing, so the result is
// the empty {0, 0}. "now()" gives {4, 4}, which is empty too.
Placeholder argumentsOf(std::string_view text) {
    const size_t open = text.find('(');
    const size_t close = text.find(')', open);
    if (close == std::string_view::npos) return {};
    return {open + 1, close};
}

void insertExpressionText(HWND edit, const std::string& text, Placeholder placeholder) {
    // The start has to be read before the replacement, which moves the caret behind the new text.
    // The placeholder counts from the inserted text, so " #3 " put in at 10 with {1, 3} selects 11
    // to 13.
    DWORD start = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    const auto [first, end] = placeholder;
    if (first < end) SendMessageA(edit, EM_SETSEL, start + first, static_cast<LPARAM>(start + end));
    SetFocus(edit);
}

bool ztExprDialogRun(ZtInstance& instance, HWND parent, const char* caption, Text& text) {
    if (instance.quiet) return false;
    ExpressionDialog dialog{instance, caption, text};
    const support::WaitCursor waiting;
    // The dialog object can live on this stack frame because the call returns only after the
    // window has closed.
    const INT_PTR result = DialogBoxParamA(support::moduleHandle(), MAKEINTRESOURCEA(IDD_MODIFY_EXPRESSION), parent,
                                           ztModifyExprDlgProc, reinterpret_cast<LPARAM>(&dialog));
    throwIfGone(instance);
    // A dialog that could not be created gives 0 or -1, so only the TRUE from confirm counts as
    // success.
    return result > 0;
}

}  // namespace zentable

INT_PTR CALLBACK ztModifyExprDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Some messages arrive before WM_INITDIALOG. The user data is still 0 then, and they are left
    // to the default handling.
    if (message == WM_INITDIALOG) SetWindowLongPtrA(window, DWLP_USER, lParam);
    auto* dialog = reinterpret_cast<zentable::ExpressionDialog*>(GetWindowLongPtrA(window, DWLP_USER));
    return dialog ? dialog->receive(window, message, wParam) : FALSE;
}
