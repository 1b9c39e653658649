// What editing.md says of a typed value and the host's calls in ZT_EVENT_ITEM_CHANGED: setters and statuses do not keep
// the value out; a call that commits the pending text first stores it there; a deleted row keeps it out.
#include <gtest/gtest.h>
#include <zentable/items.h>
#include <zentable/rows.h>

#include <functional>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const threeRows =
    "zentable(units=1) detail(height=20)"
    "table(column=(type=long name=a dbname=\"a\") column=(type=long name=b dbname=\"b\")) data(1, 10, 2, 20, 3, 30)"
    "column(band=detail id=1 name=a x=\"2\" y=\"2\" width=\"50\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 name=b x=\"60\" y=\"2\" width=\"50\" height=\"16\" tabsequence=20)";

TEST(HostChangesInItemEvents, TheTypedValueIsStoredUnlessTheEventDeletesARow) {
    const double host = 99;
    const struct {
        const char* call;
        std::function<void(const Report&)> make;
        const char* a;  // column a afterwards, top to bottom
        const char* b;
    } cases[] = {
        {"nothing", [](const Report&) {}, "1 5 3", "10 20 30"},
        {"another item of the row", [&](const Report& r) { ztSetItemDouble(r, 2, 2, &host); }, "1 5 3", "10 99 30"},
        {"the typed item itself", [&](const Report& r) { ztSetItemDouble(r, 2, 1, &host); }, "1 5 3", "10 20 30"},
        {"an item of another row", [&](const Report& r) { ztSetItemDouble(r, 3, 1, &host); }, "1 5 99", "10 20 30"},
        {"the row's status", [](const Report& r) { ztSetItemStatus(r, 2, 0, ZT_BUFFER_PRIMARY, ZT_STATUS_UNCHANGED); },
         "1 5 3", "10 20 30"},
        // These commit the pending text first, without a second event, and then do their work.
        {"a row appended", [](const Report& r) { r.insertRow(0); }, "1 5 3 <null>", "10 20 30 <null>"},
        {"a row inserted before", [](const Report& r) { r.insertRow(1); }, "<null> 1 5 3", "<null> 10 20 30"},
        {"a sort", [](const Report& r) { r.sort("a D"); }, "5 3 1", "20 30 10"},
        {"a filter", [](const Report& r) { r.filter("a > 0"); }, "1 5 3", "10 20 30"},
        // This does not, and the typed value is dropped, in whichever row.
        {"another row deleted", [](const Report& r) { r.deleteRow(3); }, "1 2", "10 20"},
        {"the row deleted", [](const Report& r) { r.deleteRow(2); }, "1 3", "10 30"},
    };
    for (const auto& [call, make, a, b] : cases) {
        SCOPED_TRACE(call);
        Report report{threeRows};
        report.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs&) {
            make(report);
            return 0;
        });
        ASSERT_EQ(ztSetCurrentRowCol(report, 2, 1), 0);
        ASSERT_EQ(ztSetCurrentText(report, "5"), ZT_OK);
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
        EXPECT_EQ(report.raised(ZT_EVENT_ITEM_CHANGED), 1);
        EXPECT_EQ(report.column("a"), a);
        EXPECT_EQ(report.column("b"), b);
    }
}

}  // namespace
