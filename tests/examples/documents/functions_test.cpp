// What reference/expressions.md says each function does, read through Describe's evaluate as a host reads it. The
// evaluator's own tests hold the edges (nulls, limits, rounding); these hold the one-line meanings.
#include <gtest/gtest.h>
#include <windows.h>
#include <zentable/date_time.h>
#include <zentable/items.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

// Four orders: amounts 10, 20, 20 and 50; the status shows its code table's display text.
const std::string orders =
    "zentable(units=1) detail(height=20)"
    " table(column=(type=long name=id dbname='id')"
    " column=(type=char(10) name=status dbname='status' values=\"Open~tO/Closed~tC/\")"
    " column=(type=number name=amount dbname='amount'))"
    " data(1, 'C', 10, 2, 'O', 20, 3, 'O', 20, 4, 'C', 50)"
    " column(band=detail id=1 x='2' y='2' width='40' height='16')"
    " column(band=detail id=2 x='50' y='2' width='80' height='16')"
    " column(band=detail id=3 x='140' y='2' width='80' height='16')";

using Cases = std::vector<std::pair<const char*, const char*>>;

// Each expression is set between single quotes as evaluate's first argument, so texts inside it
// need double quotes; a single quote would end the argument early. The 1 is the row: column names
// read order 1, with status C and amount 10, which is why the Texts cases expect "Closed" and
// "small". Answers are compared as text, and a mismatch prints its expression.
void expectValues(const Report& report, const Cases& cases) {
    for (const auto& [expression, value] : cases) {
        EXPECT_EQ(report.describe(std::string{"evaluate('"} + expression + "', 1)"), value) << expression;
    }
}

}  // namespace

// Several cases add calls up to cover more than one function: cos(0) and exp(0) give 1 each,
// sin(0) and tan(0) give 0, so the sum is 2. rand(1) can be tested by value because its only
// answer is 1. long("12.9") answers an empty text, not a truncated 12.
TEST(Functions, Numbers) {
    const Report report{orders, hidden};
    expectValues(report, {
                             {"abs(-2.5)", "2.5"},
                             {"ceiling(1.2)", "2"},
                             {"int(2.7)", "2"},
                             {"cos(0) + exp(0) + sin(0) + tan(0)", "2"},
                             {"log(exp(2))", "2"},
                             {"logten(1000)", "3"},
                             {"sign(-3) + sign(0)", "-1"},
                             {"sqrt(16)", "4"},
                             {"mod(7, 3)", "1"},
                             {"round(2.45, 1)", "2.5"},
                             {"truncate(2.99, 0)", "2"},
                             {"rand(1)", "1"},
                             {"asc(\"A\")", "65"},
                             {"len(\"abc  \")", "5"},
                             {"number(\"12.5\")", "12.5"},
                             {"real(\"1.5\")", "1.5"},
                             {"integer(\"12\")", "12"},
                             {"long(\"12\")", "12"},
                             {"long(\"12.9\")", ""},
                         });
}

// Positions count from 1: replace starts at the b of "abcdef" and swaps three characters, bcd, for
// X. fill repeats its pattern and cuts it at the length, so "ab" to 3 gives "aba" and a length of
// 0 gives nothing. An empty search text is found at 0, even within an empty text. The profile
// functions fall back on their last argument when the file is missing.
TEST(Functions, Texts) {
    const Report report{orders, hidden};
    expectValues(
        report,
        {
            {"char(65) + \"[\" + space(3) + \"]\"", "A[   ]"},
            {"fill(\"*\", 3) + fill(\"ab\", 3) + fill(\"*\", 0)", "***aba"},
            {"left(\"abcdef\", 2) + right(\"abcdef\", 2) + mid(\"abcdef\", 2, 3)", "abefbcd"},
            {"replace(\"abcdef\", 2, 3, \"X\")", "aXef"},
            {"lower(\"AbC\") + upper(\"ab\") + wordcap(\"ann lee\")", "abcABAnn Lee"},
            {"trim(\"  a  \") + \"|\" + lefttrim(\"  a  \") + \"|\" + righttrim(\"  a  \") + \"|\"", "a|a  |  a|"},
            {"describe(\"id.x\")", "2"},
            {"lookupdisplay(status)", "Closed"},
            {"profilestring(\"missing.ini\", \"s\", \"k\", \"none\")", "none"},
            {"profileint(\"missing.ini\", \"s\", \"k\", 7)", "7"},
            {"isnumber(\"1.5\") and not isnumber(\"x\") and istime(\"10:30\") and isdate(\"2027-01-01\")", "true"},
            {"if(amount > 20, \"big\", \"small\")", "small"},
            {"pos(\"abc\", \"\")", "0"},
            {"pos(\"abc\", \"\", 2)", "0"},
            {"pos(\"\", \"\")", "0"},
        });
}

// The first case adds 7 + 3 + 2027 to 2037. Days of the week count from Sunday as 1, and seven
// days before 7 March 2027 is 28 February, since that year has no leap day.
TEST(Functions, DatesAndTimes) {
    const Report report{orders, hidden};
    expectValues(report, {
                             {"day(2027-03-07) + month(2027-03-07) + year(2027-03-07)", "2037"},
                             {"dayname(2027-03-07) + daynumber(2027-03-07)", "Sunday1"},
                             {"string(datetime(2027-03-07, 10:30:00), \"yyyy-mm-dd hh:mm\")", "2027-03-07 10:30"},
                             {"string(relativedate(2027-03-07, -7), \"yyyy-mm-dd\")", "2027-02-28"},
                             {"string(relativetime(10:00:00, 90), \"hh:mm:ss\")", "10:01:30"},
                             {"hour(10:20:30) + minute(10:20:30) + second(10:20:30)", "60"},
                             {"secondsafter(10:00:00, 10:01:30)", "90"},
                             {"daysafter(2026-01-01, 2026-01-11)", "10"},
                         });
}

