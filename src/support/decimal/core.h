// The unpacked decimal that the exports calculate with, and the steps that they share.
//
// Steps that can fail answer 0 or an SHDEC_ code. Their result may be one of their operands.
#pragma once

#include "support/decimal/magnitude.h"

#include <zentable/decimal.h>

#include <span>
#include <string_view>

namespace support {

// A result keeps at most SHDEC_MAX_PLACES places and fittedBits bits; an intermediate value keeps a little more.
constexpr int fittedBits = 63;
constexpr int workingBits = 79;
constexpr int workingPlaces = 23;

struct Decimal {
    Magnitude magnitude;
    int scale = 0;
    uint16_t flags = 0;

    static Decimal load(const SHDEC& record) {
        return {Magnitude::fromWords(record.magnitude), record.scale, record.flags};
    }
    static Decimal zero(int scale = 2) { return {0, scale}; }
    static Decimal integer(int64_t value);
    // Leaves the reserved word alone, and answers the record.
    SHDEC* store(SHDEC* record) const;

    bool isZero() const { return magnitude.isZero(); }
    // True for a negative zero too.
    bool hasMinus() const { return (flags & SHDEC_NEGATIVE) != 0; }
    int sign() const { return isZero() ? 0 : hasMinus() ? -1 : 1; }
    Decimal negated() const { return {magnitude, scale, static_cast<uint16_t>(flags ^ SHDEC_NEGATIVE)}; }

    // The digits of the magnitude, at the end of the buffer. Zero has none.
    std::string_view digits(std::span<char, SHDEC_TEXT_SIZE> buffer) const;
    int digitCount() const;
};

// Every error and warning passes through here. The second argument is always 0.
extern void (*DecimalErrorHook)(int32_t code, int32_t detail);
void DecimalErrorHookDefault(int32_t code, int32_t detail);
// Tells the hook, and answers the null that a failed operation answers.
std::nullptr_t reportDecimalError(int code);

// These answer 0 for good arguments, and otherwise report the first fault and answer its code.
int checkOperand(const SHDEC* value);
int checkArguments(const SHDEC* result, const SHDEC* value);
int checkArguments(const SHDEC* result, const SHDEC* a, const SHDEC* b);

int compareDecimals(const Decimal& a, const Decimal& b);
// Both magnitudes at the larger of the two scales, which is the answer. Nothing is lost.
int alignExactly(Decimal& a, Decimal& b);

int DecimalRescale(Decimal& value, int scale, Rounding rounding);
int DecimalFitResult(Decimal& value);
int DecimalAddCore(Decimal& result, Decimal a, Decimal b);
int DecimalSubtractCore(Decimal& result, const Decimal& a, const Decimal& b);
int DecimalMultiplyCore(Decimal& result, const Decimal& a, const Decimal& b);
// Quotients with as many places as their size allows, up to the number in the name.
int DecimalDivideMax18(Decimal& result, const Decimal& dividend, const Decimal& divisor);
int DecimalDivideMax23(Decimal& result, const Decimal& dividend, const Decimal& divisor);
int DecimalDivideToScale(Decimal& result, const Decimal& dividend, const Decimal& divisor, int scale,
                         Rounding rounding);

}  // namespace support
