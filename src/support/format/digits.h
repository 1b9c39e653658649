// A number reduced to what a mask needs of it: a sign, decimal digits and an exponent.
#pragma once

#include <zentable/decimal.h>

#include <string_view>

namespace support {

// The value is 0.d1d2... * 10^exponent. Zero has no digits, no sign and the exponent 0.
class Digits {
public:
    // The 16 significant digits of a finite double, or 15 where the last is only the noise of the binary form.
    explicit Digits(double value);
    // Those digits where they read back as the value, else the fewest that do, which are at most 17.
    static Digits readingBackAs(double value);
    // All digits of a decimal, its trailing zeros included.
    explicit Digits(const SHDEC& value);

    bool isNegative() const { return negative_; }
    int count() const { return count_; }
    int exponent() const { return exponent_; }
    // "0" outside the digits.
    char operator[](int index) const { return index >= 0 && index < count_ ? digits_[index] : '0'; }

    void multiplyBy100();
    // Half away from zero.
    void roundToCount(int count);
    void roundToPlaces(int places) { roundToCount(exponent_ + places); }
    void dropTrailingZeros();

private:
    Digits() = default;
    void append(std::string_view digits);
    bool readsBackAs(double value) const;

    char digits_[SHDEC_TEXT_SIZE] = {};
    int count_ = 0;
    int exponent_ = 0;
    bool negative_ = false;
};

// Half away from zero, where a value that is a hair short of the half, as 2.675 is in binary, still rounds up.
double roundForDisplay(double value, int places);

}  // namespace support
