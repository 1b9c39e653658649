#include "criteria.h"
#include "fixtures/canvas.h"
#include "fixtures/heap.h"

namespace query_test {
namespace {

class CriteriaDialog : public testing::Test {
protected:
    // The report's SELECT, in its heap, as the dialog takes it.
    static char* selectOf(const fixtures::Report& report) {
        char* text = nullptr;
        report.send(ZTM_GETSQLSELECT, 0, &text);
        return text;
    }

    const fixtures::Database db{fixtures::Dbms::SQLite, employees, "DisableBind=1"};
    const fixtures::ReportOptions shown{.style = WS_VISIBLE};
};

TEST_F(CriteriaDialog, IsRefusedForAUnionAndNotShownByAQuietReport) {
    const std::string unite = "select id, name, sal, hired from emp union select id, name, sal, hired from emp";
    const fixtures::Report report{employeeReport(unite), shown};
    fixtures::MessageBoxes boxes;
    char* select = selectOf(report);
    EXPECT_EQ(ztQryDialog(report, select, nullptr, nullptr, nullptr), nullptr);
    EXPECT_THAT(boxes.texts, testing::ElementsAre("Cannot apply criteria to a select statement with a union or "
                                                  "nested select or nested report."));
    EXPECT_THAT(boxes.captions, testing::ElementsAre("Zentable Error"));
    ztStgFree(report, select);

    const fixtures::Report quiet{employeeReport()};
    select = selectOf(quiet);
    EXPECT_EQ(ztQryDialog(quiet, select, nullptr, nullptr, nullptr), nullptr);
    ztStgFree(quiet, select);
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(ztQryDialog(nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
}

// TODO(generate): the grid, its criteria, OK and Enter, once definitions can be generated from a description.
TEST_F(CriteriaDialog, WithoutAGridOnlyCancelEndsIt) {
    std::string definition = employeeReport();
    definition.replace(definition.find("key=yes"), 7, "key=yes criteria.dialog=yes");
    QueryReport report{db, definition, shown};
    const fixtures::NextDialog next{[&](HWND dialog) {
        EXPECT_EQ(fixtures::windowText(dialog), "Specify Retrieval Criteria");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 112)));
        pumpMessages();
        fixtures::Canvas{dialog}.save("query_criteria_dialog");
        EXPECT_EQ(GetDlgItem(dialog, 111), nullptr);
        fixtures::press(dialog, IDOK);
        EXPECT_TRUE(IsWindow(dialog));
        fixtures::press(dialog, IDCANCEL);
    }};
    EXPECT_EQ(report.retrieve(), -1);
    EXPECT_TRUE(report.statements.empty());
}

TEST_F(CriteriaDialog, KeepsTheHostsCriteriaTextForIt) {
    const fixtures::Report report{employeeReport(), shown};
    fixtures::Heap heap;
    ShHash* names = shhash_new(
        17, [](void* item) { return item; }, 1, 0, heap, 0);
    char limit[] = "limit";
    shhash_insert(names, limit);
    ZtQueryArguments arguments{};
    arguments.names = names;
    {
        const fixtures::NextDialog next{[](HWND dialog) { fixtures::press(dialog, IDCANCEL); }};
        EXPECT_EQ(ztQryDialog(report, selectOf(report), &arguments, "> 1\t\t\t", nullptr), nullptr);
    }

    char* result = qxstg_strdup(heap, "old", 0);
    ZtCriteriaUpdate block{};
    block.window = report;
    block.heap = heap;
    block.result = &result;
    const char* copy = ztInvokeCriteriaUpdate(&block);
    EXPECT_STREQ(copy, "> 1\t\t\t");
    EXPECT_EQ(copy, result);
    EXPECT_EQ(block.flags, 1u);
    block.result = nullptr;
    EXPECT_STREQ(ztInvokeCriteriaUpdate(&block), "> 1\t\t\t");
    qxstg_free(heap, result);
    shhash_delete(names);
    EXPECT_EQ(ZT_VQXcritDlgProc(report, WM_INITDIALOG, 0, 0), 0);
}

}  // namespace
}  // namespace query_test
