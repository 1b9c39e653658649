/*
 * Feeds decimal records to the arithmetic, comparison and conversion functions and compares the
 * answers as text. Most operands come from exactly, which fills a record digit by digit instead of
 * going through the parser under test. The fixture replaces the global error hook for the length
 * of a test and gathers the codes in one static string. Each outcome takes that string and empties
 * it, so an expected value such as "null -304" covers both the answer and the codes reported on
 * the way.
 */
#include "support/decimal/decimal.h"

#include "support/decimal/core.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using support::decimalText;

// Any record, also those that the parser would round or refuse.
SHDEC exactly(std::string_view text) {
    support::Decimal value;
    for (const char c : text) {
        // The sign is taken while the magnitude is still zero and survives, because the digits
        // after it only assign the magnitude.
        if (c == '-') value = value.negated();
        // Both '-' and '.' sort below '0', so this test skips them.
        if (c >= '0') value.magnitude = value.magnitude * 10 + static_cast<unsigned>(c - '0');
    }
    // The scale is the number of characters after the point: "-2.345" has size 6 and its point at
    // 2, which gives 3.
    if (const size_t point = text.find('.'); point != text.npos)
        value.scale = static_cast<int>(text.size() - point - 1);
    SHDEC record{};
    return *value.store(&record);
}

class Decimals : public testing::Test {
protected:
    void SetUp() override {
        reported.clear();
        // The lambda captures nothing, which is why reported has to be static. Each code gets a
        // leading blank, so two codes read " -307 -308" in the order they came.
        support::DecimalErrorHook = [](int32_t code, int32_t) { reported += ' ' + std::to_string(code); };
    }
    void TearDown() override { support::DecimalErrorHook = support::DecimalErrorHookDefault; }

    // The result, followed by the codes reported since the last outcome.
    static std::string outcome(const std::string& answer) { return answer + std::exchange(reported, {}); }
    // The operation has already run when its answer arrives here, so its codes are in reported
    // before the string is emptied. A null answer is spelled "null".
    static std::string outcome(const SHDEC* answer) { return outcome(answer ? decimalText(*answer) : "null"); }

    struct Case {
        // One pointer type serves the whole table, as the operations tested through it share the
        // signature of AddDecimal.
        decltype(&AddDecimal) operation;
        const char* a;
        const char* b;
        const char* expected;
    };

    static void check(std::initializer_list<Case> cases) {
        for (const auto& [operation, a, b, expected] : cases) {
            SHDEC left = exactly(a);
            const SHDEC right = exactly(b);
            // The left operand is also the output, so an operation that wrote its result before it
            // had read both operands would fail. Both records are made anew for each case.
            EXPECT_EQ(outcome(operation(&left, &left, &right)), expected) << a << ", " << b;
        }
    }

    static inline std::string reported;
    SHDEC result{};
};

TEST_F(Decimals, SumsAndProductsAreFitted) {
    // Too many digits cost decimal places first: 99999999999999999.99 + 0.01 keeps one place. An
    // exact sum of 9223372036854775808 is refused, yet the same number reached by rounding away a
    // half is accepted. Code -305 marks a product that is not zero but is rounded to zero; 0.0
    // times 1.00 is a true zero and reports nothing.
    check({
        {AddDecimal, "1", "0.001", "1.001"},
        {SubtractDecimal, "1.5", "2.25", "-0.75"},
        {AddDecimal, "99999999999999999.99", "0.01", "100000000000000000.0"},
        {AddDecimal, "9223372036854775807", "1", "null -304"},
        {AddDecimal, "0.5", "9223372036854775807", "9223372036854775808"},
        {AddDecimal, "0", "0.1234567890123456789", "0.123456789012345679"},
        {MultiplyDecimal, "19.99", "-3", "-59.97"},
        {MultiplyDecimal, "0.0000000001", "0.000000001", "0.000000000000000000 -305"},
        {MultiplyDecimal, "0.0", "1.00", "0.000"},
        {MultiplyDecimalAndRound, "1.5", "1.5", "2.3"},
        {MultiplyDecimalAndTruncate, "1.5", "1.5", "2.2"},
        {MultiplyDecimalAndRound, "0.05", "0.05", "0.00 -305"},
    });
}

