/*
 * Adds the extended attributes kept in the catalog tables to table and column descriptors. Tables
 * get their fonts and comment from one query. Columns go through a hash: ColumnKeys or the caller
 * enters a key for each descriptor, and ColumnAttributes runs one query and fills the descriptor
 * whose key matches the row. This way one query can serve many columns, even of several tables.
 * Names must be folded in the same manner when keys are entered and when they are looked up.
 */
#include "db/dbi/column_list.h"
#include "db/dbi/dictionaries.h"
#include "db/dbi/sql_cursor.h"
#include "db/odbc/attributes.h"
#include "db/odbc/catalog.h"
#include "db/odbc/catalog_rows.h"
#include "db/odbc/errors.h"
#include "db/odbc/statement.h"

#include <zentable/dbi_catalog.h>

namespace db {
namespace {

constexpr int32_t buckets = 259;
constexpr const char* readingTables = "Retrieving QX Table Dictionary information";
constexpr const char* readingColumns = "Retrieving QX Column Dictionary information";

// Expects seven consecutive fields in the order of the query: height, weight, italic, underline,
// character set, pitch and family, face name.
void fillFont(DbiCatalogFont& font, const Rowset::Field* fields, bool trims) {
    const auto isYes = [](const Rowset::Field& field) {
        return field.text().starts_with('Y') || field.text().starts_with('y');
    };
    font.height = static_cast<int16_t>(fields[0].number());
    font.weight = static_cast<uint16_t>(fields[1].number());
    font.italic = isYes(fields[2]);
    font.underline = isYes(fields[3]);
    font.charSet = static_cast<uint8_t>(fields[4].number());
    font.pitchAndFamily = static_cast<uint8_t>(fields[5].number());
    copyText(font.faceName, trimmedIf(trims, fields[6].text()));
}

void readTableDictionary(OdbcConnection& connection, DbiCatalogTable& table) {
    const DbiTransaction& transaction = connection.transaction;
    // The three fonts have seven columns each in the same order, followed by the comment as column
    // 22. The binding below and fillFont() depend on this order.
    std::string sql =
        "select qxd_fhgt, qxd_fwgt, qxd_fitl, qxd_funl,        qxd_fchr, qxd_fptc, qxd_ffce,        "
        "qxh_fhgt, qxh_fwgt, qxh_fitl, qxh_funl,        qxh_fchr, qxh_fptc, qxh_ffce,        "
        "qxl_fhgt, qxl_fwgt, qxl_fitl, qxl_funl,        qxl_fchr, qxl_fptc, qxl_ffce, qxt_cmnt from " +
        catalogTableName(&connection, "qxcattbl") + " where qxt_tnam = " + sqlString(table.name) + " ";
    // Where the connection reports no length for owner names, the rows are picked by the table
    // name alone.
    if (connection.maxOwnerLength != 0) sql += "and qxt_ownr = " + sqlString(orEmpty(table.owner));
    const SideStatement statement{(odbcFreeStmt(connection), connection)};
    statement.run(inNameCase(&connection, sql, true));
    Rowset rows{connection, statement};
    std::vector<Rowset::Field> fields;
    for (int column = 1; column <= 21; ++column) {
        // The part is the position within a font. Column 10 gives 9 % 7 = 2, a yes or no text,
        // column 14 gives 6, the face name, and column 8 gives 0, the height of the second font.
        const int part = (column - 1) % 7;
        fields.push_back(part == 2 || part == 3 ? rows.bindText(column, 2)
                         : part == 6            ? rows.bindText(column, 19)
                                                : rows.bindShort(column));
    }
    const Rowset::Field comment = rows.bindText(22, 255);
    // Without a row the table keeps its values. With several, the last row decides the fonts.
    while (rows.nextDespiteWarnings(readingTables)) {
        fillFont(table.dataFont, &fields[0], connection.trimsCatalogTexts);
        fillFont(table.headingFont, &fields[7], connection.trimsCatalogTexts);
        fillFont(table.labelFont, &fields[14], connection.trimsCatalogTexts);
        const std::string_view text = trimmedIf(connection.trimsCatalogTexts, comment.text());
        // An empty comment does not remove one that the table already has.
        if (text.empty()) continue;
        freeBlocks(transaction.heap, table.comment);
        table.comment = newText(transaction, text);
    }
}

// What a row of the column dictionary gives to the descriptor that its key names.
enum class Mode { Names, FormatTexts };

class ColumnAttributes {
public:
    // ownsTexts tells whether the texts now in the descriptors may be freed when they are
    // replaced. It must be false for a copy that still shares them with another descriptor.
    ColumnAttributes(OdbcConnection& connection, Mode mode, bool ownsTexts)
        : connection_{connection}, transaction_{connection.transaction}, mode_{mode}, ownsTexts_{ownsTexts} {}

