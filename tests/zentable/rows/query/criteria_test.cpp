/*
 * Tests query mode, in which the rows of a report hold typed criteria in place of data. Most tests
 * switch the mode on with modify, type into cells by row and column, and compare the SELECT that
 * results or the rows that a retrieve brings. Criteria rows and data rows exist side by side:
 * rowCount counts those in view, while calls such as set, sort and update go on working on the
 * data. Later tests cover refused input, replies from the host's events, code tables, required
 * columns and rows stored on disk.
 */
#include "criteria.h"

namespace query_test {
namespace {

using testing::ElementsAre;

// The SELECT that employeeReport() uses by default; expected statements are built by adding a
// condition to it.
const std::string plainSelect = "select id, name, sal, hired from emp";

class Criteria : public testing::Test {
protected:
    // Built anew for each test, so a test that updates emp leaves nothing behind for the next.
    const fixtures::Database db{fixtures::Dbms::SQLite, employees, "DisableBind=1"};
};

TEST_F(Criteria, TypedCriteriaRestrictTheNextRetrieveAndStay) {
    QueryReport report{db};
    ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
    // Query mode shows 24 rows to type into, however many data rows there are.
    EXPECT_EQ(report.rowCount(), 24);
    EXPECT_TRUE(report.type(1, "id", "> 1"));
    EXPECT_TRUE(report.type(1, "name", "like 'B%'"));

    EXPECT_EQ(report.retrieve(), 1);
    // Cells in one row are joined with and. The innermost parentheses hold a cell, the next a row
    // and the outermost all the criteria.
    EXPECT_THAT(report.statements, ElementsAre(plainSelect + " where (((id >  1) and (name like 'B%')))"));
    EXPECT_EQ(report.text(1, "name"), "Bob");
    // The fetched row is already readable through text(), but the criteria rows stay in view until
    // the mode is switched off.
    EXPECT_EQ(report.rowCount(), 24);
    ASSERT_EQ(report.modify("zentable.querymode=no"), "");
    EXPECT_EQ(report.rowCount(), 1);
    ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
    // The criterion is read from the cell's editor, because text() would read the data row.
    char text[32] = {};
    ztSetCurrentRowCol(report, 1, 2);
    ztGetCurrentText(report, text, sizeof text);
    EXPECT_STREQ(text, "like 'B%'");
}

TEST_F(Criteria, ApplyAlsoOnTheReportsOwnConnection) {
    // A plain fixture report is used, since QueryReport would attach the transaction in its
    // constructor; the statements are therefore collected by hand.
    fixtures::Report report{employeeReport()};
    std::vector<std::string> statements;
    report.on(ZT_EVENT_SQL_PREVIEW, [&](const ZtNotifyArgs& event) {
        statements.push_back(fixtures::textArgument(event, 2));
        return 0;
    });
    ztSetDBvendor(report, "ODBC");
    ztSetDBparm(report, db.dbParm("DisableBind=1").c_str());
    // These setters share one signature, so a single loop can pass over them.
    for (auto* set :
         {ztSetDBlogid, ztSetDBlogpass, ztSetDBserver, ztSetDBdatabase, ztSetDBuserid, ztSetDBdatabasepass}) {
        set(report, "");
    }
    ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
    ztSetCurrentRowCol(report, 1, 3);
    // A value without an operator means equality, so 300 in the third column becomes sal = 300 and
    // finds id 3.
    ztSetCurrentText(report, "300");
    ASSERT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.retrieve(), 1);
    EXPECT_THAT(statements, ElementsAre(plainSelect + " where (((sal =  300)))"));
}

TEST_F(Criteria, EachCellIsOneComparison) {
    struct Case {
        const char* column;
        const char* typed;
        const char* condition;  // null: refused
    };
    // A missing operator means equality. In a text column everything after the operator is one
    // value, so "> 1 and < 5" compares with '1 and < 5', while a numeric column refuses the same
    // text. Behind an explicit operator a numeric column also takes a name or an expression, which
    // is why "= abc" passes and "smith" does not. A quote inside a value is typed as ~' and comes
    // out doubled, so 'O~'Hara' gives 'O''Hara'. A date column turns 2001-02-03 into a date
    // literal but leaves 5 a quoted text.
    const Case cases[] = {
        {"id", "5", "(((id =  5)))"},
        {"id", ">= 10", "(((id >=  10)))"},
        {"id", "-3", "(((id =  -3)))"},
        {"id", "= abc", "(((id =  abc)))"},
        {"id", "= emp.sal * 2 + :limit", "(((id =  emp.sal * 2 + :limit)))"},
        {"id", "in (1, 2, 3)", "(((id in  (1,2,3))))"},
        {"id", "= '7'", "(((id =  7)))"},
        {"name", "like 'A%'", "(((name like 'A%')))"},
        {"name", "not like 'A%'", "(((name not like 'A%')))"},
        {"name", "in (ab, 'c d', 'o~'k')", "(((name in ('ab','c d','o''k'))))"},
        {"name", "smith", "(((name = 'smith')))"},
        {"name", "not smith", "(((name = 'not smith')))"},
        {"name", "O'Hara", "(((name = 'O''Hara')))"},
        {"name", "'O~'Hara'", "(((name = 'O''Hara')))"},
        {"name", "> 1 and < 5", "(((name > '1 and < 5')))"},
        {"name", "= \"x\"", "(((name = 'x')))"},
        {"name", "and", "(((name = 'and')))"},
        {"hired", "5", "(((hired = '5')))"},
        {"hired", ">= 2001-02-03", "(((hired >= {d '2001-02-03' })))"},
        {"id", "smith", nullptr},
        {"id", "> 1 and < 5", nullptr},
        {"id", "= a or 1=1", nullptr},
        {"id", "= '1) or (1=1'", nullptr},
        {"id", "1 -- comment", nullptr},
        {"id", "= 1 /* x */", nullptr},
        {"id", "in (1, 2,)", nullptr},
        {"id", "in 1, 2", nullptr},
        {"id", "in ()", nullptr},
        {"id", "in (-1, 2)", nullptr},
        {"name", "'a' 'b'", nullptr},
        {"name", "'O''Hara'", nullptr},
        {"name", "== x", "(((name = '= x')))"},
        {"name", "! x", nullptr},
        {"name", "or 5", nullptr},
        {"name", "x\x01y", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string{c.column} + ": " + c.typed);
        // A fresh report for each case keeps one criterion from joining the next.
        QueryReport report{db};
        ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
        EXPECT_EQ(report.type(1, c.column, c.typed), c.condition != nullptr);
        // A refused text must leave the SELECT as it was, without even an empty where.
        EXPECT_EQ(report.select(), c.condition ? plainSelect + " where " + c.condition : plainSelect);
    }
}

TEST_F(Criteria, RowsJoinWithOrAndACellMayJoinWithAnd) {
    QueryReport report{db};
    ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
    // Row 1 has no row before it to join with, so a leading or is refused there.
    EXPECT_FALSE(report.type(1, "id", "or > 5"));
    EXPECT_TRUE(report.type(1, "id", "> 1"));
    // Rows are joined with or by default; the leading and replaces that joint and is not part of
    // the comparison.
    EXPECT_TRUE(report.type(2, "id", "and < 5"));
    EXPECT_EQ(report.select(), plainSelect + " where (((id >  1)) and ((id <  5)))");

    // Typing 10 without the and brings back the default or between the two rows.
    EXPECT_TRUE(report.type(2, "id", "10"));
    EXPECT_TRUE(report.type(1, "name", "Ann"));
    EXPECT_EQ(report.select(), plainSelect + " where (((id >  1) and (name = 'Ann')) or ((id =  10)))");
    // Nothing matches: Ann has id 1, which fails id > 1, and no employee has id 10.
    EXPECT_EQ(report.retrieve(), 0);
}

TEST_F(Criteria, GoIntoTheSelectWhereItsClausesAllow) {
    struct Case {
        const char* select;
        const char* result;
    };
    // The condition goes behind an existing where and ahead of group by or order by. A where with
    // an or at its outer level is put in parentheses first; without them and would bind tighter,
    // and Ann with sal 100 would pass sal < 150 whatever her id. An or inside a literal or inside
    // parentheses needs no such wrapping, as the last case shows.
    const Case cases[] = {
        {"select id, name, sal, hired from emp where sal > 0 order by name",
         "select id, name, sal, hired from emp where sal > 0  and (((id >  2))) order by name"},
        {"select id, name, sal, hired from emp group by id, name, sal, hired",
         "select id, name, sal, hired from emp  where (((id >  2))) group by id, name, sal, hired"},
        {"select id, name, sal, hired from emp where sal < 150 or sal > 250",
         "select id, name, sal, hired from emp where (sal < 150 or sal > 250)  and (((id >  2))) "},
        {"select id, name, sal, hired from emp where 'or' = 'or' and (sal < 150 or sal > 250)",
         "select id, name, sal, hired from emp where 'or' = 'or' and (sal < 150 or sal > 250) and (((id >  2))) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        QueryReport report{db, employeeReport(c.select)};
        ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
        EXPECT_TRUE(report.type(1, "id", "> 2"));
        EXPECT_EQ(report.select(), c.result);
        // In each case the old where lets id 3 with sal 300 through, and id > 2 leaves it as the
        // single row.
        EXPECT_EQ(report.retrieve(), 1);
        EXPECT_EQ(report.number(1, "id"), 3);
    }
}

TEST_F(Criteria, TheSortRowOrdersTheRetrieve) {
    QueryReport report{db, employeeReport(plainSelect + " order by name")};
    ASSERT_EQ(report.modify("zentable.querysort=yes"), "");
    // The sort row comes on top as row 1, so 24 criteria rows become 25 and the first of them is
    // row 2.
    EXPECT_EQ(report.rowCount(), 25);
    // text() reads data rows, and none has been retrieved yet.
    EXPECT_EQ(report.text(1, "sal"), "<error -1>");
    // While the sort row is empty, the SELECT keeps its own order by.
    EXPECT_EQ(report.select(), plainSelect + " order by name");

    EXPECT_TRUE(report.type(1, "sal", "Descending"));
    EXPECT_TRUE(report.type(1, "id", "Ascending"));
    // "(not sorted)" takes id out of the order again, so it is missing from the result below.
    EXPECT_TRUE(report.type(1, "id", "(not sorted)"));
    EXPECT_TRUE(report.type(1, "name", "Ascending"));
    EXPECT_TRUE(report.type(2, "sal", ">= 200"));
    // The sort keys follow the order of the columns, not of typing: name, column 2, comes before
    // sal, column 3, though sal was chosen first. They replace the old order by name.
    EXPECT_EQ(report.select(), plainSelect + "  where (((sal >=  200))) order by  2 asc , 3 desc ");
    UpdateWindow(report);
    fixtures::Canvas{report}.save("query_sort_row");

    // With this setting the keys are written as column names instead of column numbers; the
    // choices in the sort row stay.
    ASSERT_EQ(report.modify("zentable.querysort=name"), "");
    EXPECT_EQ(report.select(), plainSelect + "  where (((sal >=  200))) order by name asc ,sal desc ");
    EXPECT_EQ(report.retrieve(), 2);
    // SQLite puts nulls first in ascending order, so id 3, which has no name, comes before Bob.
    EXPECT_EQ(report.number(1, "id"), 3);

    // Without the sort row the criteria move up a row.
    ASSERT_EQ(report.modify("zentable.querysort=no"), "");
    EXPECT_EQ(report.rowCount(), 24);
    // With the sort row gone, the order by of the original SELECT is back and the criterion
    // remains.
    EXPECT_EQ(report.select(), plainSelect + "  where (((sal >=  200))) order by name");
    ASSERT_EQ(report.modify("zentable.queryclear=yes"), "");
    EXPECT_EQ(report.select(), plainSelect + " order by name");
}

TEST_F(Criteria, StructuredSelectsTakeItemsThatEscapeTheValues) {
    const std::string start =
        R"(QXSELECT( VERSION(400) TABLE(NAME="emp") COLUMN(NAME="emp.id") COLUMN(NAME="emp.name"))"
        R"( COLUMN(NAME="emp.sal") COLUMN(NAME="emp.hired"))";
    struct Case {
        std::string select;
        std::string result;
    };
    // The parentheses around the criteria sit inside the first and last expression texts. In the
    // value, the double quote becomes ~" and the tilde becomes ~~, since the value stands between
    // double quotes; its own parentheses stay as typed.
    const std::string items = R"x(  WHERE(EXP1 = "(((emp.name"  OP = "="  EXP2 = "'a~"b~~(c)')))")x";
    // An existing last WHERE item gets LOGIC = " and " so that the new one can follow it. The word
    // ORDER( inside a literal is not taken for a clause. Where the old items are joined with or, a
    // parenthesis opens in the first one's EXP1 and closes in the last one's EXP2, so "(emp.sal"
    // pairs with "9)".
    const Case cases[] = {
        {start + ")", start + items + " )"},
        {start + R"() ORDER(NAME="emp.id" ASC=yes))", start + items + R"( ) ORDER(NAME="emp.id" ASC=yes))"},
        {start + R"( GROUP(NAME="emp.id")))", start + " " + items + R"() GROUP(NAME="emp.id")))"},
        {start + R"( WHERE(EXP1="emp.name" OP="<>" EXP2="'x ORDER(y'")))",
         start + R"( WHERE(EXP1="emp.name" OP="<>" EXP2="'x ORDER(y'" LOGIC = " and ") )" + items.substr(1) + ")"},
        {start + R"( WHERE(EXP1="emp.sal" OP="<" EXP2="1" LOGIC="or") WHERE(EXP1="emp.sal" OP=">" EXP2="9")))",
         start +
             R"x( WHERE(EXP1="(emp.sal" OP="<" EXP2="1" LOGIC="or") WHERE(EXP1="emp.sal" OP=">" EXP2="9)" LOGIC = " and ") )x" +
             items.substr(1) + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        QueryReport report{db, employeeReport(c.select)};
        ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
        // Typed without C++ escapes the value is a"b~(c), which has the characters that need care
        // in this form.
        EXPECT_TRUE(report.type(1, "name", "a\"b~(c)"));
        // The stored attribute is compared, not select(), because the structured text itself is
        // what these cases check.
        EXPECT_EQ(report.stored(), c.result);
    }
}

TEST_F(Criteria, StructuredSortItemsGoBeforeTheArguments) {
    const std::string start = R"(QXSELECT( TABLE(NAME="emp") COLUMN(NAME="emp.id") COLUMN(NAME="emp.name"))"
                              R"( COLUMN(NAME="emp.sal") COLUMN(NAME="emp.hired")) )";
    const std::string argument = R"(ARG(NAME="a" TYPE=number))";
    QueryReport report{db, employeeReport(start + R"(ORDER(NAME="emp.id" ASC=yes) )" + argument)};
    ASSERT_EQ(report.modify("zentable.querysort=yes"), "");
    EXPECT_TRUE(report.type(1, "sal", "Descending"));
    // The old ORDER of emp.id is replaced by column 3, descending, and the new item stands ahead
    // of ARG.
    EXPECT_EQ(report.stored(), start + R"( ORDER(NAME = "3" ASC =  no) )" + argument + " ");

    QueryReport unordered{db, employeeReport(start + argument)};
    ASSERT_EQ(unordered.modify("zentable.querysort=name"), "");
    EXPECT_TRUE(unordered.type(1, "name", "Ascending"));
    // With no ORDER to replace, the new one still goes ahead of ARG, and querysort=name writes the
    // column's database name instead of its number.
    EXPECT_EQ(unordered.stored(), start + R"( ORDER(NAME = "emp.name" ASC =  yes) )" + argument);
}

TEST_F(Criteria, RefusedSwitches) {
    // A union and a nested select are refused. So is the structured select, where the word union
    // stands only inside a literal; the plain SELECT with such a literal further down is accepted.
    const char* selects[] = {
        "select id, name, sal, hired from emp union select id, name, sal, hired from emp",
        "select id, name, sal, hired from emp where id in (select id from emp)",
        "QXSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"emp.id\") WHERE(EXP1=\"'UNION'\" OP=\"=\" EXP2=\"'x'\"))",
    };
    for (const char* select : selects) {
        SCOPED_TRACE(select);
        QueryReport report{db, employeeReport(select)};
        EXPECT_EQ(ztCanChangeQryMode(report), 0);
        EXPECT_NE(report.modify("zentable.querymode=yes"), "");
        // The count of 0 shows that the refused switch left the report out of query mode, which
        // would show 24 rows.
        EXPECT_EQ(report.rowCount(), 0);
    }
    QueryReport quoted{db, employeeReport("select id, name, sal, hired from emp where name <> 'union'")};
    EXPECT_EQ(ztCanChangeQryMode(quoted), 1);
    QueryReport labels{db, employeeReport(plainSelect, "", "processing=2")};
    EXPECT_EQ(ztCanChangeQryMode(labels), 0);
    QueryReport grid{db, employeeReport(plainSelect, "", "processing=1")};
    EXPECT_EQ(ztCanChangeQryMode(grid), 1);
    QueryReport sharer{db};
    // A report that shows another's rows cannot switch, though the owner could before the share.
    ASSERT_EQ(ztShareData(quoted, sharer), 0);
    EXPECT_EQ(ztCanChangeQryMode(sharer), 0);
    EXPECT_EQ(ztCanChangeQryMode(nullptr), 0);
}

TEST_F(Criteria, DataCallsWorkOnTheDataRows) {
    QueryReport report{db};
    ASSERT_EQ(report.retrieve(), 3);
    ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
    EXPECT_TRUE(report.type(1, "sal", "> 150"));
    // Row 1 is Ann's data row here, not the first criteria row, where "> 150" stays untouched.
    EXPECT_EQ(report.set(1, "sal", 150.0), 0);
    EXPECT_EQ(report.status(1, "sal"), ZT_STATUS_MODIFIED);
    EXPECT_EQ(report.update(), 0);
    // The update has written 150 to the table, so the criterion in the same column did not get in
    // the way.
    EXPECT_THAT(db.query("select sal from emp where id = 1"), ElementsAre("150"));
    EXPECT_EQ(report.sort("sal d"), 1);
    // After the descending sort the data rows are 300, 200.5 and 150, so the first match for sal >
    // 250 is row 1.
    EXPECT_EQ(ztFind(report, "sal > 250", 1, 3), 1);
    EXPECT_EQ(report.send(ZTM_RESELECTROW, 0, 1), 1);
    EXPECT_EQ(report.rowCount(), 24);
    EXPECT_EQ(report.modify("zentable.querymode=no"), "");
    EXPECT_EQ(report.column("id"), "3 2 1");
    // Row 1 is now id 3, which was not changed; the edited row has moved to the end.
    EXPECT_EQ(report.status(1), ZT_STATUS_UNCHANGED);
}

// A criterion that the cell refuses stays in its editor, but it is no value of a data row: neither switching query mode
// off nor a call that works on the data rows behind the criteria stores it there, and an update writes nothing.
TEST(RefusedCriteria, NeverReachTheDataRows) {
    // Each commit of the pending text while the criteria rows are in view reports the refusal once more; the data
    // rows never do.
    struct Path {
        const char* name;
        std::function<void(QueryReport&)> run;
        // How many item errors the path raises after the first refusal, counting the one from
        // switching query mode off.
        int reports;
    };
    const Path paths[] = {
        {"switch off", [](QueryReport&) {}, 1},
        {"sort", [](QueryReport& report) { report.send(ZTM_SORT); }, 2},
        {"update", [](QueryReport& report) { report.update(); }, 2},
        {"retrieve that keeps the rows",
         [](QueryReport& report) {
             // A reply of 2 keeps the old rows, so the retrieve adds its rows behind them.
             report.on(ZT_EVENT_RETRIEVE_START, [](const ZtNotifyArgs&) { return 2; });
             report.retrieve();
         },
         2},
        {"item call", [](QueryReport& report) { report.text(2, "name"); }, 2},
    };
    for (const Path& path : paths) {
        for (const char* typed : {"or 5", "abc"}) {
            SCOPED_TRACE(std::string{path.name} + ": " + typed);
            const fixtures::Database db{fixtures::Dbms::SQLite, employees, "DisableBind=1"};
            QueryReport report{db};
            ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
            ASSERT_EQ(report.retrieve(), 3);
            // "or 5" goes into name and "abc" into sal, so both a text column and a numeric one
            // are tried.
            EXPECT_FALSE(report.type(1, typed[0] == 'o' ? "name" : "sal", typed));
            int refused = 0;
            // Set after the typing, so the refusal from type() itself is not counted. The comma
            // operator counts the event and then replies 0.
            report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs&) { return ++refused, 0; });
            path.run(report);
            ASSERT_EQ(report.modify("zentable.querymode=no"), "");
            EXPECT_EQ(refused, path.reports);
            // Only the start is compared, because the path that keeps the rows ends with the three
            // employees twice.
            EXPECT_THAT(report.column("name"), testing::StartsWith("Ann Bob " + null));
            EXPECT_THAT(report.column("sal"), testing::StartsWith("100 200.5 300"));
            EXPECT_EQ(report.status(1), ZT_STATUS_UNCHANGED);
            // Nothing was modified, so the update succeeds without writing, and the table is read
            // back to confirm it.
            EXPECT_EQ(report.update(), 0);
            EXPECT_THAT(db.query("select name from emp order by id"), ElementsAre("Ann", "Bob", "null"));
        }
    }
}

// The reply to the item error decides what the accept answers; a text that the cell cannot read never becomes a
// criterion, and only a reply of 2 keeps it in the cell.
TEST_F(Criteria, TheItemErrorReplyDecidesWhatARefusedCellKeeps) {
    // Replies 0 and 1 make the accept answer -1, 2 and 3 make it answer 1; of these, 2 alone
    // leaves "or 5" in the cell.
    const struct {
        int reply;
        LRESULT answer;
        const char* cell;
    } cases[] = {{0, -1, ""}, {1, -1, ""}, {2, 1, "or 5"}, {3, 1, ""}};
    for (const auto& one : cases) {
        SCOPED_TRACE(one.reply);
        QueryReport report{db};
        ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
        report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs&) { return one.reply; });
        ztSetCurrentRowCol(report, 1, 2);
        ztSetCurrentText(report, "or 5");
        EXPECT_EQ(report.send(ZTM_ACCEPTTEXT), one.answer);
        EXPECT_EQ(report.select(), plainSelect);
        // Leaving and entering the mode again shows what the cell has really kept, not a text
        // still pending in the editor.
        ASSERT_EQ(report.modify("zentable.querymode=no"), "");
        ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
        ztSetCurrentRowCol(report, 1, 2);
        char text[32] = {};
        ztGetCurrentText(report, text, sizeof text);
        EXPECT_STREQ(text, one.cell);
        // Even with reply 2, where "or 5" still shows in the cell, it adds nothing to the SELECT.
        EXPECT_EQ(report.select(), plainSelect);
    }
}

