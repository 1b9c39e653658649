/*
 * Turns the criteria of a report's query rows into conditions and sort columns for its SELECT, as
 * WHERE( and ORDER( items of the structured form or as SQL text. Both entry points take the
 * connection from criteriaConnection and build a ColumnSource, which settles the form and what
 * each column is called. For conditions, WhereWriter appends token after token to one text, and
 * its flags decide which joints and parentheses come next. Rows must therefore be announced with
 * startRow before their columns, and finish must come last. Sort choices need no writer: they are
 * the first tokens in row 0.
 */
#include "zentable/rows/query/criteria_sql.h"

#include <zentable/dbi_sql.h>

#include "db/dbi/transaction.h"
#include "support/locale/date_time.h"
#include "support/storage/pool_resource.h"
#include "support/text/ascii.h"
#include "zentable/model/instance.h"
#include "zentable/model/objects.h"
#include "zentable/rows/db/retrieve_state.h"
#include "zentable/rows/db/select_statement.h"
#include "zentable/model/item_access.h"
#include "zentable/rows/db/sql_literals.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/query/criteria.h"
#include "zentable/rows/query/sql_keywords.h"
#include "zentable/window/grid/grid_commands.h"
#include "zentable/window/paint/geometry.h"

namespace zentable {
namespace {

using Kind = ZtCriteriaTokenKind;

// The texts that a condition is made of, in one of the two forms. A %s stands for a token or value.
struct Pieces {
    // The writer opens the parentheses, while these texts close them: each value piece closes one
    // condition. In the SQL form, rowJoint and connectorClosingRow also close the row before; in
    // the structured form their ")" ends the WHERE( item, and closeGroup closes the row.
    std::string_view rowJoint;
    std::string_view columnJoint;
    std::string_view itemOpening;
    std::string_view endOfFirst;
    std::string_view comparison;
    std::string_view nullComparison;
    std::string_view connectorClosingRow;
    std::string_view connectorInRow;
    std::string_view number;
    std::string_view plain;  // a list, a null or a date literal
    std::string_view quoted;
};

// On a numeric column t.a, the tokens = and 5 become, apart from spacing, WHERE(EXP1 = "(((t.a" OP
// = "=" EXP2 = "5)))" once finish() has closed two groups.
constexpr Pieces structuredPieces{
    " LOGIC = \"or\") ", " LOGIC = \"and\") ", " WHERE(EXP1 = \"",  "\" ",
    " OP = \"%s\" ",     " OP = \"is\" ",      " LOGIC = \"%s\")",  " LOGIC = \"%s\")",
    " EXP2 = \"%s)\" ",  " EXP2 = \"%s)\"",    " EXP2 = \"'%s')\"",
};

constexpr Pieces sqlPieces{
    ") or ", " and ", "", "", " %s ", " is ", ") %s ", " %s ", " %s)", "%s)", "'%s')",
};

// Replaces the first %s and does not search the value, so a %s inside a criterion stays as it is.
std::string filled(std::string_view piece, std::string_view value) {
    const size_t at = piece.find("%s");
    if (at == std::string_view::npos) return std::string{piece};
    return std::string{piece.substr(0, at)}.append(value).append(piece.substr(at + 2));
}

// A group closes inside the last quoted string: its closing quote gives way to ")" and the quote.
void closeGroup(std::string& text) {
    // The trailing blank behind the quote goes too: EXP2 = "5)" becomes EXP2 = "5))". This relies
    // on the value pieces ending with their closing quote.
    const size_t quote = text.rfind('"');
    if (quote != std::string::npos) text.erase(quote);
    text += ")\"";
}

std::string doubledQuotes(DbiTransaction& connection, const std::string& text) {
    const db::InnerCall inner{connection};
    // Argument and result travel through fields of the connection, so the result is copied into
    // its own string while the guard is still alive.
    connection.argPointer.text = text.c_str();
    DBI_DoubleTheQuotes(&connection);
    return std::string{support::orEmpty(connection.resultValue.text)};
}

// What the SELECT and the DBMS say of the report's columns.
class ColumnSource {
public:
    ColumnSource(ZtInstance& instance, DbiTransaction& connection)
        : instance{instance},
          connection{connection},
          structured{support::startsWithNoCase(instance.table->sql.value_or(""), "QXSELECT")},
          sql{onOneLine(plainSql(instance, connection, instance.table->sql.value_or("")))} {}

    // The select-list expression of the column; none when the SELECT has none for it.
    Text expression(int column) const {
        const db::InnerCall inner{connection};
        connection.argText.text = sql.c_str();
        connection.argNumber.number = column;
        DBI_GetColumnExpression(&connection);
        // The buffer is this method's to release: it is copied first, then freed on the
        // connection's heap.
        char* found = connection.resultValue.buffer;
        if (!found) return std::nullopt;
        std::string text{found};
        qxstg_free(connection.heap, found);
        return text;
    }

