// The order-entry example, run as a user runs it on a database of the test's own, and its rows read back.
#include <gtest/gtest.h>

#include "fixtures/database.h"
#include "fixtures/files.h"
#include "fixtures/program.h"

using namespace fixtures;

namespace {

ProgramRun runOrderEntry(const Database& db, const TempFolder& folder) {
    return runProgram(ZT_ORDER_ENTRY " \"" + db.connectString() + "\"", folder.path());
}

TEST(OrderEntry, WritesTheTypedOrdersAndTheChangeToTheDatabase) {
    Database db;
    TempFolder folder;
    const auto [code, output] = runOrderEntry(db, folder);
    EXPECT_EQ(code, 0u) << output;
    EXPECT_EQ(output,
              "row 2, quantity: \"-3\" refused: Give a quantity above 0\n"
              "saved: 2 orders\n");
    EXPECT_EQ(db.query("select id, item, quantity, ordered from orders order by id"),
              (QueryRows{"1001|Lamp|4|2026-12-01", "1002|Desk|3|2026-12-02"}));
}

}  // namespace
