/*
 * Drives the modal criteria dialog from inside, both through a retrieve and through direct calls
 * of ztQryDialog. A NextDialog set up beforehand holds the code to run once the dialog opens, and
 * the retrieve or call after it comes back when that code has ended the dialog with OK or Cancel.
 * The helpers take plain window handles, because the grid in the dialog is a report that the test
 * did not create. The checks then fall on the statement sent, the rows fetched and the criteria
 * text kept for the next dialog.
 */
#include "criteria.h"
#include "fixtures/canvas.h"
#include "fixtures/heap.h"

namespace query_test {
namespace {

// Must stay equal to the default SELECT of employeeReport(), as the expected statements are this
// text plus a condition.
const std::string plainSelect = "select id, name, sal, hired from emp";

class CriteriaDialog : public testing::Test {
protected:
    // The report's SELECT, in its heap, as the dialog takes it.
    static char* selectOf(const fixtures::Report& report) {
        char* text = nullptr;
        report.send(ZTM_GETSQLSELECT, 0, &text);
        return text;
    }

    const fixtures::Database db{fixtures::Dbms::SQLite, employees, "DisableBind=1"};
    // The dialog opens for a visible report; one without this style gets a null answer and no
    // message.
    const fixtures::ReportOptions shown{.style = WS_VISIBLE};
};

TEST_F(CriteriaDialog, IsRefusedForAUnionAndNotShownByAQuietReport) {
    const std::string unite = "select id, name, sal, hired from emp union select id, name, sal, hired from emp";
    const fixtures::Report report{employeeReport(unite), shown};
    fixtures::MessageBoxes boxes;
    // After a refusal the text still belongs to the caller, who frees it through the report it
    // came from.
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
    // The count is still one: the hidden report was turned away without a message box.
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(ztQryDialog(nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
}

// The employees, with the dialog asking for criteria of the columns named.
std::string askingFor(std::initializer_list<const char*> columns, const std::string& extra = "") {
    std::string definition = employeeReport("select id, name, sal, hired from emp", extra);
    for (const char* column : columns) {
        // The dbname part makes the search hit the column in the table section; the object of the
        // same column has name= followed by id=. So "name=id dbname='id'" gets "
        // criteria.dialog=yes" behind it. The column must be one of the report's, as the result of
        // find is used unchecked.
        const std::string name = std::string{"name="} + column + " dbname='" + column + "'";
        definition.insert(definition.find(name) + name.size(), " criteria.dialog=yes");
    }
    return definition;
}

// Keys go to the window with the focus, translated as a host's message loop does it.
void press(int key) {
    // The focus is read again for each message, because the key down may already have moved it.
    // TranslateMessage posts the character message, which the pump then delivers before the key up
    // is sent.
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        const MSG event{GetFocus(), message, static_cast<WPARAM>(key), 1, 0, {}};
        TranslateMessage(&event);
        DispatchMessageA(&event);
        pumpMessages();
    }
}

void type(HWND grid, int row, int column, const char* text) {
    ztSetCurrentRowCol(grid, row, static_cast<int16_t>(column));
    pumpMessages();
    // Characters are posted to whatever has the focus, here the editor of the cell just made
    // current. The cast keeps bytes above 127 from being sign-extended. Nothing is accepted at the
    // end: the text stays pending until the cell is left or the dialog is confirmed.
    for (const char* c = text; *c; ++c) PostMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(*c), 1);
    pumpMessages();
}

std::string cellText(HWND grid, int row, int column) {
    // Reading a cell makes it the current one, so a call of this moves the position in the grid.
    ztSetCurrentRowCol(grid, row, static_cast<int16_t>(column));
    char text[64] = {};
    ztGetCurrentText(grid, text, sizeof text);
    return text;
}

std::string describe(HWND report, const std::string& request) {
    char* answer = ztDescribe(report, request.c_str());
    std::string text = answer ? answer : "";
    ztStgFree(report, answer);
    return text;
}

std::string keptCriteria(HWND report) {
    // With neither a heap nor a result pointer in the block, the call hands out the kept text
    // itself. "(none)" tells a report without kept criteria from one whose text is empty.
    ZtCriteriaUpdate block{};
    block.window = report;
    const char* kept = ztInvokeCriteriaUpdate(&block);
    return kept ? kept : "(none)";
}

TEST_F(CriteriaDialog, GridCriteriaRestrictTheRetrieveAndComeBackInTheNextDialog) {
    QueryReport report{db, askingFor({"id", "name"}), shown};
    {
        const fixtures::NextDialog next{[&](HWND dialog) {
            EXPECT_EQ(fixtures::windowText(dialog), "Specify Retrieval Criteria");
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 112)));
            const HWND grid = GetDlgItem(dialog, 111);
            ASSERT_NE(grid, nullptr);
            EXPECT_TRUE(IsWindowVisible(grid));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 110)));
            EXPECT_EQ(describe(grid, "zentable.querymode"), "yes");
            // Only id and name ask for criteria here, so the grid hides sal and hired, though they
            // keep their column numbers.
            EXPECT_EQ(describe(grid, "#1.visible #2.visible #3.visible #4.visible"), "1\n1\n0\n0");
            EXPECT_EQ(describe(grid, "#2.dbname"), "name");
            EXPECT_TRUE(GetFocus() == grid || IsChild(grid, GetFocus()));
            type(grid, 1, 1, "> 1");
            type(grid, 1, 2, "like 'B%'");
            // Row 3 is used and row 2 left empty, to show that an empty row adds no condition but
            // keeps its place in the kept text.
            type(grid, 3, 1, "3");
            // Under the test bed the dialog's first picture stays blank until the grid is shown once more.
            ShowWindow(grid, SW_HIDE);
            ShowWindow(grid, SW_SHOW);
            pumpMessages();
            InvalidateRect(dialog, nullptr, TRUE);
            UpdateWindow(dialog);
            pumpMessages();
            fixtures::Canvas{dialog}.save("query_criteria_dialog");
            fixtures::press(dialog, IDOK);
        }};
        // Bob meets the first row of criteria and id 3 the second alternative, which makes two
        // rows.
        EXPECT_EQ(report.retrieve(), 2);
    }
    const std::string condition = " where (((id >  1) and (name like 'B%')) or ((id =  3)))";
    EXPECT_THAT(report.statements, testing::ElementsAre(plainSelect + condition));
    EXPECT_EQ(report.rowCount(), 2);
    // Rows 1 to 3 are kept, the empty second one among them.
    EXPECT_EQ(keptCriteria(report), "> 1\tlike 'B%'\t\t\r\n\t\t\t\r\n3\t\t\t");

    {
        // Enter in the grid is OK.
        const fixtures::NextDialog next{[&](HWND dialog) {
            const HWND grid = GetDlgItem(dialog, 111);
            EXPECT_EQ(cellText(grid, 1, 1), "> 1");
            EXPECT_EQ(cellText(grid, 1, 2), "like 'B%'");
            EXPECT_EQ(cellText(grid, 3, 1), "3");
            ztSetCurrentRowCol(grid, 3, 1);
            // Emptying row 3 drops the alternative for id 3, which leaves Bob as the only match.
            ztSetCurrentText(grid, "");
            SetFocus(grid);
            press(VK_RETURN);
            // The dialog has ended, and goes when its loop next looks.
            EXPECT_FALSE(IsWindowVisible(dialog));
            // Ends a dialog that is unexpectedly still open, since the retrieve would otherwise
            // not come back.
            if (IsWindowVisible(dialog)) fixtures::press(dialog, IDCANCEL);
        }};
        EXPECT_EQ(report.retrieve(), 1);
    }
    EXPECT_EQ(report.statements.back(), plainSelect + " where (((id >  1) and (name like 'B%')))");
    const std::string kept = keptCriteria(report);
    {
        // Cancel keeps what the last OK kept.
        const fixtures::NextDialog next{[&](HWND dialog) {
            type(GetDlgItem(dialog, 111), 2, 1, "2");
            fixtures::press(dialog, IDCANCEL);
        }};
        // Cancel makes the retrieve answer -1 before any statement is sent, so the list still has
        // two entries below.
        EXPECT_EQ(report.retrieve(), -1);
    }
    EXPECT_EQ(keptCriteria(report), kept);
    EXPECT_EQ(report.statements.size(), 2u);
}

