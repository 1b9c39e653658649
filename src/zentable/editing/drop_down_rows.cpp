/*
 * Matches the texts of a parent's cells with the rows of the child report that serves as their
 * list, from data to display and back. A ChildColumn stands for one of the two columns; it turns a
 * text into a value of the column's type and finds its row by the value index or by a scan. Rows
 * count from 1 here and 0 means that none was found, while the table is read from 0. The popup's
 * selection is moved by messages that can run other code, so texts needed later are read before
 * them.
 */
#include "zentable/editing/drop_down_rows.h"

#include <zentable/messages.h>

#include <bit>
#include <cmath>
#include <unordered_map>

#include "support/locale/date_time.h"
#include "support/locale/number_text.h"
#include "zentable/editing/drop_down_windows.h"
#include "zentable/editing/editor_commands.h"
#include "zentable/editing/editor_text.h"
#include "zentable/editing/styled_cells.h"
#include "zentable/editing/validation.h"
#include "zentable/expression/evaluate.h"
#include "zentable/expression/number_text.h"
#include "zentable/model/instance.h"
#include "zentable/model/item_access.h"
#include "zentable/model/lifetime.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/db/commands.h"
#include "zentable/rows/host_items.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/value_text.h"
#include "zentable/window/item_texts.h"

namespace zentable {

// The first row of each value of a child's column, so that painting a page of the parent costs its cells and not
// the child's rows as well. It is made on the first search of all rows, and again once the child's rows, their order
// or any of their values have changed. Texts and numbers of table columns are indexed; other columns are scanned.
struct DropDownValueIndex {
    // All that the index depends on. Two equal stamps mean that the rows found earlier still hold.
    struct Stamp {
        const ZtTable* table = nullptr;
        int column = 0;
        // No table has this many rows, so a fresh stamp differs from that of any real table.
        int32_t rows = -1;
        uint32_t order = 0;
        // Rows that are shared can be changed through their owner, whose count is therefore
        // watched too.
        uint32_t ownerOrder = 0;
        uint32_t writes = 0;
        bool criteria = false;
        bool operator==(const Stamp&) const = default;
    };
    struct Rows {
        Stamp stamp;
        // False is remembered along with the stamp, so a column that cannot be indexed is not
        // tried again until something changes.
        bool usable = false;
        std::unordered_map<std::string, int32_t> first;  // by key, rows from 1
    };
    Rows data;
    Rows display;
};

namespace {

// Null and the empty text are one value to the search; other values are keyed by their kind and contents.
const std::string nullKey{"\0", 1};

// Equal numbers need equal bytes. Zero and minus zero compare equal but differ in their sign bit,
// so both are keyed as zero.
std::string numberKey(double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value == 0 ? 0.0 : value);
    return 'n' + std::string{reinterpret_cast<const char*>(&bits), sizeof bits};
}

// The display or the data column of a child report: a table column or a computed field.
class ChildColumn {
public:
    // Without a child the type stays None, which makes the column false and its row count 0. The
    // column object is held by reference and must outlive this.
    ChildColumn(ZtInstance& parent, ColumnObject& column, bool display)
        : child{instanceOf(dropDownReportWindow(parent, column))}, object{column}, display{display} {
        if (!child) return;
        uint16_t& cached = display ? column.edit.displayColumnNumber : column.edit.dataColumnNumber;
        const Text& name = display ? column.edit.displayColumn : column.edit.dataColumn;
        // Zero means that the name has not been looked up yet. The number is kept in the column
        // object, so later searches skip the look-up.
        if (cached == 0) cached = static_cast<uint16_t>(columnNumberOf(*child, name.value_or("")));
        number = cached;
        type = static_cast<ZtColumnType>(std::max<int16_t>(itemTypeCode(*child, number), 0));
    }

    explicit operator bool() const { return type == ZtColumnType::Char || isNumeric(type) || isTemporal(type); }
    int32_t rowCount() const { return *this ? child->table->rowCount() : 0; }
    int32_t currentRow() const { return child ? ztGetCurrentRow(*child) : 0; }
    // Uses the child unchecked, so the row should come from currentRow, which is 0 when there is
    // no child.
    bool isSelected(int32_t row) const { return row > 0 && ztIsRowSelected(*child, row) > 0; }

    // None for null.
    Text text(int32_t row) const {
        const ZtItem found = item(row);
        return found.isNull() ? Text{} : ztValueToText(*child, found.value(), type);
    }

