// The exports that look at a decimal or change only its sign.
#include "support/decimal/core.h"

using namespace support;

SHDEC* ZTAPI ZeroDecimal(SHDEC* value) {
    return value ? Decimal::zero().store(value) : reportDecimalError(SHDEC_NULL_ARGUMENT);
}

SHDEC* ZTAPI AbsoluteDecimal(SHDEC* result, const SHDEC* value) {
    if (checkArguments(result, value)) return nullptr;
    const Decimal number = Decimal::load(*value);
    return (number.sign() < 0 ? number.negated() : number).store(result);
}

SHDEC* ZTAPI ChangeSignDecimal(SHDEC* result, const SHDEC* value) {
    if (checkArguments(result, value)) return nullptr;
    return Decimal::load(*value).negated().store(result);
}

int16_t ZTAPI TestSignDecimal(const SHDEC* value) {
    const int error = checkOperand(value);
    return static_cast<int16_t>(error ? error : Decimal::load(*value).sign());
}

int16_t ZTAPI CompareDecimal(const SHDEC* a, const SHDEC* b) {
    int error = checkOperand(a);
    if (!error) error = checkOperand(b);
    return static_cast<int16_t>(error ? error : compareDecimals(Decimal::load(*a), Decimal::load(*b)));
}

int16_t ZTAPI DecimalPrecision(const SHDEC* value) {
    const int error = checkOperand(value);
    return static_cast<int16_t>(error ? error : value->scale);
}

int16_t ZTAPI MagnitudeOfDecimal(const SHDEC* value) {
    constexpr int ofZero = -32767;
    if (const int error = checkOperand(value)) return static_cast<int16_t>(error);
    const Decimal number = Decimal::load(*value);
    return static_cast<int16_t>(number.isZero() ? ofZero : number.digitCount() - number.scale - 1);
}
