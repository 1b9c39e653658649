// What row_transfer.h and the editing page say of moving rows from one report to another: the source forgets the
// row, the target inserts it, and a flag column turns the move into an UPDATE of one table.
#include <gmock/gmock.h>
#include <zentable/connection.h>
#include <zentable/row_transfer.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;
using testing::ElementsAre;

namespace {

const char* const items =
    "create table items (id integer primary key, name varchar(20), chosen integer);"
    "insert into items values (1, 'Ann', 0), (2, 'Bob', 0), (3, 'Cid', 1)";

// One list of the items table: those whose flag is `chosen`.
std::string list(int chosen) {
    return "detail(height=20) table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
           " column=(type=char(20) name=name dbname=\"name\" update=yes)"
           " column=(type=long name=chosen dbname=\"chosen\" update=yes)"
           " retrieve=\"select id, name, chosen from items where chosen = " +
           std::to_string(chosen) +
           " order by id\" update=\"items\")"
           "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
           "column(band=detail id=2 x=\"64\" y=\"0\" width=\"60\" height=\"16\")";
}

struct TwoLists : testing::Test {
    Database db{items};
    Report available{list(0), hidden};
    Report chosen{list(1), hidden};
    std::vector<std::string> sent;

    void SetUp() override {
        ztSetTrans(available, db);
        ztSetTrans(chosen, db);
        ASSERT_EQ(available.retrieve(), 2);
        ASSERT_EQ(chosen.retrieve(), 1);
        for (Report* report : {&available, &chosen}) {
            report->on(ZT_EVENT_SQL_PREVIEW, [this, report](const ZtNotifyArgs&) {
                sent.push_back(ztSQLGetSyntax(*report));
                return 0;
            });
        }
    }
};

TEST_F(TwoLists, AMovedRowLeavesTheSourceWithoutADeleteAndTheTargetInsertsIt) {
    ASSERT_EQ(ztRowsMove(available, 1, 1, ZT_BUFFER_PRIMARY, chosen, 1, ZT_BUFFER_PRIMARY, ZT_ROWS_MOVE), ZT_OK);
    EXPECT_EQ(available.rowCount(), 1);
    EXPECT_EQ(available.send(ZTM_DELETEDCOUNT), 0);
    EXPECT_EQ(chosen.status(1), ZT_STATUS_NEW_MODIFIED);
    EXPECT_EQ(available.update(), 0);
    EXPECT_TRUE(sent.empty());
    // The row is still in the table, so its INSERT fails on the key.
    EXPECT_EQ(chosen.update(), -1);
    EXPECT_EQ(sent, (std::vector<std::string>{"INSERT INTO items ( id, name, chosen ) VALUES ( ?, ?, ? )"}));
}

// The editing page's moveBetweenLists: the moved rows set modified and given their flag are UPDATEs of the target.
TEST_F(TwoLists, MovedRowsSetModifiedAndGivenTheirFlagAreUpdates) {
    ASSERT_EQ(ztRowsMove(available, 1, 2, ZT_BUFFER_PRIMARY, chosen, 2, ZT_BUFFER_PRIMARY, ZT_ROWS_MOVE), ZT_OK);
    const int32_t yes = 1;
    for (int32_t row = 2; row <= 3; ++row) {
        EXPECT_EQ(ztSetItemStatus(chosen, row, 0, ZT_BUFFER_PRIMARY, ZT_STATUS_MODIFIED), ZT_OK);
        EXPECT_EQ(chosen.status(row), ZT_STATUS_MODIFIED);
        EXPECT_EQ(ztSetItemLong(chosen, row, 3, &yes), ZT_OK);
    }
    EXPECT_EQ(chosen.column("name"), "Cid Ann Bob");
    EXPECT_EQ(available.rowCount(), 0);
    EXPECT_EQ(available.send(ZTM_DELETEDCOUNT), 0);
    EXPECT_EQ(chosen.update(), 0);
    EXPECT_EQ(available.update(), 0);
    EXPECT_EQ(sent, (std::vector<std::string>{"UPDATE items SET chosen = ? WHERE id = ? ",
                                              "UPDATE items SET chosen = ? WHERE id = ? "}));
    EXPECT_EQ(db.query("select id, chosen from items order by id"), (QueryRows{"1|1", "2|1", "3|1"}));
    EXPECT_EQ(chosen.status(2), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(chosen.status(3), ZT_STATUS_UNCHANGED);
}

// A copy leaves the source's row; the target's is new and modified.
TEST_F(TwoLists, ACopyLeavesTheSourcesRowAndTheTargetsIsNew) {
    ASSERT_EQ(ztRowsMove(available, 2, 2, ZT_BUFFER_PRIMARY, chosen, 9, ZT_BUFFER_PRIMARY, ZT_ROWS_COPY), ZT_OK);
    EXPECT_EQ(available.column("name"), "Ann Bob");
    EXPECT_EQ(available.status(2), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(chosen.column("name"), "Cid Bob");
    EXPECT_EQ(chosen.status(2), ZT_STATUS_NEW_MODIFIED);
}

// `before` counts from 1: 0 is refused and copies nothing, the row count + 1 (1 in an empty report) appends, and so
// does a row past the end.
TEST_F(TwoLists, BeforeRowZeroIsRefusedAndTheCountPlusOneAppends) {
    EXPECT_EQ(ztRowsMove(available, 1, 1, ZT_BUFFER_PRIMARY, chosen, 0, ZT_BUFFER_PRIMARY, ZT_ROWS_COPY),
              ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztRowsMove(available, 1, 1, ZT_BUFFER_PRIMARY, chosen, -1, ZT_BUFFER_PRIMARY, ZT_ROWS_COPY),
              ZT_BAD_ARGUMENT);
    EXPECT_EQ(chosen.column("name"), "Cid");
    EXPECT_EQ(ztRowsMove(available, 1, 1, ZT_BUFFER_PRIMARY, chosen, 2, ZT_BUFFER_PRIMARY, ZT_ROWS_COPY), ZT_OK);
    EXPECT_EQ(chosen.column("name"), "Cid Ann");
    EXPECT_EQ(chosen.send(ZTM_RESET), 1);
    EXPECT_EQ(ztRowsMove(available, 2, 2, ZT_BUFFER_PRIMARY, chosen, 1, ZT_BUFFER_PRIMARY, ZT_ROWS_COPY), ZT_OK);
    EXPECT_EQ(chosen.column("name"), "Bob");
}

TEST_F(TwoLists, ANewRowSetUnchangedIsNewAndLeftOut) {
    ASSERT_EQ(ztRowsMove(available, 1, 1, ZT_BUFFER_PRIMARY, chosen, 1, ZT_BUFFER_PRIMARY, ZT_ROWS_MOVE), ZT_OK);
    EXPECT_EQ(ztSetItemStatus(chosen, 1, 0, ZT_BUFFER_PRIMARY, ZT_STATUS_UNCHANGED), ZT_OK);
    EXPECT_EQ(chosen.status(1), ZT_STATUS_NEW);
    EXPECT_EQ(chosen.update(), 0);
    EXPECT_TRUE(sent.empty());
}

// items.h: "new" and "modified" are set apart. A retrieved row (unchanged) and a modified one, set to each status;
// then an item set modified in a new row keeps it new.
TEST_F(TwoLists, EachRowStatusSetsNewAndModifiedApart) {
    struct Case {
        bool modifiedFirst;
        int16_t status;
        int expected;
    };
    for (const auto& [modifiedFirst, status, expected] :
         {Case{false, ZT_STATUS_NEW, ZT_STATUS_NEW}, Case{true, ZT_STATUS_NEW, ZT_STATUS_NEW_MODIFIED},
          Case{false, ZT_STATUS_NEW_MODIFIED, ZT_STATUS_NEW_MODIFIED}, Case{true, ZT_STATUS_UNCHANGED, 0},
          Case{false, ZT_STATUS_MODIFIED, ZT_STATUS_MODIFIED}}) {
        ASSERT_EQ(available.retrieve(), 2);
        if (modifiedFirst) {
            ASSERT_EQ(available.set(1, "name", "Amy"), ZT_OK);
        }
        EXPECT_EQ(ztSetItemStatus(available, 1, 0, ZT_BUFFER_PRIMARY, status), ZT_OK);
        EXPECT_EQ(available.status(1), expected) << modifiedFirst << " " << status;
    }
    EXPECT_EQ(ztSetItemStatus(available, 1, 0, ZT_BUFFER_PRIMARY, 4), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztSetItemStatus(available, 1, 2, ZT_BUFFER_PRIMARY, ZT_STATUS_NEW_MODIFIED), ZT_BAD_ARGUMENT);

    ASSERT_EQ(ztSetItemStatus(available, 2, 0, ZT_BUFFER_PRIMARY, ZT_STATUS_NEW), ZT_OK);
    EXPECT_EQ(ztSetItemStatus(available, 2, 2, ZT_BUFFER_PRIMARY, ZT_STATUS_MODIFIED), ZT_OK);
    EXPECT_EQ(available.status(2), ZT_STATUS_NEW_MODIFIED);
}

}  // namespace
