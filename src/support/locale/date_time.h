// ShDateTime as a value: its parts, the calendar and the parser.
#pragma once

#include <zentable/date_time.h>

#include <optional>
#include <string_view>

namespace support {

// A value with neither part.
constexpr ShDateTime nullDateTime{0, SH_NO_DATE, 0, 0, SH_NO_TIME, 0, 0, 0};

constexpr bool hasDate(const ShDateTime& value) { return value.year != SH_NO_DATE; }
constexpr bool hasTime(const ShDateTime& value) { return value.hour != SH_NO_TIME; }
constexpr int fullYear(const ShDateTime& value) { return value.year + SH_YEAR_BASE; }

// These take the full year and the month from 1, and validate nothing.
constexpr ShDateTime makeDateTime(int year, int month, int day, int hour, int minute, int second,
                                  uint32_t microseconds = 0) {
    return {microseconds,
            static_cast<int16_t>(year - SH_YEAR_BASE),
            static_cast<uint8_t>(month - 1),
            static_cast<uint8_t>(day),
            static_cast<uint8_t>(hour),
            static_cast<uint8_t>(minute),
            static_cast<uint8_t>(second),
            0};
}
constexpr ShDateTime makeDate(int year, int month, int day) { return makeDateTime(year, month, day, SH_NO_TIME, 0, 0); }
constexpr ShDateTime makeTime(int hour, int minute, int second, uint32_t microseconds = 0) {
    return makeDateTime(SH_NO_DATE + SH_YEAR_BASE, 1, 0, hour, minute, second, microseconds);
}

ShDateTime currentDateTime();

// 0 for a month outside 1 to 12.
int daysInMonth(int year, int month);
// Days since 1970-01-01.
int dayNumber(const ShDateTime& value);

// shdtParse for any run of characters. The members that the mode does not fill are 0.
std::optional<ShDateTime> parseDateTime(std::string_view text, int mode);

// The same for many texts in a row: it asks win.ini for the date order at most once.
class DateTimeParser {
public:
    // Answers an SH_DATE_ code, and writes the value as shdtParse does.
    int parse(ShDateTime& value, std::string_view text, int mode);

private:
    std::optional<int> dateOrder_;
};

// While one lives, parseDateTime asks win.ini for the date order at most once, for loops over many texts that
// reach the parser through layers which cannot carry a DateTimeParser of their own (importing rows). The order
// read then holds for the whole loop. One made while another lives keeps to the outer one's reading.
class HeldDateOrder {
public:
    HeldDateOrder();
    HeldDateOrder(const HeldDateOrder&) = delete;
    HeldDateOrder& operator=(const HeldDateOrder&) = delete;
    ~HeldDateOrder();

private:
    DateTimeParser parser_;
    DateTimeParser* previous_;
};

}  // namespace support
