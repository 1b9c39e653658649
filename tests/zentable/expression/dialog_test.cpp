/*
 * Drives the expression dialog as a user would and checks the text it hands back. The callback
 * must be in place before `ztExprDialogRun`, which returns only once that callback has closed the
 * dialog.
 */
#include "zentable/expression/dialog.h"

#include <gmock/gmock.h>

#include "fixtures/dialogs.h"
#include "resources/expression_ids.h"
#include "sample_report.h"

namespace zentable {
namespace {

using fixtures::press;
using ExpressionDialog = SampleReport;

void choose(HWND dialog, int list, const char* entry) {
    SendDlgItemMessageA(dialog, list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
    // Selecting by message sends no notification to the parent, so the dialog learns of the choice
    // only from this one.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE), 0);
}

TEST_F(ExpressionDialog, BuildsAnExpressionFromItsLists) {
    // A column without a name is listed by its number, here `#6`.
    addColumn("", ZtColumnType::Number);
    const fixtures::NextDialog user{[](HWND dialog) {
        EXPECT_EQ(fixtures::windowText(dialog), "Modify Expression");
        EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_EXPR_FUNCTIONS, LB_GETCOUNT, 0, 0), 103);
        EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_EXPR_COLUMNS, LB_GETCOUNT, 0, 0), 5);
        choose(dialog, IDC_EXPR_FUNCTIONS, "sum(");
        choose(dialog, IDC_EXPR_COLUMNS, "#6");
        press(dialog, IDOK);
    }};
    Text text = "";
    EXPECT_TRUE(ztExprDialogRun(report, nullptr, nullptr, text));
    // The column landed inside the call, ahead of `for all`.
    EXPECT_EQ(text, "sum(  #6  for all )");
}

TEST_F(ExpressionDialog, ChecksTheTextAndCancelLeavesIt) {
    fixtures::MessageBoxes boxes;
    const fixtures::NextDialog user{[](HWND dialog) {
        // A faulty text keeps the dialog open even on OK, so the third round still finds it.
        for (const auto& [typed, button] :
             {std::pair{"  ", IDC_EXPR_VERIFY}, {"(1 + 2", IDOK}, {"1 + 2", IDC_EXPR_VERIFY}}) {
            SetDlgItemTextA(dialog, IDC_EXPR_TEXT, typed);
            press(dialog, button);
        }
        press(dialog, IDCANCEL);
    }};
    Text text = "v";
    EXPECT_FALSE(ztExprDialogRun(report, nullptr, "Sort key", text));
    EXPECT_EQ(text, "v");
    EXPECT_THAT(boxes.texts, testing::ElementsAre("NULL expression is not valid.", "Missing closing parenthesis.",
                                                  "Expression is OK."));
}

}  // namespace
}  // namespace zentable
