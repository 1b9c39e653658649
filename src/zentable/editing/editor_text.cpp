/*
 * Carries text between data values and the window of the current editor, in both directions.
 * Loading first makes the current cell's slot current, then turns the data value into what that
 * kind of editor shows and sets it with the loading flag up; reading goes the opposite way, from
 * shown text to data value. typedText and retype build on this pair to take unfinished typing and
 * its selection over a reload. A text held as pending in the editor state comes before the
 * window's own for currentEditorText and readEditorText.
 */
#include "zentable/editing/editor_text.h"

#include "support/os/scope.h"
#include "support/ui/window_text.h"
#include "zentable/editing/drop_down.h"
#include "zentable/editing/drop_down_rows.h"
#include "zentable/editing/editor.h"
#include "zentable/editing/editor_state.h"
#include "zentable/editing/mask_editor.h"
#include "zentable/expression/inputs.h"
#include "zentable/model/lifetime.h"
#include "zentable/rows/code_table.h"
#include "zentable/window/cell_styles.h"
#include "zentable/window/item_texts.h"

namespace zentable {

namespace {

bool translatesCodes(ZtEditStyle style) { return style.has(EditOption::CodeTable) || isDropDown(style); }

// Null is looked up under nullCode, so a code table can give null a display text. Without a
// matching entry or a display text the data itself is shown, and null becomes an empty text.
std::string displayTextOf(const ZtColumnDesc& column, const char* data) {
    const ZtCodeTable* codes = column.codeTable.find();
    const ZtCodeTable::Entry* entry = codes ? codes->byData(data ? data : nullCode) : nullptr;
    return entry && entry->display ? *entry->display : data ? data : "";
}

// Null also when the object's column number is not in the table, so callers may index the columns
// with it unchecked.
ColumnObject* editedColumn(const ZtInstance& instance) {
    ColumnObject* column = currentColumnObject(*instance.table);
    return column && instance.table->hasColumn(column->column) ? column : nullptr;
}

}  // namespace

void setEditorText(ZtInstance& instance, const std::string& text) {
    // Notifications that the window sends while WM_SETTEXT runs arrive with this flag up; it falls
    // back when the function returns.
    const support::Restore loading{instance.editor->loading, true};
    instance.editor->textLoaded = true;
    sendToEditor(instance, editorWindow(instance), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void ztEditLoadText(ZtInstance& instance, const char* text) {
    const ZtEditSlot* slot = switchToCurrentSlot(instance);
    ColumnObject* column = editedColumn(instance);
    if (!slot || !slot->editor || !column) return;

    const ZtEditStyle style = slot->style;
    std::string shown = text ? text : "";
    if (style.is(EditKind::EditMask)) return loadMaskEditor(instance, *column, shown);
    if (translatesCodes(style) && !ztColumnUsesPlainEdit(instance, *column)) {
        // Takes the original pointer, not the copy in shown, because only the pointer still tells
        // null from an empty text.
        shown = displayTextOf(instance.table->columns[column->column], text);
    }
    if (style.is(EditKind::DropDownReport)) shown = selectDropDownRow(instance, *column, shown).value_or(shown);
    setEditorText(instance, shown);
    if (style.is(EditKind::DropDownList)) ztListSelectText(instance, *slot, shown);
}

void ztResetEditText(ZtInstance& instance) {
    if (const Text text = ztCurrentItemEditText(instance)) ztEditLoadText(instance, text->c_str());
    // Cleared after the load, and even when there was no text to load, so the cell ends up as
    // unchanged either way.
    instance.editorChanged = false;
}

std::optional<TypedText> typedText(ZtInstance& instance) {
    const HWND editor = editorWindow(instance);
    if (!editor || !instance.editorChanged) return std::nullopt;
    TypedText typed{.text = ztEditGetText(instance)};
    if (takesTyping(currentEditStyle(instance))) {
        // Through the two pointers both ends arrive in full; the message's return value has only
        // 16 bits for each.
        sendToEditor(instance, editor, EM_GETSEL, reinterpret_cast<WPARAM>(&typed.selectionStart),
                     reinterpret_cast<LPARAM>(&typed.selectionEnd));
    }
    return typed;
}

void retype(ZtInstance& instance, const TypedText& typed) {
    const HWND editor = editorWindow(instance);
    if (!editor) return;
    ztEditLoadText(instance, typed.text ? typed.text->c_str() : nullptr);
    // Loading does not count as typing, so the mark has to be set again by hand. The selection
    // follows the load because setting a text moves the caret.
    instance.editorChanged = true;
    if (takesTyping(currentEditStyle(instance))) {
        sendToEditor(instance, editor, EM_SETSEL, typed.selectionStart, typed.selectionEnd);
    }
}

// The order of the tests matters: a slot without a window answers with the item's text, a mask
// does its own conversion, and a plain edit returns its text before an empty one could become
// null.
Text ztEditGetText(ZtInstance& instance) {
    const ZtEditSlot* slot = slotOfCurrentCell(instance);
    ColumnObject* column = editedColumn(instance);
    if (!slot || !column) return std::nullopt;
    if (!slot->editor) return ztCurrentItemEditText(instance);

    const ZtEditStyle style = slot->style;
    if (style.is(EditKind::EditMask)) return readMaskEditor(instance, *column);
    const std::string text = support::textOf(slot->editor);
    if (ztColumnUsesPlainEdit(instance, *column)) return text;
    if (text.empty()) return takesEmptyForNull(style) ? Text{} : text;
    if (style.is(EditKind::DropDownReport)) return ztDdztDisplayToData(instance, *column, text);
    return translatesCodes(style) ? ztCodeTableToData(instance.table->columns[column->column], text) : text;
}

// The two levels of optional differ: an empty outer one means that nothing is pending, while an
// empty inner one is a pending null and is returned as such.
Text currentEditorText(ZtInstance& instance) {
    const std::optional<Text>& pending = instance.editor->pending;
    return pending ? *pending : ztEditGetText(instance);
}

ExprString readEditorText(ZtInstance& instance) {
    const std::optional<Text>& pending = instance.editor->pending;
    if (pending && *pending) return *pending;
    // What the editor means, not what it shows: a mask's value, a code's data value.
    return editorWindow(instance) ? ztEditGetText(instance) : std::nullopt;
}

}  // namespace zentable
