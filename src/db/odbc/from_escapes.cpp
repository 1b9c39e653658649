// Reading a FROM clause that holds outer-join escapes, for its tables or for its joins.
#include "db/dbi/select_scan.h"
#include "db/odbc/names.h"
#include "db/odbc/outer_joins.h"

namespace db {
namespace {

// Limits the recursion of readEscape, so that deeply nested braces cannot use up the stack.
constexpr int deepestEscape = 100;

// Thrown by expect for a text that this scanner does not understand, and caught in odbcScanFrom.
// It carries nothing, because the text is then handled elsewhere and no error is shown.
struct Unreadable {};

void expect(bool condition) {
    if (!condition) throw Unreadable{};
}

std::string bare(std::string_view text) { return odbcRemoveDoubleQuotes(withoutTrailingBlanks(text)); }

// The name is split into its parts for the table list, while written keeps it as one text without
// double quotes for the join records.
struct ScannedTable {
    DottedName name;
    std::string written, alias;
    bool holdLock = false;
};

struct ScannedJoin {
    ScannedTable leftTable, rightTable;
    std::string left, comparison, right;
};

// A recursive reader that moves one cursor forward through the FROM clause. scan takes the entries
// between commas, readEscape takes one escape and those nested in it, and both collect tables as
// they go. Conditions are split up only if joins are wanted. Whatever does not fit throws
// Unreadable, so the lists count only after scan has returned.
class EscapeScanner {
public:
    EscapeScanner(DbiTransaction& transaction, std::string_view sql, bool readsJoins)
        : transaction_{transaction},
          cursor_{sql},
          endWords_{transaction, DbiOpFromEndWords},
          optionWords_{transaction, DbiOpTableOptionWords},
          skipWords_{transaction, DbiOpFromSkipWords},
          errorWords_{transaction, DbiOpFromErrorWords},
          readsJoins_{readsJoins} {}

    // False for a text without a FROM clause.
    bool scan() {
        if (!cursor_.seekOutsideParentheses([this] { return cursor_.takeWord("from"); })) return false;
        do {
            // Skip words may follow each other with blanks or comments between them, so both are
            // passed over in turn until neither is left.
            for (cursor_.skipBlanksAndComments(); skip(skipWords_);) cursor_.skipBlanksAndComments();
            if (takeEscapeOpener())
                readEscape(0);
            else
                readListedTable();
            cursor_.skipBlanksAndComments();
        } while (cursor_.take(','));
        // After the last entry the clause must really end. Anything else means that something was
        // misread, and the whole result is given up.
        expect(atClauseEnd(cursor_, endWords_));
        return true;
    }

    std::vector<ScannedTable> tables;
    std::vector<ScannedJoin> joins;

private:
    bool skip(const InterfaceWords& words) {
        const size_t length = words.match(cursor_);
        // Without a match the length is 0 and the cursor stays where it is.
        cursor_.advance(length);
        return length != 0;
    }

    bool takeEscapeOpener() {
        if (!startsWithWord(cursor_.rest(), "{oj")) return false;
        cursor_.advance(3);
        cursor_.skipBlanksAndComments();
        return true;
    }

    ScannedTable readName() {
        const size_t start = cursor_.position();
        ScannedTable table{readDottedName(transaction_, cursor_, NameKind::Table)};
        expect(!table.name.refused);
        table.written = bare(cursor_.since(start));
        return table;
    }

    void readAlias(ScannedTable& table) {
        const size_t start = cursor_.position();
        cursor_.seek([this] { return cursor_.atOneOf(" \t\r\n,}") || cursor_.atComment(); });
        // A table takes one alias. A second word in that place is syntax that this scanner does
        // not know.
        expect(table.alias.empty());
        table.alias = bare(cursor_.since(start));
        // The alias must fit the record's array of DBI_NAME_SIZE with its terminator.
        expect(!table.alias.empty() && table.alias.size() < DBI_NAME_SIZE);
    }

    // A table named in several joins is listed once. The alias is compared too, so "emp a" and
    // "emp b" stay two entries, as a self join needs.
    void add(const ScannedTable& table) {
        const bool listed = std::ranges::any_of(tables, [&](const ScannedTable& other) {
            return sameSqlName(other.name.table, table.name.table) && sameSqlName(other.name.owner, table.name.owner) &&
                   sameSqlName(other.alias, table.alias);
        });
        if (!listed) tables.push_back(table);
    }

    void readListedTable() {
        ScannedTable table = readName();
        for (cursor_.skipBlanksAndComments(); cursor_.current() != ',' && !atClauseEnd(cursor_, endWords_);
             cursor_.skipBlanksAndComments()) {
            expect(!errorWords_.match(cursor_));
            // Must be asked before skip moves the cursor past the word.
            const bool atHoldLock = cursor_.atWord("holdlock");
            if (skip(optionWords_))
                table.holdLock |= atHoldLock;
            else
                readAlias(table);
        }
        add(table);
    }

    bool atJoinWord() const { return cursor_.current() == '}' || cursor_.atAnyWord({"on", "join", "and"}); }

    // Passes "left" and "outer", then takes "join", "on" or "and". A closing brace also counts but
    // is not consumed, since readEscape expects it. On false the cursor is at an alias.
    bool takeJoinWord() {
        do cursor_.skipBlanksAndComments();
        while (cursor_.takeWord("left") || cursor_.takeWord("outer"));
        if (!atJoinWord()) return false;
        if (cursor_.current() != '}') cursor_.skipWord();
        cursor_.skipBlanksAndComments();
        return true;
    }