    // The column's database name as the DBMS wants it written: each of its parts delimited where it must be.
    std::string columnReference(int column) const {
        const ZtColumnDesc& description = instance.table->columns[column];
        const std::string name = description.dbName.value_or(description.name);
        if (description.isComputed()) return name;
        // At most two dots split the name, and the third part takes the rest: a.b.c.d gives a, b
        // and c.d. Without a further dot, dot - start is a huge length, which substr cuts at the
        // end of the name.
        std::string reference;
        size_t start = 0;
        for (int part = 0; part < 3; ++part) {
            const size_t dot = part < 2 ? name.find('.', start) : std::string::npos;
            if (part > 0) reference += '.';
            reference += db::delimited(connection, std::string_view{name}.substr(start, dot - start));
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        return reference;
    }

    std::string databaseName(int column) const {
        const ZtColumnDesc& description = instance.table->columns[column];
        return description.dbName.value_or(description.name);
    }

    // Whether the column takes part: it has a column object that is not invisible.
    bool isShown(int column) const {
        // A column without such an object gets no condition and no sort item, even if its cells
        // hold criteria.
        const ZtObject* object = instance.table->columns[column].object;
        return object && object->as<ColumnObject>() && isVisible(instance, *object);
    }

    ZtInstance& instance;
    DbiTransaction& connection;
    const bool structured;
    const std::string sql;
};

// What a ":name" value stands for in a bound nested child: that item of its parent row.
struct ParentItem {
    enum Form { Number, Quoted, Plain, Null, Unreadable } form;
    std::string text;
};

// None means an ordinary value, for the column's own type to handle: no leading colon, no parent,
// or a parent row that does not exist. Once the parent row is found there is always an answer, if
// need be " ? ".
std::optional<ParentItem> parentItem(ZtInstance& child, const std::string& given) {
    ZtInstance* parent = given.starts_with(':') ? nestedParentOf(child) : nullptr;
    const int32_t row = parent ? nestedParentRow(child) : -1;
    if (!parent || !parent->table->primary().has(row)) return std::nullopt;
    const ZtTable& table = *parent->table;
    const std::string_view name = std::string_view{given}.substr(1);
    int column = 1;
    while (column <= table.columnCount() && !support::equalsNoCase(table.columns[column].name, name)) ++column;
    if (column > table.columnCount()) return ParentItem{ParentItem::Unreadable, " ? "};

    const ZtItem item = readItem(table, row, column);
    const ZtColumnType type = table.columns[column].type;
    DbiTransaction* connection = criteriaConnection(child);
    if (item.kind() == ZtItem::Kind::Unreadable || !connection) return ParentItem{ParentItem::Unreadable, " ? "};
    if (item.isNull()) return ParentItem{ParentItem::Null, " NULL "};
    // The type of the parent's column counts here, not that of the column being restricted. A
    // numeric or temporal item that yields no number or moment falls through to quoted text.
    if (isNumeric(type) && item.number()) {
        return ParentItem{ParentItem::Number, SqlLiterals{child, *connection}.numberText(*item.number())};
    }
    if (isTemporal(type) && item.dateTime()) {
        return ParentItem{ParentItem::Plain, dateLiteral(*connection, *item.dateTime())};
    }
    return ParentItem{ParentItem::Quoted, std::string{item.text()}};
}

// The operator is written before its value, so this looks one token ahead: for "= :dept" with a
// null dept in the parent row, "is" must be written instead of "=".
bool comparesWithNull(ZtInstance& child, const ZtCriteriaToken& token) {
    const std::optional<ParentItem> item = token.kind == Kind::Value ? parentItem(child, token.text) : std::nullopt;
    return item && item->form == ParentItem::Null;
}

// Keeps up to three levels of parentheses open: the whole, the row and the single condition. The
// first comparison opens three, the first of a later row two, others one. Without connectors,
// columns of a row are joined by "and" and rows by "or": a = 5 with b > 1, then a = 7, gives (((a
// = 5) and (b > 1)) or ((a = 7))), apart from spacing.
class WhereWriter {
public:
    explicit WhereWriter(const ColumnSource& source)
        : source{source}, pieces{source.structured ? structuredPieces : sqlPieces} {}