// A criterion that the host refuses when it changes adds nothing to the SELECT and leaves the cell empty (after a reply
// of 1 the item error follows, after 2 nothing); one that it
// lets pass goes in.
TEST_F(Criteria, ACriterionTheHostRefusesInTheChangeEventAddsNothing) {
    const struct {
        int reply;
        LRESULT answer;
        const char* select;
        const char* cell;
    } cases[] = {{0, 1, " where (((id >  1)))", "> 1"}, {1, -1, "", ""}, {2, 1, "", ""}};
    for (const auto& one : cases) {
        SCOPED_TRACE(one.reply);
        QueryReport report{db};
        ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
        std::vector<std::string> changed;
        report.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs& event) {
            changed.push_back(fixtures::textArgument(event, 2));
            return one.reply;
        });
        report.on(ZT_EVENT_ITEM_ERROR, [](const ZtNotifyArgs&) { return 1; });
        // type() gives a bool, so it is turned back into 1 or -1 to compare with the answer in the
        // table.
        EXPECT_EQ(report.type(1, "id", "> 1") ? 1 : -1, one.answer);
        // The event carries the criterion as typed, not the condition built from it.
        EXPECT_THAT(changed, ElementsAre("> 1"));
        EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR), one.reply == 1 ? 1 : 0);
        EXPECT_EQ(report.select(), plainSelect + one.select);
        // With id > 1 in force two employees match; without it all three come.
        EXPECT_EQ(report.retrieve(), one.reply == 0 ? 2 : 3);
        EXPECT_EQ(report.statements.back(), plainSelect + one.select);
        ztSetCurrentRowCol(report, 1, 1);
        char text[32] = {};
        ztGetCurrentText(report, text, sizeof text);
        EXPECT_STREQ(text, one.cell);
    }
}

