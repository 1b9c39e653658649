/*
 * Converts QXSELECT descriptions to SQL and compares the result blank for blank, then reads ARG
 * lists into an argument array. Answers and connection flags that steer the conversion are set on
 * the fixture before the text is converted. Each converted text is a heap block that the fixture
 * copies and frees. Input that can't be converted comes back unchanged, with code 440 on the
 * transaction.
 */
#include "fake_dbms.h"

namespace {

// Items are written with single quotes, which the tokenizer takes as well. In expected texts '_' is a break and the
// margin: ten blanks.
struct StructuredSelect : FakeDbms {
    std::string convert(const std::string& text) { return take(DBI_QXToSQL(text.c_str(), heap, 0, tx)); }

    void expectSql(const std::string& text, std::string sql) {
        // Ten blanks replace each '_', so "c , _sum(d)" gets eleven blanks after the comma. An
        // expected text therefore can't hold a real underscore, which is why the statement with
        // emp_id calls convert directly.
        for (size_t at; (at = sql.find('_')) != std::string::npos;) sql.replace(at, 1, 10, ' ');
        EXPECT_EQ(convert(text), sql);
        EXPECT_EQ(tx->resultCode, 0);
    }

    // Both the QXSELECT and its parenthesis are left open, so that callers can append further
    // clauses and must close it themselves.
    const std::string twoTables = "QXSELECT(TABLE(NAME='a') TABLE(NAME='b') COLUMN(NAME='c') ";
    const std::string outerJoin = "JOIN(LEFT='a.x' OP='=' RIGHT='b.x' OUTER1='a.x') ";
};

TEST_F(StructuredSelect, ATypicalStatement) {
    // VERSION and ARG leave no trace in the SQL.
    EXPECT_EQ(convert(R"(QXSELECT( VERSION(400) TABLE(NAME="employee") COLUMN(NAME="employee.emp_id")
                         COLUMN(NAME="employee.emp_name") WHERE(EXP1="employee.dept_id" OP="=" EXP2=":dept") )
                         ORDER(NAME="employee.emp_name" ASC=yes) ARG(NAME="dept" TYPE=number))"),
              "  SELECT  employee.emp_id ,           employee.emp_name     FROM employee      WHERE ( employee.dept_id "
              "= :dept )  ORDER BY employee.emp_name          ASC  ");
}

TEST_F(StructuredSelect, JoinsConditionsAndGroups) {
    // Once a join and conditions meet in one WHERE, the conditions as a whole get an extra pair of
    // parentheses. A bare list such as 1,2 after IN and a select on the right-hand side are
    // wrapped as well. An ORDER without ASC comes out as DESC.
    expectSql(twoTables +
                  "COMPUTE(NAME='sum(d)') JOIN(LEFT='a.x' OP='=' RIGHT='b.x') "
                  "WHERE(EXP1='c' OP='not IN' EXP2='1,2' LOGIC='or') WHERE(EXP1='(c' OP='>' EXP2='3)') "
                  "GROUP(ALL=true) GROUP(NAME='c') GROUP(NAME='e') "
                  "HAVING(EXP1='sum(d)' OP='>' EXP2='Select 1') ORDER(NAME='c')",
              "  SELECT  c , _sum(d)    FROM a , _b     WHERE ( a.x = b.x ) and_( ( c not IN ( 1,2 ) ) or_(c > 3) )"
              " GROUP BY ALL _c , _e    HAVING ( sum(d) > ( Select 1 ) )  ORDER BY c          DESC  ");
}

