// Reading a WHERE or HAVING clause that is a chain of simple comparisons.
#include "db/dbi/select_scan.h"
#include "db/dbi/transaction.h"

namespace db {
namespace {

// The first that matches wins, so the longer forms come first.
constexpr std::string_view comparisons[] = {
    "= all",  "< all",  "> all",       "<= all",     ">= all", "<> all",   "= any",  "< any", "> any", "<= any",
    ">= any", "<> any", "not between", "not exists", "not in", "not like", "is not", "=",     "<=",    ">=",
    "<>",     "<",      ">",           "between",    "exists", "in",       "like",   "is",
};

struct Condition {
    std::string_view left;
    std::string_view comparison;
    std::string_view right;
    std::string_view connector;
};

class ConditionScanner {
public:
    ConditionScanner(DbiTransaction& transaction, SqlCursor cursor)
        : cursor_{cursor}, endWords_{transaction, DbiOpFromEndWords} {}

    // After a failure the cursor is at the offending word, and the chain ends with the last good condition.
    bool scan() {
        bool good = true;
        while (good && !atClauseEnd(cursor_, endWords_))
            good = cursor_.current() == '(' ? openGroup() : readCondition();
        good = good && openGroups_ == 0;
        if (!good && !conditions_.empty()) conditions_.back().connector = {};
        return good;
    }

    const SqlCursor& cursor() const { return cursor_; }
    const std::vector<Condition>& conditions() const { return conditions_; }

private:
    bool openGroup() {
        if (cursor_.at("()")) return false;
        cursor_.advance();
        cursor_.skipBlanks();
        ++openGroups_;
        return true;
    }

    bool readCondition() {
        if (cursor_.atComment() || (openGroups_ == 0 && cursor_.atAnyWord({"exist", "not"}))) return false;
        Condition condition;
        if (!readLeft(condition) || !readComparison(condition) || !readRight(condition)) return false;
        for (; openGroups_ > 0 && cursor_.take(')'); --openGroups_) cursor_.skipBlanks();
        if (cursor_.takeWord("and"))
            condition.connector = "and";
        else if (cursor_.takeWord("or"))
            condition.connector = "or";
        conditions_.push_back(condition);
        return true;
    }

    bool readLeft(Condition& condition) {
        SqlCursor end = cursor_;
        end.seek([&end] { return end.atOneOf(" \t\r\n=<>()"); });
        condition.left = end.since(cursor_.position());
        if (condition.left.empty() || end.atEnd() || end.atOneOf("()")) return false;
        continueAt(end);
        return true;
    }

    bool readComparison(Condition& condition) {
        const auto* found = std::ranges::find_if(comparisons, [this](std::string_view comparison) {
            const bool isSymbol = comparison.find_first_not_of("<=>") == std::string_view::npos;
            return isSymbol ? cursor_.at(comparison) : cursor_.atWord(comparison);
        });
        if (found == std::end(comparisons)) return false;
        condition.comparison = *found;
        cursor_.advance(found->size());
        cursor_.skipBlanks();
        return true;
    }

    bool readRight(Condition& condition) {
        if (cursor_.atComment()) return false;
        SqlCursor end = cursor_;
        size_t depth = 0;
        end.seek([&] {
            if (depth == 0 && end.atOneOf(" \t\r\n)")) return true;
            if (end.current() == '(') ++depth;
            if (end.current() == ')') --depth;
            return false;
        });
        condition.right = end.since(cursor_.position());
        if (condition.right.empty() || depth > 0) return false;
        continueAt(end);
        return true;
    }

    void continueAt(const SqlCursor& place) {
        cursor_ = place;
        cursor_.skipBlanks();
    }

    SqlCursor cursor_;
    InterfaceWords endWords_;
    size_t openGroups_ = 0;
    std::vector<Condition> conditions_;
};

// Hosts write other words into these, so each has its full size.
char* newWordBuffer(QxstgHeap* heap, size_t size, std::string_view word) {
    char* buffer = newRecord<char>(heap, 0, size - 1);
    word.copy(buffer, size - 1);
    return buffer;
}

DbiWhereCondition* newCondition(QxstgHeap* heap, const Condition& condition) {
    auto* record = newRecord<DbiWhereCondition>(heap);
    record->left = newText(heap, condition.left);
    record->right = newText(heap, condition.right);
    record->connector = newWordBuffer(heap, DBI_CONNECTOR_SIZE, condition.connector);
    record->comparison = newWordBuffer(heap, DBI_OPERATOR_SIZE, condition.comparison);
    return record;
}

}  // namespace
}  // namespace db

using namespace db;

void ZTAPI DBI_ParseWhere(DbiTransaction* transaction) {
    const char* sql = transaction->argText.text;
    const intptr_t clause = transaction->argNumber2.number;
    transaction->resultValue = {};
    if (!sql || (clause != DbiClauseWhere && clause != DbiClauseHaving)) return;
    if (clause == DbiClauseWhere && (ask(*transaction, DbiOpParseWhere).list || transaction->resultCode != 0)) return;

    reportPlace(*transaction, 0, 0);
    const std::string_view keyword = clause == DbiClauseWhere ? "where" : "having";
    SqlCursor cursor{sql};
    cursor.seek([&] { return cursor.atWord(keyword); });
    if (!cursor.takeWord(keyword)) return;

    ConditionScanner scanner{*transaction, cursor};
    if (!scanner.scan()) {
        transaction->resultCode = DbiResultRefused;
        reportWord(*transaction, scanner.cursor());
    }
    transaction->resultValue.list = shlist_new(transaction->heap, 0);
    for (const Condition& condition : scanner.conditions())
        shlist_insert(transaction->resultValue.list, newCondition(transaction->heap, condition));
}

void ZTAPI DBI_FreeWhereList(DbiTransaction* transaction) {
    freeList<DbiWhereCondition>(transaction->heap, transaction->argPointer.list, &DbiWhereCondition::left,
                                &DbiWhereCondition::right, &DbiWhereCondition::connector,
                                &DbiWhereCondition::comparison);
}
