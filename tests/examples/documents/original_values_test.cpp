// What items.h says of `original`, and events.h of what a host reads inside and after ZT_EVENT_ITEM_CHANGED.
#include <gtest/gtest.h>
#include <zentable/items.h>
#include <zentable/rows.h>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const prices =
    "zentable(units=1) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=number name=price dbname=\"price\"))"
    "data(1, 40, 2, 15)"
    "column(band=detail id=1 x=\"2\" y=\"2\" width=\"40\" height=\"16\")"
    "column(band=detail id=2 x=\"50\" y=\"2\" width=\"60\" height=\"16\" tabsequence=10)"
    "compute(band=detail name=twice expression=\"price * 2\" x=\"120\" y=\"2\" width=\"60\" height=\"16\")";

double price(const Report& report, int row, int32_t original) {
    double value = -1;
    EXPECT_EQ(ztGetItemDouble(report, row, 2, &value, ZT_BUFFER_PRIMARY, original), ZT_OK);
    return value;
}

// 0 reads the item as it is; any other value, as it was before it changed. An item that never changed, and a new
// row's item, read the same both ways, and a computed field ignores original.
TEST(OriginalValues, AnyValueButZeroReadsTheValueBeforeTheChange) {
    Report report{prices, hidden};
    const double twelve = 12;
    ASSERT_EQ(ztSetItemDouble(report, 1, 2, &twelve), ZT_OK);
    EXPECT_EQ(price(report, 1, 0), 12);
    for (const int32_t original : {1, 2, -1}) {
        SCOPED_TRACE(original);
        EXPECT_EQ(price(report, 1, original), 40);
        EXPECT_EQ(price(report, 2, original), 15);
    }
    double twice = 0;
    EXPECT_EQ(ztGetItemDouble(report, 1, ztGetColumnNumber(report, "twice"), &twice, ZT_BUFFER_PRIMARY, 1), ZT_OK);
    EXPECT_EQ(twice, 24);

    ASSERT_EQ(report.insertRow(0), 3);
    const double five = 5;
    ASSERT_EQ(ztSetItemDouble(report, 3, 2, &five), ZT_OK);
    EXPECT_EQ(price(report, 3, 0), 5);
    EXPECT_EQ(price(report, 3, 1), 5);
}

// Inside the event the item still holds the old value and the event's text, like ztGetCurrentText, the new one; after
// it the getters read the new value, and original the old.
TEST(OriginalValues, InsideItemChangedTheItemIsOldAndTheTextNew) {
    Report report{prices};
    std::string inside;
    report.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs& event) {
        inside = std::to_string(price(report, 1, 0)) + " " + textArgument(event, 2) + " " + currentText(report);
        return 0;
    });
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 2), 0);
    ASSERT_EQ(ztSetCurrentText(report, "12"), ZT_OK);
    ASSERT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(inside, "40.000000 12 12");
    EXPECT_EQ(price(report, 1, 0), 12);
    EXPECT_EQ(price(report, 1, 1), 40);
}

}  // namespace
