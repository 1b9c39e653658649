// Decimals to and from integers and floating point.
#include "support/decimal/core.h"
#include "support/decimal/decimal.h"

#include <bit>
#include <cmath>
#include <utility>

using namespace support;

namespace {

// The weights of the second and third 32-bit limbs. The larger one is also the limit below which a
// double can be cast to `uint64_t`.
constexpr double twoTo32 = 0x1p32;
constexpr double twoTo64 = 0x1p64;

SHDEC* fromInteger(SHDEC* result, int64_t value) {
    return result ? Decimal::integer(value).store(result) : reportDecimalError(SHDEC_NULL_ARGUMENT);
}

// A bad operand or a value out of range still writes 0 and answers `out`, so only the hook learns
// of the error. Rounding works on the magnitude: 2.5 becomes 3 and -2.5 becomes -3, both with
// SHDEC_INEXACT.
template <class Integer>
Integer* toInteger(Integer* out, const SHDEC* value) {
    if (!out) return reportDecimalError(SHDEC_NULL_ARGUMENT);
    Integer answer = 0;
    if (!checkOperand(value)) {
        const Decimal exact = Decimal::load(*value);
        Decimal rounded = exact;
        // Checked operands have no negative scale, so this never adds zeros and cannot overflow.
        DecimalRescale(rounded, 0, Rounding::HalfUp);
        // Only the lowest limb is read. The number means nothing until the next test has shown
        // that the magnitude has no more than 32 bits.
        const int64_t whole = rounded.sign() * int64_t{rounded.magnitude.limb(0)};
        if (rounded.magnitude.bits() > 32 || !std::in_range<Integer>(whole)) {
            reportDecimalError(SHDEC_OUT_OF_RANGE);
        } else {
            if (compareDecimals(rounded, exact) != 0) reportDecimalError(SHDEC_INEXACT);
            answer = static_cast<Integer>(whole);
        }
    }
    *out = answer;
    return out;
}

// Unlike most failures, this one writes the record: it holds zero when null is answered.
SHDEC* refuseDouble(SHDEC* result) {
    Decimal::zero().store(result);
    return reportDecimalError(SHDEC_OUT_OF_RANGE);
}

// The scaled value is the absolute value times 10^scale, and below 2^64.
SHDEC* storeScaled(SHDEC* result, double scaled, int scale, bool negative) {
    // Adding a half before the cast rounds to the nearest integer. It cannot push the value to
    // 2^64, because doubles just below that limit lie 2048 apart and the half is lost.
    const Decimal absolute{static_cast<uint64_t>(scaled + 0.5), scale};
    return (negative ? absolute.negated() : absolute).store(result);
}

// Values that came from a double are padded with zeros, and convert back more exactly without them.
void dropPadding(Decimal& value) {
    // Each round takes off four zeros. 1 at 18 places is 10^18, whose low 16 bits are clear, so it
    // becomes 10^14 at 14 places; there bit 14 is set and the loop ends. The bit test is a cheap
    // filter, and the division decides.
    while (value.scale > 10 && static_cast<uint16_t>(value.magnitude.limb(0)) == 0) {
        // Divides a copy, so that a remainder leaves the value untouched.
        Magnitude shorter = value.magnitude;
        if (shorter.divideSmall(10'000) != 0) return;
        value.magnitude = shorter;
        value.scale -= 4;
    }
}

// A bad record is reported and counts as 0.
double DecimalToDoubleValue(const SHDEC* record) {
    if (checkOperand(record)) return 0;
    Decimal value = Decimal::load(*record);
    dropPadding(value);

    const Magnitude& magnitude = value.magnitude;
    double number = magnitude.limb(0) + magnitude.limb(1) * twoTo32 + magnitude.limb(2) * twoTo64;
    // The table of powers ends at 10^24, so a larger scale is applied in two steps: at scale 30
    // the number is multiplied by 10^-25 and then divided by 10^5.
    if (value.scale >= 25) {
        constexpr auto tenToMinus25 = std::bit_cast<double>(uint64_t{0x3ABEF2D0F5DA7DD8});
        number *= tenToMinus25;
        value.scale -= 25;
    }
    number /= powerOfTen(value.scale);
    return value.sign() < 0 ? -number : number;
}

}  // namespace

// Powers up to 10^22 are exact as doubles. Exponents outside the table, negative ones included, go
// to `std::pow`.
double support::powerOfTen(int exponent) {
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12,
                                        1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24};
    return exponent >= 0 && exponent < std::ssize(powers) ? powers[exponent] : std::pow(10.0, exponent);
}

double support::decimalToDouble(const SHDEC& value) { return DecimalToDoubleValue(&value); }

// A refused double leaves a zero in the local record, but the null answer turns it into an empty
// optional.
std::optional<SHDEC> support::decimalFromDouble(double value) {
    SHDEC result{};
    return ConvDoubleToDecimal(&result, &value) ? std::optional{result} : std::nullopt;
}

SHDEC* ZTAPI ConvIntToDecimal(SHDEC* result, int16_t value) { return fromInteger(result, value); }
SHDEC* ZTAPI ConvUnsToDecimal(SHDEC* result, uint16_t value) { return fromInteger(result, value); }
SHDEC* ZTAPI ConvLongToDecimal(SHDEC* result, int32_t value) { return fromInteger(result, value); }
SHDEC* ZTAPI ConvUnsLongToDecimal(SHDEC* result, uint32_t value) { return fromInteger(result, value); }

int16_t* ZTAPI ConvDecToInt(int16_t* out, const SHDEC* value) { return toInteger(out, value); }
uint16_t* ZTAPI ConvDecToUns(uint16_t* out, const SHDEC* value) { return toInteger(out, value); }
int32_t* ZTAPI ConvDecToLong(int32_t* out, const SHDEC* value) { return toInteger(out, value); }
uint32_t* ZTAPI ConvDecToUnsLong(uint32_t* out, const SHDEC* value) { return toInteger(out, value); }

// Chooses the most places that keep the scaled value below 2^64. For 1234.5 the room is about
// 1.49e16, so the scale is 16 and the magnitude 12345000000000000000.
SHDEC* ZTAPI ConvDoubleToDecimal(SHDEC* result, const double* value) {
    if (!result || !value) return reportDecimalError(SHDEC_NULL_ARGUMENT);
    if (*value == 0) return Decimal::zero().store(result);
    const double absolute = std::fabs(*value);
    // The test is written as a negation so that NaN, which fails every comparison, is refused too.
    // The lower limit is half a unit of the 18th place; anything smaller would round to zero.
    if (!(absolute >= 5e-19 && absolute < twoTo64)) return refuseDouble(result);

    const double room = twoTo64 / absolute;
    int scale = 0;
    while (scale < SHDEC_MAX_PLACES && room >= powerOfTen(scale + 1)) ++scale;
    // At scale 0 the product is the value itself, already known to be below the limit, so the
    // scale cannot become negative.
    if (absolute * powerOfTen(scale) >= twoTo64) --scale;  // the product can round up to the limit itself
    return storeScaled(result, absolute * powerOfTen(scale), scale, *value < 0);
}

// Widening is exact, so the decimal shows what the float really holds: 0.1f comes out as
// 0.10000000149...
SHDEC* ZTAPI ConvFloatToDecimal(SHDEC* result, const float* value) {
    if (!value) return reportDecimalError(SHDEC_NULL_ARGUMENT);
    const double widened = *value;
    return ConvDoubleToDecimal(result, &widened);
}

SHDEC* ZTAPI ConvDoubleToDecimalRound(SHDEC* result, double value, int16_t places) {
    if (places < 0 || places > SHDEC_MAX_PLACES) return reportDecimalError(SHDEC_BAD_PLACES);
    if (!result) return reportDecimalError(SHDEC_NULL_ARGUMENT);
    if (value == 0) return Decimal::zero().store(result);
    const double scaled = std::fabs(value) * powerOfTen(places);
    if (!(scaled >= 0.5 && scaled < twoTo64)) return refuseDouble(result);
    return storeScaled(result, scaled, places, value < 0);
}

// A bad decimal writes 0 and still answers `out`; only a null `out` answers null.
double* ZTAPI ConvDecToDouble(double* out, const SHDEC* value) {
    if (!out) return reportDecimalError(SHDEC_NULL_ARGUMENT);
    *out = DecimalToDoubleValue(value);
    return out;
}

float* ZTAPI ConvDecToFloat(float* out, const SHDEC* value) {
    if (!out) return reportDecimalError(SHDEC_NULL_ARGUMENT);
    *out = static_cast<float>(DecimalToDoubleValue(value));
    return out;
}
