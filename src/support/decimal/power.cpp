// PowerDecimal: small whole exponents by squaring, all others as exp(exponent * ln(base)) to 23 places.
#include "support/decimal/core.h"

#include <cstdlib>

using namespace support;

namespace {

constexpr Decimal one{1};

// A constant with 23 places, from its first twelve digits and its last twelve.
Decimal constant(uint64_t high, uint64_t low) { return {Magnitude{high} * 1'000'000'000'000 + low, workingPlaces}; }
Decimal log2OfE() { return constant(144'269'504'088, 896'340'735'992); }
Decimal lnOf2() { return constant(69'314'718'055, 994'530'941'723); }
Decimal lnOf10() { return constant(230'258'509'299, 404'568'401'799); }

// The series work on small values, so these steps cannot overflow.
Decimal operator+(Decimal a, const Decimal& b) {
    DecimalAddCore(a, a, b);
    return a;
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + b.negated(); }

Decimal operator*(Decimal a, const Decimal& b) {
    DecimalMultiplyCore(a, a, b);
    return a;
}

Decimal operator/(Decimal a, const Decimal& b) {
    DecimalDivideToScale(a, a, b, workingPlaces, Rounding::HalfUp);
    return a;
}

int DecimalPowerInt(Decimal& result, const Decimal& base, int n) {
    if (n == 0) {
        if (base.sign() <= 0) return SHDEC_UNDEFINED_POWER;
        result = one;
        return 0;
    }

    result = Decimal::zero();
    const int tooLarge = n > 0 ? SHDEC_OVERFLOW : SHDEC_UNDERFLOW;
    Decimal square = base.sign() < 0 ? base.negated() : base;
    Decimal power = one;
    for (int bits = std::abs(n);;) {
        if (bits % 2 != 0 && DecimalMultiplyCore(power, power, square)) return tooLarge;
        bits /= 2;
        if (bits == 0) break;
        if (DecimalMultiplyCore(square, square, square)) return tooLarge;
    }
    // A power that has rounded to zero has a reciprocal beyond the range.
    if (n < 0 && DecimalDivideMax23(power, one, power)) return SHDEC_OVERFLOW;
    result = base.sign() < 0 && n % 2 != 0 ? power.negated() : power;
    return 0;
}

int DecimalLn(Decimal& result, const Decimal& x) {
    if (x.sign() <= 0) return SHDEC_UNDEFINED_LOGARITHM;

    // Powers of ten and of two bring y into (0.7, 1.4], where ln y = 2 (z + z^3/3 + z^5/5 + ...) converges fast.
    Decimal y{x.magnitude, x.digitCount()};
    Decimal sum = Decimal::integer(y.scale - x.scale) * lnOf10();
    if (y.scale > workingPlaces) DecimalRescale(y, workingPlaces, Rounding::HalfUp);
    for (; compareDecimals(y, {7, 1}) <= 0; y = y + y) sum = sum - lnOf2();

    const Decimal z = (y - one) / (y + one);
    const Decimal zSquared = z * z;
    Decimal oddPower = z + z;
    sum = sum + oddPower;
    for (int k = 3;; k += 2) {
        oddPower = oddPower * zSquared;
        const Decimal term = oddPower / Decimal::integer(k);
        sum = sum + term;
        if (term.isZero()) break;
    }
    result = sum;
    return 0;
}

int DecimalExp(Decimal& result, Decimal x) {
    if (compareDecimals(x, Decimal::integer(43)) > 0) return SHDEC_OVERFLOW;
    if (compareDecimals(x, Decimal::integer(-42)) < 0) {
        result = Decimal::zero();
        return SHDEC_UNDERFLOW;
    }

    // exp x = 2^k * exp r, with r close to zero.
    Decimal k = x * log2OfE();
    DecimalRescale(k, 0, Rounding::HalfUp);
    const Decimal r = k.isZero() ? x : x - k * lnOf2();

    result = one + r;
    Decimal term = r;
    int n = 1;
    do {
        term = term * r / Decimal::integer(++n);
        result = result + term;
    } while (!term.isZero());

    const auto shift = static_cast<int>(k.magnitude.limb(0));
    if (k.sign() > 0) return DecimalMultiplyCore(result, result, {Magnitude{1} << shift});
    result.magnitude = result.magnitude >> shift;
    return result.isZero() ? SHDEC_UNDERFLOW : 0;
}

int raiseToPower(Decimal& result, const Decimal& base, const Decimal& exponent) {
    if (exponent.scale == 0 && exponent.magnitude < 32768) {
        return DecimalPowerInt(result, base, exponent.sign() * static_cast<int>(exponent.magnitude.limb(0)));
    }
    if (const int error = DecimalLn(result, base)) return error;
    if (const int error = DecimalMultiplyCore(result, result, exponent)) return error;
    return DecimalExp(result, result);
}

}  // namespace

SHDEC* ZTAPI PowerDecimal(SHDEC* result, const SHDEC* base, const SHDEC* exponent) {
    if (checkArguments(result, base, exponent)) return nullptr;
    const Decimal x = Decimal::load(*base);
    const Decimal y = Decimal::load(*exponent);
    if (x.isZero()) return y.sign() > 0 ? Decimal::zero().store(result) : reportDecimalError(SHDEC_UNDEFINED_POWER);

    Decimal power;
    const int error = raiseToPower(power, x, y);
    if (error && error != SHDEC_UNDERFLOW) return reportDecimalError(error);
    if (DecimalFitResult(power)) return reportDecimalError(SHDEC_OVERFLOW);
    if (power.isZero()) reportDecimalError(SHDEC_UNDERFLOW);
    return power.store(result);
}
