/*
 * Checks how reports that share one set of rows affect one another, and what a host's handler may
 * do to a report while a call on it is still running. Rows are changed through one window and read
 * back through another, so a test fails if a change stays with the window that made it. Expected
 * row numbers follow from the inserts, sorts and deletions before them, so the statements within a
 * test depend on their order.
 */
#include "tables.h"

using namespace rows_test;

TEST(Sharing, ChangesShowInEveryWindowButEachHasItsOwnSelection) {
    const Report owner{employees("data.storage=disk"), hidden};
    const Report second{employees() + compute("total", "sum(sal)"), hidden};
    const Report third{employees(), hidden};
    // Set before sharing on purpose: second's own rows give way to the owner's, so "Lost" must not
    // turn up in the names read below.
    second.set(1, "name", "Lost");
    ASSERT_EQ(ztShareData(owner, second), ZT_OK);
    ASSERT_EQ(ztShareData(second, third), ZT_OK);
    // Third already has the owner's rows by way of second, and asking for the same again is no
    // error.
    EXPECT_EQ(ztShareData(owner, third), ZT_OK);

    third.insertRow();
    second.set(4, "name", "Dee");
    owner.set(4, "sal", 0.5);
    third.sort("sal D");
    // By sal downwards: 300 (null), 200.5 (Bob), 100 (Ann), 0.5 (Dee), which add up to the 601
    // expected below.
    EXPECT_EQ(owner.column("name"), null + " Bob Ann Dee");
    EXPECT_EQ(second.column("name"), owner.column("name"));
    EXPECT_EQ(second.number(1, "total"), 601);

    third.send(ZTM_SELECTROW, TRUE, 2);
    EXPECT_EQ(second.send(ZTM_GETSELECTEDROW), 0);
    // Second is left empty, but third, which joined through second, stays with the owner: its
    // deletion below still reaches the owner's delete buffer.
    EXPECT_EQ(ztShareDataOff(second), ZT_OK);
    EXPECT_EQ(second.rowCount(), 0);
    EXPECT_EQ(second.describe("zentable.table.data.storage"), "memory");
    EXPECT_EQ(third.send(ZTM_GETSELECTEDROW, 0, -5), 2);

    ztSetCurrentRowCol(third, 3, 1);
    // Row 0 stands for the current row, here 3, which is Ann after the sort.
    third.deleteRow(0);
    EXPECT_EQ(owner.column("name", ZT_BUFFER_DELETE), "Ann");

    owner.destroy();
    // The rows go with their owner; the sharer stays usable and takes rows of its own.
    EXPECT_EQ(third.rowCount(), 0);
    third.insertRow();
    third.set(1, "name", "Eve");
    EXPECT_EQ(third.column("name"), "Eve");
}

TEST(Sharing, NeedsMatchingColumnsAndNoCircle) {
    const Report dates{table(column("a", "date"), ""), hidden};
    const Report moments{table(column("a", "datetime"), ""), hidden};
    EXPECT_EQ(ztShareData(dates, Report{table(column("a", "number"), ""), hidden}), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztShareData(dates, Report{employees(), hidden}), ZT_BAD_COLUMN);
    EXPECT_EQ(ztShareData(dates, dates), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztShareData(dates, moments), ZT_OK);
    // Depends on the share just made: moments takes its rows from dates, so the way back would
    // close a circle.
    EXPECT_EQ(ztShareData(moments, dates), ZT_BAD_ARGUMENT);
}

TEST(Events, CarryTheirArgumentsAndObeyTheMask) {
    Report report{employees(), hidden};
    std::vector<intptr_t> rows;
    report.on(ZT_EVENT_ROW_FOCUS_CHANGED, [&](const ZtNotifyArgs& arguments) {
        rows.push_back(arguments.words[0]);
        return 0;
    });
    report.on(ZT_EVENT_NC_HITTEST, [](const ZtNotifyArgs&) { return HTCAPTION; });
    ztSetCurrentRowCol(report, 3, 1);
    // The arguments hold only during the event; read afterwards, the words are zero.
    EXPECT_THAT(ztGetNotifyArgs(report)->words, testing::Each(0));

    ztSetEventFlags(report, 0, 0);
    ztSetCurrentRowCol(report, 2, 1);
    EXPECT_THAT(rows, testing::ElementsAre(3));
    EXPECT_EQ(report.send(WM_NCHITTEST), HTCAPTION);
}

TEST(Events, TheHostMayDestroyTheReportInAnyOfThem) {
    const std::function<LRESULT(Report&)> calls[] = {
        [](Report& report) { return ztSetCurrentRowCol(report, 3, 1); },
        [](Report& report) { return report.insertRow(1); },
        [](Report& report) { return report.deleteRow(1); },
        [](Report& report) { return report.sort("sal D"); },
        [](Report& report) { return ztGroupCalc(report); },
        [](Report& report) {
            return ztShareData(Report{employees(), hidden}, report);
        },
    };
    for (const auto& call : calls) {
        Report report{employees() + "group(level=1 by=('id'))", hidden};
        // Placed before the handlers are set, so that this move cannot destroy the report and the
        // call under test still has a focus to change.
        ztSetCurrentRowCol(report, 2, 2);
        for (const ZtEventCode event : {ZT_EVENT_ROW_FOCUS_CHANGED, ZT_EVENT_ITEM_FOCUS_CHANGED}) {
            report.on(event, [&](const ZtNotifyArgs&) { return report.destroy(), 0; });
        }
        EXPECT_EQ(call(report), -1);
        EXPECT_FALSE(IsWindow(report));
    }
}

TEST(Events, ASharerMayBeDestroyedWhileItsOwnerWorks) {
    const Report owner{employees(), hidden};
    Report sharer{employees(), hidden};
    ztShareData(owner, sharer);
    ztSetCurrentRowCol(sharer, 3, 1);
    sharer.on(ZT_EVENT_ROW_FOCUS_CHANGED, [&](const ZtNotifyArgs&) { return sharer.destroy(), 0; });
    EXPECT_EQ(owner.sort("sal D"), 1);
    EXPECT_EQ(owner.column("id"), "3 2 1");
}

TEST(Window, EndsItsReportAndIsNotClosedByWmClose) {
    ZtInstance* instance = fixtures::compileReport(employees());
    const Report report{instance, hidden};
    EXPECT_EQ(ztGetProgram(report), instance);
    report.send(WM_CLOSE);
    EXPECT_EQ(report.rowCount(), 3);
    report.destroy();
    // Destroying the window ends the report but does not release the instance: other calls refuse
    // it, while the host's ztFree still succeeds.
    EXPECT_EQ(ztSetLibrary(instance, nullptr, 0), ZT_BAD_ARGUMENT);
    EXPECT_EQ(ztFree(instance), 1);

    const HWND empty =
        CreateWindowA(ZT_REPORT_CLASS, "missing.lib(entry)", 0, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(ztStyleChange(empty, 0), ZT_BAD_ARGUMENT);
    DestroyWindow(empty);
}
