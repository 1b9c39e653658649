#include "zentable/editing/validation.h"

#include <cfloat>
#include <cmath>

#include "resources/definition_ids.h"
#include "resources/editing_ids.h"
#include "support/decimal/decimal.h"
#include "support/locale/number_text.h"
#include "support/os/scope.h"
#include "zentable/editing/editor_state.h"
#include "zentable/expression/evaluate.h"
#include "zentable/expression/number_text.h"
#include "zentable/model/compare_dates.h"
#include "zentable/model/item_access.h"
#include "zentable/model/message_box.h"
#include "zentable/model/messages.h"
#include "zentable/rows/code_table.h"
#include "zentable/rows/events.h"
#include "zentable/rows/host_items.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_store.h"

namespace zentable {

namespace {

using Outcome = CheckedValue::Outcome;

constexpr size_t longestQuotedText = 80;

uint32_t rowGeneration(ZtInstance& instance) {
    const ZtInstance& owner = rowOwnerOf(instance);
    return instance.dataGeneration + (&owner != &instance ? owner.dataGeneration : 0);
}

// The start of a text that can be read as a decimal.
std::string leadingDecimal(std::string_view text) {
    const std::string plain = support::normalizeReal(text);
    const std::string start = plain.substr(0, plain.find_first_not_of(" +-.0123456789"));
    return start.find_first_of("0123456789") == std::string::npos ? "0" : start;
}

std::optional<ZtValue> decimalValue(const ZtColumnDesc& column, const std::string& text) {
    const std::optional<SHDEC> decimal =
        support::parseDecimal(support::isValidReal(text) ? support::normalizeReal(text) : leadingDecimal(text));
    const std::optional<ValueView> rounded = decimal ? convertNumber(*decimal, column) : std::nullopt;
    return rounded ? std::optional{ownedValue(*rounded)} : std::nullopt;
}

// The largest double is a value like any other here: only a text beyond it has none.
std::optional<ZtValue> numberValue(ZtColumnType type, const std::string& text) {
    const std::optional<double> read = localDouble(text);
    if (!read || !std::isfinite(*read)) return std::nullopt;
    const double number = *read;
    const auto within = [&]<class T>(T least, T most) {
        return number >= least && number <= most ? std::optional<ZtValue>{static_cast<T>(number)} : std::nullopt;
    };
    switch (type) {
    case ZtColumnType::Real: return within(-FLT_MAX, FLT_MAX);
    case ZtColumnType::Long: return within(int32_t{INT32_MIN}, int32_t{INT32_MAX});
    case ZtColumnType::Ulong: return within(uint32_t{0}, uint32_t{UINT32_MAX});
    default: return number;
    }
}

// As far as the text converts; none when the type cannot hold it.
std::optional<ZtValue> convert(const ZtColumnDesc& column, const std::string& text) {
    if (holdsText(column.type)) return text;
    if (column.type == ZtColumnType::Decimal) return decimalValue(column, text);
    return isNumeric(column.type) ? numberValue(column.type, text) : parseItemValue(column, text);
}

bool isWellFormed(const ZtColumnDesc& column, const std::string& text) {
    if (holdsText(column.type)) return column.size < 2 || text.size() < column.size;
    return !isNumeric(column.type) || support::isValidReal(text);
}

bool isKnownCode(const ZtColumnDesc& column, const std::string& text) {
    return column.codeTable && column.codeTable.find()->byData(text);
}

bool passesRule(ZtInstance& instance, const Text& text, const EditedItem& item) {
    const ExprRef rule = instance.table->columns[item.column].validation;
    if (!rule) return true;
    const support::Restore pending{instance.editor->pending, std::optional<Text>{text}};
    return ztExprEvalBool(rule.get(), evalContext(instance, item.row));
}

std::string itemErrorMessage(ZtInstance& instance, const Text& text, const EditedItem& item, bool required) {
    if (instance.queryMode) return messageText(IDS_INVALID_CRITERIA);
    const ZtTable& table = *instance.table;
    if (const ExprRef own = table.hasColumn(item.column) ? table.columns[item.column].validationMessage : nullptr) {
        if (ExprString message = ztExprEvalString(own.get(), evalContext(instance, item.row))) return *message;
    }
    if (required) return messageText(IDS_VALUE_REQUIRED);
    std::string shown = text ? text->substr(0, longestQuotedText) : std::string{nullCode};
    if (text && item.style.has(EditOption::Password)) std::ranges::fill(shown, '*');
    return ztMessage(IDS_ITEM_NOT_VALID, shown);
}

}  // namespace

EditedItem::EditedItem(ZtInstance& instance, int32_t ofRow, int ofColumn, ColumnObject* object)
    : row{ofRow},
      column{ofColumn},
      name{ztOleItemName(instance, object ? object : instance.table->columns[ofColumn].object, ofColumn)},
      style{object && isShownByEngine(instance) ? object->editStyle : ZtEditStyle{0}},
      generation{rowGeneration(instance)},
      queryMode{instance.queryMode} {}

bool EditedItem::stillStands(ZtInstance& instance) const {
    return generation == rowGeneration(instance) && queryMode == instance.queryMode &&
           instance.table->hasColumn(column);
}

bool isSameValue(const ValueView& a, const ValueView& b, ZtColumnType type) {
    const auto equalsOther = [&]<class T>(const T& value) {
        const T& other = std::get<T>(b);
        if constexpr (std::is_same_v<T, SHDEC>) {
            return CompareDecimal(&value, &other) == 0;
        } else if constexpr (std::is_same_v<T, ShDateTime>) {
            if (type == ZtColumnType::Date) return ztCompareDate(value, other) == 0;
            return (type == ZtColumnType::Time ? ztCompareTime : ztCompareDateTime)(value, other) == 0;
        } else {
            return value == other;
        }
    };
    return a.index() == b.index() && std::visit(equalsOther, a);
}

ItemErrorAnswer ztItemError(ZtInstance& instance, const Text& text, const EditedItem& item, bool required) {
    // A host that puts the refused cell back while the event runs has the same text accepted again: it stays
    // refused, without a second event or box, where the event would otherwise raise itself without end.
    bool& raising = instance.events->inItemError;
    if (raising) return ItemErrorAnswer::Reported;
    int32_t reply = 0;
    {
        const support::Restore running{raising, true};
        const support::Restore pending{instance.editor->pending, std::optional<Text>{text}};
        reply = raiseEvent(instance, ZT_EVENT_ITEM_ERROR, {item.row + 1, item.name, text ? text->c_str() : nullptr});
    }
    if (reply >= 1 && reply <= 3) return static_cast<ItemErrorAnswer>(reply);
    if (!instance.quiet) {
        showWarning(instance, itemErrorMessage(instance, text, item, required), messageText(IDS_ERROR_TITLE));
    }
    return ItemErrorAnswer::Reported;
}

CheckedValue ztTextToValue(ZtInstance& instance, const Text& text, const EditedItem& item) {
    const ZtColumnDesc& column = instance.table->columns[item.column];
    const ZtColumnType type = column.type;
    if (isBlob(type)) return {Outcome::Unchanged};

    std::optional<ZtValue> value = text ? convert(column, *text) : ZtValue{};
    const auto isStored = [&] {
        return isSameValue(readItem(*instance.table, item.row, item.column).value(), viewOf(*value), type);
    };
    // A retrieve or a host may store a text longer than typing may give: the cell takes it back as it stands.
    const bool malformed =
        text && (!value || (!isWellFormed(column, *text) && !(holdsText(column.type) && isStored())));
    const bool missing = !text && isRequired(item.style);
    const bool unknown = text && item.style.has(EditOption::ValidateCode) && !isKnownCode(column, *text);
    if (missing || malformed || unknown || !passesRule(instance, text, item)) {
        const ItemErrorAnswer answer = ztItemError(instance, text, item, missing);
        if (answer < ItemErrorAnswer::TakeAnyway) return {Outcome::Refused};
        if (answer == ItemErrorAnswer::Drop || missing || !value || !item.stillStands(instance)) {
            return {Outcome::Dropped};
        }
    }
    if (isStored()) return {Outcome::Unchanged};
    return {Outcome::New, std::move(*value)};
}

}  // namespace zentable
