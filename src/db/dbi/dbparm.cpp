#include "db/dbi/dbparm.h"

#include "db/dbi/sql_cursor.h"
#include "db/dbi/transaction.h"

namespace db {
namespace {

void readValue(SqlCursor& cursor, DbParmItem& item) {
    if (cursor.current() == '\'') {
        item.text = cursor.takeQuoted().text;
        return;
    }
    const size_t start = cursor.position();
    while (!cursor.atEnd() && cursor.current() != ',') cursor.advance();
    const std::string_view value = cursor.since(start);
    if (value.find_first_not_of("0123456789") == std::string_view::npos) item.number = leadingNumber(value);
}

void skipToNextComma(SqlCursor& cursor) {
    while (!cursor.atEnd() && cursor.current() != ',') {
        if (cursor.current() == '\'')
            cursor.skipQuoted();
        else
            cursor.advance();
    }
}

std::string withItem(std::string_view dbParm, std::string_view name, std::string_view value) {
    const std::string start = std::string{name} + '=';
    SqlCursor cursor{dbParm};
    do {
        const size_t item = cursor.position();
        skipToNextComma(cursor);
        if (sameSqlName(dbParm.substr(item, start.size()), start))
            return std::string{dbParm.substr(0, item + start.size())}.append(value).append(cursor.rest());
    } while (cursor.take(','));
    return std::string{dbParm}.append(dbParm.empty() ? "" : ",").append(start).append(value);
}

void setDbParm(DbiTransaction& transaction, char* text) {
    freeBlocks(transaction.heap, transaction.dbParm);
    transaction.dbParm = text;
}

ShList* newParmList(DbiTransaction& transaction) {
    const std::vector<DbParmItem> items = parseDbParm(orEmpty(transaction.dbParm));
    ShList* list = items.empty() ? nullptr : shlist_new(transaction.heap, 0);
    for (const DbParmItem& item : items) {
        auto* entry = newRecord<DbiParmEntry>(transaction.heap);
        entry->name = newText(transaction.heap, item.name);
        entry->text = item.text.empty() ? nullptr : newText(transaction.heap, item.text);
        entry->number = item.number;
        shlist_insert(list, entry);
    }
    return list;
}

void freeParmList(QxstgHeap* heap, ShList* list) {
    freeList<DbiParmEntry>(heap, list, &DbiParmEntry::name, &DbiParmEntry::text);
}

}  // namespace

std::vector<DbParmItem> parseDbParm(std::string_view dbParm) {
    std::vector<DbParmItem> items;
    SqlCursor cursor{dbParm};
    for (cursor.skipBlanks(); !cursor.atEnd(); cursor.skipBlanks()) {
        const size_t start = cursor.position();
        while (!cursor.atEnd() && !cursor.atOneOf("= \t\r\n")) cursor.advance();
        DbParmItem& item = items.emplace_back();
        item.name = cursor.since(start);
        cursor.skipBlanks();
        if (cursor.take('=')) {
            cursor.skipBlanks();
            readValue(cursor, item);
            cursor.skipBlanks();
        }
        cursor.take(',');
    }
    return items;
}

}  // namespace db

using namespace db;

void ZTAPI DBI_ParseParms(DbiTransaction* transaction) { transaction->resultValue.list = newParmList(*transaction); }

void ZTAPI DBI_GetParm(DbiTransaction* transaction) {
    const auto entries = itemsOf<DbiParmEntry>(transaction->argPointer.list);
    const auto found = std::ranges::find_if(entries, [&](const DbiParmEntry* entry) {
        return sameSqlName(orEmpty(entry->name), orEmpty(transaction->argPointer2.text));
    });
    transaction->resultValue.pointer = found == entries.end() ? nullptr : *found;
}

void ZTAPI DBI_FreeParmList(DbiTransaction* transaction) {
    freeParmList(transaction->heap, transaction->argPointer.list);
}

int32_t ZTAPI DBI_YesTrue1(const DbiParmEntry* entry) {
    if (!entry) return 0;
    const std::string_view text = orEmpty(entry->text);
    return entry->number != 0 || sameSqlName(text, "YES") || sameSqlName(text, "TRUE");
}

void ZTAPI DBI_ReplaceDbParm(DbiTransaction* transaction, const char* name, const char* value) {
    const std::string text = withItem(orEmpty(transaction->dbParm), orEmpty(name), orEmpty(value));
    setDbParm(*transaction, newText(transaction->heap, text));
}

void ZTAPI DBI_NewDBParm(DbiTransaction* transaction, const char* text) {
    setDbParm(*transaction, newTextOrNull(transaction->heap, text));
    if (ShList* entries = newParmList(*transaction)) {
        transaction->argPointer.list = entries;
        send(*transaction, DbiOpNewDBParm);
        freeParmList(transaction->heap, entries);
    }
    DBI_SQLCacheSetSelectCacheSize(transaction);
}
