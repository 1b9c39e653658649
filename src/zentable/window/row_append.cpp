// Appending the rows of a host's typed array.
#include <cstring>

#include "zentable/model/instance.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/filter.h"
#include "zentable/rows/groups.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_commands.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/sort.h"
#include "zentable/window/row_transfer.h"

namespace zentable {

namespace {

// Decides by types alone, before any value is read. Text suits every column, since only convert
// can tell whether a given text fits. An unknown value type suits none, and convert relies on
// that.
bool suits(int valueType, ZtColumnType column) {
    switch (valueType) {
    case ZT_VALUE_TEXT: return true;
    case ZT_VALUE_DOUBLE:
    case ZT_VALUE_INT16:
    case ZT_VALUE_INT32:
    case ZT_VALUE_LONG: return column == ZtColumnType::Number;
    case ZT_VALUE_DATE_TIME: return isTemporal(column);
    case ZT_VALUE_DATE: return column == ZtColumnType::Date;
    case ZT_VALUE_TIME: return column == ZtColumnType::Time;
    default: return false;
    }
}

// The host's values need not be aligned.
template <class T>
T load(const void* address) {
    T value;
    std::memcpy(&value, address, sizeof value);
    return value;
}

// None for a text that the column cannot take.
std::optional<ZtValue> convert(const void* value, int valueType, const ZtColumnDesc& column) {
    // A null pointer stands for an empty value and is not an error.
    if (!value) return ZtValue{};
    switch (valueType) {
    case ZT_VALUE_TEXT: {
        const std::string_view text = static_cast<const char*>(value);
        // A text that is too long is refused, not cut; one of exactly the column's size still
        // fits.
        if (column.type == ZtColumnType::Char && text.size() > column.size) return std::nullopt;
        return parseItemValue(column, text);
    }
    case ZT_VALUE_DOUBLE: return load<double>(value);
    case ZT_VALUE_INT16: return static_cast<double>(load<int16_t>(value));
    case ZT_VALUE_INT32:
    case ZT_VALUE_LONG: return static_cast<double>(load<int32_t>(value));
    // After the check by suits only the date and time types arrive here, and all three are read as
    // one structure.
    default: {
        auto moment = load<ShDateTime>(value);
        // The host's months count from 1 and the stored ones from 0, so March goes from 3 to 2.
        --moment.month;
        return moment;
    }
    }
}

// Converts a whole row before appending it, so a bad value leaves no half-filled row. The rows
// before the bad one stay in the table.
int32_t appendAll(ZtInstance& instance, const ZtRowArray& array) {
    const ZtTable& table = *instance.table;
    std::vector<ZtValue> values(array.columnCount);
    for (int32_t index = 0; index < array.rowCount; ++index) {
        if (!array.rows || !array.rows[index]) return ZT_APPEND_BAD_VALUE;
        for (size_t i = 0; i < values.size(); ++i) {
            // The table's columns count from 1 and the host's arrays from 0.
            const ZtColumnDesc& column = table.columns[i + 1];
            std::optional<ZtValue> value = convert(array.rows[index][i], array.columnTypes[i].type, column);
            if (!value) return isTemporal(column.type) ? ZT_APPEND_BAD_DATE : ZT_APPEND_BAD_VALUE;
            values[i] = std::move(*value);
        }
        ZtRow& row = appendRow(instance);
        for (size_t i = 0; i < values.size(); ++i) row.slots()[i] = makeItem(instance, viewOf(values[i]));
    }
    return 0;
}

// The order matters: sorting and filtering settle which rows stand where, the aggregates and
// groups are worked out from that, and the layout and repaint come after them.
void showAppendedRows(ZtInstance& instance) {
    ztSortRows(instance, false);
    if (instance.table->contents.filter) ztFilterApply(instance, false, false);
    ztRecalcTableAggregates(instance);
    ztRecalcGroups(instance);
    if (!instance.nestedChild) ztLayout(instance);
    refreshViewport(instance);
    resetEmbeddedObjects(instance);
    repaintNow(instance);
}

}  // namespace

int32_t ztAppendRows(const ZtRowArray* array, ZtInstance& instance) {
    if (!array) return ZT_APPEND_BAD_VALUE;
    if (array->flags & ZT_APPEND_REPLACE) ztReset(instance);

    ZtTable& table = *instance.table;
    if (array->columnCount != static_cast<uint32_t>(table.columnCount())) return ZT_APPEND_BAD_COLUMN_COUNT;
    // All column types are checked before the first row is appended, so a wrong type adds no rows.
    for (int column = 1; column <= table.columnCount(); ++column) {
        if (!array->columnTypes || !suits(array->columnTypes[column - 1].type, table.columns[column].type)) {
            return ZT_APPEND_BAD_VALUE;
        }
    }
    const int32_t result = appendAll(instance, *array);
    // Set after a failure as well, since some rows may have been appended before the bad value.
    table.contents.aggregatesStale = true;
    if (result == 0 && (array->flags & ZT_APPEND_REFRESH)) showAppendedRows(instance);
    return result;
}

}  // namespace zentable
