// Converting a structured SELECT into SQL for the DBMS behind a transaction.
#include "db/dbi/select_tables.h"
#include "db/dbi/sql_cursor.h"
#include "db/dbi/structured_reader.h"
#include "db/dbi/transaction.h"
#include "resources/dbi_ids.h"
#include "support/os/module.h"
#include "support/text/ascii.h"

#include <utility>

namespace db {
namespace {

// Each nested part is another level of recursion on the call stack. The outermost part has depth
// 0, so depth 100 is still converted and depth 101 is refused.
constexpr int deepestNesting = 100;

using Attribute = std::optional<std::string>;

// What all select parts of a statement share.
struct Statement {
    DbiTransaction& transaction;
    StructuredReader reader;
    // When true, outer joins are handed to the table list. When false, they become conditions in
    // the WHERE clause.
    bool ansiJoins;
    // Nested parts append to this same string, so text has to be written in the order in which it
    // is read.
    std::string sql{};
};

// Converts one select part and, for the outermost, the items that follow it.
class DbiSelectConverter {
public:
    // Only convert() passes marksOuterTables. Nested parts leave it false. The table list is built
    // on the writer, so out_ must stay declared before tables_.
    DbiSelectConverter(Statement& statement, int depth, bool marksOuterTables = false)
        : statement_{statement},
          reader_{statement.reader},
          depth_{depth},
          out_{statement.transaction, statement.sql},
          tables_{out_, marksOuterTables} {}

    // Only the outermost converter runs this. It reads ORDER and UNION items in whatever order
    // they come and stops at the first ARG, which is left unread and has no counterpart in the
    // SQL.
    void convertStatement() {
        convertPart();
        while (!reader_.atEnd() && !reader_.at("ARG")) {
            if (reader_.openItem("ORDER"))
                order();
            else if (reader_.openItem("UNION"))
                unite();
            else
                throw MalformedSelect{};
            reader_.closeItem();
        }
        out_.write(" ", out_.lineBreak());
    }

private:
    // Adding criteria to a stored statement can drop its closing parenthesis; then ORDER or ARG ends the part.
    void convertPart() {
        // The depth is tested before anything of the part is read, so a deeply nested text ends in
        // a refusal and not in an exhausted stack.
        require(depth_ <= deepestNesting && reader_.accept("QXSELECT"));
        reader_.acceptOpen();
        out_.write(words_.select);
        while (reader_.atKeyword() && !reader_.at("ORDER") && !reader_.at("ARG")) {
            section();
            reader_.closeItem();
        }
        // A part may end without GROUP or HAVING, so the tables and the condition group are
        // finished here as well. After a GROUP or HAVING this is a repeat, and the cleared flag
        // keeps the parenthesis from being written twice.
        endConditions();
        reader_.acceptClose();
    }

    // The new converter starts with fresh clause flags and its own table list but goes on with the
    // shared reader. Because only convertPart() runs, an ORDER item after the part is left for the
    // outermost converter.
    void convertNestedPart() { DbiSelectConverter{statement_, depth_ + 1}.convertPart(); }

    void section() {
        if (reader_.openItem("VERSION"))
            version_ = reader_.optionalNumber();
        else if (reader_.openItem("DISTINCT"))
            out_.write(words_.distinct);
        else if (reader_.openItem("TABLE"))
            table();
        else if (reader_.openItem("COLUMN") || reader_.openItem("COMPUTE"))
            column();
        else if (reader_.openItem("JOIN"))
            join();
        else if (reader_.openItem("WHERE"))
            where();
        else if (reader_.openItem("GROUP"))
            group();
        else if (reader_.openItem("HAVING"))
            having();
        else
            throw MalformedSelect{};
    }

    // The attributes are accepted in any order, as the reading calls in the loop's condition do
    // the work. NAME must be among them. ALIAS and HOLDLOCK may be missing.
    void table() {
        Attribute name;
        TableItem table;
        while (reader_.readText("NAME", name) || reader_.readText("ALIAS", table.alias) ||
               reader_.readBoolean("HOLDLOCK", table.holdLock)) {
        }
        require(name.has_value());
        table.name = std::move(*name);
        tables_.add(std::move(table));
    }

