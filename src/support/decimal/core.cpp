/*
 * Checks decimal records and calculates on their unpacked form, an integer magnitude with a count
 * of decimal places and a sign flag. An export checks its arguments, loads the operands, runs one
 * or more steps and stores the result. The steps only answer codes, and it is the caller who
 * reports them; the argument checks report for themselves. Intermediate values may be wider than
 * stored ones, so a sum or product still has to go through DecimalFitResult or a rescale with a
 * size check. The error hook is the only state that calls share.
 */
#include "support/decimal/core.h"

namespace support {
namespace {

constexpr int recordBits = 80;
constexpr int dividendBits = 159;
constexpr int unlimitedBits = 192;

// Only ever lowers the scale; a value with fewer places is not padded.
void limitScale(Decimal& value, int places) {
    if (value.scale > places) DecimalRescale(value, places, Rounding::HalfUp);
}

// Rounds off the fewest digits that bring a magnitude down to the bits, and answers their number.
int shorten(Magnitude& magnitude, int bits) {
    // The digits are counted first and dropped together, so the value is rounded once. One at a
    // time, 349 would become 35 and then 4 instead of 3.
    int digits = 0;
    for (Magnitude limit = Magnitude{1} << bits; magnitude >= limit; limit = limit * 10) ++digits;
    magnitude.dropDigits(digits, Rounding::HalfUp);
    return digits;
}

// Gives the coarser addend as many of the finer one's places as it can hold, and rounds the finer one to match.
void alignAddends(Decimal& coarse, Decimal& fine) {
    // `appendZeros` answers how many zeros it could add, which may be fewer than asked. The finer
    // addend is then cut to the scale reached, so both scales are equal afterwards.
    coarse.scale += coarse.magnitude.appendZeros(fine.scale - coarse.scale, workingBits);
    limitScale(fine, coarse.scale);
}

// True exactly when the whole part of the quotient is below 2^workingBits. It finds this without
// dividing.
bool quotientFits(const Magnitude& dividend, const Magnitude& divisor) { return (dividend >> workingBits) < divisor; }

// Scales the dividend by an estimate of the digits that the quotient has room for, a bit being 0.3 digits. The room
// is given in tenths of a digit. Stored results depend on this estimate for their scale.
int divideToFill(Decimal& result, const Decimal& dividend, const Decimal& divisor, int places, int room) {
    if (divisor.isZero()) return SHDEC_DIVISION_BY_ZERO;
    if (dividend.isZero()) {
        result = dividend;
        return 0;
    }

    Magnitude scaled = dividend.magnitude;
    // The number of zeros that would give the quotient all of its places.
    const int wanted = divisor.scale - dividend.scale + places;
    int added = 0;
    if (wanted > 0) {
        // For 1000 / 3 with 18 places and a room of 186, the bit lengths are 10 and 2, so the
        // estimate is (-24 + 186) / 10 = 16. One more zero still fits below, and the quotient gets
        // 17 places.
        const int estimate = ((divisor.magnitude.bits() - scaled.bits()) * 3 + room) / 10;
        added = scaled.appendZeros(std::clamp(estimate, 0, wanted), unlimitedBits);
        const Magnitude further = scaled * 10;
        if (added < wanted && further.bits() <= dividendBits && quotientFits(further, divisor.magnitude)) {
            scaled = further;
            ++added;
        }
    }

    const int scale = dividend.scale - divisor.scale + added;
    // A negative scale means that the divisor has more places than the dividend could be given
    // zeros for.
    if (scale < 0) return SHDEC_OVERFLOW;
    result = {scaled.quotient(divisor.magnitude, Rounding::HalfUp), scale,
              static_cast<uint16_t>(dividend.flags ^ divisor.flags)};
    return 0;
}

int checkResult(const SHDEC* result) {
    if (result) return 0;
    reportDecimalError(SHDEC_NULL_ARGUMENT);
    return SHDEC_NULL_ARGUMENT;
}

}  // namespace

Decimal Decimal::integer(int64_t value) {
    const Decimal absolute{static_cast<uint64_t>(value < 0 ? -value : value)};
    return value < 0 ? absolute.negated() : absolute;
}

SHDEC* Decimal::store(SHDEC* record) const {
    record->flags = flags;
    record->scale = static_cast<int16_t>(scale);
    magnitude.toWords(record->magnitude);
    return record;
}

// Works from the lowest digit up, in groups of nine. Lower groups keep their leading zeros and the
// highest drops them: 12000000034 splits into 34, written as 000000034, and then 12. The view
// points into the buffer and is valid only as long as that is.
std::string_view Decimal::digits(std::span<char, SHDEC_TEXT_SIZE> buffer) const {
    char* const end = buffer.data() + buffer.size();
    char* first = end;
    for (Magnitude rest = magnitude; !rest.isZero();) {
        uint32_t group = rest.divideSmall(1'000'000'000);
        const bool highest = rest.isZero();
        for (int i = 0; highest ? group != 0 : i < 9; ++i, group /= 10) *--first = static_cast<char>('0' + group % 10);
    }
    return {first, end};
}

int Decimal::digitCount() const {
    char buffer[SHDEC_TEXT_SIZE];
    return static_cast<int>(digits(buffer).size());
}

void DecimalErrorHookDefault(int32_t, int32_t) {}
// Called without a null check, so whoever replaces the hook must set a function; the default one
// switches reporting off.
void (*DecimalErrorHook)(int32_t, int32_t) = DecimalErrorHookDefault;

// The null type converts to any pointer, so exports of every result type can return this call
// directly.
std::nullptr_t reportDecimalError(int code) {
    DecimalErrorHook(code, 0);
    return nullptr;
}

int checkOperand(const SHDEC* value) {
    if (value && value->scale >= 0 && value->scale <= SHDEC_MAX_SCALE) return 0;
    const int code = value ? SHDEC_BAD_SCALE : SHDEC_NULL_ARGUMENT;
    reportDecimalError(code);
    return code;
}

// The operand is checked before the result, so when both are bad only the operand's error is
// reported.
int checkArguments(const SHDEC* result, const SHDEC* value) {
    const int error = checkOperand(value);
    return error ? error : checkResult(result);
}

int checkArguments(const SHDEC* result, const SHDEC* a, const SHDEC* b) {
    const int error = checkOperand(a);
    return error ? error : checkArguments(result, b);
}

// Pads the magnitude with the smaller scale: 1.5 and 2.25 become 150 and 225, and the answer is 2.
int alignExactly(Decimal& a, Decimal& b) {
    Decimal& coarse = a.scale < b.scale ? a : b;
    coarse.scale += coarse.magnitude.appendZeros(std::max(a.scale, b.scale) - coarse.scale, unlimitedBits);
    return coarse.scale;
}

// Zero has sign 0 whatever its flag, so a negative zero equals a positive one. With equal signs
// the larger magnitude wins, reversed for negatives: for -3 and -2 the answer is -1.
int compareDecimals(const Decimal& a, const Decimal& b) {
    if (a.sign() != b.sign()) return a.sign() < b.sign() ? -1 : 1;
    Decimal left = a;
    Decimal right = b;
    alignExactly(left, right);
    if (left.magnitude == right.magnitude) return 0;
    return left.magnitude > right.magnitude ? a.sign() : -a.sign();
}

// Lowering the scale always succeeds. On overflow the value already has its new scale but not all
// of its zeros, so the caller must discard it.
int DecimalRescale(Decimal& value, int scale, Rounding rounding) {
    const int added = scale - value.scale;
    value.scale = scale;
    if (added > 0) return value.magnitude.appendZeros(added, workingBits) == added ? 0 : SHDEC_OVERFLOW;
    value.magnitude.dropDigits(-added, rounding);
    return 0;
}

// Digits dropped to save bits come off the scale too. 5 * 10^19 at scale 1 becomes 5 * 10^18 at
// scale 0; at scale 0 there is no place left to give up, and it overflows.
int DecimalFitResult(Decimal& value) {
    limitScale(value, SHDEC_MAX_PLACES);
    value.scale -= shorten(value.magnitude, fittedBits);
    return value.scale < 0 ? SHDEC_OVERFLOW : 0;
}

// The operands are copies, because aligning and swapping change them. At most one of the two
// alignments runs, since the first leaves the scales equal.
int DecimalAddCore(Decimal& result, Decimal a, Decimal b) {
    if (a.scale < b.scale) alignAddends(a, b);
    if (b.scale < a.scale) alignAddends(b, a);

    // Opposite signs subtract the smaller magnitude from the larger and keep the larger one's
    // sign. Equal magnitudes keep the flags of `a`, so -5 + 5 is a zero with a minus.
    if (a.hasMinus() != b.hasMinus()) {
        if (a.magnitude < b.magnitude) std::swap(a, b);
        result = {a.magnitude - b.magnitude, a.scale, a.flags};
        return 0;
    }
    if ((a.magnitude + b.magnitude).bits() > recordBits) {
        if (a.scale == 0) return SHDEC_OVERFLOW;
        // Gives up one decimal place to make room for the carry. The second line reads the scale
        // that the first has just lowered, so their order matters.
        limitScale(a, a.scale - 1);
        limitScale(b, a.scale);
    }
    result = {a.magnitude + b.magnitude, a.scale, a.flags};
    return 0;
}

int DecimalSubtractCore(Decimal& result, const Decimal& a, const Decimal& b) {
    return DecimalAddCore(result, a, b.negated());
}

// The product is built apart from `result`, which may be one of the operands. Bits are limited
// before places, and a zero product carries no minus.
int DecimalMultiplyCore(Decimal& result, const Decimal& a, const Decimal& b) {
    Decimal product{a.magnitude * b.magnitude, a.scale + b.scale};
    if (!product.isZero()) product.flags = a.flags ^ b.flags;
    product.scale -= shorten(product.magnitude, workingBits);
    if (product.scale < 0) return SHDEC_OVERFLOW;
    limitScale(product, workingPlaces);
    result = product;
    return 0;
}

int DecimalDivideMax18(Decimal& result, const Decimal& dividend, const Decimal& divisor) {
    // Noted before the division, because `result` may be the dividend itself. A zero dividend must
    // not count as underflow.
    const bool ofZero = dividend.isZero();
    const int error = divideToFill(result, dividend, divisor, SHDEC_MAX_PLACES, 186);
    if (error || ofZero) return error;
    limitScale(result, SHDEC_MAX_PLACES);
    return result.isZero() ? SHDEC_UNDERFLOW : 0;
}

// Unlike the variant above, this does not report a quotient that has rounded to zero.
int DecimalDivideMax23(Decimal& result, const Decimal& dividend, const Decimal& divisor) {
    return divideToFill(result, dividend, divisor, workingPlaces, 234);
}

int DecimalDivideToScale(Decimal& result, const Decimal& dividend, const Decimal& divisor, int scale,
                         Rounding rounding) {
    if (divisor.isZero()) return SHDEC_DIVISION_BY_ZERO;
    if (dividend.isZero()) {
        result = Decimal::zero(scale);
        return 0;
    }

    Magnitude scaled = dividend.magnitude;
    // The zeros that the dividend needs for the quotient to come out at the wanted scale: 10 / 4
    // at scale 1 needs one, and 100 / 4 = 25 reads as 2.5. A negative number means surplus digits,
    // which are rounded off before dividing.
    const int added = scale - dividend.scale + divisor.scale;
    if (added <= 0) {
        scaled.dropDigits(-added, rounding);
    } else if (scaled.appendZeros(added, dividendBits) < added || !quotientFits(scaled, divisor.magnitude)) {
        return SHDEC_OVERFLOW;
    }

    Decimal quotient{scaled.quotient(divisor.magnitude, rounding), scale};
    if (!quotient.isZero()) quotient.flags = dividend.flags ^ divisor.flags;
    result = quotient;
    // The zero is already in `result` when underflow is answered, so a caller may treat the code
    // as a warning.
    return result.isZero() ? SHDEC_UNDERFLOW : 0;
}

}  // namespace support
