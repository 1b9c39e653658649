// Attaching the catalog's labels, formats, rules and styles to the described columns of a SELECT.
#include "db/dbi/column_list.h"
#include "db/dbi/dictionaries.h"
#include "db/dbi/sql_cursor.h"
#include "db/dbi/transaction.h"

namespace db {
namespace {

constexpr int32_t columnKeyBuckets = 259;

// A described column and the select-list item that it comes from.
struct SelectedColumn {
    DbiColumnDesc& column;
    DbiSelectColumn& item;
};

// Lends the item's name to the descriptor: the catalog knows the column by that, not by its correlation name.
class UnderItemName {
public:
    explicit UnderItemName(const SelectedColumn& selected) : column_{selected.column}, name_{column_.name} {
        column_.name = selected.item.text;
    }
    ~UnderItemName() { column_.name = name_; }
    UnderItemName(const UnderItemName&) = delete;
    UnderItemName& operator=(const UnderItemName&) = delete;

private:
    DbiColumnDesc& column_;
    char* name_;
};

class Attachment {
public:
    explicit Attachment(DbiTransaction& transaction)
        : transaction_{transaction},
          heap_{transaction.heap},
          inner_{transaction},
          knownTables_{tablesOfColumns(transaction.describeList)} {}
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    // The table records that a column points to stay with the describe list.
    ~Attachment() {
        for (const DbiFromTable* from : tables_)
            if (DbiCatalogTable* table = from->table) knownTables_.insert(table);
        const auto inUse = tablesOfColumns(transaction_.describeList);
        for (DbiCatalogTable* table : knownTables_)
            if (!inUse.contains(table)) freeColumnTable(heap_, table);
        freeList(heap_, fromList_);
        freeList<DbiSelectColumn>(heap_, selectList_, &DbiSelectColumn::text);
    }

    // False on failure. A text whose tables or columns cannot be made out leaves the list as it is.
    bool run(const char* select) {
        transaction_.argText.text = select;
        const int32_t hasAliases = DBI_ParseFrom(&transaction_);
        fromList_ = transaction_.resultValue.list;
        tables_ = itemsOf<DbiFromTable>(fromList_);
        if (tables_.empty()) return true;
        if (!std::ranges::all_of(tables_, [this](DbiFromTable* from) { return identify(*from); })) return false;

        transaction_.argText.text = select;
        transaction_.argPointer.list = fromList_;
        transaction_.argNumber.number = hasAliases;
        DBI_ParseColList(&transaction_);
        selectList_ = transaction_.resultValue.list;
        if (shlist_get_count(selectList_) == 0) return true;
        if (!loadDictionaries(transaction_)) return false;

        const std::vector<SelectedColumn> columns = pairColumns();
        if (!keepsCatalogNames() && answersYes(transaction_, DbiOpColumnExtraAll)) {
            DBI_DescribeExtraBulk(columns);
            return true;
        }
        return std::ranges::all_of(columns, [this](const SelectedColumn& selected) { return attachOne(selected); });
    }

private:
    bool keepsCatalogNames() const { return transaction_.describeFlags & DbiDescribeCatalogNames; }
    std::string_view ownerOrUser(const char* owner) const { return *owner ? owner : orEmpty(transaction_.userId); }

    bool identify(DbiFromTable& from) {
        if (from.table) return true;
        transaction_.argText.pointer = &from;
        transaction_.tableOwner = from.owner;
        ShList* found = ask(transaction_, DbiOpTableId).list;
        if (failed(transaction_)) return false;
        shlist_get_first(found);
        from.table = static_cast<DbiCatalogTable*>(shlist_remove(found));
        DBI_DeleteDir(heap_, found);
        return from.table != nullptr;
    }

    std::vector<SelectedColumn> pairColumns() const {
        const auto columns = itemsOf<DbiColumnDesc>(transaction_.describeList);
        const auto items = itemsOf<DbiSelectColumn>(selectList_);
        std::vector<SelectedColumn> pairs;
        for (size_t index = 0; index < std::min(columns.size(), items.size()); ++index)
            pairs.push_back({*columns[index], *items[index]});
        return pairs;
    }

    // The first table when none matches.
    const DbiFromTable& tableNamed(std::string_view qualifier, const char* owner) const {
        for (const DbiFromTable* from : tables_)
            if ((sameSqlName(from->alias, qualifier) || sameSqlName(from->name, qualifier)) &&
                sameSqlName(ownerOrUser(from->owner), ownerOrUser(owner)))
                return *from;
        return *tables_.front();
    }

    bool attachOne(const SelectedColumn& selected) {
        DbiSelectColumn& item = selected.item;
        if (item.isExpression) return true;
        if (item.table[0]) {
            if (!item.owner[0]) copyText(item.owner, orEmpty(transaction_.userId));
            copyText(selected.column.tableName, item.table);
            if (attachFrom(selected, item.table, item.owner))
                selected.column.table = tableNamed(item.table, item.owner).table;
            return !failed(transaction_);
        }
        for (const DbiFromTable* from : tables_) {
            const bool found = attachFrom(selected, from->name, from->owner);
            if (found) selected.column.table = from->table;
            if (found || failed(transaction_)) break;
        }
        return !failed(transaction_);
    }

