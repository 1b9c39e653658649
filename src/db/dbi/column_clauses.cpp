// Reading the lists of columns in a SELECT: the select list, GROUP BY and ORDER BY.
#include "db/dbi/column_list.h"
#include "db/dbi/select_scan.h"
#include "db/dbi/transaction.h"

#include <optional>

namespace db {
namespace {

// The texts are views into the SQL, which must outlive the item.
struct SelectItem {
    std::string_view text;
    std::string_view nameAfterAs;  // of an expression
    bool isExpression = false;
    bool hasStar = false;

    // True for "*" and "t.*", but not for a product such as "a*b".
    bool isStar() const { return hasStar && !isExpression; }
};

// Walks the select list from left to right, one item for each call of next, and stops for good at
// FROM, INTO or the end of the text.
class SelectListReader {
public:
    explicit SelectListReader(std::string_view sql) : cursor_{sql} {
        // Stopping at FROM or INTO as well keeps a later SELECT from being taken for the first.
        // Without the word, more_ stays false and next returns nothing.
        cursor_.seek([this] { return cursor_.atWord("select") || atListEnd(); });
        more_ = cursor_.takeWord("select");
        cursor_.skipBlanksAndComments();
        if (!cursor_.takeWord("distinct")) cursor_.takeWord("all");
    }

    std::optional<SelectItem> next() {
        cursor_.skipBlanksAndComments();
        if (!more_ || cursor_.atEnd() || atListEnd()) return std::nullopt;

        SelectItem item;
        const size_t start = cursor_.position();
        std::optional<size_t> afterAs;
        cursor_.seekOutsideParentheses([&] {
            if (cursor_.current() == ',' || atListEnd()) return true;
            // Noted only once the item is known to be an expression, so for "a+b as total" the
            // name is "total", while "price as p" stays whole in text. A later "as" replaces an
            // earlier one; the 2 skips the word itself.
            if (item.isExpression && cursor_.atWord("as")) afterAs = cursor_.position() + 2;
            classifyCharacter(item);
            return false;
        });
        item.text = withoutTrailingBlanks(cursor_.since(start));
        if (afterAs) item.nameAfterAs = withoutLeadingBlanks(withoutTrailingBlanks(cursor_.since(*afterAs)));
        // An item with no comma behind it is the last one.
        more_ = cursor_.take(',');
        return item;
    }

private:
    bool atListEnd() const { return cursor_.atAnyWord({"from", "into"}); }

    void classifyCharacter(SelectItem& item) const {
        if (isSqlBlank(cursor_.current()) || cursor_.atComment()) return;
        // Tests hasStar before the next line sets it, so a star does not count against itself. In
        // "t.*" nothing follows the star and it stays a star; in "a*b" the b turns the item into
        // an expression. Blanks and comments after a star were passed over above.
        if (item.hasStar || cursor_.atOneOf("()+-/%='") || cursor_.at("||")) item.isExpression = true;
        if (cursor_.current() == '*') item.hasStar = true;
    }

    SqlCursor cursor_;
    bool more_ = false;
};

// Builds the answer of a scanner whose arguments are the FROM list and whether to resolve correlation names.
class ColumnListBuilder {
public:
    explicit ColumnListBuilder(DbiTransaction& transaction)
        : transaction_{transaction},
          tables_{itemsOf<DbiFromTable>(transaction.argPointer.list)},
          resolvesAliases_{transaction.argNumber.number != 0} {}

    // The reference is good until the next add, since the vector may then move its records. The
    // text is a heap block that passes to the answered list.
    DbiSelectColumn& add(std::string_view text) {
        DbiSelectColumn& column = columns_.emplace_back();
        column.text = newText(transaction_.heap, text);
        return column;
    }

    DbiSelectColumn& add(std::string_view text, const DottedName& name) {
        DbiSelectColumn& column = add(text);
        copyText(column.table, name.table);
        copyText(column.owner, name.owner);
        return column;
    }