    // The first of the rows `first` to `last` that holds the value.
    int32_t ztDdztScanRows(const std::string& text, int32_t first, int32_t last) const {
        // A text that cannot be a value of the column, such as "abc" for a number, is found
        // nowhere and needs no search.
        const std::optional<ZtValue> wanted = *this ? valueOf(text) : std::nullopt;
        if (!wanted) return 0;
        // The index knows only the first row of a value in the whole child, so it cannot answer
        // for a part of the rows.
        if (first <= 1 && last >= rowCount()) {
            if (const DropDownValueIndex::Rows* index = valueIndex()) {
                const std::optional<std::string> key = keyOf(viewOf(*wanted));
                if (key) {
                    const auto found = index->first.find(*key);
                    // A key that is missing from a usable index settles the matter, and no scan
                    // follows.
                    return found == index->first.end() ? 0 : found->second;
                }
            }
        }
        // The range is not clipped here; callers must pass rows that exist.
        for (int32_t row = first; row <= last; ++row) {
            if (holds(item(row), viewOf(*wanted))) return row;
        }
        return 0;
    }

    int32_t findBeginning(const std::string& typed, int32_t first, int32_t last) const {
        // The limits are clipped to the rows there are, so callers may pass 0 as the first and
        // INT32_MAX as the last. Rows with null are passed over.
        for (int32_t row = std::max(first, 1); row <= std::min(last, rowCount()); ++row) {
            const Text shown = text(row);
            if (shown && beginsWithAnyCase(*shown, typed)) return row;
        }
        return 0;
    }

private:
    bool isIndexed() const { return !computedField(*child, number) && (type == ZtColumnType::Char || isNumeric(type)); }

    DropDownValueIndex::Stamp stamp() const {
        const ZtTable& table = *child->table;
        const ZtInstance* owner = table.shareOwner;
        return {&table,
                number,
                table.rowCount(),
                child->dataGeneration,
                owner ? owner->dataGeneration : 0,
                table.rowSource().valueWrites,
                table.showsCriteria};
    }

    // The index of this column, made again when it is out of date; null when the column is not indexed.
    const DropDownValueIndex::Rows* valueIndex() const {
        if (!isIndexed()) return nullptr;
        DropDownValueIndex::Rows& index = display ? object.edit.valueIndex->display : object.edit.valueIndex->data;
        const DropDownValueIndex::Stamp now = stamp();
        // An unusable index that is still current answers null at once, which sends the search to
        // the scan.
        if (index.stamp == now) return index.usable ? &index : nullptr;
        index.stamp = now;
        index.first.clear();
        index.usable = true;
        // One item that has no key ends the work, because an index with a gap would report a value
        // as missing that the scan would find.
        for (int32_t row = 1; row <= now.rows && index.usable; ++row) {
            const ZtItem found = item(row);
            const std::optional<std::string> key = rowKeyOf(found);
            if (!key) index.usable = false;
            // An existing entry is kept, so the first row wins: with "A" in rows 2 and 5 the index
            // answers 2, just as the scan does.
            if (key && !key->empty()) index.first.try_emplace(*key, row);
            if (found.isNull() || (found.isText() && found.text().empty())) index.first.try_emplace(nullKey, row);
        }
        if (!index.usable) index.first.clear();
        return index.usable ? &index : nullptr;
    }

    // The key under which a row's item is found besides null: empty for none; no key at all when the item is of a
    // form that only the comparison of the scan can tell.
    std::optional<std::string> rowKeyOf(const ZtItem& found) const {
        if (found.isNull()) return std::string{};
        if (type == ZtColumnType::Char) {
            if (!found.isText()) return std::nullopt;
            return found.text().empty() ? std::string{} : 't' + std::string{found.text()};
        }
        const std::optional<double> value = found.number();
        if (!value) return std::nullopt;
        // Not a number equals nothing, itself included, so such a row is left out, and the index
        // can still be used.
        return std::isnan(*value) ? std::string{} : numberKey(*value);
    }

    // Must build its keys exactly as rowKeyOf does. None means that the index cannot answer and
    // the rows are scanned.
    std::optional<std::string> keyOf(const ValueView& wanted) const {
        if (std::holds_alternative<std::monostate>(wanted)) return nullKey;
        if (const auto* value = std::get_if<double>(&wanted)) {
            return std::isnan(*value) ? std::nullopt : std::optional<std::string>{numberKey(*value)};
        }
        if (const auto* text = std::get_if<std::string_view>(&wanted); text && type == ZtColumnType::Char) {
            return 't' + std::string{*text};
        }
        return std::nullopt;
    }