// The cell is read before the change event: a text it cannot read meets the item error first. A criterion that the
// host refuses leaves the cell as it was, and the criterion it held before stays in the SELECT.
TEST_F(Criteria, ARefusedCriterionLeavesTheCellsEarlierOne) {
    QueryReport report{db};
    ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
    // Captured by reference, so the assignment further down changes how the handler replies from
    // then on.
    int reply = 0;
    std::vector<std::string> seen;
    report.on(ZT_EVENT_ITEM_CHANGED, [&](const ZtNotifyArgs&) {
        seen.push_back("changed");
        return reply;
    });
    report.on(ZT_EVENT_ITEM_ERROR, [&](const ZtNotifyArgs&) {
        seen.push_back("error");
        return 1;
    });
    EXPECT_FALSE(report.type(1, "id", "or 5"));
    // The text could not be read, so the change event was not raised at all.
    EXPECT_THAT(seen, ElementsAre("error"));
    EXPECT_TRUE(report.type(1, "id", "> 1"));
    reply = 2;
    // The accept answers as if it had worked, because a reply of 2 refuses quietly; the SELECT
    // below still has the earlier > 1.
    EXPECT_TRUE(report.type(1, "id", "> 2"));
    EXPECT_EQ(report.select(), plainSelect + " where (((id >  1)))");
    ztSetCurrentRowCol(report, 1, 1);
    char text[32] = {};
    ztGetCurrentText(report, text, sizeof text);
    EXPECT_STREQ(text, "> 1");
}