    void column(int column, const ZtCriteriaCell& cell) {
        const ZtColumnType type = source.instance.table->columns[column].type;
        // The expression from the SELECT wins over the description's name. The structured form
        // escapes it, because there it stands inside a quoted string.
        const Text found = source.expression(column);
        std::string expression = found               ? *found
                                 : source.structured ? source.databaseName(column)
                                                     : source.columnReference(column);
        if (source.structured) expression = ztQueryEscapeText(expression);

        bool inList = false;
        for (size_t i = 0; i < cell.tokens.size(); ++i) {
            const ZtCriteriaToken& token = cell.tokens[i];
            switch (token.kind) {
            case Kind::Operator:
                comparison(expression, token.text,
                           i + 1 < cell.tokens.size() && comparesWithNull(source.instance, cell.tokens[i + 1]));
                // Holds until the next operator, so the list behind "in" is written without quotes
                // around it.
                inList = support::equalsNoCase(token.text, "in");
                break;
            case Kind::Connector: connector(token.text); break;
            case Kind::Value: value(type, token.text, inList); break;
            }
        }
    }

    // Writes nothing yet: a row without usable cells leaves no trace, as the joint waits for the
    // next comparison.
    void startRow() { firstInRow = true; }

    Text finish() {
        if (text.empty()) return std::nullopt;
        // The last value has closed its own condition; the last row and the whole are still open.
        for (int i = 0; i < 2; ++i) source.structured ? closeGroup(text) : void(text += ')');
        return text;
    }

private:
    void joint(std::string_view piece) {
        if (source.structured && piece == pieces.rowJoint) closeGroup(text);
        text += piece;
    }

    // A parent item that is null is compared with "is".
    void comparison(const std::string& expression, const std::string& op, bool withNull) {
        // At the very start there is nothing to join, and after a connector the joining is already
        // done.
        if (!firstSinceConnector) joint(firstInRow ? pieces.rowJoint : pieces.columnJoint);
        text += pieces.itemOpening;
        if (firstOfAll) text += '(';
        if (firstInRow) text += '(';
        text += '(';
        text += expression;
        text += pieces.endOfFirst;
        firstOfAll = firstInRow = firstSinceConnector = false;
        text += withNull ? std::string{pieces.nullComparison}
                         : filled(pieces.comparison, source.structured ? ztQueryEscapeText(op) : op);
    }

    void connector(const std::string& word) {
        firstSinceConnector = true;
        // A connector that begins a later row replaces the "or" between rows, so it has to close
        // the row before as well: "and" writes ") and " where rowJoint would have written ") or ".
        const bool closesRow = !firstOfAll && firstInRow;
        if (closesRow && source.structured) closeGroup(text);
        const std::string written = source.structured ? ztQueryEscapeText(word) : word;
        text += filled(closesRow ? pieces.connectorClosingRow : pieces.connectorInRow, written);
    }

    void value(ZtColumnType type, const std::string& given, bool inList) {
        const auto escaped = [&](const std::string& value) {
            return source.structured ? ztQueryEscapeText(value) : value;
        };
        // Each form returns, so the rules below, which go by the type of the restricted column, do
        // not touch a parent's item.
        if (const std::optional<ParentItem> item = parentItem(source.instance, given)) {
            switch (item->form) {
            case ParentItem::Number: text += filled(pieces.number, escaped(item->text)); return;
            case ParentItem::Quoted:
                text += filled(pieces.quoted, doubledQuotes(source.connection, escaped(item->text)));
                return;
            case ParentItem::Plain:
            case ParentItem::Null:
            case ParentItem::Unreadable: text += filled(pieces.plain, escaped(item->text)); return;
            }
        }
        if (isNumeric(type)) {
            text += filled(pieces.number, escaped(given));
            return;
        }
        std::string value = given;
        // The blanks are part of the comparison: a token " NULL " is written plain, while the bare
        // word is treated like other text.
        bool plain = inList || support::equalsNoCase(value, " NULL ");
        if (!plain && isTemporal(type)) {
            const int mode = type == ZtColumnType::DateTime ? SH_PARSE_DATE_TIME
                             : type == ZtColumnType::Date   ? SH_PARSE_DATE
                                                            : SH_PARSE_TIME;
            // Text that does not parse, or that dateLiteral has no literal for, stays as given and
            // is written in quotes.
            if (const std::optional<ShDateTime> moment = support::parseDateTime(value, mode)) {
                std::string literal = dateLiteral(source.connection, *moment);
                if (!literal.empty()) {
                    value = std::move(literal);
                    plain = true;
                }
            }
        }
        if (plain) {
            text += filled(pieces.plain, escaped(value));
        } else {
            text += filled(pieces.quoted, doubledQuotes(source.connection, escaped(value)));
        }
    }

