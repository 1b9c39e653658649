// Applies a compiled date and time mask.
#include "support/format/mask_codes.h"
#include "support/format/mask_walk.h"
#include "support/locale/date_time.h"
#include "support/locale/settings.h"

namespace support {
namespace {

using namespace date_code;

// Relies on the order of the codes: months are 1 to 4, days of the month 5 and 6, weekday names
// and years 7 to 10, and the rest are times. Each test handles the codes up to its bound that the
// tests before it left over. Months count from 0, and the bound of 12 also keeps the lookups of
// month names within their lists.
bool canShow(const ShDateTime& value, uint8_t field) {
    if (field <= LongMonthName) return hasDate(value) && value.month < 12;
    if (field <= TwoDigitDay) return hasDate(value) && value.day >= 1 && value.day <= 31;
    return field <= FourDigitYear ? hasDate(value) : hasTime(value);
}

// The uneven lengths are what reports have always shown for missing values.
int placeholderLength(uint8_t field) {
    switch (field) {
    case UpperAP:
    case LowerAP: return 1;
    case LongMonthName:
    case ShortDayName: return 3;
    case FourDigitYear: return 4;
    default: return 2;
    }
}

void putField(TextOutput& out, const ShDateTime& value, uint8_t field) {
    // The check comes before any lookup, so the cases below can index and calculate without
    // testing the value again.
    if (!canShow(value, field)) return out.repeat('?', placeholderLength(field));
    // A lambda, so that the weekday is worked out just for the two fields that name it.
    const auto weekday = [&] { return static_cast<size_t>(shdtDayOfWeek(&value)); };
    // Maps 0 and 12 to 12, and 13 to 1: (13 + 11) % 12 + 1 = 1.
    const int clockHour = (value.hour + 11) % 12 + 1;
    const bool afternoon = value.hour >= 12;
    switch (field) {
    case Month: return out.putNumber(value.month + 1);
    case TwoDigitMonth: return out.putNumber(value.month + 1, 2);
    case ShortMonthName: return out.put(calendarNames().shortMonths[value.month]);
    case LongMonthName: return out.put(calendarNames().longMonths[value.month]);
    case Day: return out.putNumber(value.day);
    case TwoDigitDay: return out.putNumber(value.day, 2);
    case ShortDayName: return out.put(calendarNames().shortDays[weekday()]);
    case LongDayName: return out.put(calendarNames().longDays[weekday()]);
    // Without abs, a negative year would leave a negative remainder. 2005 gives 5, padded to 05.
    case TwoDigitYear: return out.putNumber(std::abs(fullYear(value)) % 100, 2);
    case FourDigitYear: return out.putNumber(fullYear(value), 4);
    case Hour: return out.putNumber(value.hour);
    case TwoDigitHour: return out.putNumber(value.hour, 2);
    case ClockHour: return out.putNumber(clockHour);
    case TwoDigitClockHour: return out.putNumber(clockHour, 2);
    case Minute: return out.putNumber(value.minute);
    case TwoDigitMinute: return out.putNumber(value.minute, 2);
    case Second: return out.putNumber(value.second);
    case TwoDigitSecond: return out.putNumber(value.second, 2);
    case UpperAmPm: return out.put(afternoon ? "PM" : "AM");
    case LowerAmPm: return out.put(afternoon ? "pm" : "am");
    case UpperAP: return out.put(afternoon ? 'P' : 'A');
    case LowerAP: return out.put(afternoon ? 'p' : 'a');
    }
}

void putFraction(TextOutput& out, const ShDateTime& value, int digits) {
    // Takes the digits from the left, and cuts instead of rounding: 123456 microseconds with three
    // digits show 123. The unit reaches 0 after six digits, so a larger count adds nothing.
    for (uint32_t unit = 100'000; unit > 0 && digits > 0; unit /= 10, --digits) {
        out.put(hasTime(value) ? static_cast<char>('0' + value.microseconds / unit % 10) : '?');
    }
}

}  // namespace

// A section that cannot be entered gives an empty text and the color 0. A null value is treated as
// a missing date and time, whose fields come out as question marks while the literals still
// appear.
Formatted formatDateTime(std::span<char> buffer, const ShFormatMask* mask, const ShDateTime* value, int section) {
    TextOutput out{buffer};
    MaskReader reader{mask};
    if (!reader.enterSection(FirstSection, section)) return out.finish();

    // A copy, because the Current code replaces it halfway through.
    ShDateTime shown = value ? *value : nullDateTime;
    COLORREF color = 0;
    while (const uint8_t code = reader.nextBefore(SectionEnd)) {
        switch (code) {
        case Color: color = reader.color(ColorEnd); break;
        // Changes just the fields after this code; those before it have already been written from
        // the value passed in.
        case Current: shown = currentDateTime(); break;
        // The byte after Fraction is a count, not a code, and has to be taken here, or the loop
        // would read it as a field.
        case Fraction: putFraction(out, shown, reader.nextBefore(SectionEnd)); break;
        // The field codes are the lowest values, up to LowerAP. What is above them and has no case
        // of its own is a literal.
        default: code <= LowerAP ? putField(out, shown, code) : out.put(static_cast<char>(code));
        }
    }
    return out.finish(color);
}

}  // namespace support
