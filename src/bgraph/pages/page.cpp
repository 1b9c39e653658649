#include "bgraph/pages/page.h"

#include "support/os/module.h"
#include "support/os/owners.h"

#include <charconv>

namespace bgraph {
namespace {

UINT explanationOf(int field) {
    switch (field) {
    case IDC_GRAPH_OVERLAP: return IDS_GRAPH_EXPLAIN_OVERLAP;
    case IDC_GRAPH_GAP: return IDS_GRAPH_EXPLAIN_GAP;
    case IDC_GRAPH_DEPTH: return IDS_GRAPH_EXPLAIN_DEPTH;
    case IDC_GRAPH_MAXIMUM: return IDS_GRAPH_EXPLAIN_MAXIMUM;
    case IDC_GRAPH_MINIMUM: return IDS_GRAPH_EXPLAIN_MINIMUM;
    default: return 0;
    }
}

}  // namespace

std::optional<UINT> Control::number() const {
    const std::string entry = text();
    const std::string_view digits = support::trim(entry);
    UINT number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

bool Control::takeModified() const {
    const bool modified = send(EM_GETMODIFY);
    send(EM_SETMODIFY, FALSE);
    return modified;
}

void Control::fill(const KeywordList& names, const Choices& codes) const {
    list().clear();
    for (const int code : codes) {
        if (const auto entry = names.text(code)) list().add(*entry);
    }
}

bool Control::select(const std::string& entry) const {
    const int index = list().find(entry.c_str());
    return index >= 0 && list().select(index) >= 0;
}

std::optional<std::string> Control::selectedText() const {
    if (list().selection() < 0) return std::nullopt;
    return list().text(list().selection());
}

std::optional<uint32_t> Control::selectedData() const {
    const LRESULT index = send(CB_GETCURSEL);
    if (index == CB_ERR) return std::nullopt;
    return static_cast<uint32_t>(send(CB_GETITEMDATA, index));
}

Page::Page(HWND pageWindow, const BgrPageParam& param, int helpContext)
    : window{pageWindow}, request{*param.request}, copy{*request.copy}, helpContext_{helpContext} {}

void Page::start() {
    SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
    initialize();
}

void Page::end() {
    if (sample_) SetWindowLongPtrA(sample_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sampleOriginal_));
    SetWindowLongPtrA(window, DWLP_USER, 0);
    delete this;
}

INT_PTR Page::dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Page* page = of(window);
    if (!page) return FALSE;
    if (message == WM_DESTROY) {
        page->end();
        return FALSE;
    }
    if (message == WM_COMMAND) {
        if (LOWORD(wParam) == IDC_GRAPH_INVALID_ENTRY) {
            page->showInvalid(HIWORD(wParam));
        } else {
            page->command(LOWORD(wParam), HIWORD(wParam));
        }
        return TRUE;
    }
    if (message == WM_NOTIFY && page->notified(reinterpret_cast<const NMHDR*>(lParam)->code)) return TRUE;
    return page->handle(message, wParam, lParam);
}

bool Page::notified(UINT code) {
    // The apply callback may close the frame, and this page with it.
    const HWND self = window;
    bool refused = false;
    switch (code) {
    case PSN_SETACTIVE: activate(); break;
    case PSN_HELP: showHelp(); break;
    case PSN_KILLACTIVE:
    case PSN_APPLY: refused = !leave(code == PSN_APPLY); break;
    default: return false;
    }
    SetWindowLongPtrA(self, DWLP_MSGRESULT, refused);
    return true;
}

bool Page::leave(bool applying) {
    if (const int badField = read()) {
        reportInvalid(badField);
        return false;
    }
    if (!applying) return true;

    const HWND self = window;
    apply();
    request.applied = 1;
    if (request.onApply) request.onApply(request.onApplyArgument);
    if (of(self)) unchanged();
    return true;
}

void Page::applyText(int element) {
    BgrDisplayAttr attributes{};
    BGR_GetDisplayAttributes(&copy, element, &attributes);
    BGR_SetDisplayAttributes(request.graph, element, &attributes);
}

void Page::applyAxis(int index) {
    BgrAxisValues values{};
    BGR_GetAxisValues(&copy, index, &values);
    BGR_SetAxisValues(request.graph, index, &values);
}

void Page::enable(std::initializer_list<int> ids, bool enabled) const {
    for (const int id : ids) EnableWindow(control(id), enabled);
}

void Page::tellFrame(UINT message, WPARAM wParam, LPARAM lParam) const {
    SendMessageA(GetParent(window), message, wParam, lParam);
}

void Page::takeOverSample(int id, WNDPROC procedure) {
    sample_ = control(id);
    sampleOriginal_ =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(sample_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

void Page::redrawSample() const { RedrawWindow(sample_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

LRESULT Page::sampleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Page* page = of(GetParent(window));
    if (!page) return 0;
    if (message == WM_PAINT) {
        RECT client;
        GetClientRect(window, &client);
        PAINTSTRUCT paint;
        page->paintSample(BeginPaint(window, &paint), client);
        EndPaint(window, &paint);
    }
    return CallWindowProcA(page->sampleOriginal_, window, message, wParam, lParam);
}

void Page::reportInvalid(int id) {
    if (!std::exchange(errorPending_, true)) post(IDC_GRAPH_INVALID_ENTRY, id);
}

void Page::showMessage(const std::string& text) const {
    MessageBoxA(window, text.c_str(), support::loadString(IDS_GRAPH_CAPTION).c_str(), MB_OK);
}

void Page::showInvalid(int id) {
    std::string message = "Entry '" + control(id).text() + "' not valid!";
    if (explanationOf(id)) message += "\n\n" + support::loadString(explanationOf(id));

    const HWND self = window;
    showMessage(message);
    if (!of(self)) return;
    SetFocus(control(id));
    errorPending_ = false;
}

void Page::showHelp() const {
    const support::LoadedLibrary library{LoadLibraryA("vqsys050.dll")};
    if (!library) return reportMissingLibrary("Error loading QXSYS.DLL");
    const auto help = support::exportOf<int32_t(ZTAPI*)(void*, int32_t)>(library, "QX_HelpForDialogEx");
    if (help) help(request.hostValue, helpContext_);
}

void reportMissingLibrary(const char* message) { MessageBoxA(nullptr, message, "Library Load", MB_OK); }

}  // namespace bgraph