TEST_F(Criteria, ClearingTheCriteriaLeavesTheDataRows) {
    QueryReport report{db};
    ASSERT_EQ(report.retrieve(), 3);
    // Ann goes to the deleted rows, which makes Bob data row 1 for the rest of the test.
    EXPECT_EQ(report.deleteRow(1), 1);
    ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
    EXPECT_TRUE(report.type(5, "sal", "> 150"));
    EXPECT_EQ(report.modify("zentable.queryclear=yes"), "");
    EXPECT_EQ(report.rowCount(), 24);
    EXPECT_EQ(report.select(), plainSelect);
    // Column 3 is sal. The call reaches Bob's data row even while the criteria rows are in view.
    EXPECT_EQ(ztSetItemStatus(report, 1, 3, ZT_BUFFER_PRIMARY, ZT_STATUS_MODIFIED), 0);
    EXPECT_EQ(report.status(1, "sal"), ZT_STATUS_MODIFIED);
    EXPECT_EQ(report.modify("zentable.querymode=no"), "");
    EXPECT_EQ(report.status(1, "sal"), ZT_STATUS_MODIFIED);
    // Asks for the original value, which is still Bob's 200.5 although the status was set to
    // modified.
    EXPECT_EQ(report.text(1, "sal", ZT_BUFFER_PRIMARY, true), "200.5");
    EXPECT_EQ(report.rowCount(), 2);
    // Clearing the criteria has not touched the deleted row either.
    EXPECT_EQ(report.send(ZTM_DELETEDCOUNT), 1);
}