// No function counts the time between two datetimes: daysafter reads their dates and secondsafter their times of day,
// so the two together give it.
TEST(Functions, TimeBetweenTwoDatetimes) {
    const Report report{orders, hidden};
    // Two hours apart but across midnight, so the dates differ by one day while the time of day
    // goes backwards.
    const std::string from = "datetime(2026-12-30, 23:00:00)", to = "datetime(2026-12-31, 01:00:00)";
    const auto evaluate = [&](const std::string& expression) {
        return report.describe("evaluate('" + expression + "', 1)");
    };
    EXPECT_EQ(evaluate("string(date(" + from + "), \"yyyy-mm-dd\")"), "2026-12-30");
    EXPECT_EQ(evaluate("string(time(" + from + "), \"hh:mm:ss\")"), "23:00:00");
    EXPECT_EQ(evaluate("daysafter(date(" + from + "), date(" + to + "))"), "1");
    EXPECT_EQ(evaluate("daysafter(" + from + ", " + to + ")"), "1");
    // 01:00 is second 3600 and 23:00 is second 82800, so the difference is negative: 3600 - 82800
    // = -79200.
    EXPECT_EQ(evaluate("secondsafter(time(" + from + "), time(" + to + "))"), "-79200");
    // secondsafter takes times only.
    EXPECT_EQ(evaluate("secondsafter(" + from + ", " + to + ")"), "!");
    // The whole day makes up for the negative seconds: 1 * 86400 - 79200 = 7200, the two hours.
    EXPECT_EQ(evaluate("daysafter(date(" + from + "), date(" + to + ")) * 86400 + secondsafter(time(" + from +
                       "), time(" + to + "))"),
              "7200");
}

// A datetime three hours before the machine's clock reads "3 hours ago" through today() and now().
TEST(Functions, HoursAgoFromTodayAndNow) {
    // The single row starts with a null datetime, which is filled in below once the clock has been
    // read.
    const Report report{
        "zentable(units=1) detail(height=20) table(column=(type=datetime name=seen dbname='seen')) data(null)"
        " compute(band=detail name=ago x='0' y='0' width='120' height='16' expression=\"string(int((daysafter(date("
        "seen), today()) * 86400 + secondsafter(time(seen), now())) / 3600)) + ' hours ago'\")",
        hidden};
    SYSTEMTIME local;
    // Local time, not UTC, to match today() and now(); otherwise the zone's offset would show up
    // in the hours.
    GetLocalTime(&local);
    FILETIME clock;
    SystemTimeToFileTime(&local, &clock);
    ULARGE_INTEGER ticks{.LowPart = clock.dwLowDateTime, .HighPart = clock.dwHighDateTime};
    // FILETIME counts units of 100 nanoseconds, ten million a second. Subtracting from the count
    // carries over midnight, month and year: at 01:30 it gives 22:30 of the day before, and the
    // expression computes 86400 - 75600 = 10800 seconds, still 3 hours.
    ticks.QuadPart -= 3ULL * 3600 * 10'000'000;
    clock = {ticks.LowPart, ticks.HighPart};
    SYSTEMTIME before;
    FileTimeToSystemTime(&clock, &before);
    ShDateTime seen;
    // The milliseconds are left out, which can only make the time earlier. With the seconds that
    // pass before the expression runs, the gap is three hours or slightly more, and int cuts it to
    // 3.
    shdtBuildTime(&seen, before.wYear, static_cast<uint8_t>(before.wMonth), static_cast<uint8_t>(before.wDay),
                  static_cast<uint8_t>(before.wHour), static_cast<uint8_t>(before.wMinute),
                  static_cast<uint8_t>(before.wSecond), 0);
    ASSERT_EQ(ztSetItemDateTime(report, 1, 1, &seen), ZT_OK);
    EXPECT_EQ(report.text(1, "ago"), "3 hours ago");
}

// Amounts 10, 20, 20 and 50: their squared distances from the mean of 25 add up to 900.
TEST(Functions, Aggregates) {
    // "for all" takes in the four rows although evaluate names row 1. var divides the 900 by 3 and
    // varp by 4, giving 300 and 225, and the deviations are their roots. large and small return
    // the id from the row whose amount ranks there: the second largest amount, 20, is shared by
    // ids 2 and 3, and the earlier row answers.
    const Report report{orders, hidden};
    expectValues(report, {
                             {"sum(amount for all)", "100"},
                             {"avg(amount for all)", "25"},
                             {"median(amount for all)", "20"},
                             {"mode(amount for all)", "20"},
                             {"var(amount for all)", "300"},
                             {"varp(amount for all)", "225"},
                             {"stdevp(amount for all)", "15"},
                             {"round(stdev(amount for all), 4)", "17.3205"},
                             {"count(amount for all)", "4"},
                             {"first(id for all) + last(id for all)", "5"},
                             {"large(id, amount, 1 for all)", "4"},
                             {"small(id, amount, 1 for all)", "1"},
                             {"large(id, amount, 2 for all)", "2"},
                         });
}
