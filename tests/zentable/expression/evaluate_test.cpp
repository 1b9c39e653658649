/*
 * Evaluates compiled expressions against the sample report and compares the results as text, where
 * "null" stands for a missing value. Most tests are tables of expressions that need no rows; the
 * others first add rows, fields or columns, because names are resolved when an expression is
 * compiled and values are read when it is evaluated. Unless a test passes another row index, the
 * first row is the current one.
 */
#include <gmock/gmock.h>

#include "fixtures/files.h"
#include "sample_report.h"
#include "zentable/crosstab/work.h"
#include "zentable/expression/tree.h"

namespace zentable {
namespace {

// Until a test adds rows, every column is null.
using Evaluate = SampleReport;

// AND and OR have equal rank, so `1 = 1 or 1 = 2 and 1 = 2` is (true or false) and false. NOT
// takes all that follows: `not 1 = 1 and 1 = 2` negates the whole conjunction. Powers group from
// the left too, so `2 ^ 3 ^ 2` is 8 squared, and a leading minus binds before the power. In the
// last case 1 + 2 is still a sum, and from 'x' on each number is appended as text.
TEST_F(Evaluate, OperatorsGroupFromTheLeft) {
    expectValues({
        {"2 + 3 * 4 ^ 2", "50"},
        {"2 ^ 3 ^ 2", "64"},
        {"-2 ^ 2", "4"},
        {"10 - 3 - 2", "5"},
        {"1 = 1 or 1 = 2 and 1 = 2", "false"},
        {"not 1 = 1 and 1 = 2", "true"},
        {"5 between 1 and 2 + 4 and 1 = 1", "true"},
        {"5 BETWEEN 1 AND 6 Or 2 In (1) AND NOT 'ab' Like 'a%'", "false"},
        {"1 + 2 + 'x' + 1 + 2", "3x12"},
    });
}

TEST_F(Evaluate, Numbers) {
    expectValues({
        {"7 / 0", "null"},
        {"v + 1", "null"},
        {"(-8) ^ (1 / 3)", "-2"},
        {"(-8) ^ 0.5", "null"},
        {"1e308 * 10 * 0", "null"},
        {"log(0)", "null"},
        {"mod(-7, 3)", "-1"},
        {"mod(1, 0)", "null"},
        {"sqrt(-1)", "null"},
        {"round(2.675, 2)", "2.68"},
        {"round(-2.5, 0)", "-3"},
        {"round(1250, -2)", "1300"},
        {"truncate(-2.57, 1)", "-2.5"},
        {"int(-1.5)", "-2"},
        {"ceiling(-1.5)", "-1"},
        {"fact(5)", "120"},
        {"fact(0)", "null"},
        {"fact(171)", "null"},
        {"long('12')", "12"},
        {"long('12.0')", "null"},
        {"long('abc')", "0"},
        {"integer('32768')", "0"},
        {"number('1.5kg')", "1.5"},
        {"real('1.5kg')", "0"},
        {"number('inf')", "0"},
        {"rgb(256, 1, 255)", "16711936"},
        {"asc(char(200))", "200"},
        {"pos('banana', 'an', 3)", "4"},
        {"pos('banana', 'an', 0)", "0"},
        {"pos('a', '')", "0"},
        {"pos(fill('a', 50000), 'a', 40000)", "40000"},
        {"rand(0)", "null"},
        {"getrow()", "1"},
    });
}

// A joined text may have 64000 characters, and one more makes it null. The count of `fill` is in
// characters, not repeats, so 'ab' filled to 5 is "ababa". Negative counts give an empty text, and
// a `replace` that starts past the end appends. Only blanks are trimmed, so the tab stays.
TEST_F(Evaluate, Strings) {
    expectValues({
        {"wordcap('hELLO wORLD') + ' ' + string(1234.5, '#,##0.00')", "Hello World 1,234.50"},
        {"'is ' + (1 = 1)", "is true"},
        {"'a' + v", "null"},
        {"len(fill('a', 32000) + fill('b', 32000))", "64000"},
        {"fill('a', 32000) + fill('b', 32001)", "null"},
        {"fill('ab', 5) + fill('ab', -1) + fill('', 3)", "ababa"},
        {"left('abc', 2.9) + left('abc', -1) + right('abc', 9) + right('abc', -1)", "ababc"},
        {"mid('abcdef', 0, 2) + mid('abcdef', 5) + mid('abc', 9)", "abef"},
        {"replace('abcdef', 2, 3, 'XY') + replace('a', 9, 1, 'Z')", "aXYefaZ"},
        {"'[' + space(0) + space(-4) + char(256) + ']'", "[ ]"},
        {"trim('  ~ta ') + lefttrim('  ') + upper('b')", "\taB"},
        {"string('ab', '(@@)-(@)')", "(ab)-( )"},
        {"string('', '(@@)')", ""},
        {"string(n, '@;@-')", " -"},
        {"string(1, n)", "null"},
    });
}

TEST_F(Evaluate, LookUpDisplayGivesTheWholeTextOfAnItem) {
    addRow({std::string(3000, 'x'), 1.0});
    EXPECT_EQ(value("len(lookupdisplay(n))"), "3000");
    EXPECT_EQ(value("lookupdisplay(n[1])"), "null");
}

// The parts of a date are not checked against the month's length: day 31 of February stays 31, and
// with the 1999 cut from 1999.9 it makes 2030. Month 13 is null, though, as is a time that would
// pass midnight.
TEST_F(Evaluate, DatesAndTimes) {
    expectValues({
        {"string(relativedate(2000-02-28 10:30:00, 1), 'yyyy-mm-dd hh:mm')", "2000-02-29 10:30"},
        {"relativedate(2000-01-01, 1e12)", "null"},
        {"dayname(2000-02-29) + daynumber(2000-02-29)", "Tuesday3"},
        {"daysafter(1999-12-31, 2000-03-01)", "61"},
        {"day(date(2000, 2, 31)) + year(date(1999.9, 1, 1))", "2030"},
        {"date(2000, 13, 1)", "null"},
        {"string(relativetime(00:00:30, -30), 'hh:mm:ss')", "00:00:00"},
        {"relativetime(23:59:00, 120)", "null"},
        {"secondsafter(10:00:00, 09:59:30)", "-30"},
        {"hour(2000-01-01)", "null"},
        {"hour(datetime(2000-01-01)) + minute(datetime(2000-01-01, time('10:20')))", "20"},
        {"isnull(now()) or isnull(hour(today())) or isdate('2000-02-30')", "false"},
    });
}

// Relations ignore trailing blanks, but `in` compares them. 'a' sorts before 'B' in a relation,
// yet lies outside 'A' to 'B' for `between`. A relation with a null operand is false, so `v not =
// 1` is false while `not v = 1` turns that false into true.
TEST_F(Evaluate, RelationsAndListsHaveDifferentOrders) {
    expectValues({
        {"'abc  ' = 'abc'", "true"},
        {"'abc' = 'ABC'", "false"},
        {"'abc' in ('abc  ')", "false"},
        {"'a' < 'B'", "true"},
        {"'a' between 'A' and 'B'", "false"},
        {"2020-01-01 = 2020-01-01 00:00:00", "true"},
        {"2020-01-01 in (2020-01-01 00:00:00)", "false"},
        {"date(1996-03-01 10:30:15) in (1996-03-01)", "true"},
        {"10:00:00.5 > 10:00:00", "true"},
        {"v not = 1", "false"},
        {"not v = 1", "true"},
        {"1 in (v, 1)", "true"},
        {"case(4 when 1 to 5 then 'low' when is > 3 then 'high' else 'none')", "low"},
        {"case(v when is <> 1 then 1 else 2)", "2"},
        {"case(1 when is <> v then 1)", "null"},
        {"case('a' when 'A' then 1 when 'b', 'a' then 2)", "2"},
    });
}

TEST_F(Evaluate, ColumnsReadTheRowItsNeighboursAndItsOriginalValues) {
    ZtRow& edited = addRow({"Annabelle Lee-Smith  ", 200.0});
    // Column 2 is `v`, counted from 1 as in `#2`.
    edited.keepOriginal(2, ZtItem{report, 100.0});
    edited.modified = true;
    addRow({"Bob", 300.0}).view(0).selected = true;

    // The first sum is 200 + 100 + 300 + 300: the second row was never edited, so its original
    // value is its current one. Rows outside the report give null for columns and false for the
    // row functions, whose row numbers start at 1.
    expectValues({
        {"v + v.original + v[1] + #2.original[1]", "900"},
        {"v[-1]", "null"},
        {"n[2]", "null"},
        {"n = 'Annabelle Lee-Smith'", "true"},
        {"n = 'annabelle lee-smith'", "false"},
        // A column against a literal is read in place: the blanks after either text do not count, nor does a null.
        {"n = 'Annabelle Lee-Smith  ' and 'Bob ' = n[1] and n <> 'Annabelle Lee'", "true"},
        {"n = 'Annabelle Lee-Smit' or n = 'Annabelle Lee-Smith x' or n = '' or n[2] = ''", "false"},
        {"v = 200 and v >= 200 and v <= 200 and v > 199.5 and v < 200.5 and v <> 300 and v[1] = 300", "true"},
        {"v < 200 or v > 200 or v <> 200 or v[2] < 1 or v[2] >= 1 or v[2] <> 1", "false"},
        {"(n like 'A%') and n < upper(n[1]) and v between 5 and 200", "true"},
        {"isRowModified() and isSelected(2) and not isRowNew()", "true"},
        {"isSelected() or isRowModified(0) or isRowModified(3)", "false"},
        {"rowcount()", "2"},
    });
}

// An escape character that ends the pattern matches nothing, not itself. The long case repeats
// `%a` a hundred times before a 'b' that never comes, which a matcher that retries every split
// could not finish. A malformed pattern for `match` is false, not a fault.
TEST_F(Evaluate, Patterns) {
    expectValues({
        {"'abxaby' like '%ab_'", "true"},
        {"'abc' like '%_'", "true"},
        {"'' like '%'", "true"},
        {"'abc' like 'a_'", "false"},
        {"'abc' like 'a%%c'", "false"},
        {"'abc' like 'a~001c'", "false"},
        {"'100%' like '100!%' escape '!'", "true"},
        {"'1000' like '100!%' escape '!'", "false"},
        {"'a!' like 'a!' escape '!'", "false"},
        {"fill('a', 2000) like fill('%a', 200) + 'b'", "false"},
        {"match('abc', '^a.*c$')", "true"},
        {"match('abc', '[')", "false"},
    });
}

TEST_F(Evaluate, ProfilesGiveTheirValueOrTheDefault) {
    const fixtures::TempFolder folder;
    fixtures::writeFile(folder / "a.ini", "[s]\r\nk=-12\r\n");
    std::string file;
    // A tilde is the escape character in expression strings, and a Windows path may contain one in
    // a short name, so it is doubled.
    for (const char c : folder / "a.ini") file.append(c == '~' ? 2 : 1, c);

    EXPECT_EQ(value("profileint('" + file + "', 's', 'k', 5)"), "-12");
    EXPECT_EQ(value("profilestring('" + file + "', 's', 'k', 'none')"), "-12");
    EXPECT_EQ(value("profilestring('" + file + ".gone', 's', 'k', 'none')"), "none");
    // The key exists, but a null argument makes the whole call null.
    EXPECT_EQ(value("profileint('" + file + "', 's', 'k', v)"), "null");
}

TEST_F(Evaluate, FieldsThatReferToThemselvesAreNull) {
    // The field needs a first expression, because `loop` has to be a known name before `loop + 1`
    // can compile.
    ComputeObject& field = addField("loop", "1");
    field.expression = compile("loop + 1");
    EXPECT_EQ(value("loop"), "null");

    addField("f0", "1");
    for (int i = 1; i <= 5000; ++i) addField("f" + std::to_string(i), "f" + std::to_string(i - 1) + " + 1");
    EXPECT_EQ(value("f100"), "101");
    // Nothing is circular here: the chain is simply deeper than the evaluation limit, while f100
    // is within it.
    EXPECT_EQ(value("f5000"), "null");

    // A request that evaluates the field again meets the same limit.
    addRow({"a", 1.0});
    addField("asks", "describe('evaluate(~'asks~', 1)')");
    addField("adds", "describe('evaluate(~'1 + 1~', 1)')");
    // Either answer will do, as the point is that the evaluation ends.
    EXPECT_THAT(value("asks"), testing::AnyOf("", "null"));
    EXPECT_EQ(value("adds"), "2");

    // A name that another kind of object has taken over is not followed.
    const ExprRef reading = compile("f0 + 1");
    // The expression was compiled while `f0` was still a computed field, so the kind of object has
    // to be checked again on evaluation.
    report.objectNames["f0"] = &report.detail.append(makeObject(report, ZtObjectKind::Text));
    EXPECT_EQ(value(reading), "null");
}

TEST_F(Evaluate, AFieldIsComputedOnceForARow) {
    addField("f0", "1");
    for (int i = 1; i <= 40; ++i) {
        const std::string previous = "f" + std::to_string(i - 1);
        addField("f" + std::to_string(i), previous + " + " + previous);
    }
    // Each field doubles the one before, giving 2 to the power of 40. Without a stored result per
    // row, f40 would take about as many evaluations and never finish in practice.
    EXPECT_EQ(value("f40"), "1099511627776");
}

TEST_F(Evaluate, DisplayTexts) {
    // A null shows as an empty text here.
    EXPECT_EQ(ztExprEvalText(report, compile("v").get()), "");
    EXPECT_EQ(ztExprEvalText(report, compile("1 > 2").get()), "false");
    EXPECT_TRUE(ztExprEvalText(report, compile("10:20:30.5").get()).ends_with(":5"));

    ComputeObject& field = addField("loss", "-2");
    // A negative value takes the second section, whose parentheses replace the minus sign and
    // whose color comes back through the last argument.
    field.format = attribute("0.0;[RED](0.0)", ZtExprKind::Format);
    field.format->formatType = static_cast<uint32_t>(ZtColumnType::Number);
    COLORREF color = 0;
    EXPECT_EQ(ztExprEvalComputeText(report, field, color), "(2.0)");
    EXPECT_EQ(color, RGB(255, 0, 0));
}

TEST_F(Evaluate, CrosstabFunctionsCombineTheValueColumnsOfTheRow) {
    // Columns 6 to 8 belong to crosstab value 1, while `other` has no crosstab data, so its 100
    // must not show up in any result.
    for (const char* header : {"East", "West", "East"}) {
        addColumn("", ZtColumnType::Number);
        report.table->columns.back().crosstab.get() = {1, {header}};
    }
    addColumn("other", ZtColumnType::Number);
    const std::monostate null;
    addRow({"a", 1.0, null, null, null, -5.0, -3.0, null, 100.0});
    addRow({"b", 2.0, null, null, null, null, null, null, 100.0});

    // For value 1 the first row holds -5 and -3, and its null is not counted. Value 2 has no
    // columns at all, which gives 0 for sum and count but null for the average.
    expectValues({
        {"crosstabsum(1)", "-8"},
        {"crosstabcount(1)", "2"},
        {"crosstabavg(1)", "-4"},
        {"crosstabmin(1)", "-5"},
        {"crosstabmax(1)", "-3"},
        {"crosstabsum(1, 1, 'East') + crosstabcount(1, 1, 'West')", "-4"},
        {"crosstabsum(2) + crosstabcount(2)", "0"},
        {"crosstabavg(2)", "null"},
    });
    // The second row has only nulls for value 1 and answers in the same way.
    for (const auto& [text, expected] : {std::pair{"crosstabsum(1) + crosstabcount(1)", "0"},
                                         {"crosstabavg(1)", "null"},
                                         {"crosstabmax(1)", "null"}}) {
        EXPECT_EQ(value(compile(text), 1), expected) << text;
    }
    const ExprRef beyond = compile("crosstabsum(1)");
    // The offset moves the reading past the last row, and a missing row gives null where an empty
    // one gives 0.
    ztExprSetRowOffset(beyond.get(), 1);
    EXPECT_EQ(value(beyond, 1), "null");
}

}  // namespace
}  // namespace zentable
