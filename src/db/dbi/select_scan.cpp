#include "db/dbi/select_scan.h"

#include "db/dbi/transaction.h"

#include <optional>

namespace db {
namespace {

constexpr size_t mostNameParts = 5;

std::optional<std::string> readNamePart(DbiTransaction& transaction, SqlCursor& cursor, NameKind kind) {
    const size_t start = cursor.position();
    std::string part;
    bool checked = true;
    if (cursor.current() == '"') {
        checked = cursor.at("\"\"");
        SqlCursor::Quoted quoted = cursor.takeQuoted();
        if (!quoted.closed) return std::nullopt;
        part = std::move(quoted.text);
    } else {
        while (!cursor.atEnd() && !isSqlSeparator(cursor.current()) && cursor.current() != '.') cursor.advance();
        part = cursor.since(start);
    }
    if (part.size() >= DBI_NAME_SIZE) return std::nullopt;
    if (!checked) return part;

    std::string written{cursor.since(start)};
    if (kind == NameKind::ColumnOrStar) std::ranges::replace(written, '*', 'a');
    if (!isPlainIdentifier(transaction, written)) return std::nullopt;
    return part;
}

// Empty when a part is refused.
std::vector<std::string> readNameParts(DbiTransaction& transaction, SqlCursor& cursor, NameKind kind) {
    std::vector<std::string> parts;
    do {
        cursor.skipBlanks();
        std::optional<std::string> part = readNamePart(transaction, cursor, kind);
        cursor.skipBlanks();
        if (!part) return {};
        parts.push_back(std::move(*part));
    } while (parts.size() < mostNameParts && cursor.take('.'));
    return parts;
}

}  // namespace

DottedName readDottedName(DbiTransaction& transaction, SqlCursor& cursor, NameKind kind) {
    std::vector<std::string> parts = readNameParts(transaction, cursor, kind);
    DottedName name;
    name.refused = parts.empty();
    const auto takeLast = [&parts](std::string& field) {
        if (parts.empty()) return;
        field = std::move(parts.back());
        parts.pop_back();
    };
    if (kind != NameKind::Table) takeLast(name.column);
    takeLast(name.table);
    takeLast(name.owner);
    if (name.owner.empty()) name.owner = orEmpty(transaction.userId);
    return name;
}

InterfaceWords::InterfaceWords(DbiTransaction& transaction, DbiOpCode question) : transaction_{transaction} {
    const InnerCall inner{transaction};
    for (const auto* word = ask(transaction, question).as<const char* const>(); word && *word && **word; ++word)
        words_.emplace_back(*word);
    transaction.resultValue = {};
}

size_t InterfaceWords::match(const SqlCursor& cursor) const {
    for (const std::string& word : words_) {
        if (!cursor.atWord(word)) continue;
        reportPlace(transaction_, cursor.position(), word.size());
        return word.size();
    }
    return 0;
}

bool atClauseEnd(const SqlCursor& cursor, const InterfaceWords& endWords) {
    return cursor.atEnd() || cursor.atAnyWord({"where", "group", "having", "union", "for", "order"}) ||
           endWords.match(cursor) != 0;
}

void reportPlace(DbiTransaction& transaction, size_t offset, size_t length) {
    transaction.argPointer.number = static_cast<intptr_t>(offset);
    transaction.argNumber.number = static_cast<intptr_t>(length);
}

void reportWord(DbiTransaction& transaction, SqlCursor cursor) {
    const size_t start = cursor.position();
    if (!cursor.takeWord("not")) cursor.takeWord("is");
    cursor.skipWord();
    reportPlace(transaction, start, withoutTrailingBlanks(cursor.since(start)).size());
}

}  // namespace db

using namespace db;

const char* ZTAPI DBI_ParseIdentifier(DbiTransaction* transaction, DbiIdentParse* parse) {
    SqlCursor cursor{orEmpty(parse->position)};
    const DottedName name = readDottedName(*transaction, cursor, parse->tableMode ? NameKind::Table : NameKind::Column);
    if (!parse->tableMode) copyText(parse->column, name.column);
    copyText(parse->table, name.table);
    copyText(parse->owner, name.owner);
    parse->error = name.refused;
    return parse->position += cursor.position();
}

int32_t ZTAPI DBI_LookForKeyWord(DbiTransaction* transaction, const char* keyword) {
    const std::string_view word = orEmpty(keyword);
    SqlCursor cursor{orEmpty(transaction->argText.text)};
    const bool found =
        cursor.seek([&] { return cursor.atWord(word) && !cursor.atOneOf(" \t\r\n'\"") && !cursor.atComment(); });
    reportPlace(*transaction, found ? cursor.position() : 0, found ? word.size() : 0);
    return found;
}

void ZTAPI DBI_ParseBasicSelect(DbiTransaction* transaction) {
    const auto offsetOf = [transaction](const char* keyword) {
        DBI_LookForKeyWord(transaction, keyword);
        return transaction->argPointer.number;
    };
    intptr_t end = offsetOf("where");
    if (end == 0) {
        const intptr_t group = offsetOf("group");
        const intptr_t having = offsetOf("having");
        const intptr_t order = offsetOf("order");
        end = group && having ? std::min(group, having) : group ? group : having ? having : order;
    }
    transaction->resultValue.text = end ? transaction->argText.text + end : nullptr;
}

int32_t ZTAPI DBI_ParseKeyWords(DbiTransaction* transaction) {
    SqlCursor cursor{orEmpty(transaction->argText.text)};
    bool inSelectList = true;
    return cursor.seek([&] {
        if (cursor.atWord("from")) inSelectList = false;
        return (inSelectList && cursor.atAnyWord({"avg", "count", "max", "min", "sum"})) ||
               cursor.atWords("group", "by") || cursor.atAnyWord({"union", "distinct"});
    });
}