    void column() {
        Attribute name;
        while (reader_.readText("NAME", name)) {
        }
        require(name.has_value());
        // The first column calls lift() on the table list before it is written; later columns are
        // preceded by a separator instead.
        if (std::exchange(wroteColumn_, true))
            out_.write(out_.nextItem());
        else
            tables_.lift();
        out_.write(out_.columnReference(*name));
    }

    // A join takes one of three ways: a plain condition, an entry in the table list for ANSI
    // joins, or a condition in the notation that outerJoinCondition() gives for this DBMS.
    void join() {
        Attribute left, comparison, right, outer1, outer2;
        while (reader_.readText("LEFT", left) || reader_.readText("OP", comparison) ||
               reader_.readText("RIGHT", right) || reader_.readText("OUTER1", outer1) ||
               reader_.readText("OUTER2", outer2)) {
        }
        require(left && comparison && right);
        // If the references come back unchanged, LEFT a.x, OP = and RIGHT b.y give "a.x = b.y ",
        // which writeJoin() turns into "( a.x = b.y ) ".
        if (!outer1 && !outer2)
            return writeJoin(out_.joinReference(*left) + ' ' + *comparison + ' ' + out_.joinReference(*right) + ' ');

        // OUTER1 wins when both outer attributes are present. The version is the one read so far,
        // so a VERSION item counts only for the joins that come after it.
        OuterJoin join{out_.joinReference(*left), *comparison, out_.joinReference(*right),
                       out_.joinReference(outer1 ? *outer1 : *outer2), version_};
        // The table marked is the one on the other side: RIGHT for OUTER1, LEFT for OUTER2. The
        // mark has to be made before writeJoin() places the tables.
        tables_.markOuter(outer1 ? *right : *left);
        // An ANSI join leaves wroteCondition_ alone, so the first real condition after it still
        // writes the WHERE word.
        if (statement_.ansiJoins)
            tables_.addJoin(std::move(join), *left, *right);
        else
            writeJoin(outerJoinCondition(statement_.transaction, std::move(join)));
    }

    // The tables are placed first because the condition that follows belongs behind them. The
    // first condition of the part brings the WHERE word, later joins the conjunction.
    void writeJoin(const std::string& condition) {
        tables_.place();
        if (std::exchange(wroteCondition_, true))
            out_.write(words_.conjunction, out_.nextLine());
        else
            out_.write(words_.where);
        out_.write("( ", condition, ") ");
        joinWrittenLast_ = true;
    }

    // The attributes of a WHERE item are written as they come.
    struct Condition {
        // True for the first WHERE item after a written join. Only that item adds a conjunction
        // and may open the group around the author's conditions.
        bool followsJoin = false;
        // Opening minus closing parentheses in the left sides read so far. It starts at zero again
        // for each WHERE item.
        ptrdiff_t balance = 0;
        // Set while a parenthesis written by leftSide() still waits for its partner.
        bool open = false;
        // Set by the operator and used by the right side, so OP has to come before EXP2 for a list
        // to be enclosed.
        bool takesList = false;
        bool hasRightSide = false;
    };

    void where() {
        tables_.complete();
        // Taking the flag clears it, so the WHERE items after this one count as following a
        // condition and not a join.
        Condition condition{.followsJoin = std::exchange(joinWrittenLast_, false)};
        // Nothing is written between two WHERE items in a row, since the LOGIC attribute of the
        // earlier one has already supplied the connecting word.
        if (!std::exchange(wroteCondition_, true))
            out_.write(out_.lineBreak(), words_.where);
        else if (condition.followsJoin)
            out_.write(words_.conjunction, out_.nextLine());

        while (reader_.atKeyword()) {
            if (reader_.attribute("EXP1"))
                leftSide(condition, reader_.text());
            else if (reader_.attribute("OP"))
                comparison(condition, reader_.text());
            else if (reader_.attribute("EXP2"))
                rightSide(condition, reader_.text());
            else if (reader_.attribute("NEST"))
                subSelect(condition);
            else if (reader_.attribute("LOGIC"))
                out_.write(reader_.text(), out_.nextLine());
            else
                throw MalformedSelect{};
        }
        // A condition with neither EXP2 nor NEST, such as one that consists of a left side alone,
        // gets its closing parenthesis here.
        if (condition.open && !condition.hasRightSide) out_.write(words_.close);
    }

