/*
 * Checks what moving, discarding and appending rows leave behind, on small listings whose ids make
 * the resulting order readable. Return codes are compared along with the rows, because a refused
 * call can still have changed the buffer. Except in the first test, which builds a new report for
 * each case, the calls run on the same reports, so each expectation depends on the calls before
 * it.
 */
#include <zentable/row_transfer.h>
#include <zentable/rows.h>

#include "listing.h"

using namespace window_test;

TEST(RowTransfer, RowsMoveAndAreCopiedWithinABuffer) {
    // `before` counts rows as they stand ahead of the call: 8 puts rows 2 to 4 between 7 and 8, 99
    // puts them last, and 4 lies inside the moved range, so nothing changes. Flags of 0 move too.
    const struct {
        int before;
        uint32_t flags;
        const char* ids;
    } cases[] = {
        {8, ZT_ROWS_MOVE, "1 5 6 7 2 3 4 8"},       {1, 0, "2 3 4 1 5 6 7 8"},
        {4, ZT_ROWS_MOVE, "1 2 3 4 5 6 7 8"},       {99, ZT_ROWS_MOVE, "1 5 6 7 8 2 3 4"},
        {3, ZT_ROWS_COPY, "1 2 2 3 4 3 4 5 6 7 8"},
    };
    for (const auto& [before, flags, ids] : cases) {
        const Report report{Listing{.rows = 8}, hidden};
        EXPECT_EQ(ztRowsMove(report, 2, 4, ZT_BUFFER_PRIMARY, report, before, ZT_BUFFER_PRIMARY, flags), ZT_OK);
        EXPECT_EQ(report.column("id"), ids);
    }
}

TEST(RowTransfer, RowsOfAnotherReportArriveNewAndModified) {
    const Report source{Listing{.rows = 3}, hidden};
    const Report target{Listing{.rows = 1}, hidden};
    const Report other{"zentable() table(column=(type=number name=id dbname='id'))", hidden};
    // The end of the range is cut to the rows there are, so 2 to 9 takes rows 2 and 3.
    EXPECT_EQ(ztRowsMove(source, 2, 9, ZT_BUFFER_PRIMARY, target, 1, ZT_BUFFER_PRIMARY, ZT_ROWS_MOVE), ZT_OK);
    EXPECT_EQ(source.column("id") + " | " + target.column("id"), "1 | 2 3 1");
    EXPECT_EQ(target.status(1), ZT_STATUS_NEW_MODIFIED);
    EXPECT_EQ(ztRowsMove(source, 1, 1, ZT_BUFFER_PRIMARY, other, 1, ZT_BUFFER_PRIMARY, 0), ZT_BAD_COLUMN);
    // The first move left the source one row, so a range that begins at 2 has nothing to take.
    EXPECT_EQ(ztRowsMove(source, 2, 2, ZT_BUFFER_PRIMARY, target, 1, ZT_BUFFER_PRIMARY, 0), ZT_BAD_ARGUMENT);
}

TEST(RowTransfer, DiscardedRowsLeaveNoTraceAndTheCurrentRowKeepsItsData) {
    const Report report{Listing{}, hidden};
    const Report sharer{Listing{.rows = 0}, hidden};
    ztShareData(report, sharer);
    report.send(ZTM_SCROLLTOROW, 0, 10);

    EXPECT_EQ(ztRowsDiscard(sharer, 1, 5, ZT_BUFFER_PRIMARY), ZT_OK);
    // The current row follows its data: row 10 becomes 5 when five rows above it go. The discard
    // was made through the sharer, yet it also shows in the report.
    EXPECT_EQ(std::tuple(sharer.rowCount(), report.send(ZTM_DELETEDCOUNT), report.currentRow()), std::tuple(20, 0, 5));
    EXPECT_EQ(ztRowsDiscard(report, 1, 99, ZT_BUFFER_PRIMARY), ZT_OK);
    EXPECT_EQ(report.currentRow(), 0);
    EXPECT_EQ(ztRowsDiscard(report, 1, 1, ZT_BUFFER_PRIMARY), ZT_BAD_ARGUMENT);
}

TEST(RowTransfer, AnArrayIsCheckedBeforeItIsAppended) {
    ZtEnvironment environment{};
    environment.flags = ZT_ENVIRONMENT_APPEND_ROWS;
    const Report report{Listing{.rows = 1}, {.style = ZT_STYLE_QUIET, .environment = &environment}};
    const int16_t id = 7;
    const std::string tooLong(300, 'x');
    const void* const good[] = {&id, "seven", nullptr};
    const void* const bad[] = {&id, tooLong.c_str(), "1.5"};
    const void* const* const rows[] = {good, bad};
    ZtRowArrayColumn types[] = {{{}, ZT_VALUE_INT16, 0}, {{}, ZT_VALUE_TEXT, 0}, {{}, ZT_VALUE_TEXT, 0}};
    const auto append = [&](const ZtRowArray& array) { return report.send(ZTM_APPENDROWS, 0, &array); };

    EXPECT_EQ(append({2, 1, rows, types, 0}), ZT_APPEND_BAD_COLUMN_COUNT);
    // The good row ahead of the bad one stays appended, as the next check shows.
    EXPECT_EQ(append({3, 2, rows, types, 0}), ZT_APPEND_BAD_VALUE);
    EXPECT_EQ(report.column("name") + " " + report.text(2, "price"), "Item 1 seven " + null);
    EXPECT_EQ(append({3, 1, rows, types, ZT_APPEND_REPLACE | ZT_APPEND_REFRESH}), 0);
    EXPECT_EQ(report.column("id"), "7");
    const Report sharer{Listing{.rows = 0}};
    ztShareData(report, sharer);
    const void* const* const many[20] = {good, good, good, good, good, good, good, good, good, good,
                                         good, good, good, good, good, good, good, good, good, good};
    EXPECT_EQ(append({3, 20, many, types, ZT_APPEND_REFRESH}), 0);
    EXPECT_EQ(sharer.send(ZTM_SCROLLLASTROW), 15);  // the last 7 of 21 rows
    types[1].type = ZT_VALUE_DOUBLE;
    // Replacing empties the buffer before the value is refused, so no rows are left.
    EXPECT_EQ(append({3, 1, rows, types, ZT_APPEND_REPLACE}), ZT_APPEND_BAD_VALUE);
    EXPECT_EQ(report.rowCount(), 0);
}
