// What editing.md says of changing a code table at run time, and events.md of what a host may do inside an event.
#include <gtest/gtest.h>
#include <zentable/definition.h>
#include <zentable/rows.h>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

std::string codeColumn(const char* style, const char* objectName = "") {
    return std::string{
               "detail(height=20) table(column=(type=char(10) name=code dbname='code')) data('A')"
               " column(band=detail id=1 "} +
           objectName + " x='0' y='0' width='80' height='20' tabsequence=10 " + style + ")";
}

// A Modify of values replaces the column's code table. Describe of values then answers the new entries, by the
// column's name and by its object's name, whatever the edit style.
TEST(CodeTables, DescribeOfValuesAnswersWhatAModifyGave) {
    for (const char* style : {"", "edit.codetable=yes edit.validatecode=yes", "ddlb.allowedit=yes", "ddlb.limit=0",
                              "editmask.mask='!' editmask.codetable=yes"}) {
        SCOPED_TRACE(style);
        const Report byColumn{codeColumn(style), hidden};
        EXPECT_EQ(byColumn.modify("code.values='A~tA/B~tB/'"), "");
        EXPECT_EQ(byColumn.describe("code.values"), "A\tA/B\tB");

        const Report byObject{codeColumn(style, "name=code_o"), hidden};
        EXPECT_EQ(byObject.modify("code_o.values='A~tA/B~tB/'"), "");
        EXPECT_EQ(byObject.describe("code_o.values code.values"), "A\tA/B\tB\nA\tA/B\tB");
    }
}

// edit.validatecode checks a typed text against the new entries at once: an empty code table refuses every text, and
// after the Modify a display text of the new table stores its code.
TEST(CodeTables, ValidateCodeChecksTheNewEntriesAtOnce) {
    Report report{codeColumn("edit.codetable=yes edit.validatecode=yes")};
    report.on(ZT_EVENT_ITEM_ERROR, [](const ZtNotifyArgs&) { return 1; });
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 1), 0);
    ASSERT_EQ(ztSetCurrentText(report, "C"), ZT_OK);
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), -1);

    EXPECT_EQ(report.modify("code.values='Alpha~tA/Charlie~tC/'"), "");
    ASSERT_EQ(ztSetCurrentText(report, "Bravo"), ZT_OK);
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), -1);
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 2);
    ASSERT_EQ(ztSetCurrentText(report, "Charlie"), ZT_OK);
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "code"), "C");
}

// A host may change a code table inside ZT_EVENT_ITEM_CHANGED: the typed value is stored, checked against the table
// as it was, and the next text is checked against the new one.
TEST(CodeTables, AModifyInsideItemChangedTakesEffectForTheNextText) {
    Report report{codeColumn("edit.codetable=yes edit.validatecode=yes")};
    EXPECT_EQ(report.modify("code.values='Z~tZ/'"), "");
    std::string modified = "not raised";
    report.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs&) {
        modified = report.modify("code.values='Z~tZ/B~tB/'");
        return 0;
    });
    report.on(ZT_EVENT_ITEM_ERROR, [](const ZtNotifyArgs&) { return 1; });
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 1), 0);
    ASSERT_EQ(ztSetCurrentText(report, "Z"), ZT_OK);
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(modified, "");
    EXPECT_EQ(report.describe("code.values"), "Z\tZ/B\tB");
    ASSERT_EQ(ztSetCurrentText(report, "B"), ZT_OK);
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "code"), "B");
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), 0);
}

// A "/" inside a display text or a code is written "//" in values, and Describe writes it so. "~/" does not escape it:
// the "~" stays, and the "/" ends the entry, so that "Trinidad~" becomes an entry of its own, its code the same text.
TEST(CodeTables, ASlashInAnEntryIsWrittenTwice) {
    Report report{codeColumn("edit.codetable=yes edit.validatecode=yes")};
    EXPECT_EQ(report.modify("code.values='Trinidad//Tobago~tT//T/Peru~tPE/'"), "");
    EXPECT_EQ(report.describe("code.values"), "Trinidad//Tobago\tT//T/Peru\tPE");
    SetFocus(report);
    ASSERT_EQ(ztSetCurrentRowCol(report, 1, 1), 0);
    ztSetCurrentText(report, "Trinidad/Tobago");
    EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.text(1, "code"), "T/T");

    EXPECT_EQ(report.modify("code.values='Trinidad~/Tobago~tTT/Peru~tPE/'"), "");
    EXPECT_EQ(report.describe("code.values"), "Trinidad~\tTrinidad~/Tobago\tTT/Peru\tPE");
}

TEST(HostWindowsInEvents, AHostCreatesASecondReportInsideADoubleClick) {
    Report grid{
        "detail(height=20) table(column=(type=long name=a dbname='a')) data(1, 2, 3)"
        " column(band=detail id=1 x='0' y='0' width='80' height='20' tabsequence=10)"};
    HWND second = nullptr;
    grid.on(ZT_EVENT_DOUBLE_CLICKED, [&](const ZtNotifyArgs&) {
        ZtInstance* form = compileReport(
            "detail(height=20) table(column=(type=long name=a dbname='a'))"
            " column(band=detail id=1 x='0' y='0' width='80' height='20' tabsequence=10)");
        second = ztCreateWindow(nullptr, "Row", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr, 0, nullptr,
                                form);
        return 0;
    });
    grid.send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 5));
    ASSERT_EQ(grid.raised(ZT_EVENT_DOUBLE_CLICKED), 1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(IsWindowVisible(second));
    EXPECT_EQ(ztShareData(grid, second), 0);
    EXPECT_EQ(SendMessageA(second, ZTM_ROWCOUNT, 0, 0), 3);
    DestroyWindow(second);
    EXPECT_EQ(grid.rowCount(), 3);
}

}  // namespace