TEST_F(CriteriaDialog, ACheckBoxOffersItsDataValuesInAList) {
    const std::string box = "checkbox.text='' checkbox.on='1' checkbox.off='0' checkbox.other='2'";
    QueryReport report{db, askingFor({"id", "name"}, box), shown};
    const fixtures::NextDialog next{[&](HWND dialog) {
        const HWND grid = GetDlgItem(dialog, 111);
        ASSERT_NE(grid, nullptr);
        // The on, off and other values each become a list entry that shows and stores the same
        // value, "1\t1" for the first. The list can be edited, so a comparison may still be typed.
        // Column 2 has no list and answers with a question mark.
        EXPECT_EQ(describe(grid, "#1.ddlb.allowedit #1.values #2.ddlb.allowedit"), "yes\n1\t1/0\t0/2\t2\n?");
        EXPECT_EQ(describe(grid, "#2.criteria.override_edit"), "yes");
        fixtures::press(dialog, IDCANCEL);
    }};
    EXPECT_EQ(report.retrieve(), -1);
}

TEST_F(CriteriaDialog, ARequiredColumnNeedsAnEqualityBeforeTheDialogEnds) {
    QueryReport report{db, askingFor({"id", "name"}, "criteria.required=yes"), shown};
    fixtures::MessageBoxes boxes;
    const fixtures::NextDialog next{[&](HWND dialog) {
        const HWND grid = GetDlgItem(dialog, 111);
        // The heading of the required column is underlined, that of the other is not.
        EXPECT_EQ(describe(grid, "column_1_t.font.underline column_2_t.font.underline"), "1\n0");
        type(grid, 1, 2, "Bob");
        fixtures::press(dialog, IDOK);
        ASSERT_TRUE(IsWindowVisible(dialog));
        // The failed OK has moved the current cell from name to id, where the value is missing.
        EXPECT_EQ(SendMessageA(grid, ZTM_GETCOLUMN, 0, 0), 1);
        type(grid, 1, 1, "> 1");
        fixtures::press(dialog, IDOK);
        ASSERT_TRUE(IsWindowVisible(dialog));
        // Replaces the refused "> 1", which did not count because a required column takes nothing
        // but an equality.
        ztSetCurrentText(grid, "= 2");
        fixtures::press(dialog, IDOK);
        if (IsWindowVisible(dialog)) fixtures::press(dialog, IDCANCEL);
    }};
    EXPECT_EQ(report.retrieve(), 1);
    EXPECT_THAT(report.statements, testing::ElementsAre(plainSelect + " where (((id =  2) and (name = 'Bob')))"));
    const std::string required = "One or more values for 'id' must be provided.  Only equality (=) is allowed.";
    // The first OK failed on the missing id, the second on the comparison "> 1", hence two
    // different messages in this order.
    EXPECT_THAT(boxes.texts, testing::ElementsAre(required, "Specified criteria is invalid."));
}

