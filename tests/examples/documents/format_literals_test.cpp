// What values.md says of the characters that a display format writes as they stand, of a percent sign inside quotes
// and outside them, and of hh with and without AM/PM.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The cells of the HTML table of one column of the type, holding the data, shown with the format; parted by '|'.
std::string shown(const std::string& type, const std::string& data, const std::string& format) {
    const Report report{"detail(height=20) table(column=(type=" + type + " name=v dbname=\"v\")) data(" + data +
                            ") column(band=detail id=1 x=\"0\" y=\"0\" width=\"200\" height=\"16\" format=\"" + format +
                            "\")",
                        hidden};
    const std::string html = report.describe("zentable.data.htmltable");
    std::string cells;
    for (std::size_t at = html.find("<td"); at != std::string::npos; at = html.find("<td", at + 1)) {
        const std::size_t text = html.find('>', at) + 1;
        cells += (cells.empty() ? "" : "|") + html.substr(text, html.find("\r\n", text) - text);
    }
    return cells;
}

}  // namespace

// Under the default settings a blank, $ + ( ) and : stand in a number format without quotes; any other character goes
// in quotes or after a backslash, else the format is not used. A bare % multiplies by 100, a quoted one does not.
TEST(FormatLiterals, NumberFormatsWriteSomeCharactersAsTheyStand) {
    const struct {
        const char* format;
        const char* shown;  // of 0.15, 15, 1234.5 and 0
    } cases[] = {
        {"[General] %", "15 %|1500 %|123450 %|0 %"},          {"0.0 %", "15.0 %|1500.0 %|123450.0 %|0.0 %"},
        {"0.00'%'", "0.15%|15.00%|1234.50%|0.00%"},           {"0.00\\%", "0.15%|15.00%|1234.50%|0.00%"},
        {"$#,##0.00", "$0.15|$15.00|$1,234.50|$0.00"},        {"+0.00", "+0.15|+15.00|+1234.50|+0.00"},
        {"(0.00)", "(0.15)|(15.00)|(1234.50)|(0.00)"},        {"0.00:", "0.15:|15.00:|1234.50:|0.00:"},
        {"0.00 'kg'", "0.15 kg|15.00 kg|1234.50 kg|0.00 kg"}, {"0.00 kg", "0.15|15|1234.5|0"},
    };
    for (const auto& [format, cells] : cases) {
        EXPECT_EQ(shown("number", "0.15, 15, 1234.5, 0", format), cells) << format;
    }
}

// hh is the hour of 24; with AM/PM or A/P in the format it is the hour of 12.
TEST(FormatLiterals, HoursAreOfTwentyFourUnlessTheFormatHasAmPm) {
    const struct {
        const char* format;
        const char* shown;  // of 14:30 and 08:05
    } cases[] = {
        {"hh:mm", "14:30|08:05"},
        {"h:mm", "14:30|8:05"},
        {"hh:mm AM/PM", "02:30 PM|08:05 AM"},
        {"h:mm A/P", "2:30 P|8:05 A"},
        {"dd.mm.yyyy hh:mm", "31.12.2026 14:30|05.01.2026 08:05"},
    };
    for (const auto& [format, cells] : cases) {
        EXPECT_EQ(shown("datetime", "2026-12-31 14:30:00, 2026-01-05 08:05:00", format), cells) << format;
    }
}