    // An unbalanced parenthesis starts or ends a group of the author's own, which is written as it stands.
    void leftSide(Condition& condition, const std::string& text) {
        // "a" and "f(a)" both leave the balance at 0 and get a parenthesis from the converter.
        // "(a" makes it 1 and is written without one, and since open stays false, the right side
        // adds no closing one either.
        condition.balance += std::ranges::count(text, '(') - std::ranges::count(text, ')');
        if (condition.balance == 0) {
            // After joins, the author's "a = 1 or b = 2" becomes "( ( a = 1 ) or ( b = 2 ) )".
            // Without the outer pair, AND would bind tighter than OR and the joins would apply to
            // the first condition only. endConditions() writes the closing parenthesis.
            if (condition.followsJoin && !std::exchange(conditionGroupOpen_, true)) out_.write("( ");
            out_.write("( ");
            condition.open = true;
        }
        out_.write(out_.conditionOperand(text), " ");
    }

    void comparison(Condition& condition, const std::string& text) {
        // The search finds the letters anywhere and in either case, so "NOT IN" counts as well as
        // "in".
        condition.takesList = support::findNoCase(text, "in") != std::string_view::npos;
        out_.write(text, " ");
    }

    void rightSide(Condition& condition, const std::string& text) {
        // After IN, the text "1, 2" is written as "( 1, 2 ) ", while "(1, 2)" already holds a
        // parenthesis and stays as it is.
        writeOperand(text, condition.takesList && text.find('(') == std::string::npos);
        condition.hasRightSide = true;
        closeCondition(condition);
    }

    // The parentheses around the nested SELECT are written here, because convertPart() only skips
    // those in the structured text. The condition's own parenthesis is closed after them.
    void subSelect(Condition& condition) {
        out_.write(words_.open);
        out_.indentToHere();
        convertNestedPart();
        out_.write(" ", words_.close);
        closeCondition(condition);
    }

    // The flag is cleared as it is tested, so a condition that has both EXP2 and NEST is closed
    // only once.
    void closeCondition(Condition& condition) {
        if (std::exchange(condition.open, false)) out_.write(") ");
    }

    void writeOperand(const std::string& text, bool enclosed) {
        out_.write(enclosed ? "( " : "", text, " ", enclosed ? ") " : "");
    }

    // This must run before GROUP BY or HAVING is written, or the parenthesis around the author's
    // conditions would close behind the wrong clause.
    void endConditions() {
        tables_.complete();
        if (std::exchange(conditionGroupOpen_, false)) out_.write(words_.close);
    }

    void group() {
        endConditions();
        Attribute name;
        bool all = false;
        while (reader_.readText("NAME", name) || reader_.readBoolean("ALL", all)) {
        }
        require(name || all);

        if (!std::exchange(wroteGroup_, true)) out_.write(out_.lineBreak(), words_.groupBy);
        // ALL takes precedence, and a NAME in the same item is then not written.
        if (all)
            out_.write(words_.all, out_.nextLine());
        else
            out_.write(groupNameWrittenLast_ ? out_.nextItem() : "", out_.columnReference(*name));
        // The separator goes only between two names. For ALL, a, b none is written before a, and
        // one is written before b.
        groupNameWrittenLast_ = !all;
    }

