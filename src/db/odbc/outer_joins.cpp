#include "db/odbc/outer_joins.h"

#include "db/dbi/sql_cursor.h"
#include "db/odbc/errors.h"
#include "db/odbc/names.h"
#include "db/odbc/settings.h"
#include "db/odbc/templates.h"

namespace db {
namespace {

struct OperatorSyntax {
    std::string text, mark;

    explicit operator bool() const { return !text.empty() && !mark.empty(); }
};

OperatorSyntax operatorSyntax(const OdbcConnection& connection) {
    const SyntaxTemplate found = odbcGetSyntax(connection, "QXOuterJoin");
    return {found.text, odbcProfileString(found.section, "QXOuterJoinOperator", 4)};
}

[[noreturn]] void refuseJoin(DbiTransaction& transaction) {
    refuseWith(transaction, support::loadString(IDS_ODBC_SYNTAX_UNSUPPORTED) + "Outer join\nDo you want to continue?");
}

void writeWithOperator(OdbcConnection& connection, const DbiOuterJoin& join) {
    const OperatorSyntax syntax = operatorSyntax(connection);
    const std::string_view left = orEmpty(join.left), right = orEmpty(join.right), outer = orEmpty(join.outer),
                           comparison = orEmpty(join.comparison);
    const std::string text = expandTemplate(syntax.text, [&](std::string_view name) {
        if (sameSqlName(name, "&FirstJoin")) return std::string{left};
        if (sameSqlName(name, "&SecondJoin")) return std::string{right};
        if (sameSqlName(name, "&Operator")) return std::string{comparison};
        if (sameSqlName(name, "&OuterJoin1")) return outer == left ? syntax.mark : "";
        if (sameSqlName(name, "&OuterJoin2")) return outer == right ? syntax.mark : "";
        refuseJoin(connection.transaction);
    });
    const size_t size = DBI_OUTER_JOIN_OUTPUT_SIZE(left.size() + right.size() + comparison.size());
    if (!syntax || text.empty() || text.size() >= size || !join.output) refuseJoin(connection.transaction);
    copyText(join.output, size, text);
}

std::string mirrored(std::string_view comparison) {
    std::string text{comparison};
    const std::string_view bare = support::trim(comparison);
    if (bare == "<" || bare == "<=") std::ranges::replace(text, '<', '>');
    if (bare == ">" || bare == ">=") std::ranges::replace(text, '>', '<');
    return text;
}

// A join as it is written: tables with their aliases, and the condition with the outer side first.
struct WrittenJoin {
    std::string left, right, condition;
    bool rightIsOuter = false;

    const std::string& outer() const { return rightIsOuter ? right : left; }
    const std::string& inner() const { return rightIsOuter ? left : right; }
};

WrittenJoin written(const OdbcConnection& connection, const DbiOuterJoin& join) {
    const auto name = [&](const char* text) { return odbcQuoteNameParts(connection, orEmpty(text)); };
    const auto table = [&](const char* text, const char* alias) {
        return name(text) + ' ' + (orEmpty(alias).empty() ? "" : std::string{alias} + ' ');
    };
    const bool rightIsOuter =
        sameSqlName(odbcRemoveDoubleQuotes(orEmpty(join.outer)), odbcRemoveDoubleQuotes(orEmpty(join.right)));
    const std::string comparison{orEmpty(join.comparison)};
    return {table(join.leftTable, join.leftAlias), table(join.rightTable, join.rightAlias),
            rightIsOuter ? name(join.right) + ' ' + mirrored(comparison) + ' ' + name(join.left)
                         : name(join.left) + ' ' + comparison + ' ' + name(join.right),
            rightIsOuter};
}

std::string escapeText(const OdbcConnection& connection, const ShList* joins) {
    std::string text;
    WrittenJoin previous;
    for (const DbiOuterJoin* record : ListItems<DbiOuterJoin>{joins}) {
        const WrittenJoin join = written(connection, *record);
        const std::string ending = " LEFT OUTER JOIN " + join.inner() + " ON " + join.condition + '}';
        if (join.rightIsOuter == previous.rightIsOuter && join.left == previous.left && join.right == previous.right)
            text.replace(text.size() - 1, 1, " AND " + join.condition + '}');
        else if (join.outer() == previous.left || (!previous.rightIsOuter && join.outer() == previous.right))
            text = "{oj " + text + ending;
        else
            text += (text.empty() ? "{oj " : ", {oj ") + join.outer() + ending;
        previous = join;
    }
    return text;
}

}  // namespace

char odbcOuterJoinStyle(OdbcConnection& connection) {
    if (connection.outerJoinStyle) return connection.outerJoinStyle;
    if (textInfo(connection, SQL_OUTER_JOINS).find_first_of("YPF") != 0)
        return connection.outerJoinStyle = noOuterJoins;
    return connection.outerJoinStyle = operatorSyntax(connection) ? outerJoinOperator : outerJoinEscape;
}

// Callers pass a list in the escape style only, so a DBMS without outer joins must not be read that way.
void odbcOuterJoinText(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    if (odbcOuterJoinStyle(connection) == outerJoinEscape)
        transaction.resultValue.text = newText(transaction.heap, escapeText(connection, transaction.argText.list));
    else if (const auto* join = transaction.argText.as<DbiOuterJoin>())
        writeWithOperator(connection, *join);
}

}  // namespace db
