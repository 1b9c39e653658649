/*
 * Sizes, places, opens and closes the popup of the current cell's editor, and steps through or
 * fills its entries. The popup is either a list filled from the column's code table or a child
 * report with an instance of its own, and the edit style decides which way a function goes. Keys
 * and clicks lead through toggleDropDown to ztPlaceDropDown, which asks the host, measures the
 * popup and shows it beside the editor. The rectangle where the editor was last placed is kept in
 * placedAt, so the popup can follow later. Messages and events may run code that ends the
 * instance, hence the calls of throwIfGone before work goes on.
 */
#include "zentable/editing/drop_down.h"

#include "support/ui/window_text.h"
#include "support/ui/keys.h"
#include "zentable/editing/drop_down_rows.h"
#include "zentable/editing/drop_down_windows.h"
#include "zentable/editing/editor.h"
#include "zentable/editing/styled_cells.h"
#include "zentable/model/lifetime.h"
#include "zentable/rows/code_table.h"
#include "zentable/rows/events.h"
#include "zentable/rows/refresh.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/cell_styles.h"
#include "zentable/window/handlers.h"
#include "zentable/window/paint/layout.h"

namespace zentable {

namespace {

// Also the height, in lines, of a child report whose column sets no number of lines.
constexpr int mostLines = 8;

// An editor that takes typing needs room for its text inside the frame.
RECT withTypingRoom(const ZtEditSlot& slot, RECT cell) {
    if (takesTyping(slot.style)) cell.bottom = std::max<LONG>(cell.bottom, cell.top + slot.fontHeight + 2);
    return cell;
}

RECT windowRect(HWND window) {
    RECT box{};
    GetWindowRect(window, &box);
    return box;
}

// Null unless the current cell has a popup.
const ZtEditSlot* currentDropDown(ZtInstance& instance) {
    const ZtEditSlot* slot = slotOfCurrentCell(instance);
    return slot && slot->list ? slot : nullptr;
}

void moveBesideEditor(const ZtEditSlot& slot) {
    const RECT editor = windowRect(slot.editor);
    const RECT popup = windowRect(slot.list);
    const LONG height = popup.bottom - popup.top;
    // If the popup does not fit below, it goes above. With the editor from 700 to 720, a popup 100
    // high and a screen of 768, top is 598 and the window covers 599 to 699.
    const bool fitsBelow = editor.bottom + height + 1 <= GetSystemMetrics(SM_CYSCREEN);
    const LONG top = fitsBelow ? editor.bottom : std::max(editor.top - height - 2, 0L);
    const LONG left = std::min(editor.left, GetSystemMetrics(SM_CXSCREEN) - (popup.right - popup.left));
    SetWindowPos(slot.list, nullptr, left - 2, top + 1, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

// A list that the user has just opened stays open this once.
void settleList(ZtInstance& instance, const ZtEditSlot& slot) {
    if (!std::exchange(instance.editor->listOpened, false) && !showsListAlways(slot.style)) {
        ShowWindow(slot.list, SW_HIDE);
    }
}

// False when there is no entry in that direction.
bool stepList(const ZtEditSlot& slot, bool down) {
    LRESULT index = SendMessageA(slot.list, ZTLB_GETCURSEL, 0, 0);
    if (index >= 0) {
        index += down ? 1 : -1;
    } else {
        const std::string text = support::textOf(slot.editor);
        // With nothing selected, either direction starts from the entry found for the editor's
        // text, or from the first entry if there is none.
        index = SendMessageA(slot.list, ZTLB_SELECTPREFIX, -1, reinterpret_cast<LPARAM>(text.c_str()));
        index = std::max<LRESULT>(index, 0);
    }
    // A step up from the first entry gives -1 and stops here. A step past the last one is left to
    // the list, whose answer is then not 0.
    return index >= 0 && SendMessageA(slot.list, ZTLB_SETCURSEL, index, 0) == 0;
}

}  // namespace

int arrowRoom(ZtEditStyle style, int buttonWidth) {
    if (showsListAlways(style)) return 0;
    // A 17-pixel button takes 24 pixels from an editor with typing and 16 from one without.
    return (takesTyping(style) ? buttonWidth * 3 / 2 : buttonWidth) - 1;
}

RECT ztDropArrowRect(ZtInstance& instance, const ZtEditSlot& slot, const RECT& cell) {
    // The button sits at the end of the whole item, of which the pane may show only a part.
    const ZtTable& table = *instance.table;
    const RECT item =
        ztItemRect(instance, table.currentRow, currentColumnObject(table), instance.rightPaneActive).value_or(cell);
    RECT text = withTypingRoom(slot, cell);
    // If the cell ends at 200 and 16 pixels are needed, an item ending at 210 cuts the text at
    // 194. An item ending at 230 has its button outside the pane, and the text keeps the whole
    // cell.
    text.right = std::min(cell.right, item.right - arrowRoom(slot.style, GetSystemMetrics(SM_CXVSCROLL)));
    return text;
}

int popupHeight(ZtInstance& instance, const ZtEditSlot& slot) {
    // Each line has a pixel of its own added, and the whole one more: 3 lines of 15 pixels make
    // 49.
    const auto linesHigh = [&](int lines) { return (slot.fontHeight + 1) * lines + 1; };
    if (slot.style.is(EditKind::DropDownList)) {
        // An empty list still gets the height of one line.
        return linesHigh(std::clamp(static_cast<int>(sendToEditor(instance, slot.list, ZTLB_GETCOUNT)), 1, mostLines));
    }
    const ZtInstance* child = instanceOf(slot.list);
    // The current cell must have a column object here; ztPlaceDropDown checks that before it asks
    // for the height.
    const int lines = currentColumnObject(*instance.table)->edit.lines;
    if (!child || lines == 0) return linesHigh(mostLines);
    return std::clamp(child->table->rowCount(), 1, lines) * detailHeight(*child) +
           bandHeight(*child, *child->headers.front()) + bandHeight(*child, child->footer) + 2;
}

void ztDropDownRect(ZtInstance& instance, const ZtEditSlot& slot, RECT cell, int height) {
    if (!slot.list) return;
    RECT outer = inflated(withTypingRoom(slot, cell), 1, 1);
    // The cell is in window coordinates, while the popup is placed on the screen.
    MapWindowPoints(instance.window, nullptr, reinterpret_cast<POINT*>(&outer), 2);
    const bool fitsBelow = outer.bottom + height <= GetSystemMetrics(SM_CYSCREEN);
    const LONG top = fitsBelow ? outer.bottom - 1 : std::max(outer.top - height, 0L);

    LONG left = outer.left;
    LONG width = outer.right - outer.left;
    const ColumnObject* column = currentColumnObject(*instance.table);
    if (slot.style.is(EditKind::DropDownReport) && column && column->edit.percentWidth != 0) {
        const LONG screen = GetSystemMetrics(SM_CXSCREEN);
        // Multiplied in 64 bits so that a large percentage cannot overflow before the screen's
        // width caps it. A 200-pixel cell at 150 percent gives 300, and on a screen 1024 wide the
        // popup then starts at 724 at the latest.
        width = static_cast<LONG>(std::min<int64_t>(int64_t{width} * column->edit.percentWidth / 100, screen));
        left = width == screen ? 0 : std::min(left, screen - width);
    }
    SetWindowPos(slot.list, nullptr, left, top, width, height + 1, SWP_NOZORDER | SWP_NOACTIVATE);
    throwIfGone(instance);
}

void ztMoveDropDown(ZtInstance& instance) {
    const EditorState& state = instance.editor.get();
    if (!state.current || !state.current->list || !state.placedAt) return;
    const RECT popup = windowRect(state.current->list);
    // ztDropDownRect adds a pixel to the height it is given. Without taking it off here, the popup
    // would grow with each move.
    ztDropDownRect(instance, *state.current, *state.placedAt, popup.bottom - popup.top - 1);
}

void ztPlaceDropDown(ZtInstance& instance, const ZtEditSlot& slot, bool show) {
    const std::optional<RECT>& cell = instance.editor->placedAt;
    if (show) {
        // A reply other than 0 keeps the popup closed. Without the focus the host is not even
        // asked.
        if (!instance.hasFocus || raiseEvent(instance, ZT_EVENT_DROPDOWN) != 0) return;
        // The handler may have moved to another cell. The address is compared first, so that slot
        // is not read when it is no longer the current one.
        if (&slot != instance.editor->current || !slot.list) return;
        // The host may have filled the popup since the editor was placed, or in the event.
        if (cell && currentColumnObject(*instance.table)) {
            ztDropDownRect(instance, slot, *cell, popupHeight(instance, slot));
        }
        // Has to follow the sizing, since it reads the popup's height and width to choose the
        // final position.
        moveBesideEditor(slot);
    } else if (cell) {
        invalidateRect(instance, *cell);
    }
    // Shown without activation, so that the keyboard stays with the editor.
    ShowWindow(slot.list, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (!takesTyping(slot.style)) sendToEditor(instance, slot.editor, ZTST_REDRAW, show);
    throwIfGone(instance);
}

void toggleDropDown(ZtInstance& instance, const ZtEditSlot& slot) {
    const bool opens = !IsWindowVisible(slot.list);
    // Set before anything else runs, because settleList would hide the popup again if the host
    // refilled the list on the way.
    instance.editor->listOpened = opens;
    // The paint puts the editor, which the popup lines up with, in its place.
    if (opens) updateWindow(instance);
    ztPlaceDropDown(instance, slot, opens);
}

bool ztCheckDropKey(ZtInstance& instance, WPARAM key) {
    const bool toggles = key == VK_F4 || ((key == VK_UP || key == VK_DOWN) && support::isKeyDown(VK_MENU));
    const ZtEditSlot* slot = toggles ? currentDropDown(instance) : nullptr;
    // A list that is always shown cannot be toggled, so the key is reported as not used.
    if (!slot || showsListAlways(slot->style)) return false;
    toggleDropDown(instance, *slot);
    return true;
}

bool ztDropDownStep(ZtInstance& instance, bool down) {
    const ZtEditSlot* slot = currentDropDown(instance);
    if (!slot) return false;
    const bool isReport = slot->style.is(EditKind::DropDownReport);
    const bool moved = isReport ? stepDropDownRow(slot->list, down) : stepList(*slot, down);
    // Stepping can run host code. This check comes before slot is read again below.
    throwIfGone(instance);
    if (moved) notifyChoice(instance, GetDlgCtrlID(slot->editor), slot->list, isReport);
    // True also when there was no entry left to step to; false means that the cell has no popup.
    return true;
}

void ztDropDownClick(ZtInstance& instance, POINT point) {
    const ZtEditSlot* slot = isCurrentCellOperable(instance) ? currentDropDown(instance) : nullptr;
    if (!slot || showsListAlways(slot->style)) return;
    const std::optional<RECT> cell = currentItemAt(instance, point);
    const bool onText = cell && takesTyping(slot->style) && point.x < cell->right - GetSystemMetrics(SM_CXVSCROLL);
    // In an editor with typing, a click on the text is left to the text, and just the button's
    // width at the right toggles. A click outside the item closes an open popup and does not open
    // a closed one.
    if (cell ? !onText : IsWindowVisible(slot->list)) toggleDropDown(instance, *slot);
}

void notifyChoice(ZtInstance& instance, int editorId, HWND popup, bool isReport) {
    const int code = isReport ? int{ZT_EVENT_CHILD_ROW_CHOSEN} : listChoiceMade;
    sendToEditor(instance, instance.window, WM_COMMAND, MAKEWPARAM(editorId, code), reinterpret_cast<LPARAM>(popup));
}

void ztFillDropDownList(ZtInstance& instance, ColumnObject& column, size_t firstEntry) {
    const ZtEditSlot* slot = slotOf(instance, column);
    if (!slot || !slot->list || !slot->style.is(EditKind::DropDownList)) return;
    settleList(instance, *slot);
    // A first entry above 0 adds to what the list already holds.
    if (firstEntry == 0) SendMessageA(slot->list, ZTLB_RESETCONTENT, 0, 0);

    const ZtTable& table = *instance.table;
    const ZtCodeTable* codes = table.hasColumn(column.column) ? table.columns[column.column].codeTable.find() : nullptr;
    std::vector<std::string> texts;
    for (size_t index = firstEntry; codes && index < codes->entries().size(); ++index) {
        const ZtCodeTable::Entry& entry = codes->entries()[index];
        // Compares addresses, not texts: where two entries share a display or data text, the
        // lookup leads to one of them, and the other is left out.
        const bool isFirst = entry.display && codes->byDisplay(*entry.display) == &entry &&
                             (!entry.data || codes->byData(*entry.data) == &entry);
        if (isFirst) texts.push_back(*entry.display);
    }
    addListEntries(slot->list, std::move(texts));
    // The number of entries decides the height of a list that is always shown, so the editor's old
    // rectangle no longer holds.
    if (slot == instance.editor->current && showsListAlways(slot->style)) forgetEditorRectangle(instance);
}

void refillDropDownList(ZtInstance& instance, ColumnObject& column, int firstEntry) {
    // A negative index means the whole list. Unclamped, it would turn into a huge unsigned number
    // and nothing would be filled in.
    ztFillDropDownList(instance, column, std::max(firstEntry, 0));
}

void followTextInList(HWND list, const std::string& text) {
    const auto find = [&](UINT how) { return SendMessageA(list, how, -1, reinterpret_cast<LPARAM>(text.c_str())); };
    // An entry equal to the whole text is made the selection; failing that, the list is asked to
    // show the entry found by prefix.
    if (const LRESULT equal = find(ZTLB_FINDEXACT); equal >= 0) {
        SendMessageA(list, ZTLB_SETCURSEL, equal, 0);
    } else {
        SendMessageA(list, ZTLB_SHOWINDEX, find(ZTLB_SELECTPREFIX), 0);
    }
}

void ztListSelectText(ZtInstance& instance, const ZtEditSlot& slot, const std::string& text) {
    if (!slot.list) return;
    // Following a text also closes the popup, unless toggleDropDown has opened it since the last
    // call.
    settleList(instance, slot);
    followTextInList(slot.list, text);
}

}  // namespace zentable