    // In "emp e left outer join dept d on", the first call reads "emp", finds no join word, reads
    // the alias "e" and ends behind "join". The second call does the same for "dept d" and ends
    // behind "on".
    ScannedTable readJoinedTable() {
        ScannedTable table = readName();
        while (!takeJoinWord()) readAlias(table);
        add(table);
        return table;
    }

    // Passes over the escapes of literals and functions.
    template <class Test>
    void seekInEscape(Test found) {
        // Braces inside the text are counted, so the "=" or "}" within an inner escape does not
        // end the search. The tests passed in all accept a closing brace at depth 0, which is why
        // the depth cannot fall below zero.
        size_t depth = 0;
        expect(cursor_.seek([&] {
            if (depth == 0 && found()) return true;
            if (cursor_.current() == '{') ++depth;
            if (cursor_.current() == '}') --depth;
            return false;
        }));
    }

    size_t comparisonLength() const {
        // The longer symbols come first: otherwise "<=" would match as "<" and leave "=" to the
        // right side.
        for (const std::string_view symbol : {"<=", ">=", "<>", "=", "<", ">"})
            if (cursor_.at(symbol)) return symbol.size();
        return cursor_.atWord("like") ? 4 : cursor_.atWord("is") ? 2 : 0;
    }

    // Takes the join by value, as each part of an "and" chain makes a record of its own with the
    // same two tables. "e.dept = d.id" gives left "e.dept", comparison "=" and right "d.id".
    void readCondition(ScannedJoin join) {
        size_t start = cursor_.position();
        seekInEscape([this] { return atJoinWord() || comparisonLength() != 0; });
        // Reaching a join word or the brace first means a condition without a comparison, which
        // cannot be recorded.
        expect(!atJoinWord());
        join.left = bare(cursor_.since(start));
        join.comparison = cursor_.rest().substr(0, comparisonLength());
        cursor_.advance(join.comparison.size());
        cursor_.skipBlanks();
        start = cursor_.position();
        seekInEscape([this] { return atJoinWord(); });
        join.right = bare(cursor_.since(start));
        expect(!join.left.empty() && !join.right.empty());
        joins.push_back(std::move(join));
    }

    // Answers the right table, which is the left one of an escape around this one.
    ScannedTable readEscape(int depth) {
        expect(depth < deepestEscape);
        ScannedJoin join;
        if (takeEscapeOpener()) {
            // In "{oj {oj a left outer join b on ...} left outer join c on ...}" the inner escape
            // answers b, so the outer join is recorded between b and c. The inner joins are also
            // stored before the outer one.
            join.leftTable = readEscape(depth + 1);
            expect(takeJoinWord());
        } else {
            join.leftTable = readJoinedTable();
        }
        join.rightTable = readJoinedTable();
        if (readsJoins_) {
            do readCondition(join);
            while (cursor_.takeWord("and"));
        } else {
            // For a list of tables the conditions do not matter and are passed over up to the
            // escape's own brace.
            seekInEscape([this] { return cursor_.current() == '}'; });
        }
        expect(cursor_.take('}'));
        return join.rightTable;
    }

    DbiTransaction& transaction_;
    SqlCursor cursor_;
    InterfaceWords endWords_, optionWords_, skipWords_, errorWords_;
    bool readsJoins_;
};

DbiFromTable* newRecordOf(QxstgHeap* heap, const ScannedTable& table) {
    auto* record = newRecord<DbiFromTable>(heap);
    copyText(record->name, table.name.table);
    copyText(record->owner, table.name.owner);
    copyText(record->alias, table.alias);
    record->holdLock = table.holdLock;
    return record;
}

DbiOuterJoin* newRecordOf(QxstgHeap* heap, const ScannedJoin& join) {
    auto* record = newRecord<DbiOuterJoin>(heap);
    record->left = newText(heap, join.left);
    record->right = newText(heap, join.right);
    record->comparison = newText(heap, join.comparison);
    record->outer = newText(heap, join.left);
    record->leftTable = newText(heap, join.leftTable.written);
    record->rightTable = newText(heap, join.rightTable.written);
    // Without an alias the field keeps the state that newRecord gave it.
    if (!join.leftTable.alias.empty()) record->leftAlias = newText(heap, join.leftTable.alias);
    if (!join.rightTable.alias.empty()) record->rightAlias = newText(heap, join.rightTable.alias);
    return record;
}

void odbcScanFrom(DbiTransaction& transaction, bool readsJoins) {
    const std::string_view sql = orEmpty(transaction.argText.text);
    ShList* list = nullptr;
    bool complete = false;
    try {
        // A clause without a brace holds no escape, so it is left to the layer's own scan.
        expect(sql.find('{') != std::string_view::npos);
        EscapeScanner scanner{transaction, sql, readsJoins};
        complete = scanner.scan();
        // Made only after the scan has returned, so a text that could not be read leaves the list
        // null and no records on the heap.
        list = shlist_new(transaction.heap, 0);
        for (const ScannedJoin& join : scanner.joins) shlist_insert(list, newRecordOf(transaction.heap, join));
        if (!readsJoins)
            for (const ScannedTable& table : scanner.tables) shlist_insert(list, newRecordOf(transaction.heap, table));
    } catch (const Unreadable&) {
        // The layer then scans the text itself.
    }
    transaction.resultValue.list = list;
    // Three outcomes are told apart here. A full scan gives the list twice and a 1, a text without
    // a FROM clause gives an empty list as the result but null and 0 beside it, and an unreadable
    // text gives null in both places and 0.
    transaction.argPointer.list = complete ? list : nullptr;
    transaction.argNumber.number = complete;
}

}  // namespace

void odbcScanFromTables(DbiTransaction& transaction) { odbcScanFrom(transaction, false); }

void odbcScanFromJoins(DbiTransaction& transaction) { odbcScanFrom(transaction, true); }

}  // namespace db