TEST_F(Criteria, ARedefinedTableKeepsTheCriteriaOfItsColumns) {
    QueryReport report{db};
    ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
    EXPECT_TRUE(report.type(1, "sal", ">= 200"));
    EXPECT_TRUE(report.type(2, "name", "in (x, y)"));
    EXPECT_TRUE(report.type(3, "hired", "2001-02-03"));
    // The new table has no hired column, so the criterion in row 3 has nowhere to go and drops out
    // of the SELECT below.
    EXPECT_EQ(report.modify("table(column=(name=id dbname='id' type=long key=yes) column=(name=name dbname='name' "
                            "type=char(20)) column=(name=sal dbname='sal' type=number) "
                            "retrieve='select id, name, sal from emp')"),
              "");
    EXPECT_EQ(report.rowCount(), 24);
    EXPECT_EQ(report.select(), "select id, name, sal from emp where (((sal >=  200)) or ((name in ('x','y'))))");
    char text[32] = {};
    ztSetCurrentRowCol(report, 1, report.columnNumber("sal"));
    ztGetCurrentText(report, text, sizeof text);
    // After the redefinition the text has a space at its end, which the typed one did not.
    EXPECT_STREQ(text, ">= 200 ");
}

// A drop-down list or an edit over a code table hands the criteria parser the code of a whole cell that is one of
// its display texts; any other text, a quoted display text or a display text after an operator, is compared as it
// stands with the stored codes. A column edited with a plain edit in query mode takes codes only.
TEST(CodeTableCriteria, TakeTheCodeOrAWholeDisplayText) {
    // A table of its own: the codes H and S are stored, while the report shows "On hold" and
    // "Shipped".
    const fixtures::Database db{
        "create table orders (id integer primary key, status char(1));"
        "insert into orders values (1, 'H'), (2, 'S'), (3, 'H')"};
    const struct {
        const char* style;
        const char* typed;
        const char* where;
    } cases[] = {
        {"ddlb.allowedit=yes", "H", "status = 'H'"},
        {"ddlb.allowedit=yes", "On hold", "status = 'H'"},
        {"ddlb.allowedit=yes", "'On hold'", "status = 'On hold'"},
        {"ddlb.allowedit=yes", "<> On hold", "status <> 'On hold'"},
        {"ddlb.allowedit=yes", "in (H, S)", "status in ('H','S')"},
        {"edit.codetable=yes", "Shipped", "status = 'S'"},
        {"edit.codetable=yes", "'S'", "status = 'S'"},
        {"ddlb.allowedit=yes criteria.override_edit=yes", "On hold", "status = 'On hold'"},
        {"ddlb.allowedit=yes criteria.override_edit=yes", "H", "status = 'H'"},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(std::string{one.style} + ": " + one.typed);
        QueryReport report{db,
                           "detail(height=20) table(column=(name=id dbname='id' type=long key=yes)"
                           " column=(name=status dbname='status' type=char(1) values='On hold\tH/Shipped\tS')"
                           " retrieve='select id, status from orders') column(band=detail id=1 x='0' y='0'"
                           " width='40' height='18' tabsequence=10) column(band=detail id=2 x='40' y='0'"
                           " width='80' height='18' tabsequence=20 " +
                               std::string{one.style} + ")"};
        ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
        EXPECT_TRUE(report.type(1, "status", one.typed));
        // The expected condition is run directly against the database and the ids are compared, so
        // the spelling of the generated SELECT does not matter here.
        const fixtures::QueryRows wanted = db.query(std::string{"select id from orders where "} + one.where);
        EXPECT_EQ(report.retrieve(), std::ssize(wanted));
        EXPECT_EQ(report.rowCount(), 24);
        ASSERT_EQ(report.modify("zentable.querymode=no"), "");
        std::string ids;
        // Joins the ids with spaces, the form in which column() returns them; with no match both
        // are empty, as for the quoted 'On hold'.
        for (const std::string& id : wanted) ids += (ids.empty() ? "" : " ") + id;
        EXPECT_EQ(report.column("id"), ids);
    }
}