// Expected texts worked out by hand from the layout rules, one clause family each.
TEST_F(StructuredSelect, ClauseLayouts) {
    const std::string from = "QXSELECT(TABLE(NAME='a') COLUMN(NAME='c') ";
    const std::string head = "  SELECT  c     FROM a  ";
    // The opening of EXP1 decides whether a condition gets parentheses of its own. " (sum(d)" has
    // one after its blank and is left as it is, while "c" with EXP2 "2)" is still wrapped, giving
    // "( c = 2) )". A list already written as (1,2) isn't wrapped twice, and yes or no for ASC may
    // be spelled TRUE in capitals.
    const struct {
        std::string text, sql;
    } cases[] = {
        {from + "GROUP(NAME='c') HAVING(EXP1='count(*)' OP='>' EXP2='1' LOGIC='and') "
                "HAVING(EXP1=' (sum(d)' OP='<' EXP2='2)'))",
         head + " GROUP BY c    HAVING ( count(*) > 1 ) and_ (sum(d) < 2)   "},
        {from + "WHERE(EXP1='(c' OP='=' EXP2='1' LOGIC='or') WHERE(EXP1='c' OP='=' EXP2='2)'))",
         head + "    WHERE (c = 1 or_( c = 2) )   "},
        {from + "WHERE(EXP1='c' OP='IN' EXP2='(1,2)') WHERE(EXP1='exists (select 1)'))",
         head + "    WHERE ( c IN (1,2) ) ( exists (select 1) )  "},
        {from + ") UNION(QXSELECT(TABLE(NAME='b') COLUMN(NAME='d'))) ORDER(NAME='c' ASC=no) ORDER(NAME='d' ASC=TRUE)",
         head + "    UNION    SELECT  d     FROM b   ORDER BY c          DESC, _d          ASC  "},
    };
    for (const auto& [text, sql] : cases) {
        // Mismatches are reported from inside expectSql, so the trace is what tells which case
        // failed.
        SCOPED_TRACE(text);
        expectSql(text, sql);
    }
}

TEST_F(StructuredSelect, SubSelectsIndentWhatFollows) {
    const std::string inner = "QXSELECT(DISTINCT() TABLE(NAME='b') COLUMN(NAME='d'))";
    const std::string innerSql = "  SELECT DISTINCT  d     FROM b  ";
    const std::string head = "  SELECT  c     FROM a      WHERE ( c in (";
    // The text ends in as many blanks as there are characters ahead of the nested select, here 42,
    // because what follows a sub-select is indented by the position where it began.
    expectSql(
        "QXSELECT(TABLE(NAME='a') COLUMN(NAME='c') WHERE(EXP1='c' OP='in' NEST=" + inner + ")) UNION(" + inner + ")",
        head + innerSql + " ))     UNION  " + innerSql + "  " + std::string(head.size(), ' '));
}

TEST_F(StructuredSelect, NamesFollowTheDbms) {
    answer(DbiOpSyntaxQualifiers, 1);
    // The delimited name goes into the buffer the caller supplies, not into the result value.
    on[DbiOpDelimitReservedWord] = [](DbiTransaction& record) {
        wsprintfA(record.argPointer.buffer, "[%s]", record.argText.text);
    };
    const std::string text =
        "QXSELECT(TABLE(NAME='t' ALIAS='x' HOLDLOCK=yes) COLUMN(NAME='o.t.c') WHERE(EXP1='\"t\".\"c\"'))";
    expectSql(text, "  SELECT  [t].[c]     FROM [me].[t] [x]  HOLDLOCK     WHERE ( \"t\".\"c\" )  ");
    // The same text is converted again: with this flag names are no longer delimited, and quotes
    // already written in an expression are removed.
    tx->connectFlags |= DbiConnectNoQuotes;
    expectSql(text, "  SELECT  t.c     FROM me.t x  HOLDLOCK     WHERE ( t.c )  ");
}

TEST_F(StructuredSelect, OuterJoinsAsConditionsWithAMarkedTable) {
    answer(DbiOpSelectConversionOption, 1);
    // Here argText carries a single join and the answer is written into its output field, whereas
    // the ANSI form below receives a list and answers with one text.
    on[DbiOpOuterJoinSyntax] = [](DbiTransaction& record) {
        const DbiOuterJoin& join = *record.argText.as<DbiOuterJoin>();
        wsprintfA(join.output, "%s *%s %s", join.left, join.comparison, join.right);
    };
    expectSql(twoTables + outerJoin + "JOIN(LEFT='a.y' OP='=' RIGHT='b.y' OUTER2='b.y'))",
              "  SELECT  c     FROM  OUTER a , _ OUTER b     WHERE ( a.x *= b.x) and_( a.y *= b.y)   ");
}

