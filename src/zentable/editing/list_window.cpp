// The popup list of a drop-down list column.
#include <windowsx.h>

#include "support/containers/heap_sort.h"
#include "support/gdi/device.h"
#include "support/text/ascii.h"
#include "support/ui/keys.h"
#include "zentable/editing/drop_down.h"
#include "zentable/editing/drop_down_windows.h"
#include "zentable/editing/editor.h"
#include "zentable/rows/events.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/painter.h"

namespace zentable {

namespace {

// While the button is held, the cursor is polled every 100 ms. A mouse resting outside the list
// sends no moves, so without the timer scrolling would stop there.
constexpr UINT_PTR trackingTimer = 2;
constexpr UINT trackingInterval = 100;

// Both the full sort and the single insertion in add() use this order; they must agree, or the
// binary search would look in the wrong place.
int compareEntries(const std::string& a, const std::string& b) { return ztLBSortCmp(a.c_str(), b.c_str()); }

// Holds the entries, the selection and the first visible row of one list. Positions count from 0,
// with -1 for no selection, and top is the index of the entry in the first row.
class ZtListWindowState {
public:
    ZtListWindowState(ZtInstance& owner, HWND list, DWORD creationStyle)
        : report{owner}, window{list}, style{creationStyle} {
        // Needed before the first WM_SIZE, since ztListSetPage divides by the row height.
        measureRows();
    }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) {
        const auto index = static_cast<int32_t>(wParam);
        // A lambda, so that lParam is read as a string only for the messages that carry one.
        const auto text = [&] { return std::string{support::orEmpty(reinterpret_cast<const char*>(lParam))}; };
        switch (message) {
        // The size must be stored first, because ztListSetPage derives the page from it.
        case WM_SIZE: return size = {LOWORD(lParam), HIWORD(lParam)}, ztListSetPage(), 0;
        case WM_ACTIVATE:
        // Keeps a click on the list from activating it, so the window being typed in stays active.
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_PAINT: return paint(), 0;
        case WM_ERASEBKGND: return erase(reinterpret_cast<HDC>(wParam), {0, 0, size.cx, size.cy}), 1;
        case WM_SETFONT: return setFont(reinterpret_cast<HFONT>(wParam), lParam != 0), 0;
        case WM_TIMER: return wParam == trackingTimer ? followCursor() : void(), 0;
        case WM_VSCROLL: return ztListScroll(LOWORD(wParam)), 0;
        case WM_MOUSEMOVE: return tracking ? ztListTrack(GET_Y_LPARAM(lParam)) : void(), 0;
        case WM_LBUTTONDOWN: return startTracking(GET_Y_LPARAM(lParam)), 0;
        case WM_LBUTTONUP: return endTracking(), 0;
        case ZTLB_ADDSTRING: return append(text());
        case ZTLB_FINDEXACT: return findExact(text(), index);
        case ZTLB_GETCOUNT: return count();
        case ZTLB_GETCURSEL: return selection;
        case ZTLB_GETSELTEXT: return copySelected(reinterpret_cast<char*>(lParam));
        case ZTLB_RESETCONTENT: return reset(), 0;
        case ZTLB_SETCURSEL: return setSelection(index);
        case ZTLB_SORT: return sort(), 0;
        case ZTLB_FINDCHAR: return findNext(std::string(1, static_cast<char>(wParam)));
        case ZTLB_SELECTPREFIX: return selectPrefix(text(), index);
        case ZTLB_SHOWINDEX: return showIndex(index);
        case ZTLB_FINDNEXTPREFIX: return findNext(text());
        default: return DefWindowProcA(window, message, wParam, lParam);
        }
    }

    Text selected() const { return selection >= 0 ? Text{items[selection]} : std::nullopt; }

    void add(std::vector<std::string> texts) {
        // Hosts add entries one by one, so a single one goes straight to its place.
        if (texts.size() == 1 && inOrder && (style & ZTLB_STYLE_SORTED)) {
            // Equal entries keep their order of arrival: adding "b" to a, b, c puts it at index 2.
            // The search needs sorted entries, hence the test of inOrder.
            const auto before = [](const auto& a, const auto& b) { return compareEntries(a, b) < 0; };
            items.insert(std::ranges::upper_bound(items, texts[0], before), std::move(texts[0]));
        } else {
            // Several texts are appended first and sorted once. In a list without the sorted style
            // they simply stay at the end.
            std::ranges::move(texts, std::back_inserter(items));
            sort();
        }
        contentChanged();
    }

