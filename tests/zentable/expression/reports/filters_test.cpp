// Filters over retrieved rows, as a host sets them, against the database's own WHERE over the same rows.
#include <gtest/gtest.h>
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/report.h"

namespace {

using fixtures::Database;
using fixtures::hidden;
using fixtures::Report;

// A column of each number type and a text column, with nulls, limits and texts that differ in their blanks. The
// reals are values that a single-precision float holds exactly, since the report keeps them as floats. `later` is
// the value that the tests give `l` after the retrieve; `xp` and the others are the rows above.
constexpr const char* rows =
    "create table t (id integer primary key, l integer, u integer, r real, d2 numeric(10, 2), d0 numeric(10, 0),"
    " x double precision, s varchar(20), later integer);"
    "insert into t values"
    " (1, 5, 5, 0.5, 12.34, 7, 2.5, 'abc', -7),"
    " (2, -3, 4294967295, -2.25, -0.01, 0, -1e300, 'abc  ', -3),"
    " (3, null, null, null, null, null, null, null, null),"
    " (4, 2147483647, 0, 1024.75, 0.1, -5, 0.1, 'ab', 2147483647),"
    " (5, -2147483648, 2147483648, 0.100000001490116119384765625, 99999999.99, 9999999999, 1e-300, 'abcd',"
    "  -2147483648),"
    " (6, 0, 1, 0, 0, 1, 0, ' ', 0),"
    " (7, 50, 50, 50, 50, 50, 50, ' abc', 50),"
    " (8, 51, 4294967294, -0.5, 50.01, -50, 49.999, 'abc x', 51),"
    " (9, 4, 4, 4, 4, 4, 4, 'ABC', 4),"
    " (10, null, 7, 7.75, 7.5, 8, 7, 'abc ', 60);"
    "create view w as select *, lag(x) over (order by id) as xp, lag(s) over (order by id) as sp,"
    " lag(d2) over (order by id) as d2p from t";

const std::string definition =
    "zentable(units=1) detail(height=20) table(column=(name=id dbname='id' type=long)"
    " column=(name=l dbname='l' type=long update=yes) column=(name=u dbname='u' type=ulong)"
    " column=(name=r dbname='r' type=real) column=(name=d2 dbname='d2' type=decimal(2))"
    " column=(name=d0 dbname='d0' type=decimal(0)) column=(name=x dbname='x' type=number)"
    " column=(name=s dbname='s' type=char(20))"
    " retrieve='select id, l, u, r, d2, d0, x, s from t order by id')";

// A filter and the WHERE that selects the same rows.
struct Case {
    const char* condition;
    const char* where;
};

class Filters : public testing::Test {
protected:
    // The ids of the rows that the filter keeps, parted by blanks.
    std::string kept(const std::string& condition, bool changed = false) const {
        const Report report{definition, hidden};
        ztSetTrans(report, db);
        EXPECT_EQ(report.retrieve(), 10);
        if (changed) changeL(report);
        EXPECT_GE(report.filter(condition.c_str()), 0) << condition;
        return report.column("id");
    }

    // The rows that the database's WHERE keeps.
    std::string selected(const std::string& where) const {
        std::string ids;
        for (const std::string& id : db.query("select id from w where " + where + " order by id")) {
            ids += (ids.empty() ? "" : " ") + id;
        }
        return ids;
    }

    void expectSameRows(std::initializer_list<Case> cases, bool changed = false) const {
        for (const auto& [condition, where] : cases) EXPECT_EQ(kept(condition, changed), selected(where)) << condition;
    }

    // Gives each row's `l` its `later` value, so that `l.original` is the database's `l`.
    void changeL(const Report& report) const {
        const fixtures::QueryRows later = db.query("select later from t order by id");
        for (int row = 1; row <= 10; ++row) {
            if (later[row - 1] != "null") report.set(row, "l", std::stod(later[row - 1]));
        }
    }

