/*
 * Turns a table's stored statement into the text that goes to the interface. ztBuildSelect works
 * in stages: criteria and order are added first, then a structured SELECT becomes SQL, and last
 * each argument marker is replaced in step with the table's list of references. A statement
 * without references leaves early, put on one line. Argument values end up either in the text as
 * literals or in `parameters`, so the caller needs both results.
 */
#include "zentable/rows/db/select_statement.h"

#include <zentable/dbi.h>

#include "db/dbi/sql_cursor.h"
#include "support/storage/pool_resource.h"
#include "zentable/model/instance.h"
#include "zentable/rows/query/select_criteria.h"

namespace zentable {
namespace {

void appendLiterals(std::string& sql, const RetrievalArgument& argument, const SqlLiterals& literals) {
    for (const ZtValue& value : argument.values) {
        if (&value != &argument.values.front()) sql += ',';
        literals.append(sql, viewOf(value), argument.type);
    }
}

}  // namespace

std::string onOneLine(std::string sql) {
    db::SqlCursor cursor{sql};
    while (!cursor.atEnd()) {
        const size_t start = cursor.position();
        if (cursor.skipQuoted()) continue;
        // The break that ends a comment must survive, or the rest of the statement would become
        // part of the comment. A CR and LF pair is passed over as one break.
        if (cursor.at("--")) {
            cursor.moveTo(sql.find_first_of("\r\n", start));
            cursor.take('\r');
            cursor.take('\n');
            continue;
        }
        cursor.step();
        // Starting at 1 at the least means that a break at the very start of the text stays.
        for (size_t i = std::max<size_t>(start, 1); i < cursor.position(); ++i) {
            if (sql[i] == '\r' || sql[i] == '\n') sql[i] = ' ';
        }
    }
    return sql;
}

std::string plainSql(ZtInstance& instance, DbiTransaction& connection, std::string text) {
    if (!support::startsWithNoCase(text, "QXSELECT")) return text;
    // The converted text belongs to the instance's heap and is freed on return. A null result
    // falls back to the unconverted text.
    const support::HeapPtr<char> sql{DBI_QXToSQL(text.c_str(), instance.heap, instance.pool, &connection),
                                     {instance.heap}};
    return sql ? sql.get() : text;
}

Text ztBuildSelect(ZtInstance& instance, const RetrievalArguments& arguments, DbiTransaction& connection,
                   DbiBindMode mode, BindParameters& parameters) {
    if (!instance.table->sql) return std::nullopt;
    std::string text = *instance.table->sql;
    if (instance.table->criteria) text = ztSelectAddOrder(instance, ztSelectAddCriteria(instance, text));
    text = plainSql(instance, connection, std::move(text));
    const ZtTable& table = *instance.table;
    if (table.argumentReferences.empty()) return onOneLine(std::move(text));
    if (!table.arguments) return std::nullopt;

    // A marker carries one value, so a single list argument switches the whole statement to
    // literals: the values 3 and 5 become "3,5".
    if (std::ranges::any_of(arguments.items, &RetrievalArgument::isList)) mode = DbiBindLiterals;
    const SqlLiterals literals{instance, connection};
    std::string sql;
    auto reference = table.argumentReferences.begin();
    for (const char c : text) {
        if (c != argumentMarker) {
            sql += c;
            continue;
        }
        // Markers and references pair by position, so one marker too many yields no statement
        // instead of a wrong value.
        if (reference == table.argumentReferences.end()) return std::nullopt;
        const auto index = static_cast<size_t>(reference++->index);
        if (index >= std::min(arguments.items.size(), table.arguments->size())) return std::nullopt;
        const RetrievalArgument& argument = arguments.items[index];
        if (mode == DbiBindLiterals) {
            appendLiterals(sql, argument, literals);
        } else {
            const std::string name = ":" + (*table.arguments)[index].name;
            sql += mode == DbiBindQuestionMarks ? "?" : name;
            parameters.add(name, viewOf(argument.values.at(0)), argument.type, 0, literals);
        }
    }
    return sql;
}

// "2 execute p" prepares "execute p" and asks for result set 2; without a number it is 1. Reading
// five digits at most keeps std::stoi within range.
void ztPrepareProcedure(DbiTransaction& connection, const std::string& text) {
    constexpr size_t mostDigits = 5;
    const size_t digits = std::min(std::strspn(text.c_str(), "0123456789"), mostDigits);
    const char* call = text.c_str() + digits;
    if (digits > 0) call += std::strspn(call, " ");
    DBI_ProcPrepare(&connection, call, digits > 0 ? std::stoi(text.substr(0, digits)) : 1);
}

}  // namespace zentable