    void read(const std::string& where, ShHash* keys) {
        // The 17 columns are bound by position, so this list, the bindings and the members of Row
        // must keep the same order.
        const std::string sql =
            "select qxc_tnam, qxc_ownr, qxc_cnam,  qxc_labl, qxc_lpos,  qxc_hdr, qxc_hpos,  "
            "qxc_jtfy, qxc_mask, qxc_case,  qxc_hght, qxc_wdth, qxc_ptrn, qxc_bmap,  "
            "qxc_init, qxc_cmnt, qxc_edit  from " +
            catalogTableName(&connection_, "qxcatcol") + " " + where;
        const SideStatement statement{(odbcFreeStmt(connection_), connection_)};
        statement.run(inNameCase(&connection_, sql, true));
        Rowset rows{connection_, statement};
        const Row row{rows.bindText(1, 130),  rows.bindText(2, 130), rows.bindText(3, 130),  rows.bindText(4, 256),
                      rows.bindShort(5),      rows.bindText(6, 256), rows.bindShort(7),      rows.bindShort(8),
                      rows.bindText(9, 130),  rows.bindShort(10),    rows.bindShort(11),     rows.bindShort(12),
                      rows.bindText(13, 130), rows.bindText(14, 2),  rows.bindText(15, 256), rows.bindText(16, 256),
                      rows.bindText(17, 130)};
        // A row without a matching key is passed over, so the query may return more columns than
        // were asked for.
        while (rows.nextDespiteWarnings(readingColumns))
            if (DbiColumnKey* key = keyFor(keys, row)) fill(*key->column, row);
    }

private:
    struct Row {
        Rowset::Field table, owner, name, label, labelPosition, heading, headingPosition, justification, format,
            textCase, height, width, validation, bitmap, initialValue, comment, editStyle;
    };

    DbiColumnKey* keyFor(ShHash* keys, const Row& row) const {
        // Without a hash no row finds a descriptor, and nothing is filled.
        if (!keys) return nullptr;
        const std::string_view table = withoutPadding(row.table.text()), owner = withoutPadding(row.owner.text());
        const uint16_t nameCase = connection_.identifierCase;
        const std::string name{withoutPadding(row.name.text())};
        // With a lower or mixed identifier case, "Id" is looked up as "ID". ColumnKeys::add()
        // folds names by the same rule, and a change to only one of them would stop the keys from
        // being found.
        const std::string key = nameCase == SQL_IC_LOWER || nameCase == SQL_IC_MIXED ? upperSqlName(name) : name;
        // Columns of different tables can have the same name, so the search goes on until table
        // and owner fit too.
        for (void* found = shhash_search(keys, key.c_str()); found; found = shhash_searchNext(keys, key.c_str())) {
            auto* candidate = static_cast<DbiColumnKey*>(found);
            if (!candidate->column) continue;
            // A key without a table name accepts a row from any table. Only the first key that
            // fits is returned.
            if (!candidate->table[0] || (sameSqlName(candidate->table, table) && sameSqlName(candidate->owner, owner)))
                return candidate;
        }
        return nullptr;
    }

    // Answers the text that takes the place of the old one.
    char* replaced(char* old, std::optional<std::string_view> value) const {
        // The old text is freed before the new one is copied, so the value must not point into the
        // old text.
        if (ownsTexts_) freeBlocks(transaction_.heap, old);
        return value ? newText(transaction_, *value) : nullptr;
    }

    std::string_view trimmed(const Rowset::Field& field) const {
        return trimmedIf(connection_.trimsCatalogTexts, field.text());
    }