TEST_F(Criteria, RequiredColumnsNeedAnEquality) {
    struct Case {
        std::vector<const char*> cells;  // of the column id, from row 1
        int breaksAt;                    // 0: passes
    };
    // Each alternative between ors needs an equality of its own. "= 1" followed by "> 0" breaks at
    // row 2, as the rows are joined with or by default; with "and > 0" both rows form one
    // alternative that already has its equality. With no criteria at all, row 1 is reported.
    const Case cases[] = {
        {{"= 1", "= 2"}, 0},     {{"> 1"}, 1}, {{"= 1", "or > 0"}, 2}, {{"= 1", "> 0"}, 2},
        {{"= 1", "and > 0"}, 0}, {{}, 1},
    };
    for (const Case& c : cases) {
        QueryReport report{db, employeeReport(plainSelect, "criteria.required=yes")};
        ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
        for (size_t row = 0; row < c.cells.size(); ++row) {
            ztSetCurrentRowCol(report, static_cast<int32_t>(row + 1), 1);
            ztSetCurrentText(report, c.cells[row]);
            // The answer is not checked, because a refused comparison such as "> 1" still counts
            // in the search.
            report.send(ZTM_ACCEPTTEXT);
        }
        // Row and column are both the start of the search and its result: the row comes back as 0
        // when nothing is missing.
        int32_t row = 1;
        int16_t column = 1;
        char name[64] = {};
        // The return value is 0 whether or not a cell is missing, so the outcome must be read from
        // row and name.
        EXPECT_EQ(ztFindRequired(report, ZT_BUFFER_PRIMARY, &row, &column, name, 0), 0);
        SCOPED_TRACE(c.cells.empty() ? "" : c.cells.back());
        EXPECT_EQ(row, c.breaksAt);
        EXPECT_STREQ(name, c.breaksAt ? "id" : "");
    }
}

