#include "support/locale/date_time.h"

#include "fixtures/intl.h"

#include <gtest/gtest.h>

namespace {

using fixtures::Intl;
using support::makeDate;
using support::makeDateTime;

std::string show(const ShDateTime& value) {
    char date[40] = "";
    char time[40] = "";
    if (support::hasDate(value)) snprintf(date, 40, "%d-%d-%d", support::fullYear(value), value.month + 1, value.day);
    if (support::hasTime(value))
        snprintf(time, 40, "T%d:%d:%d+%u", value.hour, value.minute, value.second, value.microseconds);
    return std::string{date} + time;
}

std::string parsed(const char* text, int mode) {
    ShDateTime value{};
    const int error = shdtParse(&value, text, mode);
    return error ? "error " + std::to_string(error) : show(value);
}

std::string moved(ShDateTime value, int days) {
    shdtRelativeDate(&value, &value, days);
    return show(value);
}

TEST(DateParser, ReadsDatesAndTimes) {
    const Intl intl;
    const struct {
        int mode;
        const char* text;
        const char* result;
    } cases[] = {
        {2, "12/31/1999", "1999-12-31"},
        {1, "1999-12-31", "1999-12-31T0:0:0+0"},
        {2, "1/1/49", "2049-1-1"},
        {2, "1//1/50", "1950-1-1"},
        {2, "2/29/1996", "1996-2-29"},
        {2, "Jan. 5, 1996", "1996-1-5"},
        {2, "september 5 1996", "1996-9-5"},
        {1, "Feb 28, 2000 11:05 PM", "2000-2-28T23:5:0+0"},
        {3, "12:30 PM", "T12:30:0+0"},
        {3, "12am", "T0:0:0+0"},
        {3, "0:30 AM", "T0:30:0+0"},
        {3, "10:30:15.5", "T10:30:15+500000"},
        {3, "10:30:15.0500000", "T10:30:15+50000"},
        {2, "2/29/1900", "error 1"},
        {2, "13/1/1996", "error 2"},
        {2, "4294967297/1/1996", "error 2"},
        {3, "1:2:60", "error 3"},
        {3, "1:60", "error 4"},
        {3, "0 AM", "error 5"},
        {3, "13 PM", "error 5"},
        {2, "5 Jan 1996", "error 6"},
        {2, "1/5/96 10:30", "error 6"},
        {3, "PM", "error 6"},
        {3, ":10", "error 6"},
        {3, "00000000000000000001", "error 6"},
        {1, "", "error 6"},
        {2, "1/1/199", "error 7"},
        {3, "1:2:3.1234567", "error 8"},
    };
    for (const auto& [mode, text, result] : cases) EXPECT_EQ(parsed(text, mode), result) << text;
}

TEST(DateParser, FollowsTheUsersOrderUnlessTheYearLeads) {
    Intl intl{{"iDate", "1"}};
    EXPECT_EQ(parsed("5 Jan 96", 2), "1996-1-5");
    EXPECT_EQ(parsed("1999.12.31", 2), "1999-12-31");
    intl.set("iDate", "2");
    EXPECT_EQ(parsed("01/02/03", 2), "2001-2-3");
}

TEST(DateParser, KeepsWhatTheModeDoesNotFill) {
    ShDateTime value{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_NE(shdtParse(&value, "1996-02-30", 2), 0);
    EXPECT_EQ(show(value), "1902-4-4T5:6:7+1");
    shdtParse(&value, "1996-06-09", 2);
    EXPECT_EQ(value.minute, 6);
    shdtParse(&value, "10:30", 3);
    EXPECT_EQ(value.day, 9);
    shdtBuildTime(&value, 1996, 6, 4, 1, 2, 3, 4);
    EXPECT_EQ(show(value), "1996-6-4T1:2:3+4");
    EXPECT_EQ(value.reserved, 8);
}

TEST(Calendar, CountsDays) {
    const auto days = [](ShDateTime a, ShDateTime b) { return shdtDiffDate(&a, &b); };
    const auto weekday = [](ShDateTime value) { return shdtDayOfWeek(&value); };
    EXPECT_EQ(days(makeDate(2000, 3, 1), makeDate(2000, 2, 28)), 2);
    EXPECT_EQ(days(makeDate(1900, 2, 28), makeDate(1900, 3, 1)), -1);
    EXPECT_EQ(days(makeDate(34000, 1, 1), makeDate(0, 1, 1)), 85 * 146'097);
    EXPECT_EQ(days(makeDate(2000, 200, 1), makeDate(2000, 12, 1)), 0);
    EXPECT_EQ(weekday(makeDate(1996, 6, 4)), 2);
    EXPECT_EQ(weekday(makeDate(1898, 12, 31)), 6);

    const ShDateTime early = support::makeTime(9, 59, 30);
    const ShDateTime late = makeDateTime(1990, 1, 1, 10, 0, 0);
    EXPECT_EQ(shdtDiffTime(&early, &late), -30);
}

TEST(Calendar, MovesDatesWithinItsYears) {
    EXPECT_EQ(moved(makeDateTime(1999, 12, 31, 1, 2, 3, 4), 1), "2000-1-1T1:2:3+4");
    EXPECT_EQ(moved(makeDate(2000, 3, 1), -1), "2000-2-29");
    EXPECT_EQ(moved(makeDate(32000, 12, 30), 1), "32000-12-31");
    EXPECT_EQ(moved(makeDate(32000, 12, 31), 1), "");
    EXPECT_EQ(moved(makeDate(0, 1, 1), -1), "");
    EXPECT_EQ(moved(makeDate(2000, 1, 1), INT32_MAX), "");
}

TEST(NumberText, FollowsTheUsersSeparators) {
    Intl intl;
    // Any text of a finite double is a number, whatever its exponent.
    for (const char* text : {"-.5", "+3", " 12 ", "1,,2", "1,234.5", "5.", "1e308", "1E+10", "1.7976931348623157e308",
                             "5e-324", "0.1e309"}) {
        EXPECT_EQ(shIsValidReal(text), 1) << text;
    }
    for (const char* text :
         {"", " ", "-", ".", "e5", "1e", "1e0001", "1e309", "-1.8e308", "1.2.3", "1.2,3", "12a", ",5", "1 2"}) {
        EXPECT_EQ(shIsValidReal(text), 0) << text;
    }

    intl.set("sDecimal", ",");
    intl.set("sThousand", ".");
    EXPECT_EQ(shIsValidReal("1.234,5"), 1);
    EXPECT_EQ(shIsValidReal("1,234.5"), 0);
    char plain[10];
    shNormalizeReal(plain, "1.234,5");
    EXPECT_STREQ(plain, "1234.5");
}

}  // namespace
