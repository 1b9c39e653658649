/*
 * Runs the SQL text parsers over tables of statements and flattens each resulting list into one
 * string, so that a case is just a statement and its expected text. The fixture's helpers put the
 * statement in argText, read the list from resultValue and hand it back through argPointer to be
 * freed. Column parsing needs the table list first, so that helper parses the from clause before
 * the columns. The base fixture's heap check then fails for any list left behind.
 */
#include "fake_dbms.h"

namespace {

using Cases = std::initializer_list<std::pair<std::string, std::string>>;

struct Scanner : FakeDbms {
    // Formats a failure as "!code:text", where argPointer holds the offset of the offending text
    // and argNumber its length. For "select a from a, (b) c" these are 17 and 3, giving "!0:(b)".
    // An offset beyond the end of the statement would make substr throw.
    std::string errorPlace(const std::string& sql) const {
        return '!' + std::to_string(tx->resultCode) + ':' +
               sql.substr(static_cast<size_t>(tx->argPointer.number), static_cast<size_t>(tx->argNumber.number));
    }

    std::string tables(const std::string& sql) {
        tx->argText.text = sql.c_str();
        std::string found = DBI_ParseFrom(tx) ? "aliased " : "";
        // A null list means failure. A statement without a from clause gives an empty list
        // instead, which is why "select 1" expects "" and not an error place.
        if (!tx->resultValue.list) return errorPlace(sql);
        // The assignment in the loop header also leaves the list in argPointer for
        // DBI_FreePrepList, which is given nothing but tx.
        for (const DbiFromTable* from : itemsOf<DbiFromTable>(tx->argPointer.list = tx->resultValue.list))
            found += std::string{from->owner} + '.' + from->name + '/' + from->alias + (from->holdLock ? "+;" : ";");
        DBI_FreePrepList(tx);
        return found;
    }

    std::string columns(const std::string& sql, intptr_t clause = 0) {
        tx->argText.text = sql.c_str();
        tx->argNumber.number = DBI_ParseFrom(tx);
        // Kept in a local because argPointer is overwritten with the column list below, and the
        // table list still has to be freed at the end.
        ShList* from = tx->argPointer.list = tx->resultValue.list;
        tx->argNumber2.number = clause;
        clause ? DBI_ParseColSubset(tx) : DBI_ParseColList(tx);
        std::string found;
        for (const DbiSelectColumn* item : itemsOf<DbiSelectColumn>(tx->argPointer.list = tx->resultValue.list)) {
            if (item->table[0]) found += std::string{item->table} + '/' + item->alias + '.';
            found += item->isExpression ? '[' + std::string{item->text} + ']' : item->text;
            // The direction is shown only when a clause was asked for; items of a select list
            // print without it.
            found += clause && !item->ascending ? " down;" : ";";
        }
        DBI_FreeColBlkList(tx);
        db::freeList(heap, from);
        return found;
    }