    ZtInstance& report;

private:
    int32_t count() const { return static_cast<int32_t>(items.size()); }
    int32_t endOfPage() const { return std::min(top + page, count()); }
    bool isOnPage(int32_t index) const { return index >= top && index < endOfPage(); }

    // The entries.

    int32_t append(std::string text) {
        items.push_back(std::move(text));
        // The entry waits at the end until ZTLB_SORT or the next add() sorts the list, so the
        // returned index holds only until then.
        inOrder = false;
        contentChanged();
        return count() - 1;
    }

    // top needs no reset here, as ztListSetPage caps it at 0 for an empty list.
    void reset() {
        items.clear();
        selection = -1;
        contentChanged();
    }

    void sort() {
        if (style & ZTLB_STYLE_SORTED) support::heapSort(items, compareEntries);
        // Without the sorted style the order of arrival is the right one, so the flag rises there
        // too.
        inOrder = true;
    }

    void contentChanged() {
        ztListSetPage();
        InvalidateRect(window, nullptr, TRUE);
    }

    // Without a selection the buffer gets an empty text and the answer is -1, which tells this
    // case from a selected empty entry with length 0.
    int32_t copySelected(char* buffer) const {
        if (!buffer) return -1;
        const Text text = selected();
        std::strcpy(buffer, text ? text->c_str() : "");
        return text ? static_cast<int32_t>(text->size()) : -1;
    }

    // Respects case and includes the start index. A negative start counts as 0, and an empty text
    // matches nothing.
    int32_t findExact(const std::string& text, int32_t first) const {
        for (int32_t index = std::max(first, 0); !text.empty() && index < count(); ++index) {
            if (items[index] == text) return index;
        }
        return -1;
    }

    // Ignores case; end itself is not searched. An empty text has to be refused here because
    // beginsWithAnyCase would accept it for any entry.
    int32_t findPrefix(const std::string& text, int32_t first, int32_t end) const {
        for (int32_t index = std::max(first, 0); !text.empty() && index < end; ++index) {
            if (beginsWithAnyCase(items[index], text)) return index;
        }
        return -1;
    }

    // A single character goes round the list.
    int32_t findNext(const std::string& text) const {
        // With Ann, Bob, Alice and index 2 selected, "a" finds nothing from 3 on, so the second
        // search over 0 and 1 answers 0. The selected entry itself is never searched, and longer
        // texts do not wrap.
        const int32_t found = findPrefix(text, selection + 1, count());
        return found < 0 && text.size() == 1 ? findPrefix(text, 0, selection) : found;
    }

    // The selection.

    void select(int32_t index) {
        const int32_t old = std::exchange(selection, index);
        // Both the row losing the highlight and the one gaining it are repainted. No erasing is
        // asked for, since ztListPaintItem fills the whole row; -1 is never on the page.
        for (const int32_t changed : {old, index}) {
            const RECT row = rowRect(changed);
            if (old != index && isOnPage(changed)) InvalidateRect(window, &row, FALSE);
        }
    }

    int32_t setSelection(int32_t index) {
        if (index >= count()) return -1;
        if (index == selection) return 0;
        // Any negative index clears the selection. showIndex then goes back to the first row,
        // since scrollTo raises a negative row to 0.
        select(std::max(index, -1));
        return showIndex(index);
    }

    int32_t selectPrefix(const std::string& text, int32_t first) {
        const int32_t found = findPrefix(text, first, count());
        // Only an entry equal to the whole text, case included, is highlighted. For "Ber" and an
        // entry "Berlin" at 4 the answer is 4, but the selection becomes -1.
        select(found >= 0 && items[found] == text ? found : -1);
        return found;
    }

    // Scrolling.

