/* Dates and times of the proleptic Gregorian calendar. */
#pragma once

#include <zentable/base.h>

ZT_BEGIN_C

enum {
    SH_YEAR_BASE = 1900,
    SH_NO_DATE = -32767, /* as the year: the value is a time only */
    SH_NO_TIME = 255     /* as the hour: the value is a date only */
};

/* Stored byte for byte in saved data. The members of a missing part mean nothing. */
typedef struct ShDateTime {
    uint32_t microseconds;
    int16_t year;  /* counted from SH_YEAR_BASE */
    uint8_t month; /* 0 is January */
    uint8_t day;   /* from 1 */
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
    uint8_t reserved;
} ShDateTime;
ZT_ASSERT_SIZE(ShDateTime, 12);
ZT_ASSERT_OFFSET(ShDateTime, year, 4);
ZT_ASSERT_OFFSET(ShDateTime, month, 6);
ZT_ASSERT_OFFSET(ShDateTime, day, 7);
ZT_ASSERT_OFFSET(ShDateTime, hour, 8);
ZT_ASSERT_OFFSET(ShDateTime, minute, 9);
ZT_ASSERT_OFFSET(ShDateTime, second, 10);

/* The modes of shdtParse. */
enum { SH_PARSE_DATE_TIME = 1, SH_PARSE_DATE = 2, SH_PARSE_TIME = 3 };

/* The answers of shdtParse. */
enum {
    SH_DATE_OK = 0,
    SH_DATE_BAD_DAY = 1,
    SH_DATE_BAD_MONTH = 2,
    SH_DATE_BAD_SECOND = 3,
    SH_DATE_BAD_MINUTE = 4,
    SH_DATE_BAD_HOUR = 5,
    SH_DATE_BAD_SYNTAX = 6,
    SH_DATE_BAD_YEAR = 7,
    SH_DATE_BAD_FRACTION = 8
};

/* Takes the full year and the month from 1, and validates nothing. */
void ZTAPI shdtBuildTime(ShDateTime* value, int32_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute,
                         uint8_t second, uint32_t microseconds);
/* The local date and time. */
void ZTAPI shdtNow(ShDateTime* value);
/* Reads a text in the user's date order, or year first when it starts with four digits. Writes only the members
 * of the mode, and nothing on failure. */
int32_t ZTAPI shdtParse(ShDateTime* value, const char* text, int32_t mode);

/* a - b, in days between the dates and in seconds between the times of day. */
int32_t ZTAPI shdtDiffDate(const ShDateTime* a, const ShDateTime* b);
int32_t ZTAPI shdtDiffTime(const ShDateTime* a, const ShDateTime* b);
/* 0 is Sunday. */
int32_t ZTAPI shdtDayOfWeek(const ShDateTime* value);
/* Copies the value and moves its date. A result outside the years 0 to 32000 has no date part. */
void ZTAPI shdtRelativeDate(ShDateTime* result, const ShDateTime* value, int32_t days);

/* Today's short date and the time as hh:mm:ss. Each buffer is null or holds 12 bytes. */
void ZTAPI shdtString(char* date, char* time);

ZT_END_C
