/*
 * Calendar arithmetic on ShDateTime and the exported functions built on it. Dates become day
 * numbers, are compared or shifted as integers, and are turned back into year, month and day. The
 * stored year counts from SH_YEAR_BASE and the stored month from 0, so the conversions add and
 * remove these offsets.
 */
#include "support/locale/date_time.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace support {
namespace {

constexpr int highestYear = 32000;

// The calendar repeats every 400 years, which reaches the years that a damaged record may hold and <chrono> cannot.
int dayNumberOf(int year, unsigned month, int day) {
    using namespace std::chrono;
    constexpr int daysPerCycle = 146'097;
    const sys_days first = std::chrono::year{year % 400} / std::chrono::month{month} / 1;
    // For 2000-01-01 this is 5 * 146097 - 719528 + 1 - 1 = 10957. The day is simply added, so one
    // past the end of its month runs on into the next.
    return year / 400 * daysPerCycle + static_cast<int>(first.time_since_epoch().count()) + day - 1;
}

void moveDate(ShDateTime& value, int shift) {
    using namespace std::chrono;
    // Summed in 64 bits, so that a large shift fails the range test below instead of overflowing.
    const int64_t target = int64_t{dayNumber(value)} + shift;
    if (!hasDate(value) || target < dayNumberOf(0, 1, 1) || target > dayNumberOf(highestYear, 12, 31)) {
        // Marks the date as absent; month, day and the time members stay as they are.
        value.year = SH_NO_DATE;
        return;
    }
    const year_month_day date{sys_days{days{target}}};
    value.year = static_cast<int16_t>(int{date.year()} - SH_YEAR_BASE);
    value.month = static_cast<uint8_t>(unsigned{date.month()} - 1);
    value.day = static_cast<uint8_t>(unsigned{date.day()});
}

void storeKeepingReserved(ShDateTime* target, const ShDateTime& value) {
    // Copies the members in front of reserved, so that the caller's bytes there survive.
    std::memcpy(target, &value, offsetof(ShDateTime, reserved));
}

int secondOfDay(const ShDateTime& value) { return value.hour * 3600 + value.minute * 60 + value.second; }

}  // namespace

ShDateTime currentDateTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return makeDateTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                        now.wMilliseconds * 1000u);
}

int daysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    // Leap years repeat with the same cycle: 1900 is judged as 300, with 28 days in February.
    const auto last = std::chrono::year{year % 400} / month / std::chrono::last;
    return static_cast<int>(unsigned{last.day()});
}

int dayNumber(const ShDateTime& value) {
    // The stored month is capped at December, as a damaged one would otherwise make an invalid
    // month.
    return dayNumberOf(fullYear(value), std::min(value.month + 1u, 12u), value.day);
}

}  // namespace support

using namespace support;

void ZTAPI shdtBuildTime(ShDateTime* value, int32_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute,
                         uint8_t second, uint32_t microseconds) {
    storeKeepingReserved(value, makeDateTime(year, month, day, hour, minute, second, microseconds));
}

void ZTAPI shdtNow(ShDateTime* value) { storeKeepingReserved(value, currentDateTime()); }

// Positive when a is the later date; the time of day plays no part.
int32_t ZTAPI shdtDiffDate(const ShDateTime* a, const ShDateTime* b) { return dayNumber(*a) - dayNumber(*b); }

// In seconds, without the dates or the microseconds, so it is negative when a is earlier in the
// day.
int32_t ZTAPI shdtDiffTime(const ShDateTime* a, const ShDateTime* b) { return secondOfDay(*a) - secondOfDay(*b); }

int32_t ZTAPI shdtDayOfWeek(const ShDateTime* value) {
    using namespace std::chrono;
    // 0 is Sunday; day number 0, a Thursday, gives 4.
    return static_cast<int32_t>(weekday{sys_days{days{dayNumber(*value)}}}.c_encoding());
}

void ZTAPI shdtRelativeDate(ShDateTime* result, const ShDateTime* value, int32_t days) {
    if (!result || !value) return;
    *result = *value;
    // A shift of 0 leaves an exact copy, even of a date that moveDate would refuse.
    if (days != 0) moveDate(*result, days);
}