TEST_F(Decimals, QuotientsAndRemainders) {
    // DivideDecimalAndRound and its truncating twin keep the places of the operands: 1.00 / 8 is
    // 0.125 and gives 0.13 or 0.12, while 1 / 8 has no places left and gives 0 with -305. A
    // remainder takes the sign of the dividend. The case with 7 in the eighteenth place has a
    // quotient near 1.4e35, so the remainder cannot depend on a quotient that fits a record.
    check({
        {DivideDecimal, "2", "3", "0.666666666666666667"},
        {DivideDecimal, "59.97", "7", "8.567142857142857143"},
        {DivideDecimal, "1000000000000000000", "3", "333333333333333333.33"},
        {DivideDecimal, "1000000000000000000.00", "1", "1000000000000000000.000"},
        {DivideDecimal, "100000000000000000", "0.001", "null -304"},
        {DivideDecimal, "0.000000000000000001", "1000000000000000000", "null -305"},
        {DivideDecimal, "0.00", "-3", "0.00"},
        {DivideDecimal, "1", "0", "null -309"},
        {DivideDecimalAndRound, "1.00", "8", "0.13"},
        {DivideDecimalAndTruncate, "1.00", "8", "0.12"},
        {DivideDecimalAndRound, "1", "8", "0 -305"},
        {DivideDecimalAndRound, "1", "0.1000000000000000000", "null -313"},
        {ModuloDecimal, "-7.5", "2", "-1.5"},
        {ModuloDecimal, "10.5", "3.2", "0.9"},
        {ModuloDecimal, "1", "3", "1"},
        {ModuloDecimal, "-1000000000000000000", "0.000000000000000007", "-0.000000000000000001"},
        {ModuloDecimal, "100000000000000000000", "7", "2"},
        {ModuloDecimal, "0.0000049916634287236499591477", "0.0000000000000000000000000008",
         "0.0000000000000000000000000005"},
        {ModuloDecimal, "-201095362806838.095071", "13.31501", "-2.270261"},
    });
}

TEST_F(Decimals, Powers) {
    // Whole positive exponents stay exact up to 2 to the 62nd. Negative and fractional exponents
    // answer with 18 places, and even the exponent 1.0 counts as fractional here. A base of zero
    // or below with exponent 0 is -310, and a negative base with a fractional exponent is -311.
    check({
        {PowerDecimal, "-2", "3", "-8"},
        {PowerDecimal, "2", "62", "4611686018427387904"},
        {PowerDecimal, "2", "63", "null -304"},
        {PowerDecimal, "0.5", "-3", "8.000000000000000000"},
        {PowerDecimal, "10", "-2", "0.010000000000000000"},
        {PowerDecimal, "2", "-70", "0.000000000000000000 -305"},
        {PowerDecimal, "10", "-40", "0.00 -305"},
        {PowerDecimal, "2", "-32768", "0.00 -305"},
        {PowerDecimal, "0.001", "-10", "null -304"},
        {PowerDecimal, "2", "0.5", "1.414213562373095049"},
        {PowerDecimal, "10", "0.5", "3.162277660168379332"},
        {PowerDecimal, "2.5", "1.0", "2.500000000000000000"},
        {PowerDecimal, "0", "3", "0.00"},
        {PowerDecimal, "0", "0", "null -310"},
        {PowerDecimal, "-2", "0", "null -310"},
        {PowerDecimal, "-8", "0.5", "null -311"},
    });
}

TEST_F(Decimals, RoundingGivesExactlyThePlaces) {
    const SHDEC value = exactly("-2.345");
    // Halves go away from zero, so -2.345 becomes -2.35. Asking for more places pads with zeros.
    EXPECT_EQ(outcome(RoundDecimal(&result, &value, 2)), "-2.35");
    EXPECT_EQ(outcome(TruncateDecimal(&result, &value, 2)), "-2.34");
    EXPECT_EQ(outcome(RoundDecimal(&result, &value, 4)), "-2.3450");
    EXPECT_EQ(outcome(RoundDecimal(&result, &value, 19)), "null -313");
    const SHDEC ten = exactly("10");
    // Ten at 18 places would need the magnitude 10^19. The answer is null and not a value with
    // fewer places, since the caller asked for exactly that many.
    EXPECT_EQ(outcome(RoundDecimal(&result, &ten, 18)), "null -304");
}

TEST_F(Decimals, RecordsKeepTheirSignFlagsAndReservedWord) {
    const SHDEC minusFive = exactly("-5");
    const SHDEC five = exactly("5");
    // The reserved word is set before two calls write to the record, the second one using it as
    // input and output at once; neither may disturb it.
    result.reserved = 0xABCD;
    AddDecimal(&result, &minusFive, &five);
    AbsoluteDecimal(&result, &result);
    EXPECT_EQ(result.flags, 1);
    EXPECT_EQ(result.reserved, 0xABCD);
    EXPECT_EQ(TestSignDecimal(&result), 0);
    EXPECT_EQ(CompareDecimal(&result, &support::zeroDecimal), 0);
    EXPECT_EQ(MagnitudeOfDecimal(&result), -32767);

    // The first digit that counts stands in the second place, hence -2; the long tail of zeros
    // does not change that.
    const SHDEC small = exactly("-0.0500000000000000000000000");
    EXPECT_EQ(CompareDecimal(&minusFive, &small), -1);
    EXPECT_EQ(MagnitudeOfDecimal(&small), -2);

    // A scale of 29 makes the record itself invalid. The left operand is judged before the missing
    // output and the missing right operand, so -303 wins over -301.
    result.scale = 29;
    EXPECT_EQ(outcome(AddDecimal(nullptr, &result, nullptr)), "null -303");
    EXPECT_EQ(outcome(AddDecimal(nullptr, &five, &five)), "null -301");
    EXPECT_EQ(DecimalPrecision(&result), -303);
    EXPECT_EQ(decimalText(result), "(null)");
}

