// What the printing page says of running totals across pages: a detail compute of cumsum(amount for all), read by a
// footer compute as "Carried forward" and by a header compute, less the row's amount, as "Brought forward", which a
// visible expression hides on the first page, as another hides "Carried forward" on the last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string font = " font.face=\"Arial\" font.height=\"-10\"";

std::string place(int x, int width = 200) {
    return " x=\"" + std::to_string(x) + "\" y=\"2\" width=\"" + std::to_string(width) + "\" height=\"16\"" + font;
}

int amountOf(int n) { return n * 7 % 13 + 1; }

// 110 rows, 48 to a page on the test bed's printer under a header and a footer of 20 pixels.
std::string ledger() {
    std::string data;
    for (int n = 1; n <= 110; ++n) {
        data += std::string{n > 1 ? ", " : ""} + std::to_string(n) + ", " + std::to_string(amountOf(n));
    }
    return "release 5; zentable(units=1) header(height=20) detail(height=20) footer(height=20)"
           " table(column=(type=long name=n dbname=\"n\") column=(type=long name=amount dbname=\"amount\"))"
           " data(" +
           data +
           ")"
           " compute(band=header name=brought expression=\"'Brought forward ' + string(run - amount)\""
           " visible=\"1~tif(page() = 1, 0, 1)\"" +
           place(0) +
           ")"
           " column(band=detail id=1" +
           place(0, 60) +
           ")"
           " column(band=detail id=2" +
           place(60, 60) +
           ")"
           " compute(band=detail name=run expression=\"cumsum(amount for all)\"" +
           place(120, 80) +
           ")"
           " compute(band=footer name=pagetotal expression=\"'Page total ' + string(sum(amount for page))\"" +
           place(0) +
           ")"
           " compute(band=footer name=carried expression=\"'Carried forward ' + string(run)\""
           " visible=\"1~tif(page() = pagecount(), 0, 1)\"" +
           place(200) + ")";
}

// The total of the amounts of rows first to last.
int total(int first, int last) {
    int sum = 0;
    for (int n = first; n <= last; ++n) sum += amountOf(n);
    return sum;
}

// Three words of a sheet from the first that starts with the given text, or nothing when none does.
std::string threeWords(const std::string& sheet, const std::string& from) {
    size_t end = sheet.find(from);
    if (end == std::string::npos) return "";
    const size_t start = end;
    for (int word = 0; word < 3 && end != std::string::npos; ++word) end = sheet.find(' ', end + 1);
    return sheet.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

// A header or footer expression that names a computed field with no aggregate of its own reads the field in the page's
// first row (header) or last row (footer); cumsum(... for all) runs over every row in print order.
TEST(RunningTotals, CarriedForwardAndBroughtForwardMatchTheRowsOfEachPage) {
    const Report report{ledger()};
    const std::vector<std::string> sheets = Printout{report}.sheets();
    ASSERT_EQ(sheets.size(), 3u);
    const struct { int first, last; } pages[] = {{1, 48}, {49, 96}, {97, 110}};
    for (size_t page = 0; page < 3; ++page) {
        const auto [first, last] = pages[page];
        const std::string& sheet = sheets[page];
        SCOPED_TRACE(sheet);
        EXPECT_EQ(threeWords(sheet, "Brought"),
                  page == 0 ? "" : "Brought forward " + std::to_string(total(1, first - 1)));
        EXPECT_EQ(threeWords(sheet, "Page total"), "Page total " + std::to_string(total(first, last)));
        EXPECT_EQ(threeWords(sheet, "Carried"), page == 2 ? "" : "Carried forward " + std::to_string(total(1, last)));
    }
}
