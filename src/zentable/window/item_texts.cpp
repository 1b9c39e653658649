#include "zentable/window/item_texts.h"

#include "zentable/editing/styled_cells.h"
#include "zentable/expression/attributes.h"
#include "zentable/expression/inputs.h"
#include "zentable/expression/masks.h"
#include "zentable/model/item_access.h"
#include "zentable/rows/code_table.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/value_text.h"
#include "zentable/window/paint/geometry.h"

namespace zentable {

namespace {

const std::string* displayOfData(const ZtColumnDesc& column, std::string_view data) {
    const ZtCodeTable::Entry* entry = column.codeTable ? column.codeTable.find()->byData(data) : nullptr;
    return entry && entry->display ? &*entry->display : nullptr;
}

DisplayText formatted(const ZtTable& table, const ZtItem& item, ZtColumnType type, const char* mask) {
    DisplayText result{std::string(table.itemTextSize, '\0')};
    const support::Formatted written = formatItem(result.text, item, type, mask);
    result.text.resize(written.text.size());
    result.color = written.color;
    return result;
}

}  // namespace

support::Formatted formatItem(std::span<char> buffer, const ZtItem& item, ZtColumnType type, const char* mask) {
    const int section = item.isNull() ? SH_SECTION_NULL : SH_SECTION_VALUE;
    if (type == ZtColumnType::Char || type == ZtColumnType::Timestamp) {
        return support::formatString(buffer, mask, item.text(), section);
    }
    if (isTemporal(type)) {
        const std::optional<ShDateTime> value = item.dateTime();
        return support::formatDateTime(buffer, mask, value ? &*value : nullptr, section);
    }
    if (type == ZtColumnType::Decimal) {
        const ValueView value = item.value();
        return support::formatDecimal(buffer, mask, std::get_if<SHDEC>(&value), section);
    }
    if (isNumeric(type)) return support::formatDouble(buffer, mask, item.number().value_or(0), section);
    return {};
}

const char* displayMask(ZtInstance& instance, const ColumnObject& column) {
    const char* mask = ztEvalAttrFormat(instance, column.format.get());
    return mask ? mask : defaultFormatMask(instance, instance.table->columns[column.column].type);
}

DisplayText ztItemDisplayText(ZtInstance& instance, int32_t row, int column) {
    const ZtTable& table = *instance.table;
    if (!table.hasColumn(column)) return {};
    const ZtColumnDesc& description = table.columns[column];
    const auto* object = description.object ? description.object->as<ColumnObject>() : nullptr;
    const ForRow scope{instance, row};
    const ZtItem item = readItem(table, row, column);

    DisplayText shown;
    if (instance.queryMode) {
        shown.text = item.text();
    } else if (!object) {
        shown.text = ztValueToText(instance, item.value(), description.type);
    } else {
        shown = formatted(table, item, description.type, displayMask(instance, *object));
    }
    if (!description.codeTable) return shown;

    const bool formattedItem = object && !instance.queryMode;
    const std::string* display =
        formattedItem && item.isNull() && shown.text.empty() ? displayOfData(description, nullCode) : nullptr;
    if (!display) display = displayOfData(description, shown.text);
    if (!display && formattedItem && !item.isNull() && isNumeric(description.type)) {
        const char* plainMask = defaultFormatMask(instance, description.type);
        display = displayOfData(description, formatted(table, item, description.type, plainMask).text);
    }
    if (display) shown.text = *display;
    return shown;
}

std::string readDisplayText(ZtInstance& instance, int32_t row, int column) {
    ZtObject* object = instance.table->columns[column].object;
    auto* shown = object ? object->as<ColumnObject>() : nullptr;
    if (shown && shown->editStyle.is(EditKind::DropDownReport)) return ztDdztDisplayText(instance, row, *shown);
    return ztItemDisplayText(instance, row, column).text;
}

std::optional<DisplayText> translatedItemText(ZtInstance& instance, int32_t row, ColumnObject& column,
                                              ZtEditStyle style) {
    if (style.is(EditKind::DropDownReport)) return DisplayText{ztDdztDisplayText(instance, row, column)};
    if (!style.is(EditKind::DropDownList) && !style.has(EditOption::CodeTable)) return std::nullopt;
    return ztItemDisplayText(instance, row, column.column);
}

std::string ztItemText(ZtInstance& instance, int32_t row, const ColumnObject& column) {
    const ZtTable& table = *instance.table;
    const ZtItem item = readItem(table, row, column.column);
    if (instance.queryMode || item.isNull()) return std::string{item.text()};
    return ztValueToText(instance, item.value(), table.columns[column.column].type, &column);
}

std::string ztItemDdztText(ZtInstance& instance, int32_t row, int column) {
    const ZtItem item = readItem(*instance.table, row, column);
    return item.isNull() ? "" : ztValueToDataText(instance, item.value(), instance.table->columns[column].type);
}

Text ztCurrentItemEditText(ZtInstance& instance) {
    const ZtTable& table = *instance.table;
    const ColumnObject* column = currentColumnObject(table);
    if (!column || table.rowCount() == 0 || !table.hasColumn(column->column)) return std::nullopt;

    const int32_t row = currentDataRow(table);
    if (readItem(table, row, column->column).isNull()) {
        if (const std::string* display = displayOfData(table.columns[column->column], nullCode)) return *display;
    }
    return column->editStyle.is(EditKind::DropDownReport) ? ztItemDdztText(instance, row, column->column)
                                                          : ztItemText(instance, row, *column);
}

}  // namespace zentable