    std::string conditions(const std::string& sql) {
        tx->argText.text = sql.c_str();
        tx->argNumber2.number = DbiClauseWhere;
        DBI_ParseWhere(tx);
        std::string found;
        for (const DbiWhereCondition* item : itemsOf<DbiWhereCondition>(tx->resultValue.list))
            found += std::string{item->left} + '|' + item->comparison + '|' + item->right + '|' + item->connector + ';';
        // Must come before argPointer is overwritten with the condition list, because errorPlace
        // reads its offset from there. Conditions found ahead of the error stay in the text.
        if (tx->resultCode) found += errorPlace(sql);
        tx->argPointer = tx->resultValue;
        DBI_FreeWhereList(tx);
        return found;
    }
};

// Keywords inside quotes or comments don't count, and an unclosed quote or comment swallows the
// rest. "where(x)" isn't recognised either, as the word is followed by a parenthesis and not by a
// separator.
TEST_F(Scanner, TheBasicSelectEndsAtTheFirstRealKeyword) {
    for (const auto& [sql, rest] : Cases{{"select 'a where b' /* where */ from t WHERE x", "WHERE x"},
                                         {"select a from t having b group by a", "having b group by a"},
                                         {"select a from t order by a", "order by a"},
                                         {"select a from t where(x)", ""},
                                         {"select a /* where ", ""},
                                         {"select 'a where ", ""}}) {
        tx->argText.text = sql.c_str();
        DBI_ParseBasicSelect(tx);
        EXPECT_EQ(orEmpty(tx->resultValue.text), rest) << sql;
    }
}

// An aggregate inside a sub-select doesn't make the outer statement grouped, and a line break may
// stand between "group" and "by".
TEST_F(Scanner, GroupingIsRecognised) {
    for (const auto& [sql, groups] : {std::pair{"select distinct a from t", 1},
                                      {"select sum (a) from t", 1},
                                      {"select count(a) from t", 0},
                                      {"select a from t group\n by a", 1},
                                      {"select a from t where a = (select max (a) from t)", 0}}) {
        tx->argText.text = sql;
        EXPECT_EQ(DBI_ParseKeyWords(tx), groups) << sql;
    }
}

// Of four name parts the first, db, reaches none of the three fields checked. Doubled quotes
// inside a quoted name become one, blanks around the dots are skipped, and the returned position
// is the comma after the name.
TEST_F(Scanner, IdentifiersLoseTheirQuotes) {
    DbiIdentParse parse{};
    parse.position = R"(db . o."my ""t""".c  , x)";
    EXPECT_STREQ(DBI_ParseIdentifier(tx, &parse), ", x");
    EXPECT_THAT((Texts{parse.owner, parse.table, parse.column}), ElementsAre("o", "my \"t\"", "c"));
}

TEST_F(Scanner, FromTables) {
    static const char* const options[] = {"holdlock", ""};
    static const char* const errors[] = {"{", ""};
    static const char* const skipped[] = {"outer", ""};
    // The word lists travel as addresses in the numeric result, so the arrays have to exist for as
    // long as statements are parsed.
    answer(DbiOpTableOptionWords, reinterpret_cast<intptr_t>(options));
    answer(DbiOpFromErrorWords, reinterpret_cast<intptr_t>(errors));
    answer(DbiOpFromSkipWords, reinterpret_cast<intptr_t>(skipped));
    // Marks the length limit: a name of 128 characters is accepted and one of 129 is an error,
    // with code 0 for a table and 999 for an alias. Tables written without an owner get "me", the
    // user the base fixture connects as.
    const std::string longest(128, 'n');
    for (const auto& [sql, expected] :
         Cases{{"select (select 1 from x) from emp as e, /* , */ dbo.dept where a", "aliased me.emp/e;dbo.dept/;"},
               {"select a from a holdlock, outer b, order by a", "me.a/+;me.b/;"},
               {"select a from \"a b\" \"c d\"", "aliased me.a b/c d;"},
               {"select 1", ""},
               {"select a from {oj a}", "!999:{"},
               {"select a from a, (b) c", "!0:(b)"},
               {"select a from a \"open", "!999:\"open"},
               {"from " + longest, "me." + longest + "/;"},
               {"from n" + longest, "!0:n" + longest},
               {"from t n" + longest, "!999:n" + longest}})
        EXPECT_EQ(tables(sql), expected) << sql;
}

TEST_F(Scanner, ColumnLists) {
    // Every table is given one column, its own name plus "1", so the expansion of a star is
    // visible: "*" over emp and dept becomes "emp1;dept1;" and "e.*" becomes "emp/e.emp1;". The
    // plain number 7 yields an item with empty text, hence the last lone semicolon.
    on[DbiOpTableColumns] = [&](DbiTransaction& record) {
        record.resultValue.list = listOf({column((record.argText.text + std::string{"1"}).c_str())});
    };
    EXPECT_EQ(columns("select distinct e.id as n, a * f(b, ',') , * , e.* , 7 from emp e, dept"),
              "emp/e.id;[a * f(b, ',')];emp1;dept1;emp/e.emp1;;");
    EXPECT_EQ(columns("select a from emp e order by 2 desc, e.id, f(a, b) DESC", DbiClauseOrderBy),
              "2 down;emp/e.id;f(a, b) down;");
    EXPECT_EQ(columns("select a from t group by all a, b having c, d", DbiClauseGroupBy), "all;a;b;");
}

TEST_F(Scanner, SelectItemsByNumber) {
    tx->argText.text = "select a, b + 1 as total, cast(c as int) , *, d from t";
    Texts items;
    // The loop counts in the record's own argNumber, so it relies on the call leaving that field
    // alone. Items count from 1, an alias wins over its expression, and the star and the item
    // after it give null, which take turns into "(null)".
    for (tx->argNumber.number = 1; tx->argNumber.number <= 5; ++tx->argNumber.number) {
        DBI_GetColumnExpression(tx);
        items.push_back(take(tx->resultValue.text));
    }
    EXPECT_THAT(items, ElementsAre("a", "total", "cast(c as int)", "(null)", "(null)"));
}

// A connector is stored with the condition before it, and grouping parentheses are dropped. In "a
// between 1 and 5" the first bound still forms a condition, then the 5 is reported because no
// comparison follows it.
TEST_F(Scanner, Conditions) {
    for (const auto& [sql, expected] : Cases{
             {"where a<=1 AND ( b not in (1, 2) or c = 'x y') order by a", "a|<=|1|and;b|not in|(1, 2)|or;c|=|'x y'|;"},
             {"where a is not null and b >= all (x)", "a|is not|null|and;b|>= all|(x)|;"},
             {"where a between 1 and 5", "a|between|1|;!999:5"},
             {"where not exists (x)", "!999:not exists"},
             {"where f(a) = 1", "!999:f(a)"},
             {"where (a = 1", "a|=|1|;!999:"}})
        EXPECT_EQ(conditions(sql), expected) << sql;
}

}  // namespace
