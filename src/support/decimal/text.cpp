// Decimals to and from plain text.
#include "support/decimal/core.h"
#include "support/decimal/decimal.h"
#include "support/text/ascii.h"

#include <cstring>

using namespace support;

namespace {

// Exponents stop growing far beyond anything that the digits of a mantissa could make up for.
std::optional<int64_t> readExponent(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || !std::ranges::all_of(text, isDigit)) return std::nullopt;
    int64_t exponent = 0;
    for (const char digit : text) exponent = std::min<int64_t>(exponent * 10 + (digit - '0'), 1'000'000'000'000);
    return negative ? -exponent : exponent;
}

// The digits read so far stand for digits / 10^scale.
struct Mantissa {
    uint64_t digits = 0;
    int64_t scale = 0;
    bool inexact = false;

    // Below this, any further digit leaves the number under 2^63.
    bool hasRoom() const { return digits < uint64_t{3276} << 48; }
    void append(char digit) { digits = digits * 10 + static_cast<unsigned>(digit - '0'); }
    void roundAt(char digit) {
        if (digit >= '5') ++digits;
        inexact = true;
    }
};

int readMantissa(Mantissa& mantissa, std::string_view text) {
    const std::string_view whole = text.substr(0, text.find('.'));
    for (size_t i = 0; i < whole.size(); ++i) {
        if (whole[i] == ',') continue;
        if (!mantissa.hasRoom()) {
            mantissa.roundAt(whole[i]);
            mantissa.scale -= std::ranges::count_if(whole.substr(i), isDigit);
            return mantissa.scale < 0 ? SHDEC_OUT_OF_RANGE : 0;
        }
        mantissa.append(whole[i]);
    }

    for (const char c : text.substr(std::min(whole.size() + 1, text.size()))) {
        if (c == ',') continue;
        if (c == '.') return SHDEC_BAD_CHARACTER;
        if (!mantissa.hasRoom() || mantissa.scale >= SHDEC_MAX_PLACES) {
            mantissa.roundAt(c);
            break;
        }
        mantissa.append(c);
        ++mantissa.scale;
    }
    return 0;
}

SHDEC* deliver(SHDEC* result, const Mantissa& mantissa, bool negative) {
    constexpr int64_t beyondAllDigits = 100;
    Decimal value{mantissa.digits, static_cast<int>(std::clamp(mantissa.scale, -beyondAllDigits, beyondAllDigits))};
    const bool tooFine = value.scale > SHDEC_MAX_PLACES;
    if (tooFine) {
        DecimalRescale(value, SHDEC_MAX_PLACES, Rounding::HalfUp);
        if (value.isZero() && mantissa.digits != 0) reportDecimalError(SHDEC_OUT_OF_RANGE);
    } else if (value.scale < 0 && (DecimalRescale(value, 0, Rounding::HalfUp) || value.magnitude.bits() > fittedBits)) {
        return reportDecimalError(SHDEC_OUT_OF_RANGE);
    }
    if (mantissa.inexact || tooFine) reportDecimalError(SHDEC_INEXACT);
    return (negative ? value.negated() : value).store(result);
}

SHDEC* parse(SHDEC* result, std::string_view text) {
    if (text.empty()) return reportDecimalError(SHDEC_NO_TEXT);
    if (!result) return reportDecimalError(SHDEC_NULL_ARGUMENT);

    text = trim(text, " \t");
    const bool negative = text.find('-') < text.find_first_not_of("+-");
    text = trimLeft(trimLeft(text, "+-"), "0");

    Mantissa mantissa;
    if (const size_t mark = text.find_first_of("eE"); mark != text.npos) {
        const std::optional<int64_t> exponent = readExponent(text.substr(mark + 1));
        if (!exponent) return reportDecimalError(SHDEC_BAD_CHARACTER);
        mantissa.scale = -*exponent;
        text = text.substr(0, mark);
    }
    if (!std::ranges::all_of(text, [](char c) { return isDigit(c) || c == '.' || c == ','; })) {
        return reportDecimalError(SHDEC_BAD_CHARACTER);
    }
    if (text.empty()) return Decimal::zero(0).store(result);

    const int error = readMantissa(mantissa, text);
    return error ? reportDecimalError(error) : deliver(result, mantissa, negative);
}

}  // namespace

std::optional<SHDEC> support::parseDecimal(std::string_view text) {
    SHDEC result{};
    return parse(&result, text) ? std::optional{result} : std::nullopt;
}

std::string support::decimalText(const SHDEC& value) {
    char text[SHDEC_TEXT_SIZE];
    ConvDecimalToAscii(text, &value);
    return text;
}

SHDEC* ZTAPI ConvAsciiToDecimal(SHDEC* result, const char* text) { return parse(result, orEmpty(text)); }

char* ZTAPI ConvDecimalToAscii(char* text, const SHDEC* value) {
    if (!text) return reportDecimalError(SHDEC_NO_TEXT);
    if (checkOperand(value)) {
        std::strcpy(text, "(null)");
        return nullptr;
    }

    const Decimal number = Decimal::load(*value);
    char buffer[SHDEC_TEXT_SIZE];
    const std::string_view digits = number.digits(buffer);
    const auto places = static_cast<size_t>(number.scale);
    char* out = text;
    if (number.sign() < 0) *out++ = '-';
    for (size_t left = std::max(digits.size(), places + 1); left > 0; --left) {
        if (left == places) *out++ = '.';
        *out++ = left > digits.size() ? '0' : digits[digits.size() - left];
    }
    *out = '\0';
    return text;
}
