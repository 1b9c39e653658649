/* Display formats: masks for dates, numbers and strings, compiled once and applied to many values. */
#pragma once

#include <zentable/base.h>
#include <zentable/date_time.h>
#include <zentable/decimal.h>

ZT_BEGIN_C

/* The element of a compiled mask, which is a zero-terminated byte string. Saved reports hold these bytes. */
typedef char ShFormatMask;

/* The answers of the compilers. */
enum {
    SH_FORMAT_OK = 0,
    SH_FORMAT_TOO_LARGE = 1,
    SH_FORMAT_BAD_COLOR = 2,
    SH_FORMAT_TOO_MANY_SECTIONS = 3,
    SH_FORMAT_BAD_CHARACTER = 4,
    SH_FORMAT_UNKNOWN_KEY = 5,
    SH_FORMAT_TOO_MANY_PERIODS = 6,
    SH_FORMAT_UNEXPECTED_END = 7,
    SH_FORMAT_INVALID = 8,
    SH_FORMAT_BAD_MONTH = 9,
    SH_FORMAT_BAD_DAY = 10,
    SH_FORMAT_BAD_YEAR = 11,
    SH_FORMAT_BAD_HOUR = 12,
    SH_FORMAT_BAD_SECOND = 13,
    SH_FORMAT_BAD_MINUTE = 14,
    SH_FORMAT_BAD_AM_PM = 15,
    SH_FORMAT_BAD_FRACTION = 16
};

/* Section selectors. A number mask chooses among its first three sections by the sign of the value, so its null
 * and extra sections are the fourth and fifth; in the other masks they are the second and third. */
enum { SH_SECTION_VALUE = 0, SH_SECTION_NULL = 1, SH_SECTION_EXTRA = 2 };

/* The compiled mask and its terminator must fit in size bytes. These are the check of a mask's text: a report's
 * column takes a mask with a typing error without a word. */
int32_t ZTAPI shformatCmplDateTimeMask(ShFormatMask* out, const char* mask, int32_t size);
int32_t ZTAPI shformatCmplNumericMask(ShFormatMask* out, const char* mask, int32_t size);
int32_t ZTAPI shformatCmplStringMask(ShFormatMask* out, const char* mask, int32_t size);
/* The message for a compiler's answer; out holds 255 bytes. */
void ZTAPI shformatErrorString(char* out, int32_t code);

/* These write at most limit characters AND a terminator, and answer the section's colour (0 when it names none). */
COLORREF ZTAPI shformatDateTime(char* out, int32_t limit, const ShFormatMask* mask, const ShDateTime* value,
                                int32_t section);
COLORREF ZTAPI shformatDouble(char* out, int32_t limit, const ShFormatMask* mask, double value, int32_t section);
COLORREF ZTAPI shformatDecimal(char* out, int32_t limit, const ShFormatMask* mask, const SHDEC* value, int32_t section);
COLORREF ZTAPI shformatString(char* out, int32_t limit, const ShFormatMask* mask, const char* text, int32_t section);

/* Copies the full name of weekday 0 (Sunday) to 6, at most 30 bytes, and answers 1; otherwise answers 0. */
int32_t ZTAPI shformatDayName(int32_t weekday, char* out);

ZT_END_C