    void having() {
        endConditions();
        Attribute left, comparison, right, logic;
        while (reader_.readText("EXP1", left) || reader_.readText("OP", comparison) ||
               reader_.readText("EXP2", right) || reader_.readText("LOGIC", logic)) {
        }
        require(left && comparison && right);

        if (!std::exchange(wroteHaving_, true)) out_.write(out_.lineBreak(), words_.having);
        // A left side that begins with a parenthesis is taken to bring its own grouping. Otherwise
        // "sum(x)", ">" and "5" come out as "( sum(x) > 5 ) ".
        const bool enclosed = !withoutLeadingBlanks(*left).starts_with('(');
        out_.write(enclosed ? "( " : "", *left, " ", *comparison, " ");
        // Only a right side that is itself a SELECT needs enclosing here. Lists are not treated
        // specially as they are in WHERE.
        writeOperand(*right, support::startsWithNoCase(*right, "select"));
        if (enclosed) out_.write(") ");
        // The connecting word is written at the end of its item, so the next HAVING item needs no
        // separator of its own.
        if (logic) out_.write(*logic, out_.nextLine());
    }

    void order() {
        Attribute name;
        // An item without ASC is sorted in descending order, and the direction is written in
        // either case.
        bool ascending = false;
        while (reader_.readText("NAME", name) || reader_.readBoolean("ASC", ascending)) {
        }
        require(name.has_value());
        out_.write(std::exchange(wroteOrder_, true) ? out_.nextItem() : out_.lineBreak() + words_.orderBy);
        out_.write(out_.columnReference(*name), words_.margin, ascending ? words_.ascending : words_.descending);
    }

    // The breaks around the word belong to the new part, which has no indent.
    void unite() {
        out_.write(" ", words_.unionWord, " ");
        // Unions are read by the outermost converter, so each united part has depth 1 however many
        // there are.
        convertNestedPart();
    }

    Statement& statement_;
    StructuredReader& reader_;
    const SqlWords& words_ = sqlWords();
    int depth_;
    SelectWriter out_;
    SelectTables tables_;
    // Stays 0 unless a VERSION item is read, and is handed on with every outer join.
    int32_t version_ = 0;
    // Each of these flags turns true with the first item of its clause and decides between the
    // clause's opening word and a separator.
    bool wroteColumn_ = false;
    bool wroteCondition_ = false;
    bool wroteGroup_ = false;
    bool wroteHaving_ = false;
    bool wroteOrder_ = false;
    bool joinWrittenLast_ = false;
    bool groupNameWrittenLast_ = false;
    bool conditionGroupOpen_ = false;  // the parenthesis that keeps the author's conditions apart from the joins
};

// Throws MalformedSelect when the text does not follow the expected structure. Nothing of the
// partly built SQL reaches the caller then.
std::string convert(DbiTransaction& transaction, std::string_view text) {
    // The questions below overwrite the operation code in the transaction. This puts it back on a
    // normal return and when an exception passes through.
    const InnerCall inner{transaction};
    Statement statement{transaction, StructuredReader{text}, answersYes(transaction, DbiOpAnsiOuterJoin)};
    const bool marksOuterTables = answersYes(transaction, DbiOpSelectConversionOption);
    DbiSelectConverter{statement, 0, marksOuterTables}.convertStatement();
    // A member of a local object is not moved on return by itself, so without std::move the whole
    // statement would be copied.
    return std::move(statement.sql);
}

}  // namespace
}  // namespace db

// The caller receives a text from the given heap and pool. The transaction is used without a test,
// so it must not be null when the text needs converting.
char* ZTAPI DBI_QXToSQL(const char* text, QxstgHeap* heap, uint32_t pool, DbiTransaction* transaction) {
    // A text that already begins with "select" is plain SQL and is copied unchanged.
    if (!text || DBI_DoCompareFirst(text, "select")) return db::newTextOrNull(heap, text, pool);
    try {
        return db::newText(heap, db::convert(*transaction, text), pool);
    } catch (const db::MalformedSelect&) {
        // The caller still gets a copy of the structured text, so the failure shows only in the
        // result code and message. They are set after convert() has been left, where nothing
        // restores them any more.
        db::setResult(*transaction, DbiResultConversionFailed, support::loadString(IDS_DBI_CONVERSION_FAILED));
        return db::newText(heap, text, pool);
    }
}
