// The host reads items and computed fields.
#include <zentable/items.h>

#include "support/decimal/decimal.h"
#include "support/locale/date_time.h"
#include "support/os/scope.h"
#include "zentable/expression/attributes.h"
#include "zentable/expression/compile.h"
#include "zentable/expression/evaluate.h"
#include "zentable/model/item_access.h"
#include "zentable/model/saturate.h"
#include "zentable/rows/host_items.h"
#include "zentable/rows/scopes.h"
#include "zentable/rows/value_text.h"

using namespace zentable;

namespace {

// A cell as the host addresses it: rows count from 1, and the column may also be the number of a
// computed field. `original` matters for columns alone; computed fields ignore it.
struct Request {
    HWND window;
    int32_t row;
    int16_t column;
    int16_t buffer;
    int32_t original;
};

// Checks the request, then calls `ofItem(instance, type, item)` or `ofField(context, field)`.
template <class OfItem, class OfField>
int16_t read(const Request& request, OfItem ofItem, OfField ofField) {
    return onBoundReport(request.window, [&](ZtInstance& instance) -> int16_t {
        // Must come before the table is looked at, so that row and buffer are checked against the
        // data rows and not against the criteria rows of query mode.
        const DataRowsScope dataRows{instance};
        const ZtTable& table = *instance.table;
        const ZtRowBuffer* buffer = hostBuffer(table, request.buffer);
        if (!buffer) return ZT_BAD_ARGUMENT;
        // Row 1 is index 0 of the buffer. In an empty buffer every row is refused.
        if (request.row < 1 || request.row > buffer->count()) return ZT_BAD_ROW;

        if (table.hasColumn(request.column)) {
            const ItemVersion version = request.original ? ItemVersion::Original : ItemVersion::Current;
            return ofItem(instance, table.columns[request.column].type,
                          readItem(table, (*buffer)[request.row - 1], request.column, version));
        }
        // Numbers that are no column are tried as computed fields, which are found here once
        // columnNumberOf has registered them.
        ComputeObject* field = computedField(instance, request.column);
        if (!field || !field->expression) return ZT_BAD_COLUMN;
        // Expressions only ever read the primary buffer.
        if (request.row > table.rowCount()) return ZT_BAD_ROW;
        return ofField(evalContext(instance, request.row - 1), *field);
    });
}

// `deliver` receives the item's own numeric form, or a computed field's double.
template <class Deliver>
int16_t readNumber(const Request& request, Deliver deliver) {
    const auto ofItem = [&](ZtInstance&, ZtColumnType type, const ZtItem& item) {
        // The type is checked before the value, so a null in a text column answers ZT_BAD_TYPE and
        // not ZT_NULL_ITEM. In both cases `deliver` is not called and the host's variable keeps
        // its content.
        if (!isNumeric(type)) return ZT_BAD_TYPE;
        if (!item.number()) return ZT_NULL_ITEM;
        deliver(item.value());
        return ZT_OK;
    };
    return read(request, ofItem, [&](const ZtEvalContext& context, const ComputeObject& field) {
        const double number = ztExprEvalNumber(field.expression.get(), context);
        // The evaluator answers a plain double, in which this one value stands for null; it must
        // be caught before it reaches the host as a number.
        if (number == nullNumber) return ZT_NULL_ITEM;
        deliver(number);
        return ZT_OK;
    });
}

int16_t storageSize(ZtColumnType type) {
    if (type == ZtColumnType::Number) return sizeof(double);
    if (type == ZtColumnType::Decimal) return sizeof(SHDEC);
    if (isTemporal(type)) return sizeof(ShDateTime);
    // Long, Ulong and Real share this answer, since a float takes 4 bytes like the integers. Types
    // that are neither numeric nor temporal get the error code.
    return isNumeric(type) ? int16_t{sizeof(int32_t)} : int16_t{ZT_BAD_COLUMN};
}

}  // namespace

