/*
 * Compiles display masks into byte strings and formats doubles, decimals, dates and strings with
 * them. A helper per value type compiles the mask, leaves the text in a shared buffer and keeps
 * the returned colour, so a check of color refers to the latest helper call. The compilers answer
 * 0 or an error number, which the tables compare mask by mask. Locale settings feed into both
 * steps, so the fixture holds its own set of them for each test.
 */
#include <zentable/display_format.h>

#include "fixtures/intl.h"
#include "support/locale/date_time.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

using Compiler = decltype(&shformatCmplNumericMask);
// The three compilers share one function type, which lets a table name the compiler in its first
// column.
const Compiler date = shformatCmplDateTimeMask;
const Compiler number = shformatCmplNumericMask;
const Compiler string = shformatCmplStringMask;

class Format : public testing::Test {
protected:
    // The buffer stays at 2000 bytes whatever size says; a smaller size only tells the compiler
    // that it has less room.
    static int errorOf(Compiler compile, const std::string& mask, int size = 2000) {
        char bytes[2000];
        return compile(bytes, mask.c_str(), size);
    }

    static std::string compiled(Compiler compile, const char* mask) {
        char bytes[200];
        EXPECT_EQ(compile(bytes, mask, sizeof bytes), 0) << mask;
        // The array becomes a string up to its first zero byte, so the terminator is not part of
        // the comparisons.
        return bytes;
    }

    std::string ofDouble(const char* mask, double value, int section = 0) {
        // The temporary string with the compiled mask lives until the end of this full expression,
        // long enough for the call to read it.
        color = shformatDouble(text, 500, compiled(number, mask).c_str(), value, section);
        return text;
    }

    std::string ofDecimal(const char* mask, const SHDEC& value) {
        color = shformatDecimal(text, 500, compiled(number, mask).c_str(), &value, 0);
        return text;
    }

    std::string ofDecimal(const char* mask, const char* digits) {
        SHDEC value;
        return ofDecimal(mask, *ConvAsciiToDecimal(&value, digits));
    }

    std::string ofDate(const char* mask, const ShDateTime& value, int section = 0) {
        color = shformatDateTime(text, 500, compiled(date, mask).c_str(), &value, section);
        return text;
    }

    std::string ofString(const char* mask, const char* value, int section = 0) {
        color = shformatString(text, 500, compiled(string, mask).c_str(), value, section);
        return text;
    }

