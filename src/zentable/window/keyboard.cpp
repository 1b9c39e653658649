// The keys that reach the report window itself, and the accelerator letters of its columns.
#include <zentable/messages.h>

#include "support/ui/keys.h"
#include "zentable/editing/editor.h"
#include "zentable/editing/styled_cells.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/object_walk.h"
#include "zentable/rows/code_table.h"
#include "zentable/rows/events.h"
#include "zentable/window/cell_styles.h"
#include "zentable/window/handlers.h"
#include "zentable/window/scroll/scrolling.h"
#include "zentable/window/window_state.h"

namespace zentable {

namespace {

bool choosesRows(const ZtInstance& instance) { return (instance.style & ZT_STYLE_ROW_SELECT) != 0; }

// The last letter that a single ampersand marks counts.
bool ztLabelAccelMatches(std::string_view label, char letter) {
    char marked = 0;
    for (size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] == '&' && label[++i] != '&') marked = label[i];
    }
    return marked != 0 && support::lowerLetter(marked) == letter;
}

// The check box's label, or the first radio button, that has the letter.
std::optional<int> markedEntry(const ZtInstance& instance, const ColumnObject& column, char letter) {
    const ZtTable& table = *instance.table;
    const ZtCodeTable* codes = table.hasColumn(column.column) ? table.columns[column.column].codeTable.find() : nullptr;
    const size_t entries = codes ? codes->entries().size() : 0;
    size_t labels = column.editStyle.is(EditKind::RadioButtons) ? entries : 0;
    if (column.editStyle.is(EditKind::CheckBox) && entries >= 2) labels = 1;
    for (size_t i = 0; i < labels; ++i) {
        if (ztLabelAccelMatches(codes->entries()[i].display.value_or(""), letter)) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Brings the hidden editor back and hands it the key. False for a style that takes none.
bool passToEditor(ZtInstance& instance, WPARAM character, LPARAM details) {
    const ZtEditStyle style = currentEditStyle(instance);
    DWORD start = 0;
    DWORD end = 0;
    const auto send = [&](UINT message, WPARAM wParam, LPARAM lParam) {
        if (const HWND editor = editorWindow(instance)) SendMessageA(editor, message, wParam, lParam);
        throwIfGone(instance);
    };
    if (takesTyping(style)) send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    ztScrollRequest(instance, ZT_SCROLL_TOROW, currentDataRow(*instance.table) + 1);
    if (takesTyping(style)) {
        send(EM_SETSEL, start, end);
        send(EM_SCROLLCARET, 0, 0);
    } else if (!isDropDown(style)) {
        return false;
    }
    constexpr DWORD releasedBit = 0x80000000;
    const WPARAM key = static_cast<unsigned char>(support::upperLetter(static_cast<char>(character)));
    send(WM_KEYDOWN, key, details);
    send(WM_CHAR, character, details);
    send(WM_KEYUP, key, static_cast<DWORD>(details) ^ releasedBit);
    return true;
}

// The space bar clicks the current row of a report without a current column.
void pressSpace(ZtInstance& instance) {
    if (currentEditStyle(instance).is(EditKind::CheckBox)) return ztCheckboxClick(instance, byKey);
    if (instance.table->currentTab >= 0) return;
    instance.clickedRow = instance.table->currentRow + 1;
    instance.clickedObject = nullptr;
    const std::string name = ztOleItemName(instance, nullptr);
    raiseEvent(instance, ZT_EVENT_CLICKED, {0, 0, instance.clickedRow, name});
    instance.clickedRow = -1;
}

bool pressTab(ZtInstance& instance, bool back) {
    const bool blocked = ztScrollRequest(instance, back ? ZT_SCROLL_PRIORCOLUMN : ZT_SCROLL_NEXTCOLUMN);
    if (blocked || instance.table->rowCount() == 0)
        raiseEvent(instance, back ? ZT_EVENT_BACKTAB_OUT : ZT_EVENT_TAB_OUT);
    return blocked;
}

// True when the host has been told that there is no further row.
bool moveByRow(ZtInstance& instance, bool up) {
    const ZtEventCode out = up ? ZT_EVENT_UP_OUT : ZT_EVENT_DOWN_OUT;
    if (!ztScrollRequest(instance, up ? ZT_SCROLL_PRIORROW : ZT_SCROLL_NEXTROW) || !isEventEnabled(instance, out)) {
        return false;
    }
    ztNotifyHost(instance, out);
    return true;
}

bool pressEnter(ZtInstance& instance, bool up) {
    if (raiseEvent(instance, ZT_EVENT_ENTER) != 0) return true;
    moveByRow(instance, up);
    return false;
}

bool pressHomeOrEnd(ZtInstance& instance, bool home) {
    if (!choosesRows(instance) && !support::isKeyDown(VK_CONTROL)) {
        return ztScrollRequest(instance, home ? ZT_SCROLL_FIRSTCOLUMN : ZT_SCROLL_LASTCOLUMN);
    }
    const int32_t before = instance.table->currentRow;
    const bool blocked = ztScrollRequest(instance, home ? ZT_SCROLL_FIRSTROW : ZT_SCROLL_LASTROW);
    if (choosesRows(instance) && instance.table->currentRow != before)
        ztNotifyHost(instance, ZT_EVENT_CHILD_ROW_CHOSEN);
    return blocked;
}

void pressArrow(ZtInstance& instance, bool sideways, bool back) {
    const ZtTable& table = *instance.table;
    if (instance.printPreview) {
        SendMessageA(instance.window, sideways ? WM_HSCROLL : WM_VSCROLL, back ? SB_LINEUP : SB_LINEDOWN, 0);
        return throwIfGone(instance);
    }
    if (currentEditStyle(instance).is(EditKind::RadioButtons) && (sideways || table.rowCount() == 1)) {
        return ztRadioButtonStep(instance, back ? priorButton : nextButton);
    }
    if (sideways && table.currentTab >= 0) return;
    if (!moveByRow(instance, back) && choosesRows(instance)) ztNotifyHost(instance, ZT_EVENT_CHILD_ROW_CHOSEN);
}

}  // namespace

LRESULT ztOnKeyDown(ZtInstance& instance, WPARAM key, LPARAM) {
    if (support::isKeyDown(VK_MENU)) return 0;
    switch (key) {
    case VK_TAB: return pressTab(instance, support::isKeyDown(VK_SHIFT));
    case VK_RETURN: return pressEnter(instance, support::isKeyDown(VK_SHIFT));
    case VK_PRIOR: return ztScrollRequest(instance, ZT_SCROLL_PRIORPAGE);
    case VK_NEXT: return ztScrollRequest(instance, ZT_SCROLL_NEXTPAGE);
    case VK_HOME: return pressHomeOrEnd(instance, true);
    case VK_END: return pressHomeOrEnd(instance, false);
    case VK_LEFT: pressArrow(instance, true, true); break;
    case VK_RIGHT: pressArrow(instance, true, false); break;
    case VK_UP: pressArrow(instance, false, true); break;
    case VK_DOWN: pressArrow(instance, false, false); break;
    case VK_ESCAPE: SendMessageA(instance.window, ZTM_RESETEDIT, 0, 0); break;
    }
    throwIfGone(instance);
    return 0;
}

LRESULT ztOnChar(ZtInstance& instance, WPARAM character, LPARAM details) {
    const ZtTable& table = *instance.table;
    // These three have done their work as keys, and the editor would hand them back to be pressed a second time.
    const bool isCommand = character == VK_TAB || character == VK_RETURN || character == VK_ESCAPE;
    const bool editorIsAway = table.currentTab >= 0 && table.currentRow >= 0 && instance.editorHidden;
    if (editorIsAway && !isCommand && passToEditor(instance, character, details)) return 1;

    if (character == ' ') {
        pressSpace(instance);
        return 0;
    }
    const LRESULT taken = ztAcceleratorKey(instance, character);
    instance.windowState->swallowSystemCommand = false;
    return taken;
}

LRESULT ztAcceleratorKey(ZtInstance& instance, WPARAM character) {
    const char letter = support::lowerLetter(static_cast<char>(character));
    if (instance.table->rowCount() == 0 || letter == 0) return 0;
    const ColumnObject* found = ztFindObject<ColumnObject>(instance, [&](const ColumnObject& column) {
        return support::lowerLetter(column.accelerator) == letter || markedEntry(instance, column, letter);
    });
    if (!found) return 0;

    ztScroll(instance, ZT_SCROLL_TOCOLUMN, found->column);
    instance.windowState->swallowSystemCommand = true;
    if (found != currentColumnObject(*instance.table)) return 1;
    const ZtEditStyle style = currentEditStyle(instance);
    if (style.is(EditKind::CheckBox)) {
        ztCheckboxClick(instance, byKey);
    } else if (const auto button = markedEntry(instance, *found, letter); button && style.is(EditKind::RadioButtons)) {
        ztRadioButtonStep(instance, buttonNumber(*button));
    }
    return 1;
}

}  // namespace zentable
