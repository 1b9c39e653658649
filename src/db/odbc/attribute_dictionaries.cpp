/*
 * Loads the display formats, validation rules and edit styles from their catalog tables into
 * hashes keyed by name. One loader serves the three, guided by a constant that gives the query and
 * tells which extra columns it has. Rows are read through a statement of their own, and each
 * becomes an entry on the transaction's heap and pool. The caller gets either the complete hash or
 * null, never a partly filled one.
 */
#include "db/dbi/dictionaries.h"
#include "db/odbc/attributes.h"
#include "db/odbc/catalog_rows.h"
#include "db/odbc/errors.h"
#include "db/odbc/statement.h"

namespace db {
namespace {

constexpr int32_t buckets = 259;

// The hash calls this to find an entry's key, so the name has to be set before the entry is
// inserted.
void* ZTAPI entryName(void* item) { return static_cast<DbiDictionaryEntry*>(item)->name; }

struct Dictionary {
    const char* select;
    const char* table;
    const char* order;
    // hasFifth says that the query has a fifth column with a second text. isEditStyle adds columns
    // 6 and 7 for the sequence and the flags.
    bool hasFifth, isEditStyle;
};

// The columns are bound by position, so the first four of each query must stay name, text, type
// and counter.
constexpr Dictionary formats{"select qxf_name, qxf_frmt, qxf_type, qxf_cntr from ", "qxcatfmt", "", false, false};
constexpr Dictionary rules{"select qxv_name, qxv_vald, qxv_type, qxv_cntr, qxv_msg from ", "qxcatvld", "", true, false};
// The rows of one edit style share a name and differ in sequence. The sorting delivers them
// together and in order.
constexpr Dictionary editStyles{"select qxe_name, qxe_edit, qxe_type, qxe_cntr, qxe_work, qxe_seqn, qxe_flag from ",
                                "qxcatedt", " order by qxe_name, qxe_seqn", true, true};

void readDictionary(OdbcConnection& connection, const Dictionary& kind, ShHash* hash) {
    const DbiTransaction& transaction = connection.transaction;
    const std::string sql = inNameCase(
        &connection, std::string{kind.select} + catalogTableName(&connection, kind.table) + kind.order, false);
    // The comma operator frees the connection's current statement before the side statement is set
    // up on the connection.
    const SideStatement statement{(odbcFreeStmt(connection), connection)};
    statement.run(sql);
    Rowset rows{connection, statement};
    // The fields are bound once before the first fetch and give the values of the current row
    // after each one.
    const auto name = rows.bindText(1, 130), text = rows.bindText(2, 256), type = rows.bindShort(3),
               counter = rows.bindLong(4);
    const std::optional<Rowset::Field> fifth = kind.hasFifth ? std::optional{rows.bindText(5, 256)} : std::nullopt;
    const std::optional<Rowset::Field> sequence = kind.isEditStyle ? std::optional{rows.bindShort(6)} : std::nullopt;
    const std::optional<Rowset::Field> flags = kind.isEditStyle ? std::optional{rows.bindLong(7)} : std::nullopt;
    while (rows.nextDespiteWarnings()) {
        auto* entry = newRecord<DbiDictionaryEntry>(transaction.heap, transaction.pool);
        entry->name = newText(transaction, withoutPadding(name.text()));
        // A null column leaves the text unset, which differs from an empty text.
        if (!text.isNull()) entry->text = newText(transaction, trimmedIf(connection.trimsCatalogTexts, text.text()));
        entry->type = type.number();
        entry->counter = counter.number();
        if (fifth && !fifth->isNull()) entry->secondText = newText(transaction, fifth->text());
        if (sequence) entry->sequence = static_cast<uint16_t>(sequence->number());
        if (flags) entry->flags = flags->number();
        // An entry refused as a duplicate is not held by the hash, so it is freed here with its
        // texts. The entry that came first stays.
        if (shhash_insert(hash, entry) != SHHASH_DUPLICATE) continue;
        freeBlocks(transaction.heap, entry->name, entry->text, entry->secondText, entry);
    }
}

ShHash* loadDictionary(OdbcConnection& connection, const Dictionary& kind) {
    const DbiTransaction& transaction = connection.transaction;
    ShHash* hash = shhash_new(buckets, entryName, !kind.isEditStyle, 0, transaction.heap, transaction.pool);
    if (attempt([&] { readDictionary(connection, kind, hash); })) return hash;
    // The entries read before the failure are freed together with the hash.
    freeDictionary(transaction.heap, hash);
    return nullptr;
}

}  // namespace

ShHash* odbcFormatHash(OdbcConnection& connection) { return loadDictionary(connection, formats); }
ShHash* odbcValidHash(OdbcConnection& connection) { return loadDictionary(connection, rules); }
ShHash* odbcEditStyleHash(OdbcConnection& connection) { return loadDictionary(connection, editStyles); }

}  // namespace db
