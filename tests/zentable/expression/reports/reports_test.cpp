// Expressions in running reports, through the exports that a host calls.
#include <zentable/rows.h>
#include <zentable/window.h>

#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"
#include "resources/expression_ids.h"

namespace {

using fixtures::hidden;
using fixtures::Report;

// The expression lands between double quotes in the definition, so the texts passed here hold no
// double quotes of their own.
std::string compute(const std::string& name, const std::string& expression) {
    return "compute(band=detail name=" + name + " expression=\"" + expression +
           "\" x='60' y='2' width='50' height='16') ";
}

// Rows 1 and 2 share 'East' and form the first group; row 3, 'West', is a group by itself. The
// group clause only works on rows already in order of n, as they are here. What a test adds comes
// last.
std::string regions(const std::string& more = "") {
    return "zentable(units=1) detail(height=20) table(column=(name=n dbname='n' type=char(8) update=yes) "
           "column=(name=v dbname='v' type=number update=yes)) data('East', 100, 'East', 300, 'West', 600) "
           "group(level=1 by=('n')) " +
           more;
}

// The expression travels inside single quotes, so a string within it takes double quotes, as in
// number("1e-400"). Rows count from 1.
std::string evaluated(const Report& report, const std::string& expression, int row) {
    return report.describe("evaluate('" + expression + "', " + std::to_string(row) + ")");
}

TEST(ExpressionsInAReport, DescribeEvaluatesByTheLanguagesOwnRules) {
    const Report report{regions(), hidden};
    // The power binds tightest, then the product: 4 ^ 2 is 16, times 3 is 48, plus 2 is 50.
    EXPECT_EQ(evaluated(report, "2 + 3 * 4 ^ 2", 1), "50");
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value as it
    // stands would give 2.67.
    EXPECT_EQ(evaluated(report, "round(2.675, 2)", 1), "2.68");
    // The remainder takes the sign of the dividend: -7 is 3 * -2 - 1.
    EXPECT_EQ(evaluated(report, "mod(-7, 3)", 1), "-1");
    EXPECT_EQ(evaluated(report, "isnull(7 / 0)", 1), "true");
}

// A number too small for a double is 0, however long its exponent, and one too large is null.
TEST(ExpressionsInAReport, NumbersBeyondTheDoublesAreZeroOrNull) {
    const Report report{regions(), hidden};
    // The last two exponents don't fit a 32-bit integer, -2147483649 by just one, so reading an
    // exponent must not wrap around into a positive one.
    for (const char* tiny : {"1e-400", "1e-99999999999", "0.5e-2147483649"}) {
        EXPECT_EQ(evaluated(report, "number(\"" + std::string{tiny} + "\")", 1), "0") << tiny;
        // Here the number is a literal that the compiler reads, while the line before hands it to
        // number() as a string. Both ways must agree.
        EXPECT_EQ(evaluated(report, std::string{tiny} + " + 1", 1), "1") << tiny;
    }
    for (const char* huge : {"1e400", "1e99999999999"}) {
        EXPECT_EQ(evaluated(report, "isnull(number(\"" + std::string{huge} + "\"))", 1), "true") << huge;
    }
}

TEST(ExpressionsInAReport, GroupAggregatesFollowAChangedItem) {
    const Report report{regions(compute("part", "sum(v for group 1)") + compute("share", "percent(v for group 1)") +
                                compute("running", "cumulativesum(v for all)"))};
    // East sums to 100 + 300 = 400, of which row 2 holds 300 / 400 = 0.75. The running sum up to
    // row 2 is also 400.
    EXPECT_EQ(report.text(2, "part"), "400");
    EXPECT_EQ(report.text(2, "share"), "0.75");
    EXPECT_EQ(report.text(2, "running"), "400");

    // Setting the item has to be enough to renew the aggregates, as nothing else is called before
    // they are read: 200 + 300 = 500 and 300 / 500 = 0.6.
    report.set(1, "v", 200.0);
    EXPECT_EQ(report.text(2, "part"), "500");
    EXPECT_EQ(report.text(2, "share"), "0.6");
    EXPECT_EQ(report.text(2, "running"), "500");

    // The change to 200 leaves the original value readable, while an offset reads the current one.
    // An offset that leads before the first row gives null.
    EXPECT_EQ(evaluated(report, "v.original", 1), "100");
    EXPECT_EQ(evaluated(report, "v[-1]", 2), "200");
    EXPECT_EQ(evaluated(report, "isnull(v[-1])", 1), "true");
}

TEST(ExpressionsInAReport, AFilterKeepsTheRowsThatItsConditionHolds) {
    const Report report{
        "zentable(units=1) detail(height=20) table(column=(name=n dbname='n' type=char(8)) "
        "column=(name=v dbname='v' type=number)) data('Ann', 10, 'Bob', null, 'Abe', 30)",
        hidden};
    EXPECT_EQ(ztFind(report, "isnull(v)", 1, 3), 2);
    EXPECT_EQ(report.send(ZTM_SETFILTER, 0, "(n like 'A%') and v between 5 and 20"), 0);
    // Only Ann passes: Abe's 30 is out of range and Bob has the wrong initial and a null. The 2
    // therefore matches the rows taken out, not the one kept.
    EXPECT_EQ(report.send(ZTM_FILTER), 2);
    EXPECT_EQ(report.column("n"), "Ann");
}

TEST(ExpressionsInAReport, TheDialogAnswersWhetherTheUserConfirmed) {
    const Report report{regions(), {.style = WS_VISIBLE}};
    EXPECT_EQ(ztExprDialog(report, nullptr, nullptr, nullptr), ZT_BAD_ARGUMENT);

    fixtures::MessageBoxes boxes;
    // This array has room for "v" alone. A confirmed text must come back through a changed
    // pointer, which the comparison with original checks below.
    char original[] = "v";
    char* text = original;
    {
        // The handler has to be in place before the call, because ztExprDialog returns only after
        // the dialog has closed.
        const fixtures::NextDialog confirm{[](HWND dialog) {
            EXPECT_EQ(fixtures::windowText(dialog), "Modify Expression");
            EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_EXPR_FUNCTIONS, LB_GETCOUNT, 0, 0), 103);
            EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_EXPR_COLUMNS, LB_GETCOUNT, 0, 0), 2);
            // Verifying a faulty text shows a message but leaves the dialog open, so a corrected
            // text can still be confirmed.
            SetDlgItemTextA(dialog, IDC_EXPR_TEXT, "(1 + 2");
            fixtures::press(dialog, IDC_EXPR_VERIFY);
            SetDlgItemTextA(dialog, IDC_EXPR_TEXT, "1 + 2");
            fixtures::press(dialog, IDOK);
        }};
        EXPECT_EQ(ztExprDialog(report, nullptr, nullptr, &text), ZT_OK);
    }
    ASSERT_NE(text, original);
    EXPECT_STREQ(text, "1 + 2");
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Missing closing parenthesis."});

    char* confirmed = text;
    const fixtures::NextDialog cancel{[](HWND dialog) { fixtures::press(dialog, IDCANCEL); }};
    // Cancelling must leave the caller's pointer as it was, not merely a text that reads the same.
    EXPECT_EQ(ztExprDialog(report, nullptr, nullptr, &text), ZT_CANCELLED);
    EXPECT_EQ(text, confirmed);
}

