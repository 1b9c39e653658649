// What items.md says of copying a row into a new one, and hosts.md of ZTM_INSERTROW: a new row's items are null
// unless their column has an `initial`; ztRowsMove with ZT_ROWS_COPY copies a row within its report as a new row, and
// a null pointer to a setter leaves its key null for the database to give.
#include <gtest/gtest.h>

#include <zentable/items.h>
#include <zentable/row_transfer.h>

#include <string>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string templates =
    "zentable(units=1) detail(height=20)"
    " table(column=(type=long name=id dbname=\"id\" key=yes) column=(type=char(20) name=item dbname=\"item\")"
    " column=(type=decimal(2) name=price dbname=\"price\") column=(type=date name=due dbname=\"due\")"
    " column=(type=long name=qty dbname=\"qty\" initial=\"1\"))"
    " data(7, \"Bolts\", 2.5, 2027-03-04, 12)";

}  // namespace

TEST(CopyingRows, ANewRowIsNullButForInitialAndACopyKeepsAllButTheKeyLeftNull) {
    const Report report{templates, hidden};
    ASSERT_EQ(report.insertRow(), 2);
    for (const char* column : {"id", "item", "price", "due"}) EXPECT_EQ(report.text(2, column), null) << column;
    EXPECT_EQ(report.text(2, "qty"), "1");

    ASSERT_EQ(ztRowsMove(report, 1, 1, ZT_BUFFER_PRIMARY, report, 3, ZT_BUFFER_PRIMARY, ZT_ROWS_COPY), ZT_OK);
    ASSERT_EQ(report.rowCount(), 3);
    EXPECT_EQ(ztSetItemLong(report, 3, 1, nullptr), ZT_OK);
    EXPECT_EQ(report.text(3, "id"), null);
    EXPECT_EQ(report.text(3, "item"), "Bolts");
    EXPECT_EQ(report.text(3, "price"), "2.50");
    EXPECT_EQ(report.text(3, "due"), report.text(1, "due"));
    EXPECT_EQ(report.text(3, "qty"), "12");
    EXPECT_EQ(ztGetItemStatus(report, 3, 0, ZT_BUFFER_PRIMARY), ZT_STATUS_NEW_MODIFIED);
    EXPECT_EQ(report.text(1, "id"), "7");
}
