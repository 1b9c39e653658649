// Finding the tables of a SELECT's FROM clause.
#include "db/dbi/from_clause.h"

#include "db/dbi/select_scan.h"
#include "db/dbi/transaction.h"

namespace db {
namespace {

class FromScanner {
public:
    FromScanner(DbiTransaction& transaction, std::string_view sql)
        : transaction_{transaction},
          cursor_{sql},
          endWords_{transaction, DbiOpFromEndWords},
          optionWords_{transaction, DbiOpTableOptionWords},
          skipWords_{transaction, DbiOpFromSkipWords},
          errorWords_{transaction, DbiOpFromErrorWords} {}

    // False, with the place reported in the record, when the clause cannot be read.
    bool scan() {
        if (!cursor_.seekOutsideParentheses([this] { return cursor_.takeWord("from"); })) return true;
        do {
            skipWordsBeforeTable();
            if (cursor_.atEnd()) break;
            if (!readTable() || !readWordsAfterTable()) return false;
        } while (takeCommaBeforeTable());
        return true;
    }

    const std::vector<DbiFromTable>& tables() const { return tables_; }
    const std::vector<std::string>& writtenNames() const { return written_; }
    bool readAlias() const { return readAlias_; }

private:
    void skipWordsBeforeTable() {
        cursor_.skipBlanksAndComments();
        while (const size_t length = skipWords_.match(cursor_)) {
            cursor_.advance(length);
            cursor_.skipBlanksAndComments();
        }
    }

    bool readTable() {
        if (errorWords_.match(cursor_)) return refuse();
        const SqlCursor start = cursor_;
        const DottedName name = readDottedName(transaction_, cursor_, NameKind::Table);
        if (name.refused) {
            reportWord(transaction_, start);
            return false;
        }
        DbiFromTable& table = tables_.emplace_back();
        copyText(table.name, name.table);
        copyText(table.owner, name.owner);
        written_.emplace_back(withoutTrailingBlanks(cursor_.since(start.position())));
        return true;
    }

    // Of several words the last is the correlation name, which is how "emp as e" is understood.
    bool readWordsAfterTable() {
        while (true) {
            cursor_.skipBlanksAndComments();
            if (cursor_.current() == ',' || atClauseEnd(cursor_, endWords_)) return true;
            if (errorWords_.match(cursor_)) return refuse();
            if (const size_t length = optionWords_.match(cursor_)) {
                if (cursor_.atWord("holdlock")) tables_.back().holdLock = 1;
                cursor_.advance(length);
            } else if (!readCorrelationName()) {
                return refuse();
            }
        }
    }

    bool readCorrelationName() {
        const SqlCursor start = cursor_;
        SqlCursor::Quoted alias{{}, true};
        if (cursor_.current() == '"') {
            alias = cursor_.takeQuoted();
        } else {
            cursor_.seek([this] { return isSqlSeparator(cursor_.current()) || cursor_.atComment(); });
            alias.text = cursor_.since(start.position());
        }
        if (!alias.closed || alias.text.size() >= DBI_NAME_SIZE) {
            reportWord(transaction_, start);
            return false;
        }
        copyText(tables_.back().alias, alias.text);
        readAlias_ = true;
        return true;
    }

    bool takeCommaBeforeTable() {
        if (!cursor_.take(',')) return false;
        cursor_.skipBlanksAndComments();
        return !atClauseEnd(cursor_, endWords_);
    }

    bool refuse() {
        transaction_.resultCode = DbiResultRefused;
        return false;
    }

    DbiTransaction& transaction_;
    SqlCursor cursor_;
    InterfaceWords endWords_;
    InterfaceWords optionWords_;
    InterfaceWords skipWords_;
    InterfaceWords errorWords_;
    std::vector<DbiFromTable> tables_;
    std::vector<std::string> written_;
    bool readAlias_ = false;
};

}  // namespace

std::vector<std::string> writtenFromTables(DbiTransaction& transaction, std::string_view sql) {
    const InnerCall inner{transaction};
    const KeptResult kept{transaction};
    FromScanner scanner{transaction, sql};
    return scanner.scan() ? scanner.writtenNames() : std::vector<std::string>{};
}

}  // namespace db

using namespace db;

int32_t ZTAPI DBI_ParseFrom(DbiTransaction* transaction) {
    const char* sql = transaction->argText.text;
    transaction->resultValue = {};
    if (sql && ask(*transaction, DbiOpParseFrom).list) return static_cast<int32_t>(transaction->argNumber.number);
    reportPlace(*transaction, 0, 0);
    if (!sql) return 0;

    transaction->argText.text = sql;
    FromScanner scanner{*transaction, sql};
    const bool understood = scanner.scan();
    transaction->resultValue.list = understood ? shlist_new(transaction->heap, 0) : nullptr;
    if (!understood) return 0;
    for (const DbiFromTable& table : scanner.tables())
        shlist_insert(transaction->resultValue.list, newCopy(transaction->heap, table));
    return scanner.readAlias();
}

void ZTAPI DBI_FreePrepList(DbiTransaction* transaction) { freeList(transaction->heap, transaction->argPointer.list); }