    void ztListSetPage() {
        // A height of 100 with rows of 16 gives a page of 6; with 20 entries the last top is then
        // 14.
        page = rowHeight > 0 ? size.cy / rowHeight : 0;
        const int32_t lastTop = std::max(count() - page, 0);
        const int32_t range = style & WS_VSCROLL ? lastTop : 0;
        top = std::min(top, range);
        if (!(style & WS_VSCROLL)) return;
        // An empty range makes Windows hide the bar. In the other case the redraw is left to
        // SetScrollPos.
        SetScrollRange(window, SB_VERT, 0, range, range == 0);
        SetScrollPos(window, SB_VERT, top, TRUE);
    }

    void scrollTo(int32_t row) {
        // Callers may pass any row: SB_BOTTOM passes the count and SB_LINEUP may pass -1.
        row = std::clamp(row, 0, std::max(count() - page, 0));
        if (page == 0 || row == top) return;
        // Rows still waiting to be painted must be drawn with the old top, because ScrollWindow
        // moves the pixels that are there.
        UpdateWindow(window);
        // Old top minus new: going from 3 to 5 gives -2, which moves the picture up by two rows.
        // More than a page is pointless, as no row would remain visible.
        const int32_t rows = std::clamp(std::exchange(top, row) - row, -page, page);
        if (style & WS_VSCROLL) SetScrollPos(window, SB_VERT, top, TRUE);
        const RECT area{0, 0, size.cx, rowHeight * page};
        ScrollWindow(window, 0, rows * rowHeight, &area, &area);
        UpdateWindow(window);
    }

    // WM_VSCROLL carries only 16 bits of the position, while nTrackPos has all 32. If the query
    // fails, the current top makes the scroll a no-op.
    int32_t thumbPosition() const {
        SCROLLINFO bar{};
        bar.cbSize = sizeof bar;
        bar.fMask = SIF_TRACKPOS;
        return GetScrollInfo(window, SB_VERT, &bar) ? bar.nTrackPos : top;
    }

    void ztListScroll(int request) {
        switch (request) {
        case SB_LINEUP: return scrollTo(top - 1);
        case SB_LINEDOWN: return scrollTo(top + 1);
        case SB_PAGEUP: return scrollTo(top - page);
        case SB_PAGEDOWN: return scrollTo(top + page);
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: return scrollTo(thumbPosition());
        case SB_TOP: return scrollTo(0);
        case SB_BOTTOM: return scrollTo(count());
        }
    }

    int32_t showIndex(int32_t index) {
        if (index >= count()) return -1;
        // Scrolls no further than needed. With a page of 6 and top 0, index 10 gives top 5, so the
        // entry becomes the last row; an entry above the page becomes the first.
        if (!isOnPage(index)) scrollTo(index < top ? index : index - page + 1);
        return 0;
    }

    // The mouse.

    // Above or below the rows, each call goes one entry further.
    void ztListTrack(int y) {
        if (busy || items.empty() || rowHeight == 0) return;
        // Selecting can scroll and paint, which sends messages to the report; a tracking call that
        // arrives meanwhile returns at once.
        const support::Restore inside{busy, true};
        // With top 4, a page of 6 and rows of 16, y 20 gives 5. y 200 is capped to 10, the first
        // entry below the page, so showIndex scrolls by one; a negative y gives 3.
        const int32_t target = y < 0 ? top - 1 : std::min(top + y / rowHeight, endOfPage());
        setSelection(std::clamp(target, 0, count() - 1));
        UpdateWindow(window);
    }

    void followCursor() {
        POINT point{};
        if (GetCursorPos(&point) && ScreenToClient(window, &point)) ztListTrack(point.y);
    }

    void startTracking(int y) {
        ztListTrack(y);
        tracking = true;
        // With the capture, moves and the button's release reach the list even outside its area.
        SetCapture(window);
        SetTimer(window, trackingTimer, trackingInterval, nullptr);
    }

    void endTracking() {
        KillTimer(window, trackingTimer);
        // A release whose press did not start in this list chooses nothing.
        if (!std::exchange(tracking, false)) return;
        ReleaseCapture();
        if (!(style & ZTLB_STYLE_STAY_OPEN)) ShowWindow(window, SW_HIDE);
        const auto slot = reinterpret_cast<INT_PTR>(GetPropA(window, ownerProperty));
        // Comes last, after the list is hidden and the capture released, so the report reacts to a
        // finished choice. The slot number kept as a window property becomes the control
        // identifier: slot 2 is 12.
        notifyChoice(report, static_cast<int>(firstSlotId + slot), window, false);
    }