// A required column refuses a comparison that leaves it without an equality, and yet keeps it for the retrieve.
TEST_F(Criteria, ARequiredColumnKeepsTheComparisonItRefuses) {
    QueryReport report{db, employeeReport(plainSelect, "criteria.required=yes")};
    ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
    EXPECT_FALSE(report.type(1, "id", "> 1"));
    // The comparison is in the SELECT although the accept refused it.
    EXPECT_EQ(report.select(), plainSelect + " where (((id >  1)))");
}

TEST_F(Criteria, HostsReadTheKeptCriteriaText) {
    QueryReport report{db};
    fixtures::Heap heap;
    char* result = nullptr;
    ZtCriteriaUpdate block{};
    block.window = report;
    block.heap = heap;
    block.result = &result;
    // No criteria text has been kept for this report, so the answer is null and result stays null,
    // yet flags is still set to 1.
    EXPECT_EQ(ztInvokeCriteriaUpdate(&block), nullptr);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(block.flags, 1u);
    EXPECT_EQ(ztInvokeCriteriaUpdate(nullptr), nullptr);
}

TEST_F(Criteria, StayTextsInMemoryWhileTheRowsAreOnDisk) {
    std::string definition = employeeReport();
    // 12 is the length of update='emp', so the text is replaced by itself plus the disk storage
    // setting.
    definition.replace(definition.find("update='emp'"), 12, "update='emp' data.storage=disk");
    QueryReport report{db, definition};
    ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
    EXPECT_TRUE(report.type(1, "sal", "> 150"));
    EXPECT_TRUE(report.type(2, "name", "like 'A%'"));

    // Bob and id 3 have a sal above 150 and Ann matches like 'A%' in the second row, so all three
    // come.
    EXPECT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.retrieve(), 3);
    ASSERT_EQ(report.statements.size(), 2u);
    // The second retrieve must build the same statement, which shows that the first one did not
    // use up or overwrite the criteria.
    EXPECT_EQ(report.statements[0], report.statements[1]);
    EXPECT_NE(report.statements[1].find("sal >  150"), std::string::npos) << report.statements[1];
    ASSERT_EQ(report.modify("zentable.querymode=no"), "");
    // The data rows on disk hold the employees, with no criteria text among them.
    EXPECT_EQ(report.column("name"), "Ann Bob " + null);
    ASSERT_EQ(report.modify("zentable.querymode=yes"), "");
    char text[32] = {};
    ztSetCurrentRowCol(report, 1, 3);
    ztGetCurrentText(report, text, sizeof text);
    // The criterion is still there after the two retrieves and after leaving query mode and coming
    // back.
    EXPECT_STREQ(text, "> 150");
}

}  // namespace
}  // namespace query_test