    // For most attributes a null in the row leaves the descriptor's value alone, so defaults set
    // earlier survive. The table name is taken from the row in any case.
    void fill(DbiColumnDesc& column, const Row& row) const {
        copyText(column.tableName, withoutPadding(row.table.text()));
        if (!row.label.isNull()) column.label = replaced(column.label, trimmed(row.label));
        if (!row.heading.isNull()) column.heading = replaced(column.heading, trimmed(row.heading));
        // The record is packed, so its members are taken by value.
        const auto numberOr = [](int32_t number, const Rowset::Field& field) {
            // The number passed in is the descriptor's present value, which is thus written back
            // unchanged when the column is null.
            return field.isNull() ? number : field.number();
        };
        column.labelPosition = numberOr(column.labelPosition, row.labelPosition);
        column.headingPosition = numberOr(column.headingPosition, row.headingPosition);
        column.justification = numberOr(column.justification, row.justification);
        column.textCase = numberOr(column.textCase, row.textCase);
        column.height = numberOr(column.height, row.height);
        column.width = numberOr(column.width, row.width);
        if (!row.format.isNull()) fillFormat(column, withoutPadding(row.format.text()));
        const std::string_view rule = row.validation.text();
        // A rule name that is empty or begins with a blank counts as no rule, and the present one
        // stays.
        if (!rule.empty() && rule.front() != ' ') column.validation = replaced(column.validation, withoutPadding(rule));
        // The mark is only ever set here. Another answer in the row does not clear it.
        if (row.bitmap.text().starts_with('Y') || row.bitmap.text().starts_with('y')) column.isBitmap = 1;
        // An empty initial value or comment is treated like a missing one and does not replace
        // what is there.
        if (!trimmed(row.initialValue).empty())
            column.initialValue = replaced(column.initialValue, trimmed(row.initialValue));
        if (!trimmed(row.comment).empty()) column.comment = replaced(column.comment, trimmed(row.comment));
        // Only null is passed over here, so an empty edit style name does replace the old one.
        if (!row.editStyle.isNull())
            column.editStyle = replaced(column.editStyle, withoutPadding(row.editStyle.text()));
    }

    void fillFormat(DbiColumnDesc& column, std::string_view name) const {
        if (mode_ == Mode::Names) {
            if (!name.empty() && name.front() != ' ') column.format = replaced(column.format, name);
            return;
        }
        // The lookup needs a zero-terminated key, which a view does not promise.
        const std::string key{name};
        const auto* entry = transaction_.formatHash
                                ? static_cast<DbiDictionaryEntry*>(shhash_search(transaction_.formatHash, key.c_str()))
                                : nullptr;
        if (entry && entry->text)
            column.format = replaced(column.format, entry->text);
        else
            column.format = replaced(column.format, std::nullopt);
    }

    OdbcConnection& connection_;
    const DbiTransaction& transaction_;
    Mode mode_;
    bool ownsTexts_;
};

// An empty owner qualifies nothing: the FROM clause of a SELECT may name none.
std::string tableCondition(std::string_view table, std::string_view owner) {
    std::string condition = "qxc_tnam = " + sqlString(table);
    if (!owner.empty()) condition += " and qxc_ownr = " + sqlString(owner);
    return condition;
}

std::string oneTable(std::string_view table, std::string_view owner) { return "where " + tableCondition(table, owner); }

// Keys of a hash of their own, which they leave when it is freed.
class ColumnKeys {
public:
    explicit ColumnKeys(const DbiTransaction& transaction)
        : transaction_{transaction}, hash_{shhash_new(buckets, nullptr, 1, 0, transaction.heap, transaction.pool)} {}
    ~ColumnKeys() {
        // The keys are freed one by one from the vector, which is the owner's record of them. The
        // descriptors they point to are not touched.
        for (DbiColumnKey* key : keys_) freeBlocks(transaction_.heap, key);
        shhash_delete(hash_);
    }
    ColumnKeys(const ColumnKeys&) = delete;
    ColumnKeys& operator=(const ColumnKeys&) = delete;

    // The key keeps the address of the descriptor, which must therefore stay in place until the
    // reading is done.
    void add(const OdbcConnection& connection, DbiColumnDesc& column, std::string_view table, std::string_view owner) {
        auto* key = keys_.emplace_back(newRecord<DbiColumnKey>(transaction_.heap, transaction_.pool));
        const std::string_view name = orEmpty(column.name);
        const uint16_t nameCase = connection.identifierCase;
        // The name is folded as in keyFor(), so that both sides meet under the same key.
        copyText(key->name, nameCase == SQL_IC_LOWER || nameCase == SQL_IC_MIXED ? upperSqlName(name) : name);
        copyText(key->table, table);
        copyText(key->owner, owner);
        key->column = &column;
        shhash_insert(hash_, key);
    }

