/*
 * Turns doubles and decimals into a sign, a string of digits and an exponent, and rounds them in
 * that form. Both constructors fill the digits through append and then set the exponent so that
 * the point stands before the first digit: 12.5 is 125 with the exponent 2. Rounding works on the
 * characters and may raise the exponent through a carry. roundForDisplay is apart from this and
 * rounds a double arithmetically, before its digits are taken.
 */
#include "support/format/digits.h"

#include "support/decimal/core.h"
#include "support/decimal/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace support {

Digits::Digits(double value) : negative_{value < 0} {
    if (value == 0) return;
    char text[32];  // d.ddddddddddddddde+dd
    // The layout is fixed: the first digit at 0, fifteen more from 2, the exponent's sign at 18
    // and its digits from 19.
    const char* const end =
        std::to_chars(text, std::end(text), std::fabs(value), std::chars_format::scientific, 15).ptr;
    append({text, 1});
    append({text + 2, 15});
    std::from_chars(text + 19, end, exponent_);
    // The text has one digit before the point and the class has none, hence the 1.
    exponent_ = (text[18] == '-' ? -exponent_ : exponent_) + 1;

    // These are the 15th and 16th digits. 434.99999999999994 gives 4349999999999999, which ends in
    // 99 and is rounded to 435.
    const std::string_view lastTwo{digits_ + 14, 2};
    if (lastTwo == "99" || lastTwo == "01") roundToCount(15);
    dropTrailingZeros();
}

Digits Digits::readingBackAs(double value) {
    if (Digits usual{value}; usual.readsBackAs(value)) return usual;
    Digits shortest;
    shortest.negative_ = value < 0;
    char text[32];  // d.dddddddddddddddde+ddd
    const char* const end = std::to_chars(text, std::end(text), std::fabs(value), std::chars_format::scientific).ptr;
    const char* const exponent = std::find(static_cast<const char*>(text), end, 'e');
    shortest.append({text, 1});
    // A single digit comes without a point, as in 5e+00, and then there is no fraction to append.
    if (exponent - text > 2) shortest.append({text + 2, exponent});
    // from_chars takes a minus but no plus, so a plus is stepped over.
    std::from_chars(exponent + (exponent[1] == '+' ? 2 : 1), end, shortest.exponent_);
    ++shortest.exponent_;
    shortest.dropTrailingZeros();
    return shortest;
}

// The digits, read as a whole number times a power of ten, are the value.
bool Digits::readsBackAs(double value) const {
    if (count_ == 0) return value == 0;
    char text[SHDEC_TEXT_SIZE + 16];
    *std::copy_n(digits_, count_, text) = 'e';
    // 12.5 becomes 125e-1. The sign is left out here and applied to the result.
    const char* const end = std::to_chars(text + count_ + 1, std::end(text), exponent_ - count_).ptr;
    double read = 0;
    return std::from_chars(text, end, read).ec == std::errc{} && (negative_ ? -read : read) == value;
}

Digits::Digits(const SHDEC& value) {
    const Decimal number = Decimal::load(value);
    if (number.isZero()) return;
    char buffer[SHDEC_TEXT_SIZE];
    append(number.digits(buffer));
    // 12.50 has four digits and the scale 2, so its exponent is 2.
    exponent_ = count_ - number.scale;
    negative_ = number.hasMinus();
}

// Copies no more than still fits, so the count cannot pass the size of the array.
void Digits::append(std::string_view digits) {
    count_ += static_cast<int>(digits.copy(digits_ + count_, sizeof digits_ - static_cast<size_t>(count_)));
}

void Digits::multiplyBy100() {
    if (count_ == 0) return;
    // The exponent alone carries the factor. The zeros keep the number of decimals, so 12.50
    // becomes 1250.00.
    append("00");
    exponent_ += 2;
}

// The count may be zero or negative, as roundToPlaces passes exponent plus places. For two places,
// 0.006 has the exponent -2 and the count 0: its 6 rounds up to 0.01. 0.0006 gives the count -1,
// where the digit reads as '0', and becomes zero.
void Digits::roundToCount(int count) {
    if (count >= count_) return;
    const bool up = (*this)[count] >= '5';
    count_ = std::max(count, 0);
    if (up) {
        int index = count_ - 1;
        for (; index >= 0 && digits_[index] == '9'; --index) digits_[index] = '0';
        if (index >= 0) {
            ++digits_[index];
        } else {
            // The carry ran past the first digit: 9.99 to one place turns 99 into 10 and the
            // exponent from 1 into 2, which is 10.0.
            digits_[0] = '1';
            count_ = std::max(count_, 1);
            ++exponent_;
        }
    }
    // A number rounded away loses its sign and exponent too, so -0.004 to two places shows no
    // minus.
    if (count_ == 0) *this = Digits{0.0};
}

void Digits::dropTrailingZeros() {
    while (count_ > 0 && digits_[count_ - 1] == '0') --count_;
}

double roundForDisplay(double value, int places) {
    const double unit = powerOfTen(places);
    int binaryExponent = 0;
    const double mantissa = std::frexp(std::fabs(value) * unit + 0.5, &binaryExponent);
    // The mantissa is at least 0.5 and below 1, where adding 1e-16 moves it up one step of a
    // double. 1.005 * 100 + 0.5 is 100.99999999999999; the nudge makes it 101, and the result is
    // 1.01.
    const double nudged = std::ldexp(mantissa + 1e-16, binaryExponent);
    // If scaling overflows, the value comes back unrounded. A negative value that rounds to zero
    // becomes -0.0, which Digits takes as zero without a sign.
    return std::isfinite(nudged) ? std::copysign(std::floor(nudged) / unit, value) : value;
}

}  // namespace support