    // Asks for the columns of each matching table, in FROM order. A failure or a missing list ends
    // the expansion, and the columns added so far stay.
    void addColumnsOf(const DottedName& star) {
        const InnerCall inner{transaction_};
        for (const DbiFromTable* table : tables_) {
            if (!names(star, *table)) continue;
            transaction_.argText.text = table->name;
            transaction_.tableOwner = table->owner;
            transaction_.argPointer.pointer = table->table;
            transaction_.argNumber.number = 1;
            ShList* columns = ask(transaction_, DbiOpTableColumns).list;
            if (failed(transaction_) || !columns) return;
            // Columns take the qualifier written before the star, so those of "o.*" carry "o" and
            // answer can still resolve it. The names are copied, which allows the list to be freed
            // right after.
            for (const DbiColumnDesc* column : ListItems<DbiColumnDesc>{columns}) add(orEmpty(column->name), star);
            freeCatalogColumns(transaction_.heap, columns);
        }
    }

    // Makes the list even when no column was added, so the caller can tell an empty list from
    // none. Each record is copied to the heap together with its text pointer, which the list then
    // owns.
    void answer() {
        transaction_.resultValue.list = shlist_new(transaction_.heap, 0);
        for (DbiSelectColumn& column : columns_) {
            if (resolvesAliases_ && column.table[0]) resolveAlias(column);
            shlist_insert(transaction_.resultValue.list, newCopy(transaction_.heap, column));
        }
    }

private:
    static bool names(const DottedName& star, const DbiFromTable& table) {
        // A bare star matches every table; a qualified one must match the name or the alias, and
        // the owner too.
        return star.table.empty() || ((sameSqlName(table.name, star.table) || sameSqlName(table.alias, star.table)) &&
                                      sameSqlName(table.owner, star.owner));
    }

    // With "orders o" in the FROM list, a column of table "o" gets alias "o" and table "orders".
    // The first match wins; a qualifier that is no alias stays as it is.
    void resolveAlias(DbiSelectColumn& column) const {
        for (const DbiFromTable* table : tables_) {
            if (!sameSqlName(table->alias, column.table)) continue;
            copyText(column.alias, table->alias);
            copyText(column.table, table->name);
            return;
        }
    }

    DbiTransaction& transaction_;
    std::vector<DbiFromTable*> tables_;
    bool resolvesAliases_;
    std::vector<DbiSelectColumn> columns_;
};

// The list behind GROUP BY or ORDER BY.
class ByListReader {
public:
    ByListReader(DbiTransaction& transaction, std::string_view sql, bool groups)
        : transaction_{transaction}, cursor_{sql}, groups_{groups} {}

    // Must succeed before readInto, as it leaves the cursor just behind "by". A search for GROUP
    // BY gives up at HAVING or ORDER.
    bool findList() {
        const std::string_view keyword = groups_ ? "group" : "order";
        cursor_.seek([&] { return cursor_.atWords(keyword, "by") || atListEnd(); });
        return cursor_.takeWord(keyword) && cursor_.takeWord("by");
    }

    void readInto(ColumnListBuilder& list) {
        do {
            cursor_.skipBlanksAndComments();
            // GROUP BY ALL is reported as an entry of its own ahead of the columns.
            if (groups_ && cursor_.takeWord("all")) list.add("all").ascending = 1;
            // An empty item, as between two commas, adds nothing.
            if (!cursor_.atEnd() && !atItemEnd()) readItem(list);
        } while (cursor_.take(','));
    }

private:
    bool atListEnd() const { return groups_ && cursor_.atAnyWord({"having", "order"}); }
    bool atItemEnd() const { return cursor_.current() == ',' || atListEnd(); }
    bool atDirection() const { return !groups_ && cursor_.atAnyWord({"asc", "desc"}); }

    void readItem(ColumnListBuilder& list) {
        const size_t start = cursor_.position();
        // The first pass ends the item's text at its direction, the second goes on to the comma
        // and reads it. "a desc, b" gives "a" with ascending 0 and "b" with the default 1.
        cursor_.seekOutsideParentheses([this] { return atItemEnd() || atDirection(); });
        DbiSelectColumn& column = addItem(list, withoutTrailingBlanks(cursor_.since(start)));
        column.ascending = 1;
        cursor_.seekOutsideParentheses([&] {
            if (atDirection()) column.ascending = cursor_.atWord("asc");
            return atItemEnd();
        });
    }