    // The row counts from 1; the table and the expressions take it from 0. A computed field is
    // evaluated anew on each call.
    ZtItem item(int32_t row) const {
        const ComputeObject* field = computedField(*child, number);
        if (!field) return readItem(*child->table, row - 1, number);

        const ZtEvalContext context = evalContext(*child, row - 1);
        const ZtExpr* expression = field->expression.get();
        if (isNumeric(type)) {
            const double value = ztExprEvalNumber(expression, context);
            // Expressions have no null number of their own but a reserved value, which must become
            // a null item here or it would be compared as a number.
            return value == nullNumber ? ZtItem{} : ZtItem{*child, value};
        }
        if (isTemporal(type)) {
            const ShDateTime value = ztExprEvalDateTime(expression, context);
            // A result with neither a date nor a time counts as null.
            return support::hasDate(value) || support::hasTime(value) ? ZtItem{*child, value} : ZtItem{};
        }
        const ExprString value = ztExprEvalString(expression, context);
        return value ? ZtItem{*child, std::string_view{*value}} : ZtItem{};
    }

    // None for a text that does not suit the type. Numbers of every width but real are compared as doubles.
    std::optional<ZtValue> valueOf(const std::string& text) const {
        // Holds for every type: an empty text looks for null, also in columns of numbers and
        // dates.
        if (text.empty()) return ZtValue{};
        if (isNumeric(type)) {
            if (!support::isValidReal(text)) return std::nullopt;
            const double value = localNumber(text);
            // Real items have only the precision of a float. The text "0.1" must become
            // 0.10000000149011612, as the item does, or the two would not be equal.
            return type == ZtColumnType::Real ? double{static_cast<float>(value)} : value;
        }
        ZtColumnDesc description;
        description.type = type;
        return parseItemValue(description, text);
    }

    bool holds(const ZtItem& found, const ValueView& wanted) const {
        if (std::holds_alternative<std::monostate>(wanted)) {
            return found.isNull() || (found.isText() && found.text().empty());
        }
        // An item without a number gives an empty optional, which equals no value.
        if (const auto* value = std::get_if<double>(&wanted)) return found.number() == *value;
        return isSameValue(found.value(), wanted, type);
    }

    ZtInstance* child;
    ColumnObject& object;
    bool display;
    int number = 0;
    ZtColumnType type = ZtColumnType::None;
};

// Scrolling selects the row that it arrives at, so the selection is set afterwards.
void showRow(HWND child, int32_t row, bool select) {
    // Row 0 stands for no match: the popup goes to its first row and nothing is selected.
    ztSendMessage(child, ZTM_SCROLLTOROW, 0, std::max(row, 1));
    ztSendMessage(child, ZTM_SELECTROW, FALSE, 0);
    if (select) ztSendMessage(child, ZTM_SELECTROW, TRUE, row);
}

// Null unless the current column's drop-down report is this one.
ColumnObject* columnServedBy(HWND child, ZtInstance& parent) {
    ColumnObject* column = currentColumnObject(*parent.table);
    return child && column && dropDownReportWindow(parent, *column) == child ? column : nullptr;
}

// Of several rows that show one text, the one that the user has picked is meant.
int32_t rowShowing(const ChildColumn& display, const std::string& text) {
    // If rows 3 and 7 both show "Smith" and 7 is current and selected, the answer is 7; otherwise
    // it is 3. Without this the user's choice would turn into the data of row 3.
    const int32_t current = display.currentRow();
    if (display.isSelected(current) && display.ztDdztScanRows(text, current, current)) return current;
    return display.ztDdztScanRows(text, 1, display.rowCount());
}

}  // namespace

int32_t ztDdztFindRow(ZtInstance& instance, const std::string& text, ColumnObject& column, bool byDisplay) {
    const ChildColumn searched{instance, column, byDisplay};
    return searched.ztDdztScanRows(text, 1, searched.rowCount());
}

// A text that no row shows comes back unchanged, so what was typed freely is its own data. None is
// the answer only when the row found holds null.
Text ztDdztDisplayToData(ZtInstance& instance, ColumnObject& column, const std::string& text) {
    const int32_t row = rowShowing(ChildColumn{instance, column, true}, text);
    const ChildColumn data{instance, column, false};
    return row > 0 && data ? data.text(row) : text;
}