TEST_F(Decimals, ReadsText) {
    // Commas are skipped wherever they stand, and a lone sign or exponent reads as zero. Text
    // stops at 9221120237041090559, lower than the arithmetic above. Past that limit, digits after
    // the point are rounded away with -308: 922337203685477580.7 loses its 7 and becomes
    // 922337203685477581. If whole digits are too many, the answer is null with -307.
    const std::pair<const char*, const char*> cases[] = {
        {" \t-12.50  ", "-12.50"},
        {"1,2.3,4", "12.34"},
        {"--5", "-5"},
        {"-", "0"},
        {"e5", "0"},
        {".5", "0.5"},
        {"-1.5E+2", "-150"},
        {"1.5e-3", "0.0015"},
        {"", "null -302"},
        {"1.2.3", "null -306"},
        {"1 2", "null -306"},
        {"1e+", "null -306"},
        {"0.1234567890123456789", "0.123456789012345679 -308"},
        {"9221120237041090559", "9221120237041090559"},
        {"9221120237041090560", "null -307"},
        {"922337203685477580.7", "922337203685477581 -308"},
        {"12,345,678,901,234,567,890,123e-5", "123456789012345678.9 -308"},
        {"1e65536", "null -307"},
        {"1e-99999999999999999999", "0.000000000000000000 -307 -308"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(outcome(ConvAsciiToDecimal(&result, text)), expected) << text;
}

TEST_F(Decimals, ConvertsIntegers) {
    // The output starts at 9, a value that no case expects, so a conversion that leaves it
    // untouched is noticed.
    const auto convert = [&](auto* function, auto out, const char* text) {
        const SHDEC value = exactly(text);
        return outcome(std::to_string(*function(&out, &value)));
    };
    EXPECT_EQ(convert(ConvDecToInt, int16_t{9}, "2.5"), "3 -308");
    EXPECT_EQ(convert(ConvDecToInt, int16_t{9}, "32767.5"), "0 -307");
    EXPECT_EQ(convert(ConvDecToLong, int32_t{9}, "-2147483648"), "-2147483648");
    EXPECT_EQ(convert(ConvDecToUns, uint16_t{9}, "-0.4"), "0 -308");
    // This is 2^32 + 1; merely cutting it to 32 bits would give 1 instead of the expected 0.
    EXPECT_EQ(convert(ConvDecToUnsLong, uint32_t{9}, "4294967297"), "0 -307");
    EXPECT_EQ(outcome(ConvLongToDecimal(&result, INT32_MIN)), "-2147483648");
}

TEST_F(Decimals, ConvertsDoubles) {
    // As many places are kept as fit, up to 18: -2.5 has 18, 100 has 17 and 1e19 none.
    const auto from = [&](double value) { return outcome(ConvDoubleToDecimal(&result, &value)); };
    EXPECT_EQ(from(-2.5), "-2.500000000000000000");
    EXPECT_EQ(from(100), "100.00000000000000000");
    EXPECT_EQ(from(1e19), "10000000000000000000");
    EXPECT_EQ(from(0), "0.00");
    // Only the first 17 characters are compared, which leaves the last digits of the binary value
    // open.
    EXPECT_EQ(from(184.46744073709553).substr(0, 17), "184.4674407370955");
    // The first value rounds to zero at 18 places, the second is one past the largest 64-bit
    // magnitude, and the third is no number.
    for (const double value : {4e-19, 0x1p64, double{NAN}}) EXPECT_EQ(from(value), "null -307");
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value gives 1.00.
    EXPECT_EQ(outcome(ConvDoubleToDecimalRound(&result, -1.005, 2)), "-1.00");
    EXPECT_EQ(outcome(ConvDoubleToDecimalRound(&result, 0.001, 2)), "null -307");

    // Plain equality is meant: the conversion has to hit the very double that the compiler makes
    // of the literal.
    EXPECT_EQ(support::decimalToDouble(exactly("-8.57")), -8.57);
    EXPECT_EQ(support::decimalToDouble(exactly("0.000000196608")), 0.000000196608);
    EXPECT_EQ(support::decimalToDouble(exactly("100.00000000000000000")), 100);
    EXPECT_DOUBLE_EQ(support::decimalToDouble(exactly("0.0000000000000000000000000015")), 15e-28);
}

}  // namespace
