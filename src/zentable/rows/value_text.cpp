/*
 * Turns column values into text, either for display and editing or in a fixed form for exchange.
 * ztValueToText chooses by the kind of value it holds: text is passed through or formatted, dates
 * go to canonicalText or dateTimeText, and all else goes to numberText. A format from the column's
 * edit style comes before the report's default. ztValueToDataText takes no column, so it uses
 * canonical dates and leaves the rest to ztValueToText.
 */
#include "zentable/rows/value_text.h"

#include <cstdio>

#include "support/format/format.h"
#include "support/locale/date_time.h"
#include "support/os/scope.h"
#include "zentable/expression/attributes.h"
#include "zentable/expression/masks.h"
#include "zentable/model/instance.h"
#include "zentable/model/objects.h"

namespace zentable {
namespace {

constexpr size_t textRoom = 256;

// The month is stored from 0, so month 2 of 2024, day 7, gives 2024-03-07. A value without a time
// part counts as midnight and prints 00:00:00:000000.
std::string canonicalText(const ShDateTime& value, ZtColumnType type) {
    char date[32], time[32];
    std::snprintf(date, sizeof date, "%4.4d-%2.2d-%2.2d", support::fullYear(value), value.month + 1, value.day);
    const ShDateTime clock = support::hasTime(value) ? value : ShDateTime{};
    std::snprintf(time, sizeof time, "%2.2d:%2.2d:%2.2d:%6.6u", clock.hour, clock.minute, clock.second,
                  clock.microseconds);
    if (type == ZtColumnType::Date) return date;
    return type == ZtColumnType::Time ? time : std::string{date} + ' ' + time;
}

std::string numberText(ZtInstance& instance, const ValueView& value, const char* mask) {
    char buffer[textRoom];
    if (!mask) mask = defaultFormatMask(instance, ZtColumnType::Number);
    // A decimal is formatted as it is, without a detour through double that could cost digits.
    if (const auto* decimal = std::get_if<SHDEC>(&value)) {
        return std::string{support::formatDecimal(buffer, mask, decimal).text};
    }
    const std::optional<double> number = numberOf(value);
    // A value that has no number, such as null, becomes the empty text.
    return number ? std::string{support::formatDouble(buffer, mask, *number).text} : "";
}

std::string dateTimeText(ZtInstance& instance, const ShDateTime& value, ZtColumnType type, const char* mask) {
    char buffer[textRoom];
    if (mask) return std::string{support::formatDateTime(buffer, mask, &value).text};

    const bool midnight =
        !support::hasTime(value) || !(value.hour || value.minute || value.second || value.microseconds);
    // In the default format a DateTime at exact midnight is shown as a mere date. One microsecond
    // past midnight is enough to keep the time.
    if (type == ZtColumnType::DateTime && midnight) type = ZtColumnType::Date;
    const std::string text{support::formatDateTime(buffer, defaultFormatMask(instance, type), &value).text};
    // The fraction is appended only to a default format and only when it is not zero; an explicit
    // mask has returned above.
    return type != ZtColumnType::Date && value.microseconds != 0 ? text + fractionOfSecondText(value) : text;
}

const char* editFormatOf(ZtInstance& instance, const ColumnObject& object) {
    if (!object.editStyle.is(EditKind::Edit) || !object.edit.format) return nullptr;
    // The format can be an expression, so it is evaluated for the current row, and evalRow gets
    // its former value back on return.
    const support::Restore evalRow{instance.evalRow, instance.table->currentRow};
    return ztEvalAttrFormat(instance, object.edit.format.get());
}

}  // namespace

std::string ztValueToText(ZtInstance& instance, const ValueView& value, ZtColumnType type, const ColumnObject* object) {
    const bool overridden = object && instance.queryMode && object->criteriaOverrideEdit;
    // An edit mask asks for canonical dates, unless query mode replaces the column's editor with a
    // plain one.
    const bool masked = object && !overridden && object->editStyle.is(EditKind::EditMask);
    const char* format = object ? editFormatOf(instance, *object) : nullptr;

    if (const auto* text = std::get_if<std::string_view>(&value)) {
        const bool isText = type == ZtColumnType::Char || type == ZtColumnType::Timestamp;
        // Text held for a column of another type, such as a number, stays as it is even when there
        // is a format.
        return format && isText ? formatWholeText(format, std::string{*text}) : std::string{*text};
    }
    if (const auto* dateTime = std::get_if<ShDateTime>(&value)) {
        if (!isTemporal(type)) return "";
        return masked ? canonicalText(*dateTime, type) : dateTimeText(instance, *dateTime, type, format);
    }
    return numberText(instance, value, format);
}

std::string ztValueToDataText(ZtInstance& instance, const ValueView& value, ZtColumnType type) {
    const auto* dateTime = std::get_if<ShDateTime>(&value);
    return dateTime ? canonicalText(*dateTime, type) : ztValueToText(instance, value, type);
}

}  // namespace zentable
