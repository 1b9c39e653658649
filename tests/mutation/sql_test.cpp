// The scanners of SQL text and the converter of structured SELECT texts, fed mutated input.
#include "campaign.h"
#include "fake_dbms.h"

namespace {

// Results travel through the one transaction record: a call leaves its product in resultValue, and
// the next call takes it from argPointer. A product therefore has to be freed or copied out before
// another call writes its own result there.
class SqlMutation : public FakeDbms {
protected:
    // Each scanner on its own, with what it made freed again.
    void scan(const std::string& sql) {
        // The record borrows the characters of sql instead of owning them, so the string has to
        // stay alive and unchanged until the last call of scan that reads the text.
        tx->argText.text = sql.c_str();
        DBI_ParseBasicSelect(tx);
        DBI_ParseKeyWords(tx);
        // Columns are counted from 1. The second text of SelectTexts has a single column, so
        // numbers 2 and 3 ask beyond the end of its list.
        for (int number = 1; number <= 3; ++number) {
            tx->argNumber.number = number;
            DBI_GetColumnExpression(tx);
            qxstg_free(heap, const_cast<char*>(tx->resultValue.text));
        }
        DBI_ParseFrom(tx);
        // The table list is kept aside because the column parser overwrites resultValue. It is
        // read again for the order by and group by lists, so it is freed last.
        DbiSlot from = tx->resultValue;
        tx->argPointer = from;
        tx->argNumber.number = 1;
        DBI_ParseColList(tx);
        tx->argPointer = tx->resultValue;
        DBI_FreeColBlkList(tx);
        for (const int32_t clause : {DbiClauseWhere, DbiClauseHaving}) {
            tx->argNumber2.number = clause;
            DBI_ParseWhere(tx);
            tx->argPointer = tx->resultValue;
            DBI_FreeWhereList(tx);
        }
        for (const int32_t clause : {DbiClauseOrderBy, DbiClauseGroupBy}) {
            // Set anew in each round, since freeing the previous list left argPointer on that list
            // and not on the tables.
            tx->argPointer = from;
            tx->argNumber2.number = clause;
            DBI_ParseColSubset(tx);
            tx->argPointer = tx->resultValue;
            DBI_FreeColBlkList(tx);
        }
        tx->argPointer = from;
        DBI_FreePrepList(tx);
    }
};

TEST_F(SqlMutation, SelectTexts) {
    // Whatever table is asked about, it has the one column c1, so the star columns of the texts
    // get an answer without a database.
    on[DbiOpTableColumns] = [&](DbiTransaction& record) { record.resultValue.list = listOf({column("c1")}); };
    mutation::run(
        {"sql",
         {"select distinct e.id as n, a * f(b, ',') , * , e.* , 7 from emp e, dept where a<=1 AND ( b not "
          "in (1, 2) or c = 'x y') group by all a, b having sum(c) > 1 order by 2 desc, e.id",
          "select (select 1 from x) from emp as e, /* , */ dbo.dept where a is not null and b >= all (x)",
          "select \"a b\".\"c\"\"d\" from \"a b\" holdlock, outer t where x between 1 and 5 union select 1"},
         {"select ", " from ", " where ",   " group by ", " having ", " order by ", " union ", "(",     ")",
          "'",       "\"",     "/*",        "*/",         ",",        ".",          " as ",    " and ", " or ",
          " not ",   " in ",   " between ", " is null",   "{oj ",     "}",          " desc",   " all ", "*"},
         [&](const std::string& input) { scan(input); }});
}

TEST_F(SqlMutation, StructuredSelectTexts) {
    // In the third text the character \x01 stands between the closed select and its ARGUMENTS
    // list, and it is also among the loose pieces.
    mutation::run({"structured_select",
                   {R"(QXSELECT( VERSION(400) TABLE(NAME="employee") COLUMN(NAME="employee.emp_id")
                       COLUMN(NAME="employee.emp_name") WHERE(EXP1="employee.dept_id" OP="=" EXP2=":dept") )
                       ORDER(NAME="employee.emp_name" ASC=yes) ARG(NAME="dept" TYPE=number))",
                    "QXSELECT(TABLE(NAME='a') TABLE(NAME='b') COLUMN(NAME='c') COMPUTE(NAME='sum(d)') "
                    "JOIN(LEFT='a.x' OP='=' RIGHT='b.x' OUTER1='a.x') WHERE(EXP1='c' OP='not IN' EXP2='1,2' "
                    "LOGIC='or') GROUP(ALL=true) GROUP(NAME='c') HAVING(EXP1='sum(d)' OP='>' EXP2='Select 1') "
                    "ORDER(NAME='c')",
                    "QXSELECT(TABLE(NAME='a') COLUMN(NAME='c') UNION(QXSELECT(TABLE(NAME='b') COLUMN(NAME='d'))))"
                    "\x01 ARGUMENTS=((\"a\", number), (\"b\", stringlist))"},
                   {"QXSELECT(",
                    "TABLE(NAME='",
                    "COLUMN(NAME='",
                    "WHERE(",
                    "EXP1='",
                    "OP='",
                    "EXP2='",
                    "LOGIC='",
                    "JOIN(",
                    "GROUP(",
                    "HAVING(",
                    "ORDER(",
                    "ASC=yes",
                    "ARG(NAME='",
                    "TYPE=",
                    "UNION(",
                    "')",
                    ")",
                    "\"",
                    "'",
                    "\x01"},
                   [&](const std::string& input) {
                       qxstg_free(heap, DBI_QXToSQL(input.c_str(), heap, 0, tx));
                       // DBI_QXToArgs takes writable text, so it gets a copy and the input itself
                       // stays as it was.
                       std::string copy = input;
                       qxstg_free(heap, DBI_QXToArgs(copy.data(), heap, 0));
                   }});
}

}  // namespace
