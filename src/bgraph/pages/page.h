// What the graph's property pages share: their life, their talk with the frame, and their controls.
#pragma once

#include "bgraph/graph.h"
#include "bgraph/keywords.h"
#include "support/ui/list_control.h"
#include "support/ui/window_text.h"

#include <initializer_list>

namespace bgraph {

// What a page record hands to its page.
struct BgrPageParam {
    BgrPropertyPages* request;
    int number;
    BgrTextElement element;  // the one that the text page starts with
};

// One control of a page.
class Control {
public:
    explicit Control(HWND window) : window_{window} {}

    operator HWND() const { return window_; }
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageA(window_, message, wParam, lParam);
    }

    std::string text() const { return support::textOf(window_); }
    void setText(const std::string& text) const { SetWindowTextA(window_, text.c_str()); }
    // Nothing when the text is no whole number without a sign.
    std::optional<UINT> number() const;
    void setNumber(int number) const { setText(std::to_string(number)); }
    bool isChecked() const { return send(BM_GETCHECK) == BST_CHECKED; }
    void check(bool checked) const { send(BM_SETCHECK, checked); }
    // Whether the user has changed an edit control since this was last asked.
    bool takeModified() const;

    // For combo boxes.
    support::ListControl list() const { return {window_, true}; }
    void fill(const KeywordList& names, const Choices& codes) const;
    bool select(const std::string& entry) const;
    bool select(const KeywordList& names, int code) const { return select(names.text(code).value_or("")); }
    std::optional<std::string> selectedText() const;
    int selectedCode(const KeywordList& names) const { return names.code(selectedText().value_or("")); }
    std::optional<uint32_t> selectedData() const;

private:
    HWND window_;
};

// A page edits the request's copy; only apply() touches the host's graph.
class Page {
public:
    virtual ~Page() = default;

    // The dialog procedure of every kind of page.
    template <class Kind>
    static INT_PTR procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_INITDIALOG) return dispatch(window, message, wParam, lParam);
        const auto* param = reinterpret_cast<const BgrPageParam*>(reinterpret_cast<PROPSHEETPAGEA_V1*>(lParam)->lParam);
        if (param && param->request->copy) {
            (new Kind{window, *param})->start();
        } else {
            EndDialog(window, -1);
        }
        return FALSE;
    }

    // The window procedure of a page's sample control.
    static LRESULT sampleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    Page(HWND window, const BgrPageParam& param, int helpContext);

    virtual void initialize() = 0;
    virtual void activate() = 0;
    virtual void command(int id, int notification) = 0;
    virtual bool handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Takes every field into the copy. Answers the id of the first bad one, or 0.
    virtual int read() = 0;
    virtual void apply() = 0;
    virtual void paintSample(HDC, const RECT&) {}

    Control control(int id) const { return Control{GetDlgItem(window, id)}; }
    void enable(std::initializer_list<int> ids, bool enabled) const;
    void takeOverSample(int id, WNDPROC procedure);
    void redrawSample() const;
    void tellFrame(UINT message, WPARAM wParam, LPARAM lParam = 0) const;
    void changed() const { tellFrame(PSM_CHANGED, reinterpret_cast<WPARAM>(window)); }
    void unchanged() const { tellFrame(PSM_UNCHANGED, reinterpret_cast<WPARAM>(window)); }
    void post(int id, int notification = 0) const { PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, notification), 0); }
    // The message comes later, and once however many fields lose the focus meanwhile.
    void reportInvalid(int id);
    void showMessage(const std::string& text) const;

    void applyText(int element);
    void applyAxis(int index);

    const HWND window;
    BgrPropertyPages& request;
    BgrGraph& copy;

private:
    static Page* of(HWND window) { return reinterpret_cast<Page*>(GetWindowLongPtrA(window, DWLP_USER)); }
    static INT_PTR dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void start();
    void end();
    bool notified(UINT code);
    bool leave(bool applying);
    void showInvalid(int id);
    void showHelp() const;

    const int helpContext_;
    HWND sample_ = nullptr;
    WNDPROC sampleOriginal_ = nullptr;
    bool errorPending_ = false;
};

// Says that one of the product's other libraries is missing.
void reportMissingLibrary(const char* message);

}  // namespace bgraph
