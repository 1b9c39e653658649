/*
 * Turns the text of a date or time mask into a ShDateTime and back into single field numbers.
 * readDateTime tries the canonical form, then the fields by their place in the mask, then the
 * user's own order, and takes the first result that holds. fieldNumber finds a field by its role
 * and also serves the checks made during typing. Stored months count from 0, while the numbers
 * read from fields count from 1.
 */
#include "editmask/dates.h"

#include <charconv>

#include "editmask/conventions.h"
#include "support/decimal/decimal.h"
#include "support/locale/date_time.h"
#include "support/text/ascii.h"

namespace editmask {
namespace {

using namespace support;

constexpr uint8_t unknownMonth = 255;

bool hasShape(std::string_view text, std::string_view shape) {
    return std::ranges::equal(text, shape,
                              [](char c, char wanted) { return wanted == '9' ? isDigit(c) : c == wanted; });
}

bool isCanonical(Kind kind, std::string_view text) {
    if (kind == Kind::Time) return hasShape(text, "99:99:99:999999");
    return hasShape(text, "9999-99-99") || (kind == Kind::DateTime && hasShape(text, "9999-99-99 99:99:99:999999"));
}

// Kinds with a date part need a date, and a time kind needs a time; the others may lack the time.
bool isSound(const ShDateTime& value, Kind kind) {
    if (hasDatePart(kind) && !hasDate(value)) return false;
    if (hasDate(value) && value.day > daysInMonth(fullYear(value), value.month + 1)) return false;
    return hasTime(value) ? value.hour < 24 && value.minute < 60 && value.second < 60 : kind != Kind::Time;
}

void emParseField(ShDateTime& value, const Slot& field, int number) {
    const auto small = static_cast<uint8_t>(number);
    switch (field.role) {
    case Role::Year: value.year = static_cast<int16_t>(number - SH_YEAR_BASE); break;
    // A two-digit month of 0 is stored as January, but a month name that was not recognised stays
    // marked as unknown.
    case Role::Month: value.month = number > 0 ? small - 1 : field.width == 2 ? 0 : unknownMonth; break;
    case Role::Day: value.day = small; break;
    case Role::Hour: value.hour = small; break;
    case Role::Minute: value.minute = small; break;
    case Role::Second: value.second = small; break;
    // The digits count from the decimal point: "25" in a field two wide is 25 times 10000, or
    // 250000 microseconds.
    case Role::Fraction: value.microseconds = static_cast<uint32_t>(number * powerOfTen(6 - field.width)); break;
    default: break;
    }
}

}  // namespace

bool emIsLeapYear(int year) { return daysInMonth(year, 2) == 29; }

// A month not yet entered arrives as -1 and gets 31 days, so a day can be typed before its month.
int emDaysInMonth(int year, int month) { return month >= 0 && month < 12 ? daysInMonth(year, month + 1) : 31; }

int emDayOfYear(const ShDateTime& date) {
    int day = date.day;
    for (int month = 0; month < std::min<int>(date.month, 12); ++month) day += emDaysInMonth(fullYear(date), month);
    return day;
}

// Takes off whole months while the rest exceeds them: day 60 of 2023 goes 60, 29, 1 and ends as 1
// March. December is not taken off, so day 366 of 2023 becomes 32 December, which isSound refuses.
void emMonthDayFromDayOfYear(ShDateTime& date, int dayOfYear) {
    for (date.month = 0; date.month < 11 && dayOfYear > emDaysInMonth(fullYear(date), date.month); ++date.month) {
        dayOfYear -= emDaysInMonth(fullYear(date), date.month);
    }
    date.day = static_cast<uint8_t>(std::min(dayOfYear, 99));
}

std::string_view fieldText(std::string_view text, const Slot& field) {
    // substr throws for a start beyond the text, hence the limit.
    return text.substr(std::min<size_t>(field.start, text.size()), field.width);
}

std::optional<int> fieldNumber(const Mask& mask, std::string_view text, Role role) {
    const Slot* field = mask.find(role);
    if (!field) return std::nullopt;
    if (role == Role::Month && field->width != 2) return emMonthFromName(fieldText(text, *field)) + 1;
    const std::string_view digits = trim(fieldText(text, *field));
    if (digits.empty() || !std::ranges::all_of(digits, isDigit)) return std::nullopt;
    int number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // A two-digit year falls between 1950 and 2049: 49 is 2049 and 50 is 1950.
    return role == Role::Year && field->width == 2 ? number + (number < 50 ? 2000 : 1900) : number;
}

bool showsAfternoon(const Mask& mask, std::string_view text) {
    const Slot* field = mask.find(Role::AmPm);
    return field && equalsNoCase(trim(fieldText(text, *field)), trim(designator(true)));
}

void showDesignator(const Slot& field, std::string& text, bool afternoon) {
    std::string shown = designator(afternoon);
    // When text follows the field, the designator is cut or padded to the field's width so that
    // the rest keeps its place. At the end of the text it keeps its own length, so readFields
    // cannot test the length of a text with a designator.
    if (std::ssize(text) > field.end()) shown.resize(field.width, ' ');
    if (std::ssize(text) < field.start) text.resize(field.start, ' ');
    text.replace(field.start, field.width, shown);
}

std::optional<ShDateTime> readFields(const Mask& mask, std::string_view text) {
    using enum Role;
    const bool twelveHours = mask.find(AmPm);
    if (!twelveHours && std::ssize(text) != mask.length()) return std::nullopt;
    ShDateTime value = nullDateTime;
    // The year must be stored before the day of the year, because a leap day decides which month
    // and day result.
    for (const Role role : {Year, Month, Day, DayOfYear, Hour, Minute, Second, Fraction}) {
        const Slot* field = mask.find(role);
        if (!field) continue;
        const auto number = fieldNumber(mask, text, role);
        if (!number) return std::nullopt;
        emParseField(value, *field, *number);
        if (role == DayOfYear && hasDate(value)) emMonthDayFromDayOfYear(value, *number);
    }
    // 12 counts as 0 before the afternoon is added: 12 AM is 0, 12 PM is 12 and 3 PM is 15.
    if (twelveHours && value.hour <= 12) value.hour = value.hour % 12 + (showsAfternoon(mask, text) ? 12 : 0);
    return value;
}

std::optional<ShDateTime> parseAs(Kind kind, std::string_view text) {
    const HeldDateOrder oneReading;  // a date and time is read again as a date
    const int mode = kind == Kind::Date ? SH_PARSE_DATE : kind == Kind::Time ? SH_PARSE_TIME : SH_PARSE_DATE_TIME;
    auto value = parseDateTime(text, mode);
    if (!value && kind == Kind::DateTime) return parseAs(Kind::Date, text);
    if (value && kind == Kind::Date) value->hour = SH_NO_TIME;
    if (value && kind == Kind::Time) value->year = SH_NO_DATE;
    return value;
}

std::optional<ShDateTime> readDateTime(const Mask& mask, std::string_view text) {
    const HeldDateOrder oneReading;  // the text may go to the parser up to three times
    if (isCanonical(mask.kind, text)) {
        if (const auto value = parseAs(mask.kind, text)) return value;
    }
    if (auto value = readFields(mask, text)) {
        // A date whose day reads 0 is taken as the first of its month.
        if (hasDate(*value) && value->day == 0) value->day = 1;
        if (isSound(*value, mask.kind)) return value;
    }
    return parseAs(mask.kind, text);
}

}  // namespace editmask