// Tables named by an outer join move into the join text, so z alone remains beside it in the FROM
// clause, and the plain join becomes a condition. The plain join may come before or after the
// outer one without changing the SQL. Two outer joins are written one after the other with no
// comma between them.
TEST_F(StructuredSelect, AnsiOuterJoinsShareOneFromClause) {
    answer(DbiOpAnsiOuterJoin, 1);
    on[DbiOpOuterJoinSyntax] = [&](DbiTransaction& record) {
        std::string joins;
        for (const DbiOuterJoin* join : itemsOf<DbiOuterJoin>(record.argText.list))
            joins += '{' + std::string{join->leftTable} + ' ' + join->rightTable + ':' +
                     std::string{orEmpty(join->rightAlias)} + '}';
        // The block is given up to the converter; if it weren't freed there, the heap check at the
        // end would fail.
        record.resultValue.text = text(joins.c_str());
    };
    const std::string start = "QXSELECT(TABLE(NAME='a') TABLE(NAME='big' ALIAS='b') TABLE(NAME='z') COLUMN(NAME='c') ";
    const std::string plain = "JOIN(LEFT='a.x' OP='=' RIGHT='z.x') ";
    const std::string sql = "  SELECT  c  FROM {a big:b} , _z    WHERE ( a.x = z.x )   ";
    expectSql(start + outerJoin + plain + ")", sql);
    expectSql(start + plain + outerJoin + ")", sql);
    EXPECT_THAT(convert(start + outerJoin + plain + outerJoin + ")"),
                testing::HasSubstr("c  FROM {a big:b}{a big:b} ,"));
}

TEST_F(StructuredSelect, WhatCannotBeConvertedIsCopied) {
    EXPECT_EQ(convert("Select 1"), "Select 1");
    // Text that starts as plain SQL is passed through without a single operation being sent. The
    // same text with a leading blank is among the refused cases below.
    EXPECT_THAT(sent, ElementsAre());

    // One input nests 5000 selects and the other puts 64 side by side; both must come back whole
    // with code 440, just like the short malformed ones.
    std::string deep, wide = "QXSELECT(";
    for (int i = 0; i < 5000; ++i) deep += "QXSELECT(WHERE(NEST=";
    for (int i = 0; i < 64; ++i) wide += "WHERE(NEST=QXSELECT() LOGIC='and')";
    for (const std::string& bad : Texts{" select 1", "QXSELECT(TABLE())", "QXSELECT(TABLE(NAME='a' SIZE='b'))",
                                        "QXSELECT() ORDER(NAME='a' ASC=1)", "QXSELECT(COLUMN(NAME='a", deep, wide}) {
        EXPECT_EQ(convert(bad), bad);
        EXPECT_EQ(tx->resultCode, 440);
        EXPECT_STREQ(tx->message, "Internal error occurred during conversion.");
    }
}

TEST_F(StructuredSelect, Arguments) {
    std::string sql = "select 1\x01";
    for (int i = 0; i < 7; ++i) sql += "arg(TYPE=StringList NAME='a" + std::to_string(i) + "') ";
    // The text is modified in place: the \x01 ahead of the arguments becomes the terminator,
    // leaving "select 1" as the statement. The caller therefore has to pass a writable buffer.
    DbiSelectArgs* arguments = DBI_QXToArgs(sql.data(), heap, 0);
    ASSERT_NE(arguments, nullptr);
    EXPECT_STREQ(sql.c_str(), "select 1");
    EXPECT_EQ(arguments->count, 7);
    EXPECT_EQ(arguments->capacity, 12);
    const DbiSelectArg* items = arguments->items;
    EXPECT_STREQ(items[6].name, "a6");
    EXPECT_EQ(items[6].type, 4);
    // One call releases everything, so the items and their names need no freeing of their own.
    qxstg_free(heap, arguments);

    // Copied by value because parsing needs writable text. Refused are a missing ARG, an unknown
    // type, a clause after the arguments and a name of 41 characters.
    for (std::string bad :
         Texts{"QXSELECT()", "QXSELECT() ARG(NAME='a' TYPE=text)", "QXSELECT() ARG(NAME='a' TYPE=date) ORDER(NAME='a')",
               "QXSELECT() ARG(TYPE=date NAME='" + std::string(41, 'a') + "')"})
        EXPECT_EQ(DBI_QXToArgs(bad.data(), heap, 0), nullptr) << bad;
}

}  // namespace
