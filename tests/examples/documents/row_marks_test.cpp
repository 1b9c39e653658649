// What editing.md says of a host's own mark on a row (visited rows drawn bold) that leaves the row's status alone:
// an attribute expression over a list of keys that the host puts in with Modify, or a column that the SELECT fills
// and the update leaves out, set and then marked unchanged again.
#include <gmock/gmock.h>
#include <zentable/connection.h>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const items =
    "create table items (id integer primary key, name varchar(20));"
    "insert into items values (1, 'Lamp'), (2, 'Lamp'), (3, 'Lamp')";

std::string itemGrid(const std::string& moreColumns, const std::string& select, const std::string& weight) {
    return "zentable(units=1 processing=1) detail(height=20)"
           " table(column=(type=long name=id dbname='id' key=yes update=yes)"
           " column=(type=char(20) name=name dbname='name' update=yes)" +
           moreColumns + " retrieve='" + select +
           "' update='items')"
           " column(band=detail id=1 x='0' y='2' width='40' height='16' tabsequence=10)"
           " column(band=detail id=2 x='44' y='2' width='100' height='16' tabsequence=20 font.weight=\"" +
           weight + "\")";
}

// The black pixels of a row's name: more for a bold one.
int inkOfName(HWND report, int row) {
    return Canvas::afterPaint(report).count(RGB(0, 0, 0), RECT{46, (row - 1) * 20, 146, row * 20});
}

int updateStatements(Report& report) {
    int statements = 0;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs&) { return ++statements, 0; });
    EXPECT_EQ(report.update(), 0);
    return statements;
}

TEST(RowMarks, AModifiedExpressionOverTheHostsListMarksRowsAndLeavesThemUnchanged) {
    Database db{items};
    Report report{itemGrid("", "select id, name from items order by id", "400")};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    const int plain = inkOfName(report, 1);
    ASSERT_EQ(inkOfName(report, 2), plain);

    report.events.clear();
    EXPECT_EQ(report.modify("name.font.weight=\"400~tif(pos(',2,', ',' + string(id) + ',') > 0, 700, 400)\""), "");
    EXPECT_TRUE(report.events.empty());
    EXPECT_GT(inkOfName(report, 2), plain);
    EXPECT_EQ(inkOfName(report, 1), plain);
    EXPECT_EQ(report.status(2), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(ztGetNextModifiedRow(report, 0, ZT_BUFFER_PRIMARY), 0);

    // The mark goes by the key, so a retrieve keeps it.
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_GT(inkOfName(report, 2), plain);
}

// A setter marks the row modified; the item set back to unchanged leaves the row unchanged when nothing else changed
// in it, and modified otherwise. A row whose only change is in a column that the update leaves out gets no statement.
TEST(RowMarks, AColumnTheUpdateLeavesOutIsSetAndMarkedUnchangedAgain) {
    Database db{items};
    Report report{itemGrid(" column=(type=long name=seen dbname='seen' update=no)",
                           "select id, name, 0 as seen from items order by id", "400~tif(seen = 1, 700, 400)")};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    const int plain = inkOfName(report, 1);
    const int16_t seen = report.columnNumber("seen");
    const int32_t one = 1;

    ASSERT_EQ(ztSetItemLong(report, 2, seen, &one), 0);
    EXPECT_EQ(report.status(2), ZT_STATUS_MODIFIED);
    EXPECT_GT(inkOfName(report, 2), plain);
    EXPECT_EQ(ztSetItemStatus(report, 2, seen, ZT_BUFFER_PRIMARY, ZT_STATUS_UNCHANGED), 0);
    EXPECT_EQ(report.status(2), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.text(2, "seen"), "1");

    // A row that the user changed as well stays modified.
    ASSERT_EQ(report.set(3, "name", "Desk"), 0);
    ztSetItemLong(report, 3, seen, &one);
    ztSetItemStatus(report, 3, seen, ZT_BUFFER_PRIMARY, ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.status(3), ZT_STATUS_MODIFIED);
    EXPECT_EQ(report.status(3, seen), ZT_STATUS_UNCHANGED);

    // Row 1's mark is left modified: the update writes row 3 only, and the marks stay until the next retrieve.
    ztSetItemLong(report, 1, seen, &one);
    EXPECT_EQ(updateStatements(report), 1);
    EXPECT_EQ(db.query("select id, name from items order by id"), (QueryRows{"1|Lamp", "2|Lamp", "3|Desk"}));
    EXPECT_EQ(report.column("seen"), "1 1 1");
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.column("seen"), "0 0 0");
}

}  // namespace
