/*
 * Checks what expression text compiles to: the tree it becomes, the type it yields, and the
 * message left behind when it is refused. The sample report fixture lends its scope, which
 * receives the error and the estimated width of the text just compiled, so a test reads them
 * before it compiles another. `value` and `expectValues` answer with the fault's message when a
 * text does not compile, so one helper serves for results and faults. The last tests cover
 * attributes, sort lists and filters, which put rules of their own on top of plain compiling.
 */
#include <gmock/gmock.h>

#include <ranges>

#include "fixtures/dialogs.h"
#include "sample_report.h"
#include "zentable/expression/tree.h"

namespace zentable {
namespace {

using testing::ElementsAre;
using Kind = ZtExprKind;
using Compile = SampleReport;

// Messages are compared as whole texts, so a new wording in the compiler has to be repeated here.
constexpr const char* invalid = "Expression is not valid.";
constexpr const char* badArgument = "Invalid argument to function.";
constexpr const char* badColumn = "Column number is not valid.";
constexpr const char* expectingNumber = "Expecting NUMBER expression.";

// The stored opcodes, parents first.
std::vector<int> opcodes(const ExprRef& expr) {
    std::vector<int> found;
    // Returning true for every node keeps the walk going to the end of the tree.
    walkNodes(expr.get(), [&](const ZtExprNode& node) {
        found.push_back(static_cast<int>(node.opcode));
        return true;
    });
    return found;
}

TEST_F(Compile, TreesHaveTheOpcodesThatFilesStore) {
    // The order is that of the stored tree, not of the text: `'x' = n` has the column (25) before
    // the literal (30). A `not` can be folded into the relation, as in 8 for `not =`, or stay a
    // node of its own, as in 46 above the 249 of `in`. percent has no single opcode: `percent(v
    // for group 1)` is a 51 over v and over the 53 that aggregates v, which is why v's 24 occurs
    // twice.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"'x' = n", {271, 25, 30}},
        {"n not = 'x'", {8, 25, 30}},
        {"v not in (1, 2)", {46, 249, 24, 250, 29, 29}},
        {"born in (2000-01-01)", {252, 26, 250, 31}},
        {"#4 between 10:00:00 and 'z'", {257, 27, 32, 30}},
        {"1 + 'x'", {94, 29, 30}},
        {"percent(v for group 1)", {51, 24, 53, 24}},
        {"cumpct(v)", {51, 59, 24, 53, 24}},
        {"count(n) + count(born)", {49, 56, 25, 57, 26}},
        {"small(born, v, 2)", {215, 26, 24, 29}},
        {"string(born, 'yyyy')", {140, 26, 30}},
        {"datetime(date(2000, 1, 2), time(today()))", {179, 177, 29, 29, 29, 178, 130}},
        {"if(isnull(born), 1 > 0, isRowNew())", {143, 153, 26, 4, 29, 29, 246}},
        {"case(v when 1 to 2, is <> 3 then 'a' else 'b')", {259, 24, 30, 250, 262, 29, 29, 268, 29, 30}},
        {"crosstabMax(1, 2, 'East') + crosstabSum(1)", {49, 235, 191}},
        {"LIMIT", {239}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(opcodes(compile(text)), expected) << text;
}

// One call of every function word, or of each of its forms, parted by semicolons.
TEST_F(Compile, EveryFunctionWordGivesItsType) {
    using enum ZtExprType;
    // The type is that of the result, so a function such as max occurs under String for `n` and
    // under Date for `born`. An `if` whose two branches are conditions counts as Number, not
    // Boolean, and datetime shares the type Date.
    const std::pair<ZtExprType, std::string_view> cases[] = {
        {String,
         "char(65); space(2); fill(n, 3); left(n, 1); right(n, 1); mid(n, 2); replace(n, 1, 1, 'x'); lower(n); "
         "upper(n); trim(n); lefttrim(n); righttrim(n); wordcap(n); string(v); string(n); string(born, 'yyyy'); "
         "string(#4); describe('a.x'); gettext(); lookupdisplay(n); profilestring('f', 's', 'k', 'd'); "
         "dayname(born); v + n; if(v > 1, n, 'b'); case(v when 1 then 'a'); first(n); max(n); large(n, v, 1)"},
        {Number,
         "abs(v); ceiling(v); cos(v); exp(v); fact(v); int(v); log(v); logten(v); sign(v); sin(v); sqrt(v); tan(v); "
         "pi(v); rand(v); mod(v, 2); round(v, 2); truncate(v, 2); rgb(1, 2, 3); asc(n); len(n); number(n); long(n); "
         "real(n); integer(n); pos(n, 'a'); profileint('f', 's', 'k', 1); day(born); daynumber(born); month(born); "
         "year(born); daysafter(born, born); hour(#4); minute(#4); second(#4); secondsafter(#4, #4); getrow(); "
         "currentrow(); rowcount(); rowheight(); page(); pagecount(); pageacross(); pagecountacross(); "
         "if(v > 1, 1 > 0, 2 > 1); sum(v); avg(v); cumsum(v); cumulativesum(v); stdev(v); stdevp(v); var(v); "
         "varp(v); median(v); mode(v); count(n); percent(v); cumpct(v); cumulativepercent(v); crosstabsum(1); "
         "crosstabmax(1, 2, 'East')"},
        {Boolean,
         "isnumber(n); isdate(n); istime(n); isnull(born); match(n, 'a'); isselected(); isrowmodified(1); isrownew()"},
        {Date,
         "today(); date(n); date(2000, 1, 2); date(born); datetime(n); datetime(born, #4); relativedate(born, 1); "
         "max(born); if(v > 1, born, born); case(v when 1 then born)"},
        {Time, "now(); time(n); time(born); relativetime(#4, 1); min(#4); case(n when 'a' then #4)"},
        {Bitmap, "bitmap(n); if(v > 1, bitmap(n), bitmap('b'))"},
    };
    for (const auto& [type, calls] : cases) {
        // The separator is a semicolon with one blank, so the calls must be parted by exactly
        // that, also where two source lines join.
        for (const auto call : std::views::split(calls, std::string_view{"; "})) {
            const std::string text{call.begin(), call.end()};
            const ExprRef expr = compile(text);
            // Stops the test with the fault's message, since the next check reads through the
            // root.
            ASSERT_TRUE(expr && expr->root) << text << ": " << scope().error;
            EXPECT_EQ(ztExprResultType(expr->root.get()), type) << text;
        }
    }
}

// Some refusals depend on small differences. `v[1]+v` is a bad column, while `v[1] + ` with a
// blank compiles in the evaluation tests. `n like 'a%' and v = 1` fails because a `like` needs
// parentheses before an `and` can follow it. A minus may open an expression but not follow an
// operator, as in `2*-3`.
TEST_F(Compile, TheFirstFaultIsReported) {
    // The empty text comes first because it is the exception: it gives no value and no message
    // either.
    expectValues({
        {"", ""},
        {"foo", invalid},
        {"ids", invalid},
        {"1 +", invalid},
        {"2*-3", invalid},
        {"v.other", invalid},
        {"v not + 1", invalid},
        {"v in (1, 'a')", invalid},
        {"v in (1, 2) + 3", invalid},
        {"sum(v distinct)", invalid},
        {"case(v when 1 to 'a' then 1)", invalid},
        {"(1 + 2", "Missing closing parenthesis."},
        {"1 + (2 > 1)", expectingNumber},
        {"(1 > 0) = (2 > 0)", expectingNumber},
        {"left('a', 'b')", expectingNumber},
        {"v = n", "Types of expressions must match."},
        {"n like 'a%' and v = 1", "Expecting TRUE/FALSE expression."},
        {"len(1)", "Expecting STRING expression."},
        {"day(1)", "Expecting DATETIME expression."},
        {"datetime(born, 1)", "Expecting TIME expression."},
        {"#0", badColumn},
        {"#65538", badColumn},
        {"photo", badColumn},
        {"v[65536]", badColumn},
        {"v[1]+v", badColumn},
        {"today", "'(' expected after function name."},
        {"abs(1, 2)", "')' expected to close expression after function."},
        {"mod(1 2)", "Comma missing."},
        {"if(v > 1, 'x', 2)", "Second and third arguments of IF must be same type."},
        {"len()", badArgument},
        {"previous(v)", badArgument},
        {"cumavg(v) + cumulativecount(v)", badArgument},
        {"string(1 > 0)", badArgument},
        {"lookupdisplay(1)", badArgument},
        {"case(v when 'a' then 1)", badArgument},
        {"sum(v for group 2)", "Group level specified is not valid."},
        {"sum(v for 65537)", "Group level specified is not valid."},
        {"sum(sum(v))", "Aggregate functions cannot be nested with an aggregate function."},
        {"percent(v for crosstab)", "Crosstab is not allowed with the percent function."},
    });
}

TEST_F(Compile, AWrongTypeIsAnsweredWithTheTypeThatWasAskedFor) {
    fixtures::MessageBoxes boxes;
    EXPECT_FALSE(ztExprCompileText(report, "v + 1", Kind::Boolean));
    // Quiet holds back the message box but not the refusal, so two failed calls leave one recorded
    // text.
    report.quiet = true;
    EXPECT_FALSE(ztExprCompileText(report, "v + 1", Kind::String));

    EXPECT_THAT(boxes.texts, ElementsAre("Expecting TRUE/FALSE expression."));
    EXPECT_THAT(boxes.captions, ElementsAre("Zentable"));
}

// Nesting must end in an ordinary fault, not in an exhausted stack, while a chain of equal
// operators may be far longer than the nesting limit. The tree of such a chain leans to the left
// and is thousands of nodes deep, so code that walks, evaluates or frees it has to cope with that
// depth.
TEST_F(Compile, DeepNestingIsRefusedButLongChainsWork) {
    EXPECT_EQ(value(repeated("(", 100000)), invalid);
    EXPECT_EQ(value(repeated("not ", 100000) + "1 = 1"), invalid);
    EXPECT_EQ(value(repeated("if(1 = 2, 0, ", 150) + "7" + repeated(")", 150)), "7");
    EXPECT_EQ(value(repeated("1 = 2 or ", 20000) + "1 = 1"), "true");
    // Each `2 - 1 + ` adds 1, so 20000 of them and the final 0 give 20000 only if the grouping is
    // from the left.
    EXPECT_EQ(value(repeated("2 - 1 + ", 20000) + "0"), "20000");
    EXPECT_EQ(value("len(" + repeated("'a' + ", 20000) + "'a')"), "20001");
    EXPECT_EQ(value("2 in (" + repeated("1, ", 20000) + "2)"), "true");
    // Lists have a limit of their own: 20001 elements pass and 70001 are refused.
    EXPECT_EQ(value("2 in (" + repeated("1, ", 70000) + "2)"), invalid);
}

TEST_F(Compile, AnAttributeIsAConstantAndAnExpression) {
    // The tab parts the constant from the expression.
    const ExprRef both = attribute("10\tv * 2", Kind::Long);
    EXPECT_EQ(both->source, "10\tv * 2");
    // No row exists, so `v * 2` is null and the constant 10 answers in its place.
    EXPECT_EQ(ztEvalAttrInt(report, both.get()), 10);
    EXPECT_TRUE(both->evaluate);

    const ExprRef constant = attribute("-3", Kind::Long);
    EXPECT_EQ(ztEvalAttrInt(report, constant.get()), -3);
    EXPECT_FALSE(constant->evaluate);

    // A result beyond the integer range is clamped to its end instead of wrapping.
    EXPECT_EQ(ztEvalAttrInt(report, attribute("0\t1e30", Kind::Long).get()), INT32_MAX);
    EXPECT_STREQ(ztEvalAttrString(report, attribute("none\tn", Kind::String).get()), "none");
    // Here the expression has a value, so its cursor wins over the constant's arrow.
    EXPECT_EQ(ztEvalAttrPointer(report, attribute("Arrow!\t'cross!'", Kind::Pointer).get()),
              LoadCursorA(nullptr, IDC_CROSS));
    EXPECT_FALSE(attribute("abc\t1", Kind::Long));
    EXPECT_EQ(scope().error, expectingNumber);
    // Nothing after the tab means no attribute, yet no message, just as for an empty expression
    // text.
    EXPECT_FALSE(attribute("1\t", Kind::Long));
    EXPECT_EQ(scope().error, "");
}

TEST_F(Compile, ListsKeepTheTextOfEachElement) {
    // The direction word ends a key, so the comma between `#1 A` and `born d` can be missing.
    // Direction words may be short or long and in either case.
    const auto keys = ztExprParseSortList(scope(), " v + 1 descending, #1 A  born d");
    ASSERT_TRUE(keys);
    std::vector<std::string> written;
    // The source keeps neither the direction word nor the blanks around the key.
    for (const ZtSortKey& key : *keys) written.push_back(key.expr->source + (key.descending ? "/D" : "/A"));
    EXPECT_THAT(written, ElementsAre("v + 1/D", "#1/A", "born/D"));
    EXPECT_EQ(ztExprEvalNumber(keys->front().expr.get(), evalContext(report, 0)), nullNumber);

    // The comma inside the parentheses belongs to the call and does not part the list.
    EXPECT_THAT(*ztExprListTexts(scope(), "left(n, 2) ,v"), ElementsAre("left(n, 2)", "v"));
    // One bad element refuses the whole list.
    EXPECT_FALSE(ztExprListTexts(scope(), "v, )"));
    EXPECT_EQ(scope().error, invalid);
    EXPECT_EQ(ztExprColumnRef(scope(), 4)->source, "#4");
}

TEST_F(Compile, AFilterIsAConditionWithoutAggregates) {
    // An accepted text gives an empty string, so a blank filter must leave a message to count as
    // refused, unlike an empty expression.
    const auto fault = [&](const char* text) { return ztCheckFilterExpression(scope(), text) ? "" : scope().error; };
    EXPECT_EQ(fault("v > 1"), "");
    EXPECT_EQ(fault("v + 1"), "Expression does not evaluate to true/false.");
    EXPECT_EQ(fault("sum(v for all) > 1"), "Expression cannot contain an aggregate function.");
    EXPECT_EQ(fault(" "), invalid);
}

TEST_F(Compile, TheDisplayWidthIsEstimated) {
    // In the last case `left` drops the fraction of 7.9 and is 7 wide, and the `if` takes that
    // over the 2 of 'ab'. A `fill` of 30000 is estimated at 32000.
    const std::pair<const char*, uint32_t> cases[] = {
        {"v > 1", 6},
        {"n + 'abc' + v", 32},
        {"fill(n, 30000)", 32000},
        {"mid(n, 2)", 255},
        {"max(born)", 12},
        {"date('2000-01-01')", 255},
        {"limit", 255},
        {"if(v > 1, 'ab', left(n, 7.9))", 7},
    };
    for (const auto& [text, width] : cases) {
        ASSERT_TRUE(compile(text)) << text;
        // The width belongs to the compile in the line before.
        EXPECT_EQ(scope().width, width) << text;
    }
}

}  // namespace
}  // namespace zentable
