#include "db/dbi/dictionaries.h"

#include "db/dbi/transaction.h"

#include <optional>

namespace db {
namespace {

int32_t requestDictionary(DbiTransaction& transaction, DbiOpCode request) {
    if (!(transaction.catalogFlags & DbiCatalogNoExtendedAttributes)) return send(transaction, request);
    transaction.resultValue = {};
    transaction.resultCode = DbiResultSuccess;
    return 0;
}

// Null after a failure, and when the catalog is not used.
ShHash* loadDictionary(DbiTransaction& transaction, DbiOpCode request) {
    requestDictionary(transaction, request);
    return failed(transaction) ? nullptr : transaction.resultValue.hash;
}

// Runs the statements of syntaxList, all or none. A failure stays in the record.
void runSyntaxList(DbiTransaction& transaction) {
    const InnerCall inner{transaction};
    DBI_StartTran(&transaction);
    if (failed(transaction)) return;
    for (const DbiSyntaxLine* line : ListItems<DbiSyntaxLine>{transaction.syntaxList}) {
        DBI_Step(&transaction, line->text);
        if (!failed(transaction)) continue;
        const KeptResult failure{transaction};
        DBI_RollBack(&transaction);
        return;
    }
    DBI_Commit(&transaction);
}

// Rows of a style that the dictionary already holds would end up behind the old ones, so those need a reload.
bool isNewStyle(const DbiTransaction& transaction, const DbiDictionaryEntry& firstRow) {
    return firstRow.counter == 1 && transaction.editStyleHash &&
           !shhash_search(transaction.editStyleHash, firstRow.name);
}

void addStyleRow(DbiTransaction& transaction, const DbiDictionaryEntry& row) {
    auto* copy = newCopy(transaction.heap, row);
    copy->name = newTextOrNull(transaction.heap, row.name);
    copy->text = newTextOrNull(transaction.heap, row.text);
    copy->secondText = newTextOrNull(transaction.heap, row.secondText);
    shhash_insert(transaction.editStyleHash, copy);
}

void reloadEditStyles(DbiTransaction& transaction) {
    std::optional<KeptResult> failure;
    if (failed(transaction)) failure.emplace(transaction);
    freeDictionary(transaction.heap, transaction.editStyleHash);
    transaction.editStyleHash = nullptr;
    transaction.editStyleHash = loadDictionary(transaction, DbiOpEditStyleHash);
}

}  // namespace

bool loadDictionaries(DbiTransaction& transaction) {
    bool good = true;
    const auto present = [&](ShHash* dictionary, DbiOpCode request) {
        if (dictionary || !good) return dictionary;
        dictionary = loadDictionary(transaction, request);
        good = !failed(transaction);
        return dictionary;
    };
    transaction.validationHash = present(transaction.validationHash, DbiOpValidHash);
    transaction.formatHash = present(transaction.formatHash, DbiOpFormatHash);
    transaction.editStyleHash = present(transaction.editStyleHash, DbiOpEditStyleHash);
    return good;
}

void freeDictionary(QxstgHeap* heap, ShHash* dictionary) {
    if (!dictionary) return;
    for (void* item = shhash_get_first(dictionary); item; item = shhash_get_next(dictionary)) {
        auto* entry = static_cast<DbiDictionaryEntry*>(item);
        freeBlocks(heap, entry->name, entry->text, entry->secondText, entry);
    }
    shhash_delete(dictionary);
}

}  // namespace db

using namespace db;

int32_t ZTAPI DBI_ValidHash(DbiTransaction* transaction) { return requestDictionary(*transaction, DbiOpValidHash); }

int32_t ZTAPI DBI_FormatHash(DbiTransaction* transaction) { return requestDictionary(*transaction, DbiOpFormatHash); }

int32_t ZTAPI DBI_EditStyleHash(DbiTransaction* transaction) {
    return requestDictionary(*transaction, DbiOpEditStyleHash);
}

void ZTAPI DBI_FreeValidHash(DbiTransaction* transaction) {
    freeDictionary(transaction->heap, transaction->argPointer.hash);
}

void ZTAPI DBI_EditUpdate(DbiTransaction* transaction) {
    const auto rows = itemsOf<DbiDictionaryEntry>(transaction->argPointer.list);
    send(*transaction, DbiOpEditUpdate);
    if (!failed(*transaction)) runSyntaxList(*transaction);
    const size_t stored =
        failed(*transaction) ? 0 : std::min<size_t>(rows.size(), shlist_get_count(transaction->syntaxList));
    DBI_DeleteSyntaxList(transaction);

    if (stored == 0 || !isNewStyle(*transaction, *rows.front())) return reloadEditStyles(*transaction);
    for (size_t row = 0; row < stored; ++row) addStyleRow(*transaction, *rows[row]);
}