    // Whether the interface knew the column in that table.
    bool attachFrom(const SelectedColumn& selected, const char* table, const char* owner) {
        ShList* answer = nullptr;
        {
            const UnderItemName name{selected};
            transaction_.argText.text = table;
            transaction_.argPointer.pointer = &selected.column;
            transaction_.tableOwner = owner;
            answer = ask(transaction_, DbiOpColumnExtra).list;
        }
        if (failed(transaction_)) return false;
        auto* filled = static_cast<DbiColumnDesc*>(shlist_get_first(answer));
        if (filled) takeOver(selected, *filled);
        freeList(heap_, answer);
        return filled != nullptr;
    }

    // `filled` began as a copy of the descriptor, so it shares the texts that the catalog did not replace.
    void takeOver(const SelectedColumn& selected, DbiColumnDesc& filled) {
        DbiColumnDesc& column = selected.column;
        if (filled.name == selected.item.text) filled.name = newText(heap_, filled.name);
        if (!keepsCatalogNames()) {
            freeBlocks(heap_, filled.name);
            filled.name = column.name;
            if (filled.format != column.format) filled.format = formatTextFor(filled.format);
        }
        const auto kept = textsOf(filled);
        for (char* text : textsOf(column))
            if (std::ranges::find(kept, text) == kept.end()) freeBlocks(heap_, text);
        filled.length = column.length;
        column = filled;
    }

    // Frees the name.
    char* formatTextFor(char* name) const {
        if (!name) return nullptr;
        const auto* format = static_cast<DbiDictionaryEntry*>(shhash_search(transaction_.formatHash, name));
        freeBlocks(heap_, name);
        return format ? newTextOrNull(heap_, format->text) : nullptr;
    }

    void DBI_DescribeExtraBulk(const std::vector<SelectedColumn>& columns) {
        ShHash* keys = newColumnKeys(columns);
        bool keysFreed = false;
        if (!(transaction_.catalogFlags & DbiCatalogNoExtendedAttributes)) {
            transaction_.argPointer.list = fromList_;
            transaction_.argText.hash = keys;
            send(transaction_, DbiOpColumnExtraList);
            keysFreed = !failed(transaction_);
            transaction_.resultCode = DbiResultSuccess;  // columns without attributes are still usable
        }
        if (!keysFreed) {
            for (void* key = shhash_get_first(keys); key; key = shhash_get_next(keys)) freeBlocks(heap_, key);
            shhash_delete(keys);
        }
        for (const SelectedColumn& selected : columns)
            if (!selected.item.isExpression) selected.column.table = homeOf(selected).table;
    }

    ShHash* newColumnKeys(const std::vector<SelectedColumn>& columns) {
        ShHash* keys = shhash_new(columnKeyBuckets, nullptr, 0, 0, heap_, 0);
        const bool keepsCase = answersYes(transaction_, DbiOpCatalogNameCase);
        for (const auto& [column, item] : columns) {
            auto* key = newRecord<DbiColumnKey>(heap_);
            if (!item.isExpression) {
                const std::string_view name = orEmpty(item.text);
                copyText(key->name, keepsCase ? std::string{name} : upperSqlName(name));
                copyText(key->table, item.table);
                copyText(key->owner, ownerOrUser(item.owner));
                key->column = &column;
                copyText(column.tableName, item.table);
            }
            shhash_insert(keys, key);
        }
        return keys;
    }

    const DbiFromTable& homeOf(const SelectedColumn& selected) {
        if (selected.column.tableName[0]) return tableNamed(selected.column.tableName, selected.item.owner);
        if (tables_.size() == 1) return *tables_.front();
        const UnderItemName name{selected};
        for (DbiFromTable* from : tables_) {
            transaction_.argPointer.pointer = from;
            transaction_.argText.pointer = &selected.column;
            transaction_.tableOwner = from->owner;
            if (!answersYes(transaction_, DbiOpColumnExtraTables)) continue;
            copyText(selected.column.tableName, from->name);
            return *from;
        }
        return *tables_.front();
    }

    DbiTransaction& transaction_;
    QxstgHeap* heap_;
    InnerCall inner_;
    std::set<DbiCatalogTable*> knownTables_;
    ShList* fromList_ = nullptr;
    ShList* selectList_ = nullptr;
    std::vector<DbiFromTable*> tables_;
};

}  // namespace
}  // namespace db

ShList* ZTAPI DBI_DescribeExtra(DbiTransaction* transaction, const char* select) {
    if (!transaction->describeList) {
        db::setResult(*transaction, DbiResultRefused, "Where is my column list?!");
        return nullptr;
    }
    return db::Attachment{*transaction}.run(select) ? transaction->describeList : nullptr;
}