    Database db{fixtures::Dbms::SQLite, rows};
};

// A relation with a null operand is false, so in the database each relation is read as false where it is null.
std::string falseForNull(const std::string& relation) { return "ifnull(" + relation + ", 0)"; }

TEST_F(Filters, NumberRelationsOfEveryColumnTypeKeepTheRowsThatTheDatabaseSelects) {
    const char* const columns[] = {"l", "u", "r", "d2", "d0", "x"};
    const char* const relations[] = {"<", "<=", "<>", "=", ">", ">="};
    const char* const literals[] = {"0", "4", "50", "0.1", "-3", "7.5", "2147483647", "4294967295", "-1e300", "12.34"};
    for (const char* column : columns) {
        for (const char* relation : relations) {
            for (const char* literal : literals) {
                const std::string condition = std::string{column} + " " + relation + " " + literal;
                const std::string expected = selected(falseForNull(condition));
                // The column against the literal, the literal against the column, and the column in arithmetic.
                EXPECT_EQ(kept(condition), expected) << condition;
                const std::string swapped = std::string{literal} + " " + relation + " " + column;
                EXPECT_EQ(kept(swapped), selected(falseForNull(swapped))) << swapped;
                EXPECT_EQ(kept("(" + std::string{column} + " + 0) " + relation + " " + literal), expected) << condition;
            }
        }
    }
}

TEST_F(Filters, ARealColumnHoldsSinglePrecision) {
    // Row 5 holds the float nearest 0.1, which is not the double 0.1.
    EXPECT_EQ(kept("r = 0.1"), "");
    EXPECT_EQ(kept("r > 0.1 and r < 0.2"), "5");
    EXPECT_EQ(kept("r = 0.100000001490116119384765625"), "5");
}

// A text equals a literal when the two differ only in blanks after their ends. The database compares blanks too,
// so the expected rows come from texts without their trailing blanks.
TEST_F(Filters, TextEqualityIgnoresTrailingBlanksOnly) {
    const char* const literals[] = {"abc", "abc   ", "ab", "abcd", " abc", "ABC", "", " ", "abc x", "abc x "};
    for (const char* literal : literals) {
        const std::string quoted = "'" + std::string{literal} + "'";
        const std::string equal = falseForNull("rtrim(s, ' ') = rtrim(" + quoted + ", ' ')");
        EXPECT_EQ(kept("s = " + quoted), selected(equal)) << literal;
        EXPECT_EQ(kept(quoted + " = s"), selected(equal)) << literal;
        EXPECT_EQ(kept("not s = " + quoted), selected("not " + equal)) << literal;
        // The same through a text that is not a column.
        EXPECT_EQ(kept("s + '' = " + quoted), selected(equal)) << literal;
    }
    EXPECT_EQ(kept("s = 'abc'"), "1 2 10");
    EXPECT_EQ(kept("s = ''"), "6");
}

TEST_F(Filters, NeighbouringRowsAndOriginalValues) {
    // The rows are visited from the last, and a row that goes leaves the row after it in its place: so a row below is
    // the next row that stays, and the last row has none.
    EXPECT_EQ(kept("l[1] > 4"), "");
    EXPECT_EQ(kept("not l[1] = 4"), "9 10");
    EXPECT_EQ(kept("not s[1] = 'abc'"), "10");
    EXPECT_EQ(kept("not s[1] + '' = 'abc'"), "10");
    EXPECT_EQ(kept("isnull(u[1]) or u[1] < 10"), "8 9 10");
    EXPECT_EQ(kept("isnull(u[1]) or 10 > u[1]"), "8 9 10");

    expectSameRows({
        {"x[-1] < 1", "xp < 1"},
        {"x[-1] >= -1e300", "xp >= -1e300"},
        {"s[-1] = 'abc'", "rtrim(sp, ' ') = 'abc'"},
        {"not s[-1] = 'abc '", "not ifnull(rtrim(sp, ' ') = 'abc', 0)"},
        {"d2[-1] <= 0.1", "d2p <= 0.1"},
    });

    expectSameRows(
        {
            {"l > 4", "later > 4"},
            {"l.original > 4", "l > 4"},
            {"l.original <> l", "l <> later"},
            {"l.original = 5 or l = 60", "l = 5 or later = 60"},
            {"not l.original < 0", "not ifnull(l < 0, 0)"},
        },
        true);
}

// AND and OR share one precedence and group from the left, and a NOT takes the rest of its expression; NOT of a
// relation that meets a null is true.
TEST_F(Filters, ChainsOfAndOrNotAndParentheses) {
    expectSameRows({
        {"l > 0 and x < 10", "ifnull(l > 0, 0) and ifnull(x < 10, 0)"},
        {"l > 0 or s = 'abc'", "ifnull(l > 0, 0) or ifnull(rtrim(s, ' ') = 'abc', 0)"},
        {"not (l > 0)", "not ifnull(l > 0, 0)"},
        {"not (s = 'abc')", "not ifnull(rtrim(s, ' ') = 'abc', 0)"},
        {"l > 0 or u = 7 and x < 10", "(ifnull(l > 0, 0) or ifnull(u = 7, 0)) and ifnull(x < 10, 0)"},
        {"l > 0 or (u = 7 and x < 10)", "ifnull(l > 0, 0) or (ifnull(u = 7, 0) and ifnull(x < 10, 0))"},
        {"(l > 0 or u = 7) and not (x < 10)", "(ifnull(l > 0, 0) or ifnull(u = 7, 0)) and not ifnull(x < 10, 0)"},
        {"not (l > 0 and x < 10) and s = 'abc'",
         "not (ifnull(l > 0, 0) and ifnull(x < 10, 0) and ifnull(rtrim(s, ' ') = 'abc', 0))"},
        {"(not (l > 0 and x < 10)) and s = 'abc'",
         "not (ifnull(l > 0, 0) and ifnull(x < 10, 0)) and ifnull(rtrim(s, ' ') = 'abc', 0)"},
        {"(not (l > 0)) or (not (d2 >= 0.1))", "not ifnull(l > 0, 0) or not ifnull(d2 >= 0.1, 0)"},
        {"(s = 'abc' or s = 'ab') and (r >= 0 or d0 < 0) and not (u = 5)",
         "(ifnull(rtrim(s, ' ') = 'abc', 0) or ifnull(rtrim(s, ' ') = 'ab', 0)) and"
         " (ifnull(r >= 0, 0) or ifnull(d0 < 0, 0)) and not ifnull(u = 5, 0)"},
        {"s = 'abc' and (l < 0 or (x > 0 and not (d2 < 1)))",
         "ifnull(rtrim(s, ' ') = 'abc', 0) and"
         " (ifnull(l < 0, 0) or (ifnull(x > 0, 0) and not ifnull(d2 < 1, 0)))"},
        {"l = 50 or l = 51 or l = 4 or l = 5", "l in (50, 51, 4, 5)"},
        {"l > 0 and l < 100 and not (l = 50) and x > 0", "l > 0 and l < 100 and l <> 50 and x > 0"},
    });
}

}  // namespace
