/*
 * Turns a value into the text that a mask shows and finds where typing starts. emFormatValue sends
 * numbers to a compiled number format, dates and times to a field-by-field build, and everything
 * else to a slot-by-slot fill. The code table comes last, because a number is looked up by its
 * formatted text, and a matching entry's display text then replaces that text.
 */
#include "editmask/format.h"

#include "editmask/conventions.h"
#include "editmask/dates.h"
#include "editmask/numbers.h"
#include "support/decimal/decimal.h"
#include "support/locale/date_time.h"
#include "support/locale/settings.h"
#include "support/text/ascii.h"

namespace editmask {
namespace {

using namespace support;

// The last `width` digits.
std::string padded(unsigned number, int width) {
    // Filled from the right, so higher digits drop out: 2024 in width 2 gives "24", and 7 gives
    // "07".
    std::string digits(width, '0');
    for (; width > 0; number /= 10) digits[--width] = static_cast<char>('0' + number % 10);
    return digits;
}

// A part that the value lacks shows as zeros, or as an empty month name. Months count from 0, so
// 12 or more means that there is no date.
std::string emFormatField(const Mask& mask, const Slot& field, const ShDateTime& value) {
    const bool date = hasDate(value) && value.month < 12;
    const bool time = hasTime(value);
    const auto digits = [&](bool present, int number) { return padded(present ? number : 0, field.width); };
    switch (field.role) {
    case Role::Year: return digits(date, fullYear(value));
    case Role::Month:
        if (field.width == 2) return digits(date, value.month + 1);
        return std::string{date ? emMonthName(value.month) : ""};
    case Role::Day: return digits(date, value.day);
    case Role::DayOfYear: return digits(true, date ? emDayOfYear(value) : 1);
    // With a designator in the mask, hour 0 shows as 12 and hour 13 as 1; without one the hour
    // stays as it is.
    case Role::Hour: return digits(time, mask.find(Role::AmPm) ? (value.hour + 11) % 12 + 1 : value.hour);
    case Role::Minute: return digits(time, value.minute);
    case Role::Second: return digits(time, value.second);
    // Cut, not rounded: 1999 microseconds are "001999", and three places show "001".
    case Role::Fraction: return padded(time ? value.microseconds : 0, 6).substr(0, field.width);
    case Role::AmPm: return designator(time && value.hour >= 12);
    default: return field.isLiteral() ? std::string(1, field.character) : "";
    }
}

// The text is padded to the end of its field, so that text positions and mask positions stay the
// same. An empty month name thus still takes its three places.
std::string dateTimeText(const Mask& mask, const ShDateTime& value) {
    std::string text;
    for (int at = 0; at < mask.length(); at = mask.at(at).end()) {
        const Slot field = mask.at(at);
        text += emFormatField(mask, field, value);
        // Only a designator that ends the text may be narrower than its field.
        if (field.role != Role::AmPm || field.end() < mask.length()) text.resize(field.end(), ' ');
    }
    return text;
}

// A null pointer stands for a null value. Characters beyond the mask's fields are dropped.
std::string stringText(const Mask& mask, const std::string* value) {
    if (mask.slots.empty()) return value ? *value : "";
    // Blanks hold later literals in place: "12" under "##-##" gives "12-  ", while "1" under "##"
    // stays "1".
    const bool literalFollowsField = !std::ranges::is_partitioned(mask.slots, &Slot::isLiteral);
    const bool fillWithBlanks = value ? literalFollowsField : mask.literals;
    std::string text;
    size_t used = 0;
    for (const Slot& slot : mask.slots) {
        if (slot.isLiteral()) {
            text += slot.character;
        } else if (value && used < value->size()) {
            text += (*value)[used++];
        } else if (fillWithBlanks) {
            text += ' ';
        }
    }
    return text;
}

// A value that is neither double nor decimal, null included, is formatted as zero. For a named
// currency mask the format has no symbol, so it is added here.
std::string numberText(const Mask& mask, const Value& value) {
    char buffer[257];
    const auto* number = std::get_if<double>(&value);
    const auto* decimal = std::get_if<SHDEC>(&value);
    const std::string text{decimal ? formatDecimal(buffer, mask.format.get(), decimal).text
                                   : formatDouble(buffer, mask.format.get(), number ? *number : 0).text};
    return mask.currency ? withCurrency(text) : text;
}

// The caret goes behind the leading literals, else to the first digit or sign. In ".50" it goes
// before the separator, so that integer digits can be typed there.
int numberCaret(const Mask& mask, std::string_view text) {
    const std::string leading = leadingLiterals(mask);
    if (!leading.empty() && text.starts_with(leading)) return static_cast<int>(leading.size());
    const auto first = std::ranges::find_if(text, [](char c) { return isDigit(c) || isSign(c); });
    const int position = static_cast<int>(first - text.begin());
    if (first == text.end()) return mask.currency && currencyFollows() ? 0 : position;
    return mask.decimals > 0 && position > 0 && separatorIn(text) == position - 1 ? position - 1 : position;
}

// Strings are looked up by their own text, not the masked one. A number is tried as formatted and
// then in its shortest form: a decimal 5.00 as "5.00", then as "5".
const EmCodeEntry* entryFor(const EmCodeTable& table, const Value& value, std::string_view formatted) {
    if (std::holds_alternative<std::monostate>(value)) return emCodeDisplay(table, std::nullopt);
    if (std::holds_alternative<ShDateTime>(value)) return nullptr;
    if (const auto* text = std::get_if<std::string>(&value)) return emCodeDisplay(table, *text);
    const EmCodeEntry* entry = emCodeDisplay(table, formatted);
    return entry ? entry : emCodeDisplay(table, generalText(value));
}

}  // namespace

EmFormatResult emFormatValue(const Mask& mask, const EmCodeTable* table, const Value& value) {
    EmFormatResult result;
    if (isNumeric(mask.kind)) {
        result.text = numberText(mask, value);
        result.caret = numberCaret(mask, result.text);
    } else {
        const auto* moment = std::get_if<ShDateTime>(&value);
        result.text = isTemporal(mask.kind) ? dateTimeText(mask, moment ? *moment : nullDateTime)
                                            : stringText(mask, std::get_if<std::string>(&value));
        // A mask without fields leaves the caret at 0.
        const auto first = std::ranges::find_if_not(mask.slots, &Slot::isLiteral);
        if (first != mask.slots.end()) result.caret = first->start;
    }
    if (table) result.entry = entryFor(*table, value, result.text);
    if (result.entry) result.text = result.entry->display;
    return result;
}

}  // namespace editmask
