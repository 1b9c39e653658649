// A crosstab that is the nested report of a composite report: its source rows wait in its own temporary file under
// the name of its occurrence, where a save of the composite report finds them.
#include <gmock/gmock.h>

#include "../nested/nested.h"
#include "../persistence/compound.h"
#include "crosstab.h"

using testing::HasSubstr;

namespace {

// The table declares one value column, amount; retrieving makes one for each year. The sort on
// region fixes the row order that the expected texts rely on.
const std::string byYear =
    "release 5; zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20) table(" +
    crosstab_test::column("region", "char(10)") + crosstab_test::column("amount", "number") +
    " retrieve=\"select region, yr, amount from sales\" sort=\"region A\") " +
    "text(band=header name=amount_t text='@yr' x='60' y='2' width='55' height='16') "
    "column(band=detail id=1 name=region x='0' y='2' width='55' height='16') "
    "column(band=detail id=2 name=amount x='60' y='2' width='55' height='16') "
    "crosstab(band=foreground crosstabonly=yes columns='yr' rows='region' values='sum(amount for crosstab)')";

// The nested object is named sales and shows the library entry years. ZTM_GETCHILD asks for the
// object's name, not the entry's.
const std::string composite =
    "release 5; zentable(units=1 processing=5) header(height=0) detail(height=300) footer(height=0) table(" +
    crosstab_test::column("label", "char(20)") + ") data('x') report(band=detail name=sales dataobject='years'" +
    nested_test::at(10, 10, 300, 200) + ")";

// Joins columns with "|" and rows with a blank, so two rows read "East|30|5 North|<null>|100". It
// reads three columns, enough for the region and two years, and writes any negative result as
// <null>.
std::string cells(HWND child) {
    std::string all;
    const auto rows = SendMessageA(child, ZTM_ROWCOUNT, 0, 0);
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= 3; ++column) {
            char text[64] = {};
            const int16_t result = ztGetItemString(child, row, column, text, sizeof text, ZT_BUFFER_PRIMARY, 0);
            all += (column > 1 ? "|" : row > 1 ? " " : "") + (result < 0 ? std::string{"<null>"} : text);
        }
    }
    return all;
}

class NestedCrosstab : public nested_test::WithLibrary {};

TEST_F(NestedCrosstab, ASavedCompositeReportKeepsTheSourceRowsOfItsCrosstab) {
    const fixtures::Database db{crosstab_test::salesRows};
    // The entry must be in the library under the name that the composite's dataobject gives before
    // the composite is opened.
    save("years", byYear);
    const CompoundFile file{folder};
    {
        nested_test::Report report{parent(composite), fixtures::hidden};
        ztSetTrans(report, db);
        const auto child = reinterpret_cast<HWND>(report.send(ZTM_GETCHILD, 0, "sales"));
        ASSERT_NE(child, nullptr);
        // The cells are there without a call to retrieve, once the composite has its connection.
        ASSERT_EQ(cells(child), "East|30|5 North|<null>|100 West|7|3");
        ASSERT_EQ(report.send(ZTM_SAVEAS, 12, file.name.c_str()), 1);  // its one row
    }
    // The crosstab's source rows, not its cells.
    db.run("delete from sales");
    // The first report is closed by now, the table is empty and this report gets no connection, so
    // its cells can come from nothing but the file.
    const nested_test::Report loaded{ztLoadFile(file, nullptr), fixtures::hidden};
    EXPECT_EQ(ztLoadData(file, loaded), 0);
    const auto child = reinterpret_cast<HWND>(loaded.send(ZTM_GETCHILD, 0, "sales"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(cells(child), "East|30|5 North|<null>|100 West|7|3");
}

}  // namespace