int16_t ZTAPI ztGetItemString(HWND window, int32_t row, int16_t column, char* text, int16_t size, int16_t buffer,
                              int32_t original) {
    // A size below 1 leaves no room even for the terminator.
    if (!text || size < 1) return ZT_BAD_ARGUMENT;
    const auto ofItem = [&](ZtInstance& instance, ZtColumnType type, const ZtItem& item) {
        if (isBlob(type)) return ZT_BAD_TYPE;
        if (item.isText()) {
            copyToHost(text, size, item.text());
        } else {
            // Values not held as text are formatted by the column's type. A null item takes this
            // path too, so the host's buffer is written and the return code is what marks the
            // null.
            copyToHost(text, size, ztValueToText(instance, item.value(), type));
        }
        return item.isNull() ? ZT_NULL_ITEM : ZT_OK;
    };
    const auto ofField = [&](const ZtEvalContext& context, ComputeObject& field) {
        // The text is computed from the instance and not from the context, so the row has to be
        // set in the instance for the duration of the call; the former row returns when the scope
        // ends.
        const support::Restore evalRow{context.instance->evalRow, context.row};
        // The evaluation also yields a colour, which has no use here and is dropped.
        COLORREF color = 0;
        copyToHost(text, size, ztExprEvalComputeText(*context.instance, field, color));
        return ZT_OK;
    };
    return read({window, row, column, buffer, original}, ofItem, ofField);
}

int16_t ZTAPI ztGetItemDouble(HWND window, int32_t row, int16_t column, double* value, int16_t buffer,
                              int32_t original) {
    if (!value) return ZT_BAD_ARGUMENT;
    return readNumber({window, row, column, buffer, original},
                      [&](const ValueView& number) { *value = *numberOf(number); });
}

int16_t ZTAPI ztGetItemDecimal(HWND window, int32_t row, int16_t column, SHDEC* value, int16_t buffer,
                               int32_t original) {
    if (!value) return ZT_BAD_ARGUMENT;
    // `deliver` cannot report a failure, so this flag carries it out. For a double of 1e300,
    // readNumber answers ZT_OK, but the flag is false, *value is untouched and the host gets
    // ZT_BAD_ARGUMENT. If nothing was delivered, the flag stays true and the original code goes
    // through.
    bool fits = true;
    const int16_t code = readNumber({window, row, column, buffer, original}, [&](const ValueView& number) {
        const std::optional<SHDEC> decimal = decimalOf(number);
        if ((fits = decimal.has_value())) *value = *decimal;
    });
    return fits ? code : int16_t{ZT_BAD_ARGUMENT};
}

int16_t ZTAPI ztGetItemDateTime(HWND window, int32_t row, int16_t column, ShDateTime* value, int16_t buffer,
                                int32_t original) {
    if (!value) return ZT_BAD_ARGUMENT;
    const auto deliver = [&](const ShDateTime& found) {
        // A value with neither a date nor a time is the null of this type; one of the two parts is
        // enough to be delivered.
        if (!support::hasDate(found) && !support::hasTime(found)) return ZT_NULL_ITEM;
        *value = found;
        return ZT_OK;
    };
    const auto ofItem = [&](ZtInstance&, ZtColumnType type, const ZtItem& item) {
        // A null item is turned into nullDateTime, so that `deliver` recognises nulls from columns
        // and from computed fields in the same way.
        return isTemporal(type) ? deliver(item.dateTime().value_or(support::nullDateTime)) : ZT_BAD_TYPE;
    };
    const auto ofField = [&](const ZtEvalContext& context, const ComputeObject& field) {
        return deliver(ztExprEvalDateTime(field.expression.get(), context));
    };
    return read({window, row, column, buffer, original}, ofItem, ofField);
}

int16_t ZTAPI ztGetItemLength(HWND window, int32_t row, int16_t column, int16_t buffer, int32_t original) {
    const auto ofItem = [](ZtInstance&, ZtColumnType type, const ZtItem& item) -> int16_t {
        // For columns that hold no text the answer depends on the type alone, so a null number
        // still reports its storage size. ZT_NULL_ITEM can come from text and timestamp columns
        // only.
        if (!holdsText(type)) return storageSize(type);
        return item.isNull() ? int16_t{ZT_NULL_ITEM} : lengthForHost(item.text());
    };
    const auto ofField = [](const ZtEvalContext& context, const ComputeObject& field) {
        // A computed field answers its display width, limited to the range of the return type:
        // 40000 becomes 32767.
        return saturate<int16_t>(ztExprDisplayWidth(*context.instance, field.expression.get()));
    };
    return read({window, row, column, buffer, original}, ofItem, ofField);
}

int16_t ZTAPI ztGetItemType(HWND window, int16_t column) {
    // No row is needed, since the code comes from the column's type or from the kind of the
    // field's expression.
    return onBoundReport(window, [&](ZtInstance& instance) { return itemTypeCode(instance, column); });
}