TEST_F(CriteriaDialog, GivenArgumentsShowsEveryColumnAndKnowsOnlyTheirNames) {
    QueryReport report{db, employeeReport(), shown};
    fixtures::Heap heap;
    // The callback returns the item itself, so the argument name serves as its own key.
    ShHash* names = shhash_new(
        17, [](void* item) { return item; }, 1, 0, heap, 0);
    char limit[] = "limit";
    shhash_insert(names, limit);
    ZtQueryArguments arguments{};
    arguments.names = names;
    fixtures::MessageBoxes boxes;
    const fixtures::NextDialog next{[&](HWND dialog) {
        const HWND grid = GetDlgItem(dialog, 111);
        ASSERT_NE(grid, nullptr);
        // No column is marked with criteria.dialog, yet all four show: passing arguments lifts
        // that choice.
        EXPECT_EQ(describe(grid, "#1.visible #2.visible #3.visible #4.visible"), "1\n1\n1\n1");
        // The starting text "\t\t> 2\t" has two tabs before the value, which puts it in the third
        // column, sal.
        EXPECT_EQ(cellText(grid, 1, 3), "> 2");
        type(grid, 1, 1, "< :other");
        // :other is not among the names and is refused; :limit is, and passes.
        EXPECT_NE(SendMessageA(grid, ZTM_ACCEPTTEXT, 0, 0), 1);
        ztSetCurrentText(grid, "< :limit");
        fixtures::press(dialog, IDOK);
        if (IsWindowVisible(dialog)) fixtures::press(dialog, IDCANCEL);
    }};
    // The names must live until the dialog has ended, because typed arguments are checked against
    // them while it is open.
    char* kept = ztQryDialog(report, selectOf(report), &arguments, "\t\t> 2\t", nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_STREQ(kept, "< :limit\t\t> 2\t");
    ztStgFree(report, kept);
    EXPECT_THAT(boxes.texts, testing::ElementsAre("Specified criteria is invalid."));
    shhash_delete(names);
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
        // Although the dialog is cancelled, the criteria text handed in here is the one kept for
        // the report.
        EXPECT_EQ(ztQryDialog(report, selectOf(report), &arguments, "> 1\t\t\t", nullptr), nullptr);
    }

    // The result starts out with an older string from the same heap that the block names; the call
    // puts a new copy in its place and returns that same pointer.
    char* result = qxstg_strdup(heap, "old", 0);
    ZtCriteriaUpdate block{};
    block.window = report;
    block.heap = heap;
    block.result = &result;
    const char* copy = ztInvokeCriteriaUpdate(&block);
    EXPECT_STREQ(copy, "> 1\t\t\t");
    EXPECT_EQ(copy, result);
    EXPECT_EQ(block.flags, 1u);
    // Without a result pointer the text is still returned, but nothing is stored for the host.
    block.result = nullptr;
    EXPECT_STREQ(ztInvokeCriteriaUpdate(&block), "> 1\t\t\t");
    qxstg_free(heap, result);
    shhash_delete(names);
    EXPECT_EQ(ZT_VQXcritDlgProc(report, WM_INITDIALOG, 0, 0), 0);
}

}  // namespace
}  // namespace query_test