    ShHash* hash() const { return hash_; }

private:
    const DbiTransaction& transaction_;
    ShHash* hash_;
    std::vector<DbiColumnKey*> keys_;
};

void readTableExtra(OdbcConnection& connection, DbiCatalogTable& table) {
    DbiTransaction& transaction = connection.transaction;
    // The transaction is given the table's own pointer and not a copy, so it is valid only as long
    // as the table keeps its owner text.
    transaction.tableOwner = table.owner;
    readTableDictionary(connection, table);
    ColumnKeys keys{transaction};
    // All columns of the table are entered first, so that a single query can fill them.
    for (DbiColumnDesc* column : ListItems<DbiColumnDesc>{table.columns})
        keys.add(connection, *column, table.name, orEmpty(table.owner));
    // The descriptors belong to the table, so texts that are replaced may be freed.
    ColumnAttributes{connection, Mode::Names, true}.read(oneTable(table.name, orEmpty(table.owner)), keys.hash());
}

}  // namespace

ShList* odbcTableId(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    ShList* tables = odbcTableList(connection);
    auto* first = static_cast<DbiCatalogTable*>(shlist_get_first(tables));
    // An empty list, or a transaction that wants no extended attributes, is answered without a
    // further query.
    if (!first || transaction.catalogFlags & DbiCatalogNoExtendedAttributes) return tables;
    // Only the first table of the list gets its fonts and comment. If that fails, the whole list
    // is deleted and the caller gets null.
    if (attempt([&] { readTableDictionary(connection, *first); })) return tables;
    DBI_DeleteDir(transaction.heap, tables);
    return nullptr;
}

void odbcTableExtra(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    auto* table = transaction.argPointer.as<DbiCatalogTable>();
    // The table comes in argPointer and is changed in place. An exception while reading is not
    // caught here and passes to the caller.
    if (!table || transaction.catalogFlags & DbiCatalogNoExtendedAttributes) return;
    readTableExtra(connection, *table);
}

// Answers a list with a filled copy of the descriptor in argPointer, which itself stays unchanged.
// The table and owner come from argText and tableOwner. A column without a row in the dictionary
// still yields the list, with the copy as it was.
ShList* odbcColumnExtra(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    const auto* original = transaction.argPointer.as<DbiColumnDesc>();
    if (!original) return nullptr;
    const std::string_view table = orEmpty(transaction.argText.text), owner = orEmpty(transaction.tableOwner);
    // The copy starts with the same text pointers as the original. That is why the attributes are
    // read with ownsTexts false: freeing a replaced text would take it from the original.
    DbiColumnDesc* column = newCopy(transaction.heap, *original, transaction.pool);
    column->name = newText(transaction, orEmpty(original->name));
    copyText(column->tableName, table);
    const bool read = attempt([&] {
        ColumnKeys keys{transaction};
        keys.add(connection, *column, table, owner);
        // The condition is narrowed to the one column, as no other has a key.
        const std::string where = oneTable(table, owner) + " and qxc_cnam = " + sqlString(orEmpty(original->name));
        ColumnAttributes{connection, Mode::Names, false}.read(where, keys.hash());
    });
    if (read) {
        ShList* list = newList(transaction);
        shlist_insert(list, column);
        return list;
    }
    // Only texts that the copy does not share are freed. Freeing the others would leave the
    // original with dangling pointers.
    const auto shared = textsOf(*original);
    for (char* text : textsOf(*column))
        if (std::ranges::find(shared, text) == shared.end()) freeBlocks(transaction.heap, text);
    freeBlocks(transaction.heap, column);
    return nullptr;
}

// Fills the columns of several tables at once, with the keys in argText and the tables in
// argPointer. It takes over the key hash and frees it at the end, while the descriptors stay with
// the caller.
void odbcColumnExtraList(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    ShHash* keys = transaction.argText.hash;
    if (!keys) return;
    std::string where = "where ";
    bool first = true;
    // Tables t and u without owners give "where  (qxc_tnam = 't') or  (qxc_tnam = 'u')".
    for (const DbiFromTable* from : ListItems<DbiFromTable>{transaction.argPointer.list}) {
        where += std::string{first ? "" : " or "} + " (" + tableCondition(from->name, from->owner) + ")";
        first = false;
    }
    // Without a table the condition would be incomplete, so no query is run. The keys are freed
    // all the same.
    if (!first) ColumnAttributes{connection, Mode::FormatTexts, true}.read(where, keys);
    for (void* key = shhash_get_first(keys); key; key = shhash_get_next(keys)) freeBlocks(transaction.heap, key);
    shhash_delete(keys);
    // The hash is gone, so the argument is emptied to keep later code from following the old
    // pointer.
    transaction.argText = {};
}

}  // namespace db
