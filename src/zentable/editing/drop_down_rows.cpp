#include "zentable/editing/drop_down_rows.h"

#include <zentable/messages.h>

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

namespace {

// The display or the data column of a child report: a table column or a computed field.
class ChildColumn {
public:
    ChildColumn(ZtInstance& parent, ColumnObject& column, bool display)
        : child{instanceOf(dropDownReportWindow(parent, column))} {
        if (!child) return;
        uint16_t& cached = display ? column.edit.displayColumnNumber : column.edit.dataColumnNumber;
        const Text& name = display ? column.edit.displayColumn : column.edit.dataColumn;
        if (cached == 0) cached = static_cast<uint16_t>(columnNumberOf(*child, name.value_or("")));
        number = cached;
        type = static_cast<ZtColumnType>(std::max<int16_t>(itemTypeCode(*child, number), 0));
    }

    explicit operator bool() const { return type == ZtColumnType::Char || isNumeric(type) || isTemporal(type); }
    int32_t rowCount() const { return *this ? child->table->rowCount() : 0; }
    int32_t currentRow() const { return child ? ztGetCurrentRow(*child) : 0; }
    bool isSelected(int32_t row) const { return row > 0 && ztIsRowSelected(*child, row) > 0; }

    // None for null.
    Text text(int32_t row) const {
        const ZtItem found = item(row);
        return found.isNull() ? Text{} : ztValueToText(*child, found.value(), type);
    }

    // The first of the rows `first` to `last` that holds the value.
    int32_t ztDdztScanRows(const std::string& text, int32_t first, int32_t last) const {
        const std::optional<ZtValue> wanted = *this ? valueOf(text) : std::nullopt;
        for (int32_t row = first; wanted && row <= last; ++row) {
            if (holds(item(row), viewOf(*wanted))) return row;
        }
        return 0;
    }

    int32_t findBeginning(const std::string& typed, int32_t first, int32_t last) const {
        for (int32_t row = std::max(first, 1); row <= std::min(last, rowCount()); ++row) {
            const Text shown = text(row);
            if (shown && beginsWithAnyCase(*shown, typed)) return row;
        }
        return 0;
    }

private:
    ZtItem item(int32_t row) const {
        const ComputeObject* field = computedField(*child, number);
        if (!field) return readItem(*child->table, row - 1, number);

        const ZtEvalContext context = evalContext(*child, row - 1);
        const ZtExpr* expression = field->expression.get();
        if (isNumeric(type)) {
            const double value = ztExprEvalNumber(expression, context);
            return value == nullNumber ? ZtItem{} : ZtItem{*child, value};
        }
        if (isTemporal(type)) {
            const ShDateTime value = ztExprEvalDateTime(expression, context);
            return support::hasDate(value) || support::hasTime(value) ? ZtItem{*child, value} : ZtItem{};
        }
        const ExprString value = ztExprEvalString(expression, context);
        return value ? ZtItem{*child, std::string_view{*value}} : ZtItem{};
    }

    // None for a text that does not suit the type. Numbers of every width but real are compared as doubles.
    std::optional<ZtValue> valueOf(const std::string& text) const {
        if (text.empty()) return ZtValue{};
        if (isNumeric(type)) {
            if (!support::isValidReal(text)) return std::nullopt;
            const double value = localNumber(text);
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
        if (const auto* value = std::get_if<double>(&wanted)) return found.number() == *value;
        return isSameValue(found.value(), wanted, type);
    }

    ZtInstance* child;
    int number = 0;
    ZtColumnType type = ZtColumnType::None;
};

// Scrolling selects the row that it arrives at, so the selection is set afterwards.
void showRow(HWND child, int32_t row, bool select) {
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
    const int32_t current = display.currentRow();
    if (display.isSelected(current) && display.ztDdztScanRows(text, current, current)) return current;
    return display.ztDdztScanRows(text, 1, display.rowCount());
}

}  // namespace

int32_t ztDdztFindRow(ZtInstance& instance, const std::string& text, ColumnObject& column, bool byDisplay) {
    const ChildColumn searched{instance, column, byDisplay};
    return searched.ztDdztScanRows(text, 1, searched.rowCount());
}

Text ztDdztDisplayToData(ZtInstance& instance, ColumnObject& column, const std::string& text) {
    const int32_t row = rowShowing(ChildColumn{instance, column, true}, text);
    const ChildColumn data{instance, column, false};
    return row > 0 && data ? data.text(row) : text;
}

std::string ztDdztDisplayText(ZtInstance& instance, int32_t row, ColumnObject& column) {
    const std::string value = ztItemDdztText(instance, row, column.column);
    const int32_t found = ztDdztFindRow(instance, value, column, false);
    const ChildColumn display{instance, column, true};
    return found > 0 && display ? display.text(found).value_or("") : value;
}

Text chosenRowText(ZtInstance& instance, ColumnObject& column) {
    const ChildColumn display{instance, column, true};
    if (display.currentRow() < 1) return std::nullopt;
    return display ? display.text(display.currentRow()).value_or("") : "";
}

Text selectDropDownRow(ZtInstance& instance, ColumnObject& column, const std::string& data) {
    const int32_t row = ztDdztFindRow(instance, data, column, false);
    const ChildColumn display{instance, column, true};
    const Text shown = row > 0 && display ? display.text(row).value_or("") : Text{};
    if (const HWND child = dropDownReportWindow(instance, column)) showRow(child, row, row > 0);
    throwIfGone(instance);
    return shown;
}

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
    const int32_t row = isChosen ? current + (down ? 1 : -1) : std::max(current, 1);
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

bool ztDdztSearchSelect(HWND child, ZtInstance& parent, const std::string& typed) {
    ColumnObject* column = columnServedBy(child, parent);
    if (!column) return false;
    const ChildColumn display{parent, *column, true};
    const int32_t current = display.currentRow();

    int32_t row = 0;
    if (current < display.rowCount()) {
        row = display.findBeginning(typed, current + display.isSelected(current), INT32_MAX);
    }
    if (row == 0 && typed.size() == 1) row = display.findBeginning(typed, 1, current);
    if (row == 0) return false;

    const std::string shown = display.text(row).value_or("");
    showRow(child, row, true);
    throwIfGone(parent);
    setEditorText(parent, shown);
    return true;
}

}  // namespace zentable
