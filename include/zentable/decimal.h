/* Exact decimal numbers.
 *
 * An operation that makes a decimal answers its result record, or null on an error. The result may be one of the
 * operands. Results keep at most 18 places and about 19 digits; rounding is half away from zero. */
#pragma once

#include <zentable/base.h>

ZT_BEGIN_C

enum {
    SHDEC_NEGATIVE = 1, /* in flags */
    SHDEC_MAX_SCALE = 28,
    SHDEC_MAX_PLACES = 18, /* of a result */
    SHDEC_TEXT_SIZE = 32   /* bytes that ConvDecimalToAscii may write */
};

/* magnitude / 10^scale, stored byte for byte in saved data. No operation touches the reserved word. */
typedef struct SHDEC {
    uint16_t flags;
    int16_t scale;
    uint16_t magnitude[5]; /* least significant word first */
    uint16_t reserved;
} SHDEC;
ZT_ASSERT_SIZE(SHDEC, 16);
ZT_ASSERT_OFFSET(SHDEC, scale, 2);
ZT_ASSERT_OFFSET(SHDEC, magnitude, 4);
ZT_ASSERT_OFFSET(SHDEC, reserved, 14);

/* Errors and warnings. The operations that answer a number answer the first and the third in its place. */
enum {
    SHDEC_NULL_ARGUMENT = -301,
    SHDEC_NO_TEXT = -302,
    SHDEC_BAD_SCALE = -303,
    SHDEC_OVERFLOW = -304,
    SHDEC_UNDERFLOW = -305,
    SHDEC_BAD_CHARACTER = -306,
    SHDEC_OUT_OF_RANGE = -307,
    SHDEC_INEXACT = -308,
    SHDEC_DIVISION_BY_ZERO = -309,
    SHDEC_UNDEFINED_POWER = -310,
    SHDEC_UNDEFINED_LOGARITHM = -311,
    SHDEC_BAD_PLACES = -313
};

/* 0.00 */
SHDEC* ZTAPI ZeroDecimal(SHDEC* value);
SHDEC* ZTAPI AbsoluteDecimal(SHDEC* result, const SHDEC* value);
SHDEC* ZTAPI ChangeSignDecimal(SHDEC* result, const SHDEC* value);

/* -1, 0 or 1. */
int16_t ZTAPI TestSignDecimal(const SHDEC* value);
int16_t ZTAPI CompareDecimal(const SHDEC* a, const SHDEC* b);
/* The number of places. */
int16_t ZTAPI DecimalPrecision(const SHDEC* value);
/* The power of ten of the leading digit; -32767 for zero. */
int16_t ZTAPI MagnitudeOfDecimal(const SHDEC* value);

/* The AndRound and AndTruncate forms keep as many places as the operand that has more. */
SHDEC* ZTAPI AddDecimal(SHDEC* result, const SHDEC* a, const SHDEC* b);
SHDEC* ZTAPI SubtractDecimal(SHDEC* result, const SHDEC* a, const SHDEC* b);
SHDEC* ZTAPI MultiplyDecimal(SHDEC* result, const SHDEC* a, const SHDEC* b);
SHDEC* ZTAPI MultiplyDecimalAndRound(SHDEC* result, const SHDEC* a, const SHDEC* b);
SHDEC* ZTAPI MultiplyDecimalAndTruncate(SHDEC* result, const SHDEC* a, const SHDEC* b);
SHDEC* ZTAPI DivideDecimal(SHDEC* result, const SHDEC* dividend, const SHDEC* divisor);
SHDEC* ZTAPI DivideDecimalAndRound(SHDEC* result, const SHDEC* dividend, const SHDEC* divisor);
SHDEC* ZTAPI DivideDecimalAndTruncate(SHDEC* result, const SHDEC* dividend, const SHDEC* divisor);
/* The remainder has the sign of the dividend. */
SHDEC* ZTAPI ModuloDecimal(SHDEC* result, const SHDEC* dividend, const SHDEC* divisor);
SHDEC* ZTAPI PowerDecimal(SHDEC* result, const SHDEC* base, const SHDEC* exponent);
/* The result has exactly that many places, 0 to 18. */
SHDEC* ZTAPI RoundDecimal(SHDEC* result, const SHDEC* value, int16_t places);
SHDEC* ZTAPI TruncateDecimal(SHDEC* result, const SHDEC* value, int16_t places);

SHDEC* ZTAPI ConvIntToDecimal(SHDEC* result, int16_t value);
SHDEC* ZTAPI ConvUnsToDecimal(SHDEC* result, uint16_t value);
SHDEC* ZTAPI ConvLongToDecimal(SHDEC* result, int32_t value);
SHDEC* ZTAPI ConvUnsLongToDecimal(SHDEC* result, uint32_t value);
/* These keep as many places as fit. A value out of range answers null and leaves 0.00 in the result. */
SHDEC* ZTAPI ConvDoubleToDecimal(SHDEC* result, const double* value);
SHDEC* ZTAPI ConvFloatToDecimal(SHDEC* result, const float* value);
SHDEC* ZTAPI ConvDoubleToDecimalRound(SHDEC* result, double value, int16_t places);

/* These answer out, and write 0 there on an error. */
int16_t* ZTAPI ConvDecToInt(int16_t* out, const SHDEC* value);
uint16_t* ZTAPI ConvDecToUns(uint16_t* out, const SHDEC* value);
int32_t* ZTAPI ConvDecToLong(int32_t* out, const SHDEC* value);
uint32_t* ZTAPI ConvDecToUnsLong(uint32_t* out, const SHDEC* value);
double* ZTAPI ConvDecToDouble(double* out, const SHDEC* value);
float* ZTAPI ConvDecToFloat(float* out, const SHDEC* value);

/* Decimal text is plain whatever the locale: "." is the point, and commas are skipped. */
SHDEC* ZTAPI ConvAsciiToDecimal(SHDEC* result, const char* text);
/* The buffer holds SHDEC_TEXT_SIZE bytes. A missing or invalid value writes "(null)" and answers null. */
char* ZTAPI ConvDecimalToAscii(char* text, const SHDEC* value);

ZT_END_C
