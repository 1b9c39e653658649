#include "support/decimal/magnitude.h"

#include <bit>

namespace support {

Magnitude Magnitude::fromWords(const uint16_t (&words)[5]) {
    Magnitude result;
    for (size_t i = 0; i < 5; ++i) result.limbs_[i / 2] |= uint32_t{words[i]} << (i % 2 * 16);
    return result;
}

void Magnitude::toWords(uint16_t (&words)[5]) const {
    for (size_t i = 0; i < 5; ++i) words[i] = static_cast<uint16_t>(limbs_[i / 2] >> (i % 2 * 16));
}

size_t Magnitude::usedLimbs() const {
    size_t used = limbs_.size();
    while (used > 0 && limbs_[used - 1] == 0) --used;
    return used;
}

int Magnitude::bits() const {
    const size_t used = usedLimbs();
    return used == 0 ? 0 : static_cast<int>(used * 32) - std::countl_zero(limbs_[used - 1]);
}

Magnitude Magnitude::operator+(const Magnitude& other) const {
    Magnitude sum;
    uint64_t carry = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
        carry += uint64_t{limbs_[i]} + other.limbs_[i];
        sum.limbs_[i] = static_cast<uint32_t>(carry);
        carry >>= 32;
    }
    return sum;
}

Magnitude Magnitude::operator-(const Magnitude& other) const {
    Magnitude difference;
    int64_t borrow = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
        borrow += int64_t{limbs_[i]} - other.limbs_[i];
        difference.limbs_[i] = static_cast<uint32_t>(borrow);
        borrow >>= 32;
    }
    return difference;
}

Magnitude Magnitude::operator*(const Magnitude& other) const {
    Magnitude product;
    for (size_t row = 0, rows = other.usedLimbs(); row < rows; ++row) {
        uint64_t carry = 0;
        for (size_t i = row; i < limbs_.size(); ++i) {
            carry += uint64_t{limbs_[i - row]} * other.limbs_[row] + product.limbs_[i];
            product.limbs_[i] = static_cast<uint32_t>(carry);
            carry >>= 32;
        }
    }
    return product;
}

Magnitude Magnitude::operator<<(int count) const {
    const auto whole = static_cast<size_t>(count / 32);
    Magnitude shifted;
    uint64_t carry = 0;
    for (size_t i = whole; i < limbs_.size(); ++i) {
        carry |= uint64_t{limbs_[i - whole]} << (count % 32);
        shifted.limbs_[i] = static_cast<uint32_t>(carry);
        carry >>= 32;
    }
    return shifted;
}

Magnitude Magnitude::operator>>(int count) const {
    const auto whole = static_cast<size_t>(count / 32);
    Magnitude shifted;
    uint64_t window = 0;
    for (size_t i = limbs_.size(); i-- > whole;) {
        window = window << 32 | limbs_[i];
        shifted.limbs_[i - whole] = static_cast<uint32_t>(window >> (count % 32));
    }
    return shifted;
}

uint32_t Magnitude::divideSmall(uint32_t divisor) {
    uint64_t remainder = 0;
    for (size_t i = usedLimbs(); i-- > 0;) {
        remainder = remainder << 32 | limbs_[i];
        limbs_[i] = static_cast<uint32_t>(remainder / divisor);
        remainder %= divisor;
    }
    return static_cast<uint32_t>(remainder);
}

Magnitude Magnitude::divide(const Magnitude& divisor) {
    if (divisor.usedLimbs() == 1) return divideSmall(divisor.limbs_[0]);

    Magnitude remainder = *this;
    limbs_ = {};
    for (int bit = remainder.bits() - divisor.bits(); bit >= 0; --bit) {
        const Magnitude multiple = divisor << bit;
        if (remainder < multiple) continue;
        remainder = remainder - multiple;
        limbs_[static_cast<size_t>(bit / 32)] |= 1u << (bit % 32);
    }
    return remainder;
}

Magnitude Magnitude::quotient(const Magnitude& divisor, Rounding rounding) const {
    Magnitude result = *this;
    const Magnitude remainder = result.divide(divisor);
    return rounding == Rounding::HalfUp && remainder + remainder >= divisor ? result + 1 : result;
}

int Magnitude::appendZeros(int count, int bitLimit) {
    if (isZero()) return count;
    for (int done = 0; done < count; ++done) {
        const Magnitude product = *this * 10;
        if (product.bits() > bitLimit) return done;
        *this = product;
    }
    return count;
}

void Magnitude::dropDigits(int count, Rounding rounding) {
    static constexpr uint32_t powersOfTen[] = {1,       10,        100,        1000,        10'000,
                                               100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};
    // The last division takes the highest of the dropped digits, so it alone decides the rounding.
    bool reachesHalf = false;
    while (count > 0) {
        if (isZero()) return;
        const int step = std::min(count, 9);
        reachesHalf = divideSmall(powersOfTen[step]) >= powersOfTen[step] / 2;
        count -= step;
    }
    if (reachesHalf && rounding == Rounding::HalfUp) *this = *this + 1;
}

}  // namespace support
