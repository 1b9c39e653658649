// What editing.md says of a text typed into a datetime or a time column's edit: the order and the separators it
// reads under the default settings, what it refuses, and its recipe for a day.month.year hour:minute form.
#include <gtest/gtest.h>
#include <zentable/date_time.h>

#include <cstdio>
#include <cstring>

#include "fixtures/report.h"
#include "orders.h"

using namespace fixtures;
using namespace documents_test;

namespace {

std::string oneColumn(const std::string& type, const std::string& data, const std::string& options = "") {
    return "detail(height=20) table(column=(type=" + type + " name=v dbname=\"v\")) data(" + data +
           ") column(band=detail id=1 x=\"0\" y=\"0\" width=\"120\" height=\"16\" tabsequence=10 " + options + ")";
}

// The accept's answer and the item afterwards, written with the format.
std::string typed(const Report& report, const char* text, const char* format) {
    const LRESULT answer = typeInto(report, 1, 1, text);
    return std::to_string(answer) + " " +
           report.describe(std::string{"evaluate('string(v, \"" + std::string{format} + "\")', 1)"});
}

}  // namespace

// A datetime edit reads the date in the short date's order (month, day, year under the default settings), or year
// first when the first number has four digits, then the time; any of - / , . : separates, whatever the column's
// edit.format. A time edit reads hour, minute, second and a fraction, with AM or PM after them.
TEST(TypedDateTimes, TheShortDatesOrderAndAnySeparator) {
    const Report stamp{oneColumn("datetime", "2026-01-02 03:04:05", "edit.format='dd.mm.yyyy hh:mm'"), hidden};
    const struct {
        const char* text;
        const char* result;
    } stamps[] = {
        {"12/31/2026 14:30", "1 2026-12-31 14:30:00"},
        {"2026-12-31 14:30", "1 2026-12-31 14:30:00"},
        {"01.02.2027 08:05", "1 2027-01-02 08:05:00"},
        {"12.31.2026 14.30", "1 2026-12-31 14:30:00"},
        {"12/31/2026", "1 2026-12-31 00:00:00"},
        {"12/31/2026 2:30 PM", "1 2026-12-31 14:30:00"},
        {"12/31/26 14:30:15", "1 2026-12-31 14:30:15"},
        {"31.12.2026 14:30", "-1 2026-12-31 14:30:15"},
        {"12/31/2026 24:00", "-1 2026-12-31 14:30:15"},
        {"12/31/2026 14:30 h", "-1 2026-12-31 14:30:15"},
        {"14:30", "-1 2026-12-31 14:30:15"},
        {"20261231 1430", "-1 2026-12-31 14:30:15"},
    };
    for (const auto& [text, result] : stamps) {
        EXPECT_EQ(typed(stamp, text, "yyyy-mm-dd hh:mm:ss"), result) << text;
    }

    const Report time{oneColumn("time", "03:04:05", "edit.format='hh:mm'"), hidden};
    const struct {
        const char* text;
        const char* result;
    } times[] = {
        {"14:30", "1 14:30:00"},  {"14.30.15", "1 14:30:15"}, {"2:30 PM", "1 14:30:00"}, {"12 AM", "1 00:00:00"},
        {"8", "1 08:00:00"},      {"1430", "-1 08:00:00"},    {"25:00", "-1 08:00:00"},  {"14:30 h", "-1 08:00:00"},
        {"13 PM", "-1 08:00:00"}, {"", "-1 08:00:00"},
    };
    for (const auto& [text, result] : times) {
        EXPECT_EQ(typed(time, text, "hh:mm:ss"), result) << text;
    }
    // An emptied edit is refused too, unless the column object says that an empty text is null.
    const Report nullable{oneColumn("time", "03:04:05", "edit.nilisnull=yes"), hidden};
    EXPECT_EQ(typed(nullable, "", "hh:mm:ss"), "1 ");
    EXPECT_EQ(typed(stamp, "", "yyyy-mm-dd"), "-1 2026-12-31");
}

// editing.md's recipe: the host reads day.month.year hour:minute itself in ZT_EVENT_ITEM_ERROR (a day above 12) and in
// ZT_EVENT_ITEM_CHANGED (a day of 12 or less, which the edit would read as the month).
namespace {

int dayFirst(HWND report, const ZtNotifyArgs& arguments, int reply) {
    const char* column = reinterpret_cast<const char*>(arguments.words[1]);
    const char* text = reinterpret_cast<const char*>(arguments.words[2]);
    if (!column || std::strcmp(column, "stamp") != 0 || !text) return 0;
    int day, month, year, hour, minute;
    char rest;
    if (std::sscanf(text, "%2d.%2d.%4d %2d:%2d%c", &day, &month, &year, &hour, &minute, &rest) != 5) return 0;
    char iso[48];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d %02d:%02d", year, month, day, hour, minute);
    ShDateTime value;
    if (shdtParse(&value, iso, SH_PARSE_DATE_TIME) != SH_DATE_OK) return 0;
    ztSetItemDateTime(report, static_cast<int32_t>(arguments.words[0]), 1, &value);
    return reply;
}

}  // namespace

TEST(TypedDateTimes, AHostReadsTheDayFirst) {
    std::string definition = oneColumn("datetime", "2026-01-02 03:04:05", "edit.format='dd.mm.yyyy hh:mm'");
    definition.replace(definition.find("name=v"), 6, "name=stamp");
    Report report{definition, hidden};
    report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs& arguments) { return dayFirst(report, arguments, 3); });
    report.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs& arguments) { return dayFirst(report, arguments, 2); });
    const struct {
        const char* text;
        LRESULT answer;
        const char* stored;
    } cases[] = {
        {"31.12.2026 14:30", 1, "2026-12-31 14:30"},
        {"01.02.2027 08:05", 1, "2027-02-01 08:05"},
        {"31.02.2027 08:05", -1, "2027-02-01 08:05"},
        {"12/31/2026 14:30", 1, "2026-12-31 14:30"},
    };
    for (const auto& [text, answer, stored] : cases) {
        EXPECT_EQ(typeInto(report, 1, 1, text), answer) << text;
        EXPECT_EQ(report.describe("evaluate('string(stamp, \"yyyy-mm-dd hh:mm\")', 1)"), stored) << text;
    }
}