// A value that the child lacks is shown as it is, but a row found with a null display gives an
// empty text.
std::string ztDdztDisplayText(ZtInstance& instance, int32_t row, ColumnObject& column) {
    const std::string value = ztItemDdztText(instance, row, column.column);
    const int32_t found = ztDdztFindRow(instance, value, column, false);
    const ChildColumn display{instance, column, true};
    return found > 0 && display ? display.text(found).value_or("") : value;
}

Text chosenRowText(ZtInstance& instance, ColumnObject& column) {
    const ChildColumn display{instance, column, true};
    // None means that there is no current row. An empty text means that there is one with nothing
    // to show.
    if (display.currentRow() < 1) return std::nullopt;
    return display ? display.text(display.currentRow()).value_or("") : "";
}

// None tells that the data is in no row, in which case the popup is left without a selection. An
// empty text tells that the row was found but shows nothing.
Text selectDropDownRow(ZtInstance& instance, ColumnObject& column, const std::string& data) {
    const int32_t row = ztDdztFindRow(instance, data, column, false);
    const ChildColumn display{instance, column, true};
    const Text shown = row > 0 && display ? display.text(row).value_or("") : Text{};
    if (const HWND child = dropDownReportWindow(instance, column)) showRow(child, row, row > 0);
    throwIfGone(instance);
    return shown;
}

// Only an equal text selects its row. One that merely begins like the typed text is brought into
// view unselected, and with neither the popup goes to its top.
void followTextInReport(ZtInstance& instance, ColumnObject& column, const std::string& typed) {
    const HWND child = dropDownReportWindow(instance, column);
    const int32_t equal = rowShowing(ChildColumn{instance, column, true}, typed);
    showRow(child, equal > 0 ? equal : ztDdztSearchRow(child, instance, typed), equal > 0);
}

bool stepDropDownRow(HWND window, bool down) {
    ZtInstance* child = instanceOf(window);
    if (!child) return false;
    const int32_t current = ztGetCurrentRow(*child);
    const bool isChosen = current > 0 && ztIsRowSelected(*child, current) > 0;
    // The first step selects the current row if it is not selected yet, and later ones move on.
    // Down from row 4 gives 5 if 4 is selected, and 4 itself if not.
    const int32_t row = isChosen ? current + (down ? 1 : -1) : std::max(current, 1);
    // Past the last row more rows are asked for, but the selection stays and the answer is false,
    // so it takes another step to reach them. An empty child comes here too, as its step starts at
    // row 1.
    if (row > child->table->rowCount()) {
        guarded(*child, false, [&] { return ztRetrieveAsNeeded(*child, false); });
        return false;
    }
    if (row > 0) showRow(window, row, true);
    return row > 0;
}

int32_t ztDdztSearchRow(HWND child, ZtInstance& parent, const std::string& typed) {
    ColumnObject* column = columnServedBy(child, parent);
    return column ? ChildColumn{parent, *column, true}.findBeginning(typed, 1, INT32_MAX) : 0;
}

// Serves typing in the popup: it looks from the current row on, selects the match and puts its
// text into the editor. Nothing changes when there is no match.
bool ztDdztSearchSelect(HWND child, ZtInstance& parent, const std::string& typed) {
    ColumnObject* column = columnServedBy(child, parent);
    if (!column) return false;
    const ChildColumn display{parent, *column, true};
    const int32_t current = display.currentRow();

    int32_t row = 0;
    if (current < display.rowCount()) {
        // A selected row adds 1 to the start, so typing the same letter again goes to the next
        // match. A current row that is not selected can be the match itself.
        row = display.findBeginning(typed, current + display.isSelected(current), INT32_MAX);
    }
    // Only a single letter starts again from the top. With "Anna", "Bob" and "Art", and Art
    // current as the last row, "a" leads back to Anna.
    if (row == 0 && typed.size() == 1) row = display.findBeginning(typed, 1, current);
    if (row == 0) return false;

    const std::string shown = display.text(row).value_or("");
    showRow(child, row, true);
    // The messages above may have ended the parent, and the editor belongs to it.
    throwIfGone(parent);
    setEditorText(parent, shown);
    return true;
}

}  // namespace zentable