TEST(ExpressionsInAReport, ValidationSurvivesDeepAndLongTexts) {
    const Report report{regions(), hidden};
    // One level of nesting per character would exhaust the stack of a parser that recurses without
    // a limit; the text must fail as an ordinary error.
    EXPECT_EQ(ztExprValidate(report, std::string(100000, '(').c_str()), ZT_FAILED);
    std::string conditions = "v = 0";
    // This makes 3000 comparisons in one chain without parentheses. It has to pass, so a limit on
    // nesting must not reject a long chain.
    for (int count = 1; count < 3000; ++count) conditions += " or v = " + std::to_string(count);
    EXPECT_EQ(ztExprValidate(report, conditions.c_str()), ZT_OK);
}

TEST(ExpressionsInAReport, AColourExpressionIsEvaluatedForEachRow) {
    const Report report{
        "zentable(units=1) detail(height=20) table(column=(name=v dbname='v' type=number)) "
        "data(5, -3, null, -1) text(band=detail text='Shown' x='2' y='2' width='100' height='16' "
        "color='0~tif(v < 0, rgb(255, 0, 0), 0)')"};
    const fixtures::Canvas canvas{report};
    // Rows count from 0 here and are 20 pixels high, as the detail band is: row 1 covers y 20 to
    // 40.
    const auto inRow = [&](int row, COLORREF color) { return canvas.count(color, {0, 20 * row, 100, 20 * row + 20}); };

    constexpr COLORREF red = RGB(255, 0, 0), black = RGB(0, 0, 0);
    for (const int row : {1, 3}) {
        EXPECT_GT(inRow(row, red), 0) << row;
        EXPECT_EQ(inRow(row, black), 0) << row;
    }
    // Row 2 holds null, so its condition isn't true and the colour is the last argument of if,
    // black, as for the 5 in row 0.
    for (const int row : {0, 2}) {
        EXPECT_EQ(inRow(row, red), 0) << row;
        EXPECT_GT(inRow(row, black), 0) << row;
    }
}

}  // namespace