    const ColumnSource& source;
    const Pieces& pieces;
    std::string text;
    // These flags tell the next comparison what to open and whether to join. It clears all three;
    // startRow sets the second again and connector() the third, while the first stays false.
    bool firstOfAll = true;
    bool firstInRow = true;
    bool firstSinceConnector = true;
};

// owner.table.column, with the owner only when the expression names it; the expression itself when it is no name.
std::string normalizedIdentifier(DbiTransaction& connection, const std::string& expression) {
    DbiIdentParse parse{};
    parse.position = expression.c_str();
    DBI_ParseIdentifier(&connection, &parse);
    if (parse.error) return expression;
    std::string name;
    // Two dots are taken as the sign of an owner: dbo.emp.name keeps its owner, while for emp.name
    // parse.owner is ignored even if it is filled.
    if (std::ranges::count(expression, '.') == 2) name += std::string{parse.owner} + '.';
    if (parse.table[0]) name += std::string{parse.table} + '.';
    return name + parse.column;
}

// The first column listed becomes the leading sort column. A grid goes by the order of its column
// objects, other reports by column number.
std::vector<int> sortColumnOrder(ZtInstance& instance) {
    std::vector<int> order;
    if (instance.grid) {
        for (ZtObject* object : gridColumnObjects(instance)) {
            if (const auto* column = object->as<ColumnObject>()) order.push_back(column->column);
        }
        return order;
    }
    for (int column = 1; column <= instance.table->columnCount(); ++column) order.push_back(column);
    return order;
}

}  // namespace

// Null without a retrieve state, or when the state has neither connection. The two item functions
// then return none, and parentItem falls back to " ? ".
DbiTransaction* criteriaConnection(ZtInstance& instance) {
    RetrieveState* state = instance.table->retrieve.find();
    if (!state) return nullptr;
    return state->hostTransaction ? state->hostTransaction : state->activeConnection;
}

std::string ztQueryEscapeText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // a"b~c becomes a~"b~~c. The "~" is escaped too, or a reader could not tell it from one
        // that escapes a quote.
        if (c == '"' || c == '~') escaped += '~';
        escaped += c;
    }
    return escaped;
}

Text ztQueryWhereItems(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    DbiTransaction* connection = criteriaConnection(instance);
    if (!table.criteria || !connection) return std::nullopt;
    const ColumnSource source{instance, *connection};
    WhereWriter writer{source};
    ZtCriteriaBuffer& criteria = table.criteria.get();
    const int32_t rows = table.criteriaRows.count();
    // With a sort row, row 0 holds sort choices, which must not be read as conditions.
    for (int32_t row = hasSortRow(instance) ? 1 : 0; row < rows; ++row) {
        writer.startRow();
        for (int column = 1; column <= table.columnCount(); ++column) {
            const ZtCriteriaCell* cell = criteria.cell(column, row);
            if (cell && !cell->empty() && source.isShown(column)) writer.column(column, *cell);
        }
    }
    return writer.finish();
}

Text ztQueryOrderItems(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    DbiTransaction* connection = criteriaConnection(instance);
    // With sorting off, row 0 is an ordinary row of criteria, so querySort has to be tested before
    // it is read.
    if (!table.criteria || !instance.querySort || !connection) return std::nullopt;
    const ColumnSource source{instance, *connection};
    const std::string notSorted = notSortedText();
    std::string text;
    for (const int column : sortColumnOrder(instance)) {
        const ZtCriteriaCell* cell = table.criteria->cell(column, 0);
        if (!table.hasColumn(column) || !source.isShown(column) || !cell || cell->empty()) continue;
        // A choice is stored as its displayed text and compared with the strings that
        // ztQuerySortRowAdd also uses. What is neither "not sorted" nor ascending counts as
        // descending.
        const std::string& choice = cell->tokens.front().text;
        if (choice == notSorted) continue;
        const bool ascending = choice == ascendingText();
        Text expression = source.expression(column);
        if (source.structured) {
            if (expression) expression = normalizedIdentifier(*connection, *expression);
            const std::string name = instance.querySortByName
                                         ? ztQueryEscapeText(expression.value_or(source.databaseName(column)))
                                         : std::to_string(column);
            text += " ORDER(NAME = \"" + name + "\" ASC =  " + (ascending ? "yes) " : "no) ");
        } else {
            // By number, columns 2 ascending and 3 descending give " 2 asc , 3 desc ".
            if (!text.empty()) text += ',';
            text += instance.querySortByName ? expression.value_or(source.columnReference(column)) + ' '
                                             : ' ' + std::to_string(column) + ' ';
            text += ascending ? "asc " : "desc ";
        }
    }
    return text.empty() ? Text{} : Text{text};
}

}  // namespace zentable
