// The exports for the four operations, the remainder and rounding.
#include "support/decimal/core.h"

using namespace support;

namespace {

// Ends an operation whose operands were not zero: a value that has vanished is worth a warning.
SHDEC* deliverOrWarn(SHDEC* result, const Decimal& value) {
    // The warning does not stop the operation: the zero is still stored, and the caller gets the
    // record and not null.
    if (value.isZero()) reportDecimalError(SHDEC_UNDERFLOW);
    return value.store(result);
}

// Rescaling fails when the added zeros do not fit. The second test is needed because a rescaled
// value may use more bits than a stored result may have. On overflow the record is not written.
SHDEC* deliverAtScale(SHDEC* result, Decimal value, int places, Rounding rounding) {
    if (DecimalRescale(value, places, rounding) || value.magnitude.bits() > fittedBits) {
        return reportDecimalError(SHDEC_OVERFLOW);
    }
    return deliverOrWarn(result, value);
}

// A sum of zero is an ordinary answer, as in 5 - 5, so there is no underflow warning here.
SHDEC* add(SHDEC* result, const Decimal& a, const Decimal& b) {
    Decimal sum;
    if (DecimalAddCore(sum, a, b) || DecimalFitResult(sum)) return reportDecimalError(SHDEC_OVERFLOW);
    return sum.store(result);
}

// The result takes the larger scale of the two operands. 1.25 * 0.5 is 125 * 5 = 625 with three
// places; cut to two places it becomes 0.63 with HalfUp and 0.62 with Truncate.
SHDEC* multiplyToScale(SHDEC* result, const SHDEC* a, const SHDEC* b, Rounding rounding) {
    if (checkArguments(result, a, b)) return nullptr;
    const Decimal left = Decimal::load(*a);
    const Decimal right = Decimal::load(*b);
    const int places = std::max(left.scale, right.scale);
    if (places > SHDEC_MAX_PLACES) return reportDecimalError(SHDEC_BAD_PLACES);
    // A zero operand gives an exact zero. Leaving here keeps it from being reported as a value
    // that has vanished.
    if (left.isZero() || right.isZero()) return Decimal::zero(places).store(result);

    Decimal product;
    if (const int error = DecimalMultiplyCore(product, left, right)) return reportDecimalError(error);
    return deliverAtScale(result, product, places, rounding);
}

// Like the multiplication, this gives the quotient the larger scale of the two operands.
SHDEC* divideToScale(SHDEC* result, const SHDEC* dividend, const SHDEC* divisor, Rounding rounding) {
    if (checkArguments(result, dividend, divisor)) return nullptr;
    const int places = std::max(dividend->scale, divisor->scale);
    if (places > SHDEC_MAX_PLACES) return reportDecimalError(SHDEC_BAD_PLACES);

    Decimal quotient;
    int error = DecimalDivideToScale(quotient, Decimal::load(*dividend), Decimal::load(*divisor), places, rounding);
    if (quotient.magnitude.bits() > fittedBits) error = SHDEC_OVERFLOW;
    if (error) reportDecimalError(error);
    // Underflow is only a warning here: the zero quotient is stored and the record answered. Other
    // errors answer null and leave the record as it was.
    return error && error != SHDEC_UNDERFLOW ? nullptr : quotient.store(result);
}

// Raising the places pads with zeros, which can overflow; lowering them rounds. 0.004 cut to two
// places stores 0.00 with an underflow warning, while a value that was zero already changes its
// scale without one.
SHDEC* changePlaces(SHDEC* result, const SHDEC* value, int places, Rounding rounding) {
    if (checkArguments(result, value)) return nullptr;
    if (places < 0 || places > SHDEC_MAX_PLACES) return reportDecimalError(SHDEC_BAD_PLACES);
    const Decimal number = Decimal::load(*value);
    return number.isZero() ? Decimal::zero(places).store(result) : deliverAtScale(result, number, places, rounding);
}

// The remainder with the scale that ordinary arithmetic gives it; false when one of the steps overflows.
bool remainderBySubtraction(Decimal& remainder, const Decimal& dividend, const Decimal& divisor) {
    // The divisor must not be zero, because only overflow counts as a failure of the division.
    // Underflow has to pass: for 2 and 5 the whole quotient is 0, the product is 0 and the
    // remainder is 2.
    Decimal whole;
    return DecimalDivideToScale(whole, dividend, divisor, 0, Rounding::Truncate) != SHDEC_OVERFLOW &&
           !DecimalMultiplyCore(whole, whole, divisor) && !DecimalFitResult(whole) &&
           !DecimalSubtractCore(remainder, dividend, whole);
}

// At a common scale the remainder of the two magnitudes is the exact one, and it takes the sign of
// the dividend. For -7.5 and 2 the magnitudes are 75 and 20, which leave 15 at scale 1, or -1.5.
// The operands are copies because aligning and dividing change them.
Decimal exactRemainder(Decimal dividend, Decimal divisor) {
    const int scale = alignExactly(dividend, divisor);
    return {dividend.magnitude.divide(divisor.magnitude), scale, dividend.flags};
}

}  // namespace

