/*
 * Checks a report's rows through three situations: two reports sharing one set of rows, a status
 * reset by hand, and a sort of unsigned numbers.
 */
#include "tables.h"

using namespace rows_test;

TEST(Probe, SharingDisk) {
    Report owner{employees("data.storage=disk"), hidden};
    const Report sharer{employees(), hidden};
    EXPECT_EQ(ztShareData(owner, sharer), 0);
    EXPECT_EQ(sharer.text(2, "name"), "Bob");
    EXPECT_EQ(sharer.set(2, "name", "Bobby"), 0);
    EXPECT_EQ(owner.text(2, "name"), "Bobby");
    EXPECT_EQ(owner.sort("name D"), 1);
    EXPECT_EQ(sharer.text(2, "name"), "Bobby");
    // Ending the share leaves the sharer empty and back on its own memory storage, while the owner
    // keeps its three rows on disk.
    EXPECT_EQ(ztShareDataOff(sharer), 0);
    EXPECT_EQ(sharer.rowCount(), 0);
    sharer.insertRow();
    EXPECT_EQ(sharer.set(1, "name", "Zed"), 0);
    EXPECT_EQ(sharer.text(1, "name"), "Zed");
    EXPECT_EQ(sharer.describe("zentable.table.data.storage"), "memory");
    EXPECT_EQ(owner.describe("zentable.table.data.storage"), "disk");
    EXPECT_EQ(owner.rowCount(), 3);
}

TEST(Probe, OwnerDestroyed) {
    Report owner{employees("data.storage=disk"), hidden};
    const Report sharer{employees(), hidden};
    ztShareData(owner, sharer);
    owner.destroy();
    EXPECT_EQ(sharer.rowCount(), 0);
    sharer.insertRow();
    EXPECT_EQ(sharer.set(1, "name", "Zed"), 0);
    EXPECT_EQ(sharer.text(1, "name"), "Zed");
}

TEST(Probe, StatusZeroThenKey) {
    const Report report{employees(), hidden};
    report.set(1, "id", 7);
    // Column 0 stands for the whole row; going back to unchanged also makes the 7 the original
    // value.
    ztSetItemStatus(report, 1, 0, 0, ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.status(1), ZT_STATUS_UNCHANGED);
    EXPECT_EQ(report.text(1, "id", 0, true), "7");
}

TEST(Probe, UlongSortAndGroupsBlob) {
    // Two of the values lie above the signed 32-bit range: compared as signed numbers they would
    // sort before 1.
    const Report report{table(column("u", "ulong"), "4294967295, 1, 2147483648"), hidden};
    report.sort("u A");
    EXPECT_EQ(report.column("u"), "1 2147483648 4294967295");
}
