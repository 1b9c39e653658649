// The host writes items.
#include <zentable/items.h>

#include "support/locale/date_time.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/host_items.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/scopes.h"
#include "zentable/rows/sharing.h"

using namespace zentable;

namespace {

using TypeTest = bool (*)(ZtColumnType);

// Brings a value to the parts that its column keeps. A Date column loses the time and a Time
// column the date, by the marker in one field. A DateTime column without a time gets midnight, so
// 5 March alone is stored as 5 March 00:00:00.
ShDateTime adjustedTo(ZtColumnType type, ShDateTime value) {
    if (type == ZtColumnType::Date) value.hour = SH_NO_TIME;
    if (type == ZtColumnType::Time) value.year = SH_NO_DATE;
    if (type == ZtColumnType::DateTime && !support::hasTime(value)) {
        value.hour = value.minute = value.second = 0;
        value.microseconds = 0;
    }
    return value;
}

// Expects a value that already suits the column's class, which `write` ensures. Null and text pass
// unchanged; only numbers can fail, when they do not fit the column.
std::optional<ValueView> converted(const ValueView& value, const ZtColumnDesc& column) {
    if (const auto* dateTime = std::get_if<ShDateTime>(&value)) return adjustedTo(column.type, *dateTime);
    const bool asItIs = std::holds_alternative<std::monostate>(value) || holdsText(column.type);
    return asItIs ? value : convertNumber(value, column);
}

int16_t store(ZtInstance& owner, int32_t row, int column, const ValueView& value) {
    const DataRowsScope dataRows{owner};
    if (row < 1 || row > owner.table->rowCount()) return ZT_BAD_ROW;
    // Converted before anything is touched, so a refused value leaves the row, the aggregates and
    // the screen as they were.
    const std::optional<ValueView> stored = converted(value, owner.table->columns[column]);
    if (!stored) return ZT_BAD_ARGUMENT;

    // What depends on the item may move or shrink with the new value.
    ztInvalidateDependents(owner, owner.table->columns[column].dependents, row - 1);
    ztSetItemValue(owner, row - 1, column, *stored);
    // Must follow the new value and precede the repaint, so that what is painted already shows the
    // new aggregates.
    ztRecalcAll(owner);
    // If the scope had to leave query mode, the screen shows criteria rows, and repainting a data
    // row's cell would hit the wrong place.
    if (!dataRows.leftQueryMode()) repaintItem(owner, row - 1, column);
    ztRefreshSharedItem(owner, row - 1, column);
    return ZT_OK;
}

// The rows may belong to a report other than the window's own, so column and type are checked
// against the owner's table. The occurrence is copied back only after a successful store; a
// refused write changes nothing there.
int16_t write(HWND window, int32_t row, int column, TypeTest accepts, const ValueView& value) {
    return onRowOwner(window, [&](ZtInstance& owner, const OccurrenceScope& occurrence) -> int16_t {
        if (!owner.table->hasColumn(column)) return ZT_BAD_COLUMN;
        if (!accepts(owner.table->columns[column].type)) return ZT_BAD_TYPE;
        const int16_t code = store(owner, row, column, value);
        if (code == ZT_OK) occurrence.copyBack();
        return code;
    });
}

// A null pointer becomes the empty ValueView, which stores a null item; this is how the host
// clears a cell through the typed setters.
template <class T>
ValueView orNull(const T* value) {
    return value ? ValueView{*value} : ValueView{};
}

}  // namespace

int16_t ZTAPI ztSetItemString(HWND window, int32_t row, int16_t column, const char* text) {
    // Only a null pointer makes the item null; an empty text is passed on as a text of length 0.
    return write(window, row, column, holdsText, text ? ValueView{std::string_view{text}} : ValueView{});
}

// The value's C type need not be the column's: any numeric column is accepted and convertNumber
// adapts the value.
int16_t ZTAPI ztSetItemDouble(HWND window, int32_t row, int16_t column, const double* value) {
    return write(window, row, column, isNumeric, orNull(value));
}

// A decimal is rounded on its way into an integer column, so 2.6 becomes 3, whereas the same
// number given as a double goes through truncateTo32Bits.
int16_t ZTAPI ztSetItemDecimal(HWND window, int32_t row, int16_t column, const SHDEC* value) {
    return write(window, row, column, isNumeric, orNull(value));
}

int16_t ZTAPI ztSetItemLong(HWND window, int32_t row, int16_t column, const int32_t* value) {
    return write(window, row, column, isNumeric, orNull(value));
}

int16_t ZTAPI ztSetItemULong(HWND window, int32_t row, int16_t column, const uint32_t* value) {
    return write(window, row, column, isNumeric, orNull(value));
}

int16_t ZTAPI ztSetItemReal(HWND window, int32_t row, int16_t column, const float* value) {
    return write(window, row, column, isNumeric, orNull(value));
}

int16_t ZTAPI ztSetItemDateTime(HWND window, int32_t row, int16_t column, const ShDateTime* value) {
    return write(window, row, column, isTemporal, orNull(value));
}
