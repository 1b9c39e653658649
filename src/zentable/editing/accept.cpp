/*
 * Commits a text to an item, either a data item or a cell of a criteria row in query mode. A data
 * text is converted to a typed value, while a criteria text is parsed as a condition and stored as
 * text. Both paths then meet in one step that raises the item-changed event, turns a rejection
 * into an item error and writes the value. Event and error handlers run host code in between, so
 * the item is checked again with stillStands before the write. The flag editorChanged tells
 * whether the editor still holds a text that has to go through this.
 */
#include "zentable/editing/accept.h"

#include <array>

#include "support/os/scope.h"
#include "support/text/ascii.h"
#include "zentable/editing/editor.h"
#include "zentable/editing/editor_state.h"
#include "zentable/editing/editor_text.h"
#include "zentable/editing/validation.h"
#include "zentable/model/item_access.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/code_table.h"
#include "zentable/rows/events.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/sharing.h"
#include "zentable/rows/value_text.h"
#include "zentable/window/cell_styles.h"

namespace zentable {

namespace {

using Outcome = CheckedValue::Outcome;

// Replies to the item-changed event. 1 turns the value down and leads to an item error, 2 keeps
// the old value without an error, and other replies let the value be stored.
constexpr int32_t rejectReply = 1;
constexpr int32_t ignoreReply = 2;

// An empty text becomes null just for styles that ask for it; elsewhere it stays an empty string.
// The null code counts in upper or lower case.
Text givenText(const std::string& text, ZtEditStyle style) {
    const bool isNull = support::equalsNoCase(text, nullCode) || (text.empty() && takesEmptyForNull(style));
    return isNull ? Text{} : text;
}

int32_t announceChange(ZtInstance& instance, const Text& text, const EditedItem& item) {
    // A handler that sets a text itself would raise the event inside the event. The inner change
    // gets 0, which neither rejects nor ignores, so it is stored.
    if (instance.events->inItemChanged) return 0;
    const support::Restore running{instance.events->inItemChanged, true};
    const support::Restore pending{instance.editor->pending, std::optional<Text>{text}};
    // The host counts rows from 1. Null goes out as a null pointer, so that a handler can tell it
    // from an empty string.
    return raiseEvent(instance, ZT_EVENT_ITEM_CHANGED, {item.row + 1, item.name, text ? text->c_str() : nullptr});
}

void store(ZtInstance& instance, const EditedItem& item, const ValueView& value) {
    // What depends on the item may move or shrink with the new value.
    ztInvalidateDependents(instance, instance.table->columns[item.column].dependents, item.row);
    ztSetItemValue(instance, item.row, item.column, value);
    // Criteria rows hold conditions, not data, so in query mode nothing is recalculated or carried
    // over to shared items.
    if (!instance.queryMode) ztRecalcAll(instance);
    invalidateItem(instance, item.row, item.column);
    if (!instance.queryMode) ztRefreshSharedItem(instance, item.row, item.column);
}

// Stores the value unless the host objects. `asText` writes it for the item error that a rejection raises.
template <class AsText>
bool offer(ZtInstance& instance, const Text& text, const EditedItem& item, const ValueView& value, AsText asText) {
    const int32_t reply = announceChange(instance, text, item);
    // The text for the error is made just for a rejection. An answer other than Drop leaves
    // editorChanged as it is, so a typed text is still there to be offered again.
    if (reply == rejectReply && ztItemError(instance, asText(), item, false) != ItemErrorAnswer::Drop) return false;
    instance.editorChanged = false;
    // A rejection answered with Drop and an ignored change both return true here, with the old
    // value left in place.
    if (reply != rejectReply && reply != ignoreReply && item.stillStands(instance)) store(instance, item, value);
    return true;
}

bool acceptValue(ZtInstance& instance, const Text& text, const EditedItem& item) {
    const ZtColumnType type = instance.table->columns[item.column].type;
    const CheckedValue checked = ztTextToValue(instance, text, item);
    if (checked.outcome != Outcome::New) {
        // Also after a refusal: hosts accept a second time to get on, and expect no second error.
        instance.editorChanged = false;
        // An outcome that is neither New nor Refused has nothing to store and counts as accepted.
        return checked.outcome != Outcome::Refused;
    }
    const ValueView value = viewOf(checked.value);
    return offer(instance, text, item, value, [&] {
        // Looked up when the error is raised, after the event has run, because the handler may
        // have made another column current.
        const ColumnObject* column = currentColumnObject(*instance.table);
        return ztValueToText(instance, value, type, column && column->column == item.column ? column : nullptr);
    });
}

// On their own these words are values, not operators.
bool isOperatorWord(std::string_view text) {
    return std::ranges::any_of(std::array{"and", "or", "in", "like"},
                               [&](const char* word) { return support::equalsNoCase(text, word); });
}

bool acceptCriteria(ZtInstance& instance, Text text, const EditedItem& item) {
    // A criterion that is just or becomes 'or' in quotes, and the quoted form is also what gets
    // stored.
    if (text && isOperatorWord(*text)) text = '\'' + *text + '\'';
    if (!ztQueryParseCell(instance, text.value_or(""), item.column, item.row)) {
        const ItemErrorAnswer answer = ztItemError(instance, text, item, false);
        // The order of the enumerators matters: answers below TakeAnyway keep the focus here,
        // those from TakeAnyway up go on.
        if (answer < ItemErrorAnswer::TakeAnyway) return false;
        if (!item.stillStands(instance)) return true;
        // emplace leaves an empty text, not null, and the cell is parsed again to match it.
        if (answer == ItemErrorAnswer::Drop) ztQueryParseCell(instance, text.emplace(), item.column, item.row);
    }
    const ValueView value = text ? ValueView{std::string_view{*text}} : ValueView{};
    const bool accepted = offer(instance, text, item, value, [&] { return text; });

    // The parsed form follows the cell, also when the host has kept the text out.
    if (item.stillStands(instance)) {
        const ZtItem kept = readItem(*instance.table, item.row, item.column);
        // If the cell holds <3 and the host ignores a new >5, the parser has already seen >5, so
        // <3 is parsed once more.
        if (kept.text() != text.value_or("")) ztQueryParseCell(instance, kept.text(), item.column, item.row);
    }
    return accepted;
}

bool accept(ZtInstance& instance, const Text& text, const EditedItem& item) {
    return instance.queryMode ? acceptCriteria(instance, text, item) : acceptValue(instance, text, item);
}

// None when the current cell takes no text.
std::optional<EditedItem> currentItem(ZtInstance& instance) {
    const ZtTable& table = *instance.table;
    ColumnObject* column = currentColumnObject(table);
    if (instance.readOnly || instance.querySortSwitching || !column || !table.hasColumn(column->column)) return {};
    const ZtRow* row = table.primary().at(currentDataRow(table));
    if (!row || row->deleting) return {};
    return EditedItem{instance, currentDataRow(table), column->column, column};
}

// An untouched data item holds the focus back when its style requires a value, it is null, and the
// item error gets an answer below TakeAnyway.
bool mayLeaveUntouched(ZtInstance& instance, const EditedItem& item) {
    if (instance.queryMode || !isRequired(item.style)) return true;
    return !readItem(*instance.table, item.row, item.column).isNull() ||
           ztItemError(instance, std::nullopt, item, true) >= ItemErrorAnswer::TakeAnyway;
}

}  // namespace

bool ztAcceptText(ZtInstance& instance) {
    const std::optional<EditedItem> item = currentItem(instance);
    if (!item) return true;
    // A check box or radio button holds no text of its own.
    if (!editorWindow(instance)) instance.editorChanged = false;
    // Only reading a masked control shows whether it was changed.
    const bool isRead = instance.editorChanged || currentEditStyle(instance).is(EditKind::EditMask);
    const Text text = isRead ? ztEditGetText(instance) : Text{};
    // The flag is tested after the text has been read, because reading a masked control can set
    // it.
    return instance.editorChanged ? accept(instance, text, *item) : mayLeaveUntouched(instance, *item);
}

// A text handed in is offered whether or not the editor was changed, so editorChanged is not
// consulted.
bool ztAcceptText(ZtInstance& instance, const std::string& text) {
    const std::optional<EditedItem> item = currentItem(instance);
    return !item || accept(instance, givenText(text, item->style), *item);
}

bool ztAcceptCriteria(ZtInstance& instance, const std::string& text, int column, int32_t row) {
    if (instance.querySortSwitching) return true;
    ZtObject* object = instance.table->columns[column].object;
    const EditedItem item{instance, row, column, object ? object->as<ColumnObject>() : nullptr};
    return acceptCriteria(instance, givenText(text, item.style), item);
}

}  // namespace zentable