    DbiSelectColumn& addItem(ColumnListBuilder& list, std::string_view item) {
        constexpr size_t longestColumnNumber = 4;
        // A short item that starts with a nonzero number, like the 2 in "order by 2", is kept as
        // written and not read as a name.
        if (item.size() <= longestColumnNumber && leadingNumber(item) != 0) return list.add(item);
        SqlCursor cursor{item};
        const DottedName name = readDottedName(transaction_, cursor, NameKind::Column);
        // What cannot be read as a dotted name is kept whole, with no table or owner.
        return name.refused ? list.add(item) : list.add(name.column, name);
    }

    DbiTransaction& transaction_;
    SqlCursor cursor_;
    bool groups_;
};

// Lets the database interface parse the select list first. When it returns a list,
// DBI_ParseColList leaves the work to it.
bool interfaceReadsSelectList(DbiTransaction& transaction) {
    const InnerCall inner{transaction};
    return ask(transaction, DbiOpParseColList).list != nullptr;
}

}  // namespace
}  // namespace db

using namespace db;

void ZTAPI DBI_ParseColList(DbiTransaction* transaction) {
    transaction->resultValue = {};
    if (!transaction->argText.text || interfaceReadsSelectList(*transaction)) return;

    ColumnListBuilder list{*transaction};
    SelectListReader reader{transaction->argText.text};
    while (const std::optional<SelectItem> item = reader.next()) {
        // Expressions go in whole, as there is no single column name to split into table and
        // owner.
        if (item->isExpression) {
            list.add(item->text).isExpression = 1;
            continue;
        }
        SqlCursor cursor{item->text};
        const DottedName name = readDottedName(*transaction, cursor, NameKind::ColumnOrStar);
        if (item->isStar() && name.column == "*")
            list.addColumnsOf(name);
        else
            list.add(name.column, name);
    }
    list.answer();
}

// Here argNumber2 picks the clause, while argNumber still says whether aliases are resolved.
// Another clause, or a text without the wanted one, leaves the result null.
void ZTAPI DBI_ParseColSubset(DbiTransaction* transaction) {
    transaction->resultValue = {};
    const intptr_t clause = transaction->argNumber2.number;
    if (clause != DbiClauseGroupBy && clause != DbiClauseOrderBy) return;
    ByListReader reader{*transaction, orEmpty(transaction->argText.text), clause == DbiClauseGroupBy};
    if (!reader.findList()) return;

    ColumnListBuilder list{*transaction};
    reader.readInto(list);
    list.answer();
}

void ZTAPI DBI_GetColumnExpression(DbiTransaction* transaction) {
    transaction->resultValue = {};
    // Columns count from 1, and 0 gives no text. Just the low 16 bits of the argument count; the
    // wider loop counter can pass 65535 without wrapping.
    const auto wanted = static_cast<uint16_t>(transaction->argNumber.number);
    SelectListReader reader{orEmpty(transaction->argText.text)};
    for (uint32_t number = 1; number <= wanted; ++number) {
        // Behind a star the items no longer count the result's columns.
        const std::optional<SelectItem> item = reader.next();
        if (!item || item->isStar()) return;
        // For "select a, b+1 as c", column 2 gives "c", and without the "as" it gives "b+1". The
        // text is a new heap block.
        if (number == wanted)
            transaction->resultValue.text =
                newText(transaction->heap, item->nameAfterAs.empty() ? item->text : item->nameAfterAs);
    }
}

// Frees each column's text along with its record, then the list; a null list is ignored.
void ZTAPI DBI_FreeColBlkList(DbiTransaction* transaction) {
    freeList<DbiSelectColumn>(transaction->heap, transaction->argPointer.list, &DbiSelectColumn::text);
}
