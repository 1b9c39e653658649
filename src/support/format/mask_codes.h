// The bytes of compiled masks. Saved reports hold them, so no value may change. Any other byte is a literal.
#pragma once

#include <cstdint>

namespace support {

namespace date_code {
enum : uint8_t {
    Month = 1,
    TwoDigitMonth,
    ShortMonthName,
    LongMonthName,
    Day,
    TwoDigitDay,
    ShortDayName,
    LongDayName,
    TwoDigitYear,
    FourDigitYear,
    Hour,
    TwoDigitHour,
    ClockHour,  // 1 to 12
    TwoDigitClockHour,
    Minute,
    TwoDigitMinute,
    Second,
    TwoDigitSecond,
    UpperAmPm,
    LowerAmPm,
    UpperAP,
    LowerAP,
    Color,  // then decimal digits
    ColorEnd,
    Current,
    Fraction,  // then the number of digits
    SectionEnd = 28,
    FirstSection,
    LastSection = 31
};
}  // namespace date_code

// A section starts with its section byte, its kind and a count. A digit group is followed by its number of "0" and
// its number of "#". All counts are stored plus 1, and may have the value of any code.
namespace number_code {
enum : uint8_t {
    ExponentSign = 2,
    ExponentMinus = 3,
    GroupedInteger = 5,
    Integer,
    Fraction,
    Point = 9,
    Color,  // then decimal digits
    ColorEnd,
    English,
    General,
    PictureKind,
    PercentKind,
    ScientificKind,
    PlainKind,
    SectionEnd,
    ScientificGroupedInteger,
    ScientificInteger,
    ScientificFraction,
    Exponent,
    PictureDigits,
    PositiveSection = 27,
    NegativeSection,
    ZeroSection,
    NullSection,
    LastSection
};

constexpr bool isDigitGroup(uint8_t code) {
    return (code >= GroupedInteger && code <= Fraction) || (code >= ScientificGroupedInteger && code <= PictureDigits);
}
}  // namespace number_code

namespace string_code {
enum : uint8_t {
    NextCharacter = 1,
    WholeText,
    Color,  // then decimal digits
    ColorEnd,
    SectionEnd,
    FirstSection = 29,
    LastSection = 31
};
}  // namespace string_code

}  // namespace support