    // Painting.

    void measureRows() {
        const support::WindowDc dc{window};
        // The font has to be selected before measuring, or the metrics would be those of the DC's
        // own font.
        const support::Selected selected{dc, font};
        const TEXTMETRICA metrics = support::textMetrics(dc);
        rowHeight = metrics.tmHeight + metrics.tmExternalLeading + 1;
    }

    void setFont(HFONT newFont, bool redraw) {
        const int32_t oldHeight = rowHeight;
        font = newFont;
        if (redraw) InvalidateRect(window, nullptr, TRUE);
        measureRows();
        if (rowHeight != oldHeight) ztListSetPage();
    }

    RECT rowRect(int32_t index) const {
        // An index off the page yields the rectangle of the first row, so callers check isOnPage
        // before they use it.
        const LONG y = isOnPage(index) ? (index - top) * rowHeight : 0;
        return {0, y, size.cx, y + rowHeight};
    }

    // Asks the report for the brush as a list box asks its parent, and without one paints the
    // report's background.
    void erase(HDC dc, const RECT& area) const {
        const auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
            report.window, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
        if (!brush) return ztEraseBackground(report, dc, area);
        FillRect(dc, &area, brush);
    }

    void ztListPaintItem(HDC dc, int32_t index, RECT row) const {
        if (index == selection) {
            fillWithColor(dc, row, GetSysColor(COLOR_HIGHLIGHT));
        } else {
            erase(dc, row);
        }
        if (index >= count()) return;
        SetBkMode(dc, TRANSPARENT);
        // Set after erasing, because whoever answers WM_CTLCOLORLISTBOX may have changed the DC's
        // text colour.
        SetTextColor(dc, GetSysColor(index == selection ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawTextA(dc, items[index].c_str(), -1, &row, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX);
    }

    // Draws only rows that hold entries; what lies below them comes from WM_ERASEBKGND.
    void paint() const {
        const support::PaintDc dc{window};
        const support::Selected selected{dc, font};
        for (int32_t index = top; index < endOfPage(); ++index) {
            const RECT row = rowRect(index);
            if (RectVisible(dc, &row)) ztListPaintItem(dc, index, row);
        }
    }

    const HWND window;
    const DWORD style;
    HFONT font = nullptr;
    SIZE size{};
    int32_t rowHeight = 0;
    int32_t page = 0;  // whole rows
    int32_t top = 0;
    int32_t selection = -1;
    bool tracking = false;
    bool busy = false;
    bool inOrder = true;
    std::vector<std::string> items;
};

using ListWindow = StatefulWindow<ZtListWindowState>;

}  // namespace

// A text shorter than the beginning does not match, since the two ranges then differ in length.
bool beginsWithAnyCase(std::string_view text, std::string_view beginning) {
    return std::ranges::equal(text.substr(0, beginning.size()), beginning, {}, support::upperLetter,
                              support::upperLetter);
}

void addListEntries(HWND list, std::vector<std::string> texts) {
    if (const auto state = ListWindow::stateOf(list)) state->add(std::move(texts));
}

// Null stands both for no selection and for a window without list state.
Text selectedListText(HWND list) {
    const auto state = ListWindow::stateOf(list);
    return state ? state->selected() : std::nullopt;
}

}  // namespace zentable

LRESULT CALLBACK ztWinProcListbox(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Properties must be removed before their window is gone; endTracking reads this one to
    // identify the slot.
    if (message == WM_DESTROY) RemovePropA(window, zentable::ownerProperty);
    return zentable::ListWindow::procedure(window, message, wParam, lParam);
}

int32_t ZTAPI ztLBSortCmp(const void* a, const void* b) {
    // Compares by the user's locale, not by bytes: "a" comes before "B", where strcmp would put
    // "B" first.
    return lstrcmpA(static_cast<const char*>(a), static_cast<const char*>(b));
}
