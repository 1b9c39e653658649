// The unsigned integer inside decimal arithmetic: wide enough for any product or aligned operand, and never on a heap.
#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>

namespace support {

enum class Rounding { HalfUp, Truncate };

class Magnitude {
public:
    constexpr Magnitude() = default;
    constexpr Magnitude(uint64_t value) : limbs_{static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32)} {}

    // The five words of an SHDEC.
    static Magnitude fromWords(const uint16_t (&words)[5]);
    void toWords(uint16_t (&words)[5]) const;
    // Bits 32 * index and up.
    uint32_t limb(size_t index) const { return limbs_[index]; }

    bool isZero() const { return limbs_ == Limbs{}; }
    // The number of bits in use, so "below 2^n" is bits() <= n.
    int bits() const;

    friend bool operator==(const Magnitude&, const Magnitude&) = default;
    friend std::strong_ordering operator<=>(const Magnitude& a, const Magnitude& b) {
        return std::lexicographical_compare_three_way(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin(),
                                                      b.limbs_.rend());
    }

    // All of these wrap at 192 bits.
    Magnitude operator+(const Magnitude& other) const;
    Magnitude operator-(const Magnitude& other) const;
    Magnitude operator*(const Magnitude& other) const;
    Magnitude operator<<(int count) const;
    Magnitude operator>>(int count) const;

    // These divide in place and answer the remainder. The divisor is not zero.
    uint32_t divideSmall(uint32_t divisor);
    Magnitude divide(const Magnitude& divisor);
    Magnitude quotient(const Magnitude& divisor, Rounding rounding) const;

    // Multiplies by ten as often as asked, while the product fits in the bits. Answers how often it did.
    int appendZeros(int count, int bitLimit);
    // Divides by 10^count.
    void dropDigits(int count, Rounding rounding);

private:
    using Limbs = std::array<uint32_t, 6>;

    size_t usedLimbs() const;

    Limbs limbs_{};  // least significant first
};

}  // namespace support