// The operands are loaded only after the check, since loading reads through the pointers. They are
// copies, so the result may be the same record as an operand.
SHDEC* ZTAPI AddDecimal(SHDEC* result, const SHDEC* a, const SHDEC* b) {
    return checkArguments(result, a, b) ? nullptr : add(result, Decimal::load(*a), Decimal::load(*b));
}

// Adds the negated second operand, so both operations round and overflow alike.
SHDEC* ZTAPI SubtractDecimal(SHDEC* result, const SHDEC* a, const SHDEC* b) {
    return checkArguments(result, a, b) ? nullptr : add(result, Decimal::load(*a), Decimal::load(*b).negated());
}

// Keeps the places of the full product as far as they fit, unlike the two variants below: 1.25 *
// 0.5 stays 0.625.
SHDEC* ZTAPI MultiplyDecimal(SHDEC* result, const SHDEC* a, const SHDEC* b) {
    if (checkArguments(result, a, b)) return nullptr;
    const Decimal left = Decimal::load(*a);
    const Decimal right = Decimal::load(*b);
    Decimal product;
    if (DecimalMultiplyCore(product, left, right) || DecimalFitResult(product)) {
        return reportDecimalError(SHDEC_OVERFLOW);
    }
    // Only a product of two nonzero operands can have vanished, so a zero operand skips the
    // warning.
    return left.isZero() || right.isZero() ? product.store(result) : deliverOrWarn(result, product);
}

SHDEC* ZTAPI MultiplyDecimalAndRound(SHDEC* result, const SHDEC* a, const SHDEC* b) {
    return multiplyToScale(result, a, b, Rounding::HalfUp);
}

SHDEC* ZTAPI MultiplyDecimalAndTruncate(SHDEC* result, const SHDEC* a, const SHDEC* b) {
    return multiplyToScale(result, a, b, Rounding::Truncate);
}

// A quotient that rounds to zero is a failure here: it answers null and stores nothing, where the
// two variants below store the zero.
SHDEC* ZTAPI DivideDecimal(SHDEC* result, const SHDEC* dividend, const SHDEC* divisor) {
    if (checkArguments(result, dividend, divisor)) return nullptr;
    Decimal quotient;
    const int error = DecimalDivideMax18(quotient, Decimal::load(*dividend), Decimal::load(*divisor));
    return error ? reportDecimalError(error) : quotient.store(result);
}

SHDEC* ZTAPI DivideDecimalAndRound(SHDEC* result, const SHDEC* dividend, const SHDEC* divisor) {
    return divideToScale(result, dividend, divisor, Rounding::HalfUp);
}

SHDEC* ZTAPI DivideDecimalAndTruncate(SHDEC* result, const SHDEC* dividend, const SHDEC* divisor) {
    return divideToScale(result, dividend, divisor, Rounding::Truncate);
}

SHDEC* ZTAPI ModuloDecimal(SHDEC* result, const SHDEC* dividend, const SHDEC* divisor) {
    if (checkArguments(result, dividend, divisor)) return nullptr;
    const Decimal a = Decimal::load(*dividend);
    const Decimal b = Decimal::load(*divisor);
    // This must come before both ways of finding the remainder, as neither checks for a zero
    // divisor.
    if (b.isZero()) return reportDecimalError(SHDEC_DIVISION_BY_ZERO);
    // The subtraction rounds its product where the quotient has many digits or the divisor many places, and can then
    // answer a remainder above the divisor or of the wrong sign: the exact one replaces any remainder that is off.
    const Decimal exact = exactRemainder(a, b);
    Decimal remainder;
    // The comparison is by value and ignores the scale, so a correct remainder keeps the scale
    // that the subtraction gave it.
    if (!remainderBySubtraction(remainder, a, b) || compareDecimals(remainder, exact) != 0) remainder = exact;
    return remainder.store(result);
}

SHDEC* ZTAPI RoundDecimal(SHDEC* result, const SHDEC* value, int16_t places) {
    return changePlaces(result, value, places, Rounding::HalfUp);
}

SHDEC* ZTAPI TruncateDecimal(SHDEC* result, const SHDEC* value, int16_t places) {
    return changePlaces(result, value, places, Rounding::Truncate);
}
