// The editor of a drop-down cell that takes no typing: it shows the choice, and picks one by its first characters.
#include "support/text/ascii.h"
#include "zentable/editing/drop_down.h"
#include "zentable/editing/drop_down_rows.h"
#include "zentable/editing/drop_down_windows.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/lines.h"
#include "zentable/window/paint/painter.h"

namespace zentable {

namespace {

constexpr DWORD typingPause = 1000;  // milliseconds after which a key starts a new text
constexpr size_t longestTypedText = 19;

class ZtStaticState {
public:
    ZtStaticState(ZtInstance& owner, HWND editor, DWORD) : report{owner}, window{editor} {}

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_SIZE: return size = {LOWORD(lParam), HIWORD(lParam)}, 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case ZTST_REDRAW: return InvalidateRect(window, nullptr, FALSE), UpdateWindow(window), 0;
        case WM_SETTEXT: return setText(reinterpret_cast<const char*>(lParam)), 0;
        case WM_GETTEXT: return lParam ? support::copyText(reinterpret_cast<char*>(lParam), wParam, shown()) : 0;
        case WM_GETTEXTLENGTH: return shown().size();
        case WM_PAINT: return ztStaticPaint(), 0;
        case WM_ERASEBKGND: return ztEraseBackground(report, reinterpret_cast<HDC>(wParam), area()), 1;
        case WM_SETFONT: return setFont(reinterpret_cast<HFONT>(wParam), lParam != 0), 0;
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
        case WM_CHAR: return ztStaticTypeAhead(static_cast<char>(wParam)), 0;
        case WM_LBUTTONDOWN: return ztStaticToggleDropDown(), 0;
        case ZTST_SETDROPDOWN: return dropDown = reinterpret_cast<HWND>(wParam), isReport = lParam != 0, 0;
        default: return DefWindowProcA(window, message, wParam, lParam);
        }
    }

    ZtInstance& report;

private:
    std::string_view shown() const { return text ? std::string_view{*text} : ""; }
    RECT area() const { return {0, 0, size.cx, size.cy}; }

    void setText(const char* newText) {
        text = support::orEmpty(newText);
        InvalidateRect(window, nullptr, TRUE);
    }

    void setFont(HFONT newFont, bool redraw) {
        font = newFont;
        if (redraw) InvalidateRect(window, nullptr, TRUE);
    }

    void ztStaticPaint() const {
        const support::PaintDc dc{window};
        if (!text) return;
        sendToEditor(report, report.window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(HDC{dc}),
                     reinterpret_cast<LPARAM>(window));
        const support::Selected selected{dc, font};
        const bool highlighted = GetFocus() == window && dropDown && !IsWindowVisible(dropDown);

        fillWithColor(dc, area(), highlighted ? GetSysColor(COLOR_HIGHLIGHT) : GetBkColor(dc));
        SetBkMode(dc, TRANSPARENT);
        if (highlighted) SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        RECT box{1, -1, size.cx + 1, size.cy + 1};
        DrawTextA(dc, text->c_str(), -1, &box, DT_NOPREFIX | DT_NOCLIP);
        if (!highlighted) return;

        const int right = size.cx - 1;
        const int bottom = size.cy - 1;
        for (const int y : {0, bottom}) ztDrawDottedLine(report, dc, 0, y, right, y);
        for (const int x : {0, right}) ztDrawDottedLine(report, dc, x, 0, x, bottom);
    }

    bool selectTyped() const {
        if (isReport) return ztDdztSearchSelect(dropDown, report, typed);
        const LRESULT found = SendMessageA(dropDown, ZTLB_FINDNEXTPREFIX, 0, reinterpret_cast<LPARAM>(typed.c_str()));
        return found >= 0 && SendMessageA(dropDown, ZTLB_SETCURSEL, found, 0) == 0;
    }

    void ztStaticTypeAhead(char character) {
        const DWORD now = GetMessageTime();
        if (!lastKeyTime || now - *lastKeyTime >= typingPause || typed.size() >= longestTypedText) typed.clear();
        lastKeyTime = now;
        if (character == 0 || !dropDown) return;

        typed += character;
        bool found = selectTyped();
        if (!found && typed.size() > 1) {
            typed.assign(1, character);
            found = selectTyped();
        }
        if (found) return notifyChoice(report, GetDlgCtrlID(window), dropDown, isReport);
        if (!isReport) typed.clear();
    }

    void ztStaticToggleDropDown() const {
        const ZtEditSlot* slot = slotWithId(report, GetDlgCtrlID(window));
        if (dropDown && slot && slot->list == dropDown) toggleDropDown(report, *slot);
    }

    const HWND window;
    Text text;
    HFONT font = nullptr;
    SIZE size{};
    HWND dropDown = nullptr;
    bool isReport = false;
    std::optional<DWORD> lastKeyTime;
    std::string typed;
};

}  // namespace

}  // namespace zentable

LRESULT CALLBACK ztWinProcStatic(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return zentable::StatefulWindow<zentable::ZtStaticState>::procedure(window, message, wParam, lParam);
}
