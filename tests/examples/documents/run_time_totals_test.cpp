// What properties.md says of totals for values that only the rows tell: computed fields created in the footer by a
// Modify after the retrieve, which follow a typed edit as the definition's own do.
#include <gtest/gtest.h>
#include <zentable/items.h>

#include <set>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

double itemNumber(const Report& report, const char* name) {
    double value = -1;
    ztGetItemDouble(report, 1, static_cast<int16_t>(ztGetColumnNumber(report, name)), &value, ZT_BUFFER_PRIMARY, 0);
    return value;
}

}  // namespace

// The host reads the distinct currencies from the rows, adds a text and a total for each to the footer, one line of 20
// pixels apiece, and makes the footer tall enough for them. Each total follows the rows at once: an amount typed and
// accepted changes its currency's total without a call of the host's.
TEST(RunTimeTotals, ComputedFieldsCreatedInTheFooterTotalEachValue) {
    Report report{
        "zentable(units=1) detail(height=20) footer(height=20)"
        "table(column=(type=char(3) name=currency dbname='currency')"
        " column=(type=number name=amount dbname='amount'))"
        "data('EUR', 10, 'USD', 5, 'EUR', 2.5, 'CHF', 1)"
        "column(band=detail id=1 x='2' y='2' width='40' height='16')"
        "column(band=detail id=2 x='50' y='2' width='80' height='16' tabsequence=10)"};
    std::set<std::string> currencies;
    for (int row = 1; row <= report.rowCount(); ++row) currencies.insert(report.text(row, "currency"));

    int line = 0;
    for (const std::string& code : currencies) {
        const std::string y = std::to_string(2 + 20 * line++);
        EXPECT_EQ(report.modify("create text(band=footer name=label_" + code + " text='" + code + "' x='2' y='" + y +
                                "' width='40' height='16') create compute(band=footer name=total_" + code +
                                " expression=\"sum(if(currency = '" + code + "', amount, 0) for all)\"" +
                                " format='#,##0.00' alignment='1' x='50' y='" + y + "' width='80' height='16')"),
                  "");
    }
    EXPECT_EQ(report.modify("zentable.footer.height='" + std::to_string(20 * line + 4) + "'"), "");
    EXPECT_EQ(report.describe("zentable.footer.height total_usd.y"), "64\n42");

    EXPECT_EQ(itemNumber(report, "total_chf"), 1);
    EXPECT_EQ(itemNumber(report, "total_eur"), 12.5);
    EXPECT_EQ(itemNumber(report, "total_usd"), 5);

    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 3, 2), 0);
    ztSetCurrentText(report, "7.5");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(itemNumber(report, "total_eur"), 17.5);
    EXPECT_EQ(report.describe("evaluate('total_eur', 1)"), "17.5");
}
