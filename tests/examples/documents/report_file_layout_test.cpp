// What the window and persistence pages say of a layout kept in a report file: the sort and filter that the host set
// are the retrieve's own, the file keeps them with the definition as it is now, and a window made from the loaded
// report retrieves afresh once it has a transaction.
#include <gmock/gmock.h>
#include <zentable/connection.h>
#include <zentable/persistence.h>

#include "fixtures/database.h"
#include "fixtures/files.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string orderGrid =
    "zentable(units=1 processing=1) header(height=20) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=item dbname=\"item\")"
    " column=(type=long name=qty dbname=\"qty\")"
    " retrieve=\"select id, item, qty from orders order by id\")"
    "text(band=header name=id_t text=\"Order\" x=\"2\" y=\"2\" width=\"50\" height=\"16\")"
    "text(band=header name=item_t text=\"Item\" x=\"54\" y=\"2\" width=\"100\" height=\"16\")"
    "text(band=header name=qty_t text=\"Quantity\" x=\"156\" y=\"2\" width=\"80\" height=\"16\")"
    "column(band=detail id=1 name=id x=\"2\" y=\"2\" width=\"50\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 name=item x=\"54\" y=\"2\" width=\"100\" height=\"16\" tabsequence=20)"
    "column(band=detail id=3 name=qty x=\"156\" y=\"2\" width=\"80\" height=\"16\" tabsequence=30)";

class KeptLayout : public testing::Test {
protected:
    Database db{
        "create table orders (id integer primary key, item varchar(20), qty integer);"
        "insert into orders values (1, 'Lamp', 2), (2, 'Desk', 9), (3, 'Chair', 5), (4, 'Shelf', 7)"};
};

std::string layout(const Report& report) { return report.describeInLine("id.x id.width item.x qty.x"); }

}  // namespace

// ZTM_SETSORT and ZTM_SETFILTER set the keys and the condition that every later retrieve applies by itself, as it
// applies the definition's sort and filter: no ZTM_SORT or ZTM_FILTER is needed after it.
TEST_F(KeptLayout, ARetrieveSortsAndFiltersByWhatTheHostSet) {
    const Report report{orderGrid, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.send(ZTM_SETSORT, 0, "qty D"), 1);
    ASSERT_EQ(report.send(ZTM_SETFILTER, 0, "qty > 4"), 0);
    EXPECT_EQ(report.column("id"), "");
    EXPECT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.column("id"), "2 4 3");
    EXPECT_EQ(report.send(ZTM_FILTEREDCOUNT), 1);
    EXPECT_EQ(report.describe("zentable.table.sort zentable.table.filter"), "qty D\nqty > 4");
}

// ZTM_SAVEAS type 12 writes the definition as it stands (a Modify of x, a width the user dragged) with the sort and
// filter texts. ztLoadFile answers it without a connection; the window made from it takes ztSetTrans and retrieves
// the database's rows as they are now, sorted and filtered by the kept texts.
TEST_F(KeptLayout, AReportFileKeepsTheLayoutSortAndFilterForAFreshRetrieve) {
    TempFolder folder;
    const std::string path = folder / "orders.vqr";
    {
        const Report report{orderGrid, hidden};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 4);
        EXPECT_EQ(report.modify("qty.x=0"), "");
        report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(135, 10));  // the id column's right edge, now at 134
        report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(164, 10));
        report.send(WM_LBUTTONUP, 0, MAKELPARAM(164, 10));
        ASSERT_EQ(report.send(ZTM_SETSORT, 0, "qty D"), 1);
        ASSERT_EQ(report.send(ZTM_SETFILTER, 0, "qty > 4"), 0);
        ASSERT_EQ(layout(report), "84 80 166 2");
        EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_REPORT_FILE, path.c_str()), 4);
    }
    db.run("insert into orders values (5, 'Bench', 8)");

    const std::wstring wide{path.begin(), path.end()};
    const Report loaded{ztLoadFile(wide.c_str(), nullptr), hidden};
    EXPECT_EQ(loaded.rowCount(), 0);
    EXPECT_EQ(layout(loaded), "84 80 166 2");
    EXPECT_EQ(loaded.describe("zentable.table.sort zentable.table.filter"), "qty D\nqty > 4");
    EXPECT_EQ(loaded.describe("id_t.x id_t.width"), "84\n80");
    ztSetTrans(loaded, db);
    EXPECT_EQ(loaded.retrieve(), 4);
    EXPECT_EQ(loaded.column("id"), "2 5 4 3");
}