    fixtures::Intl intl;
    // The limit of 500 does not count the terminator, hence the extra byte. The Dates test shows
    // it: a limit of 5 yields five characters.
    char text[501] = "";
    COLORREF color = 0;
    // The last argument ends in 999 so that a format with three places tells cutting (.123) from
    // rounding (.124).
    const ShDateTime tuesday = support::makeDateTime(1996, 6, 4, 13, 5, 9, 123'999);
};

// The bytes are compared literally, so renumbering or reordering the compiled codes fails here
// even if compiler and formatter still agree with each other.
TEST_F(Format, CompiledBytesAreStable) {
    EXPECT_EQ(compiled(date, "[RED]mm/dd/yyyy"), (std::string{29, 23, '2', '5', '5', 24, 2, '/', 6, '/', 10, 28}));
    EXPECT_EQ(compiled(date, "hh:mm;h A/Pfff"), (std::string{29, 14, ':', 16, 28, 30, 13, ' ', 21, 26, 3, 28}));
    EXPECT_EQ(compiled(number, "#,##0.00"), (std::string{27, 17, 3, 5, 2, 4, 9, 7, 3, 1, 18}));
    EXPECT_EQ(compiled(number, "0.00E+0"), (std::string{27, 16, 2, 20, 2, 1, 9, 21, 3, 1, 'E', 2, 22, 2, 1, 18}));
    EXPECT_EQ(compiled(number, "##-#"), (std::string{27, 14, 4, 23, 1, 3, '-', 23, 2, 1, 18}));
    EXPECT_EQ(compiled(number, "(###) ##-#"),
              (std::string{27, 14, 7, '(', 23, 1, 4, ')', ' ', 23, 2, 1, 23, 2, 1, '-', 23, 2, 1, 18}));
    // The bracket word takes its shape from the locale settings of the fixture and must match the
    // mask written out by hand.
    EXPECT_EQ(compiled(number, "[Currency]"), compiled(number, "'$'#,##0.00;('$'#,##0.00)"));
    EXPECT_EQ(compiled(string, "@\t;[general]"), (std::string{29, 1, '\t', 5, 30, 2, 5}));
    EXPECT_EQ(compiled(string, ""), "\5");
    // This mask compiles to 11 bytes, and the terminator makes 12. A size of 12 is therefore just
    // enough and 11 is one short.
    EXPECT_EQ(errorOf(number, "#,##0.00", 12), 0);
    EXPECT_EQ(errorOf(number, "#,##0.00", 11), 1);
}

TEST_F(Format, CompilersReportTheFirstError) {
    // The rules differ by compiler: an open quote is error 7 in a date mask but accepted in a
    // string mask. Numbers allow more sections than dates and strings do. The mask "#,##0 DM" is
    // refused only while DM is not the currency sign; FollowsTheLocale compiles it after changing
    // that setting.
    const struct {
        Compiler compile;
        std::string mask;
        int error;
    } cases[] = {
        {number, std::string(1000, ' '), 1},
        {number, std::string(255, '0'), 1},
        {number, '-' + std::string(255, '#'), 1},
        {date, "[12a]", 2},
        {date, "d;d;d;d", 3},
        {string, ";;;", 3},
        {number, "0;0;0;0;0;0", 3},
        {number, "0%E+0", 4},
        {number, "#,##0 DM", 4},
        {number, "[red]#-#", 4},
        {date, "d\td", 4},
        {number, "0'\n'", 4},
        {date, "[xyz]", 5},
        {string, "[xyz]", 5},
        {number, "0;0;0;[currency]", 5},
        {number, "#.#.#", 6},
        {date, "'", 7},
        {date, "d;", 7},
        {date, "", 7},
        {number, "0\\", 7},
        {number, "[red", 7},
        {string, "'open", 0},
        {date, "mmmmm", 9},
        {date, "ddddd", 10},
        {date, "yyy", 11},
        {date, "hhh", 12},
        {date, "sss", 13},
        {date, "h mmm", 14},
        {date, "Am/Pm", 15},
        {date, "fffffff", 16},
    };
    for (const auto& [compile, mask, error] : cases) EXPECT_EQ(errorOf(compile, mask), error) << mask;

    shformatErrorString(text, 16);
    EXPECT_STREQ(text, "Seconds should be specified using s or ss");
    // No mask in the table gives 99; a number without a text of its own still gets a general
    // message.
    shformatErrorString(text, 99);
    EXPECT_STREQ(text, "Invalid format.");
}

TEST_F(Format, HostileLocaleSettingsAreErrors) {
    // The settings are expanded into the mask, so a huge digit count must end in an error and not
    // in a huge mask.
    intl.set("iCurrDigits", "2000000000");
    EXPECT_EQ(errorOf(number, "[currency]"), 1);
    intl.set("sLongDate", std::string(100, '-'));
    EXPECT_EQ(errorOf(date, "[longdate]"), 1);
    // In a date mask [general] stands for the short date, so this setting refers to itself. It has
    // to end in error 5 instead of expanding for ever, and so does the time setting below.
    intl.set("sShortDate", "d[general]");
    EXPECT_EQ(errorOf(date, "[shortdate]"), 5);
    intl.set("sTime", "x'[time]'x");
    EXPECT_EQ(errorOf(date, "[time]"), 5);
}

TEST_F(Format, Doubles) {
    // Rounding works on decimal digits, not on the binary value: 2.675 gives 2.68 although its
    // double is a little smaller. The minus sign goes when only zeros are left, as for -0.001, and
    // when a section for negative values supplies its own. A carry can reach the exponent: -99.9
    // is -9.99e1, which rounds to -1.0e2. With literals between the digit marks, missing digits
    // become zeros, and 987 in two marks shows only its leading 98.
    const struct {
        const char* mask;
        double value;
        const char* text;
    } cases[] = {
        {"#,##0.00", -1234.567, "-1,234.57"},
        {"#,##0.00", 0, "0.00"},
        {"#,##0.00", 0.5, "0.50"},
        {"#,##0.##", 1234567.891, "1,234,567.89"},
        {"0.00", 0.001, "0.00"},
        {"00.000", -0.0456, "-00.046"},
        {"#", 0.4, ""},
        {"#0.#", 12.96, "13."},
        {"0,000", 5, "0,005"},
        {"#.##", 0.5, ".5"},
        {"#.##", 2, "2."},
        {".00", -0.5, "-.50"},
        {"0.0#", 0.05, "0.05"},
        {"0.00", -0.001, "0.00"},
        {"0.00", 2.675, "2.68"},
        {"0.00", 1.005, "1.01"},
        {"0%", 0.256, "26%"},
        {"0;-0", -5, "-5"},
        {"0.00E+00", 1234.5, "1.23E+03"},
        {"0.00E+00", 0.000123, "1.23E-04"},
        {"0.00E+00", 0, "0.00E+00"},
        {"0.0e-0", -99.9, "-1.0e2"},
        {"[general]", -1234.5, "-1234.5"},
        {"[general]", 0.00001, "0.00001"},
        {"[general]", 0.000001, "1.0E-6"},
        {"[general]", 1e20, "1.0E+20"},
        {"[general]", 0, "0"},
        {"[general]", 100, "100"},
        {"[general]", 0.9999999999999999, "1"},
        {"(###) ###-####", 5551234567, "(555) 123-4567"},
        {"##-##", -7.5, "00-08"},
        {"#-#", 987, "9-8"},
        {"00000000000000000;'neg'", -1, "neg"},  // seventeen zeros are stored as the end-of-section byte
        {"0.0", INFINITY, "inf"},
        {"0.0", NAN, "nan"},
    };
    for (const auto& [mask, value, expected] : cases) EXPECT_EQ(ofDouble(mask, value), expected) << mask;

    // Sixteen digits are significant and 293 zeros fill up the 309 places before the point.
    EXPECT_EQ(ofDouble("0.00", DBL_MAX), "1797693134862316" + std::string(293, '0') + ".00");
    // The 309 digits gain two from the multiplication by 100 and one character for the percent
    // sign.
    EXPECT_EQ(ofDouble("0%", DBL_MAX).size(), 312u);
}

TEST_F(Format, TheValueChoosesSectionAndColor) {
    // The sections serve positive, negative, zero and null values in this order. The second one
    // writes parentheses, so -5 appears without a minus sign.
    const char* mask = "#,##0.00;[RED](#,##0.00);'nil';[65280]'n/a'";
    EXPECT_EQ(ofDouble(mask, 1234.567), "1,234.57");
    EXPECT_EQ(color, 0u);
    EXPECT_EQ(ofDecimal(mask, "-5"), "(5.00)");
    EXPECT_EQ(color, 255u);
    EXPECT_EQ(ofDouble(mask, 0), "nil");
    EXPECT_EQ(ofDouble(mask, 0, SH_SECTION_NULL), "n/a");
    EXPECT_EQ(color, 65280u);
    // The mask has no fifth section, and asking for it gives empty text.
    EXPECT_EQ(ofDouble(mask, 0, SH_SECTION_EXTRA), "");
}

TEST_F(Format, DecimalsKeepTheirOwnDigits) {
    // The optional places drop the trailing zero that the record carries, while [general] in the
    // next check keeps it.
    EXPECT_EQ(ofDecimal("#,##0.##", "1234.50"), "1,234.5");
    EXPECT_EQ(ofDecimal("[general]", "-1234.50"), "-1234.50");
    EXPECT_EQ(ofDecimal("0.0%", "0.99995"), "100.0%");
    EXPECT_EQ(ofDecimal("0.00", "-0.005"), "-0.01");
    EXPECT_EQ(ofDecimal("0.00", "-0.0049"), "0.00");
    EXPECT_EQ(ofDecimal("0.0E+0", "0.00"), "0.0E+0");
    // A detour through a double would lose the final 1, as the number is far above 2^53.
    EXPECT_EQ(ofDecimal("#,##0.00", "9000000000000000001"), "9,000,000,000,000,000,001.00");
    SHDEC wide;
    const double hundred = 100;
    // The record holds 100 with 17 places, a magnitude of 10^19 already. Multiplying that by 100
    // would leave the 64-bit range, yet the percentage has to come out right.
    EXPECT_EQ(ofDecimal("0.00%", *ConvDoubleToDecimal(&wide, &hundred)), "10000.00%");
}

TEST_F(Format, Dates) {
    EXPECT_EQ(ofDate("dddd, mmmm d, yyyy h:mm AM/PM", tuesday), "Tuesday, June 4, 1996 1:05 PM");
    // After an hour, m means minutes, so the 5 here is the minute.
    EXPECT_EQ(ofDate("ddd dd mmm yy hh:m:ss.fff", tuesday), "Tue 04 Jun 96 13:5:09.123");
    // Without an hour before it, mm is the month even when seconds follow: 06 is June, not the
    // minute 05.
    EXPECT_EQ(ofDate("mm:ss 'o''c' \"at\" \\h", tuesday), "06:09 o'c at h");
    EXPECT_EQ(ofDate("hh:mm a/p", support::makeTime(0, 30, 0)), "12:30 a");
    // Parts that the value lacks are shown as question marks. A date without a time does not
    // select the second section by itself; the next check asks for it.
    EXPECT_EQ(ofDate("h:mm AM/PM;hh:mm", support::makeDate(1996, 6, 4)), "??:?? ??");
    EXPECT_EQ(ofDate("h:mm AM/PM;hh:mm", support::makeDate(1996, 6, 4), SH_SECTION_NULL), "??:??");
    EXPECT_EQ(ofDate("ddd dddd mmm mmmm yyyy h A/P ff", support::nullDateTime), "??? ?? ?? ??? ???? ?? ? ??");
    EXPECT_EQ(ofDate("d", tuesday, SH_SECTION_NULL), "");
    // No exact digits are expected for [current]; it is enough that the null value leaves no
    // question marks.
    EXPECT_EQ(ofDate("d;[blue][current]ff", support::nullDateTime, SH_SECTION_NULL).find('?'), std::string::npos);
    EXPECT_EQ(color, RGB(0, 0, 255));

    ShDateTime leap{};
    // The next steps work on the parsed value, so a failure to parse ends the test here.
    ASSERT_EQ(shdtParse(&leap, "Feb 28, 2000 11:05 PM", SH_PARSE_DATE_TIME), 0);
    // The year 2000 is a leap year, so one day after February 28 is the 29th; the time of day
    // stays as it was.
    shdtRelativeDate(&leap, &leap, 1);
    EXPECT_EQ(ofDate("dddd, mmmm d, yyyy h:mm AM/PM", leap), "Tuesday, February 29, 2000 11:05 PM");

    // Called directly because the helper passes a limit of 500.
    shformatDateTime(text, 5, compiled(date, "mm/dd/yyyy").c_str(), &tuesday, 0);
    EXPECT_STREQ(text, "06/04");
    // Day numbers end at 6, which is Saturday; 7 answers 0.
    EXPECT_EQ(shformatDayName(7, text), 0);
    EXPECT_EQ(shformatDayName(6, text), 1);
    EXPECT_STREQ(text, "Saturday");
    shdtString(nullptr, text);
    EXPECT_EQ(strlen(text), 8u);
}

TEST_F(Format, Strings) {
    // Characters beyond the placeholders are dropped, and in the next check missing ones are
    // filled with blanks.
    EXPECT_EQ(ofString("@@@-@@", "abcdef"), "abc-de");
    EXPECT_EQ(ofString("@@@-@@", "ab"), "ab -  ");
    EXPECT_EQ(ofString("@'@'[general]", "ab"), "a@ab");
    EXPECT_EQ(ofString("", "ab"), "ab");
    EXPECT_EQ(ofString("@", "ab", SH_SECTION_NULL), "");
    // The null section holds only a literal, so a null pointer is fine as the value.
    EXPECT_EQ(ofString("@;[red]none", nullptr, SH_SECTION_NULL), "none");
    EXPECT_EQ(color, 255u);
}

TEST_F(Format, FollowsTheLocale) {
    EXPECT_EQ(ofDate("[shortdate] [time], [longdate]", tuesday), "6/4/96 13:05:09, June 4, 1996");
    // These settings replace some of those in intl while both objects live; the checks below rely
    // on the comma, the point and DM.
    const fixtures::Intl other{{"sDecimal", ","},  {"sThousand", "."}, {"sCurrency", "DM"},
                               {"iCurrency", "3"}, {"iNegCurr", "5"},  {"iCountry", "49"}};
    EXPECT_EQ(ofDouble("[currency]", 1234.567), "1.234,57 DM");
    EXPECT_EQ(ofDouble("[currency]", -1), "-1,00DM");
    EXPECT_EQ(ofDouble("#,##0 DM", 1234), "1.234 DM");
    EXPECT_EQ(compiled(number, "#,##0 DM"), (std::string{27, 17, 5, 5, 2, 4, ' ', 'D', 'M', 18}));
    // The separator is now the character that quotes text in a mask. It must still come out as a
    // plain separator: 4'6'96.
    intl.set("sDate", "'");
    intl.set("sShortDate", "d'm'yy");
    intl.set("sTime", "'");
    EXPECT_EQ(ofDate("[general] [time]", tuesday), "4'6'96 13'05'09");
}

TEST_F(Format, ADamagedMaskEndsAtItsTerminator) {
    // These masks are written by hand and break off early. Formatting has to stop at the zero byte
    // and must not run on into the word behind it.
    shformatDouble(text, 500, "\33\21\1x\6\0junk", 0, 0);
    EXPECT_STREQ(text, "x");
    shformatDateTime(text, 500, "\35x\32\0junk", &tuesday, 0);
    EXPECT_STREQ(text, "x");
    // The literal is split because an octal escape takes up to three digits: in one piece, \312
    // would be a single character.
    shformatString(text, 500,
                   "\35x\3"
                   "12\0junk",
                   "", 0);
    EXPECT_STREQ(text, "x");
}

}  // namespace
