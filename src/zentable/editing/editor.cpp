// Showing, hiding and moving the current editor.
#include "zentable/editing/editor.h"

#include "editmask/control.h"
#include "support/os/scope.h"
#include "zentable/editing/drop_down.h"
#include "zentable/editing/editor_commands.h"
#include "zentable/editing/editor_state.h"
#include "zentable/editing/editor_text.h"
#include "zentable/editing/styled_cells.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/units.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/cell_styles.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/geometry.h"

namespace zentable {

namespace {

// Keeps a single current editor window lying over the report's current cell. When the cell
// changes, moveEditorToCurrentCell closes the old list, picks the slot, loads the text and
// invalidates the cell; a later ztEditPlace, called with a paint context, sets the font, moves the
// window and shows it. The state's placedAt remembers the cell rectangle last covered, so that a
// repeated placement costs almost nothing, and placementSuspended keeps the two from running
// inside each other. Messages to an editor can run host code that destroys the report, hence the
// throwIfGone after them.
constexpr int criteriaLimit = 256;

const ZtEditSlot* currentSlot(const ZtInstance& instance) {
    return instance.editor ? instance.editor.find()->current : nullptr;
}

// Switching redraw on also marks a window as visible, so this is only for an editor that is shown.
void ztEditSetRedraw(ZtInstance& instance, bool on) {
    const HWND editor = editorWindow(instance);
    // The flag changes only when there is an editor, and a repeated request sends nothing: of two
    // calls with false, the first finds redrawOff false and sends the message, the second finds it
    // true and returns.
    if (!editor || std::exchange(instance.editor->redrawOff, !on) == !on) return;
    SendMessageA(editor, WM_SETREDRAW, on, 0);
    // What was drawn while redraw was off is lost, so the whole window with its children has to be
    // painted again.
    if (on) RedrawWindow(editor, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void invalidateAround(ZtInstance& instance, const std::optional<RECT>& cell) {
    if (cell && !instance.redrawOff) invalidateRect(instance, inflated(*cell, 1, 1));
}

void ztHideEditor(ZtInstance& instance, const ZtEditSlot& slot) {
    const HWND editor = slot.editor;
    if (slot.list) ShowWindow(slot.list, SW_HIDE);
    if (isDropDown(slot.style) && !showsArrowAlways(slot.style)) invalidateAround(instance, instance.editor->placedAt);
    // This must come before the hiding: it would mark a window hidden earlier as visible again.
    ztEditSetRedraw(instance, true);
    ShowWindow(editor, SW_HIDE);

    // Parks the window just outside the report's client area: one of 100 by 20 goes to (-100,
    // -20), so its lower right corner touches the origin.
    RECT box{};
    GetWindowRect(editor, &box);
    SetWindowPos(editor, nullptr, box.left - box.right, box.top - box.bottom, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool mayShowEditor(const ZtInstance& instance) {
    return !instance.cellSelecting && !instance.printPreview && !instance.readOnly;
}

// None when the editor has no business on the screen.
std::optional<RECT> cellToCover(ZtInstance& instance) {
    // A text being typed keeps its editor on the screen even after the report has lost the focus.
    if (!mayShowEditor(instance) || !(instance.hasFocus || instance.editorChanged)) return std::nullopt;
    const std::optional<RECT> cell = ztCellRect(instance, instance.table->currentRow, instance.table->currentTab);
    // A cell that is partly scrolled out still gets its editor; one wholly outside the detail area
    // does not.
    return cell && ztRectsOverlap(*cell, instance.detail.rect) ? cell : std::nullopt;
}

void takeFont(ZtInstance& instance, ZtEditSlot& slot, const ZtFontCacheEntry& font) {
    // Stored even when the font stays the same, since moveOver reads it for the least height.
    slot.fontHeight = font.lineHeight;
    if (slot.font && std::memcmp(&slot.logFont, &font.logFont, sizeof(LOGFONTA)) == 0) return;
    slot.logFont = font.logFont;
    // The old font lives until the end of this function, because the windows use it until they
    // have received the new one.
    const support::Font old = std::exchange(slot.font, support::Font{font.logFont});
    const auto handle = reinterpret_cast<WPARAM>(slot.font.get());
    sendToEditor(instance, slot.editor, WM_SETFONT, handle, TRUE);
    if (slot.style.is(EditKind::DropDownList)) sendToEditor(instance, slot.list, WM_SETFONT, handle, TRUE);
}

void moveOver(ZtInstance& instance, ZtEditSlot& slot, const RECT& cell) {
    RECT box = cell;
    if (isDropDown(slot.style)) {
        ztDropDownRect(instance, slot, cell, popupHeight(instance, slot));
        box = inflated(ztDropArrowRect(instance, slot, cell), -1, -1);
    } else {
        // A row lower than one line of text still gets an editor of a full line: a cell from 100
        // to 110 with a line height of 16 gives a box down to 116.
        box.bottom = std::max<LONG>(box.bottom, box.top + slot.fontHeight);
    }
    // Moved before it reappears, so that it leaves no trace of the new text at the old place.
    MoveWindow(slot.editor, box.left, box.top, box.right - box.left, box.bottom - box.top, TRUE);
    // The text was loaded while the window still had the last cell's size, where it may have wrapped into more lines
    // and scrolled down them; over a cell that holds several lines it would open scrolled past its text. A text just
    // loaded starts at the first line, as the cell does; a typed one keeps the caret in view; otherwise the editor
    // keeps the lines the user scrolled to.
    const bool loaded = std::exchange(instance.editor->textLoaded, false);
    if (takesTyping(slot.style) && !slot.style.is(EditKind::EditMask)) {
        if (instance.editorChanged) {
            sendToEditor(instance, slot.editor, EM_SCROLLCARET);
        } else if (loaded) {
            const LRESULT first = sendToEditor(instance, slot.editor, EM_GETFIRSTVISIBLELINE);
            if (first > 0) sendToEditor(instance, slot.editor, EM_LINESCROLL, 0, -first);
        }
    }
    // Ends the pause that moveEditorToCurrentCell began, now that text, font and place all fit the
    // new cell.
    ztEditSetRedraw(instance, true);
    throwIfGone(instance);
}

void show(ZtInstance& instance, ZtEditSlot& slot) {
    // Only the first placement after a hide shows the window and takes the focus; later ones must
    // not pull the focus back.
    if (std::exchange(instance.editorHidden, false)) {
        ShowWindow(slot.editor, SW_SHOWNORMAL);
        if (instance.hasFocus) SetFocus(slot.editor);
        throwIfGone(instance);
    }
    if (slot.style.has(MaskOption::Spin)) editmask::emSetEditRect(slot.editor);
    if (showsListAlways(slot.style)) ztPlaceDropDown(instance, slot, true);
}

void ztEditSelectAll(ZtInstance& instance, const ZtEditSlot& slot) {
    if (!takesTyping(slot.style) || slot.style.is(EditKind::EditMask)) return;
    // The criteria edit is recognised by its address, because its default style carries no option
    // that asks for selecting. Without selection, 0 to 0 puts the caret before the first
    // character.
    const bool all =
        isDropDown(slot.style) || slot.style.has(EditOption::AutoSelect) || &slot == &instance.editor->criteriaEdit;
    sendToEditor(instance, slot.editor, EM_SETSEL, 0, all ? -1 : 0);
    if (all) sendToEditor(instance, slot.editor, EM_SCROLLCARET);
}

void applyLimit(ZtInstance& instance) {
    const ColumnObject* column = currentColumnObject(*instance.table);
    if (column) ztEditSetLimit(instance, ztColumnUsesPlainEdit(instance, *column) ? criteriaLimit : column->limit);
}

}  // namespace

LRESULT sendToEditor(ZtInstance& instance, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window answers 0, so callers need not test for one. The check that follows leaves the
    // caller by an exception when the message has destroyed the report.
    const LRESULT result = window ? SendMessageA(window, message, wParam, lParam) : 0;
    throwIfGone(instance);
    return result;
}

HWND editorWindow(const ZtInstance& instance) {
    const ZtEditSlot* slot = currentSlot(instance);
    return slot ? slot->editor : nullptr;
}

HWND currentListWindow(const ZtInstance& instance) {
    const ColumnObject* column = currentColumnObject(*instance.table);
    // This goes by the column's own slot, not by the current one: while the criteria edit or the
    // sort choice is current, the two differ.
    const ZtEditSlot* slot = column ? slotOf(instance, *column) : nullptr;
    return slot ? slot->list : nullptr;
}

HWND querySortList(const ZtInstance& instance) {
    return instance.editor ? instance.editor.find()->sortChoice.list : nullptr;
}

HBRUSH currentEditorBrush(const ZtInstance& instance) {
    const ColumnObject* column = currentColumnObject(*instance.table);
    const ZtEditSlot* slot = column ? slotOf(instance, *column) : nullptr;
    return slot ? slot->brush.get() : nullptr;
}

bool isEditorLoading(const ZtInstance& instance) { return instance.editor && instance.editor.find()->loading; }

void setEditorSpinColor(ZtInstance& instance, COLORREF color) {
    editmask::emSetSpinColor(editorWindow(instance), color);
}

void ztEditSetLimit(ZtInstance& instance, int limit) {
    const ZtEditSlot* slot = currentSlot(instance);
    if (slot && takesTyping(slot->style) && !slot->style.is(EditKind::EditMask)) {
        sendToEditor(instance, slot->editor, EM_LIMITTEXT, limit);
    }
}

void forgetEditorRectangle(ZtInstance& instance) { instance.editor->placedAt.reset(); }

void putEditorAway(ZtInstance& instance) {
    const ZtEditSlot* slot = currentSlot(instance);
    // Marked as hidden before the focus moves, so that code run by the focus change already finds
    // it so.
    const bool wasShown = !std::exchange(instance.editorHidden, true);
    if (slot && slot->editor) {
        // The report takes the focus back first, or the keys would go on to a window that nobody
        // sees.
        if (GetFocus() == slot->editor) SetFocus(instance.window);
        throwIfGone(instance);
        // The list is tested too, as it can be open while the editor itself counts as hidden.
        if (wasShown || IsWindowVisible(slot->list)) ztHideEditor(instance, *slot);
    }
    forgetEditorRectangle(instance);
}

ZtEditSlot* switchToCurrentSlot(ZtInstance& instance) {
    ZtEditSlot* slot = slotOfCurrentCell(instance);
    if (slot != instance.editor->current) {
        // The old editor has to go while it is still the current slot, since putEditorAway hides
        // whichever slot that is.
        putEditorAway(instance);
        instance.editor->current = slot;
        applyLimit(instance);
    }
    return slot;
}

void ztEditPlace(ZtInstance& instance, ZtPaintContext& context) {
    EditorState& state = instance.editor.get();
    // Moving and showing windows can cause another paint, which would come back here halfway
    // through.
    if (state.placementSuspended) return;
    const support::Restore suspended{state.placementSuspended, true};
    const ForRow keepRow{instance, instance.evalRow};

    const std::optional<RECT> cell = cellToCover(instance);
    if (!cell) return putEditorAway(instance);
    ZtEditSlot* slot = switchToCurrentSlot(instance);
    ColumnObject* column = currentColumnObject(*instance.table);
    if (!slot || !slot->editor || !column) return;
    if (state.placedAt && EqualRect(&*state.placedAt, &*cell)) {
        state.textLoaded = false;  // loaded over its own cell
        return ztMoveDropDown(instance);
    }

    // The new rectangle is stored before the windows move, and the old place is repainted.
    invalidateAround(instance, std::exchange(state.placedAt, cell));
    // The font may depend on the row, so it is chosen for the current one; keepRow puts the former
    // row back.
    instance.evalRow = currentDataRow(*instance.table);
    takeFont(instance, *slot, ztSelectFont(instance, *column->font, context));
    moveOver(instance, *slot, *cell);
    // With the report itself invisible, show is skipped. Forgetting the place makes the next call
    // go through all steps instead of taking the early return above.
    if (!IsWindowVisible(instance.window)) return forgetEditorRectangle(instance);
    show(instance, *slot);
}

void moveEditorToCurrentCell(ZtInstance& instance) {
    EditorState& state = instance.editor.get();
    const support::Restore suspended{state.placementSuspended, true};
    const ForRow keepRow{instance, instance.evalRow};

    if (const ZtEditSlot* old = state.current; old && !showsListAlways(old->style) && IsWindowVisible(old->list)) {
        ztPlaceDropDown(instance, *old, false);
    }
    state.listOpened = false;
    const ZtEditSlot* slot = switchToCurrentSlot(instance);
    invalidateAround(instance, std::exchange(state.placedAt, std::nullopt));
    // From here a typed text counts as dropped, so a caller that wants to keep it must save it
    // first, as ztEditCreate does.
    instance.editorChanged = false;
    if (!slot) return;

    // The window still lies over the old cell, which must not flash the new text; moveOver or
    // ztHideEditor switches redraw on again.
    if (!instance.editorHidden) ztEditSetRedraw(instance, false);
    // Needed even when the slot stays the same: two columns with limits of 10 and 40 can share one
    // editor window.
    applyLimit(instance);
    ztResetEditText(instance);
    ztEditSelectAll(instance, *slot);

    const ZtTable& table = *instance.table;
    const std::optional<RECT> cell = ztCellRect(instance, table.currentRow, table.currentTab);
    if (!cell || !mayShowEditor(instance)) return putEditorAway(instance);
    // The paint that follows places the editor.
    invalidateAround(instance, cell);
    if (instance.hasFocus && slot->editor) SetFocus(slot->editor);
}

}  // namespace zentable
