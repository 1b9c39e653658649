/*
 * Reads the indexes and keys of a table from the driver's catalog. odbcTableIndexes and
 * odbcPrimaryKey build records that refer to columns by number, so they rely on column lists
 * filled beforehand, while odbcUniqueKey answers with column names and odbcTableKeyCheck with yes
 * or no. Rows arrive one key column at a time, and the code gathers those of one index or key
 * until the name changes or the rows end. A key with too many columns or too long a text is left
 * out whole. Each read ends the connection's current statement through SoleStatement.
 */
#include "db/dbi/sql_cursor.h"
#include "db/odbc/catalog.h"
#include "db/odbc/catalog_rows.h"
#include "db/odbc/errors.h"
#include "db/odbc/statement.h"

#include <zentable/dbi_catalog.h>

namespace db {
namespace {

constexpr size_t uniqueKeySize = 2601;

// The 1-based place of the named column in the list, or 0.
uint32_t positionOf(ShList* columns, std::string_view name) {
    uint32_t position = 1;
    for (const DbiColumnDesc* column : ListItems<DbiColumnDesc>{columns}) {
        if (sameSqlName(orEmpty(column->name), name)) return position;
        ++position;
    }
    return 0;
}

const DbiColumnDesc* columnNamed(ShList* columns, std::string_view name) {
    for (const DbiColumnDesc* column : ListItems<DbiColumnDesc>{columns})
        if (sameSqlName(orEmpty(column->name), name)) return column;
    return nullptr;
}

// Collects the rows of one index at a time. The finished indexes belong to this object until
// result() hands the list over.
class IndexList {
public:
    IndexList(const DbiTransaction& transaction, DbiCatalogTable& table)
        : transaction_{transaction}, table_{table}, list_{newList(transaction)} {}
    ~IndexList() { freeList(transaction_.heap, list_); }
    IndexList(const IndexList&) = delete;
    IndexList& operator=(const IndexList&) = delete;

    DbiIndex* current() const { return current_; }

    void start(const OdbcConnection& connection, std::string_view name, const Rowset::Field& owner) {
        finish();
        current_ = newRecord<DbiIndex>(transaction_.heap, transaction_.pool);
        copyText(current_->name, shownName(connection, name));
        copyText(current_->owner, shownName(connection, owner.isNull() ? orEmpty(table_.owner) : owner.text()));
        current_->table = &table_;
        fits_ = true;
    }

    // A key that does not fit is left out whole.
    void addColumn(uint32_t position, uint32_t number) {
        // The position counts from 1, so the column at position 3 goes to columns[2]; a null
        // position reads as 0 and rules the index out. A number of 0 leaves its place unset,
        // though the column is still counted.
        ++current_->columnCount;
        if (position < 1 || position > DBI_MAX_KEY_COLUMNS) fits_ = false;
        if (fits_ && number) current_->columns[position - 1] = number;
    }

    ShList* result() {
        // The last index has no following start() to put it into the list.
        finish();
        table_.indexCount = shlist_get_count(list_);
        // An empty list stays here for the destructor to free, and the caller gets null.
        return table_.indexCount ? std::exchange(list_, nullptr) : nullptr;
    }

private:
    void finish() {
        if (current_ && fits_) shlist_insert(list_, current_);
        if (current_ && !fits_) freeBlocks(transaction_.heap, current_);
        current_ = nullptr;
    }

    const DbiTransaction& transaction_;
    DbiCatalogTable& table_;
    ShList* list_;
    DbiIndex* current_ = nullptr;
    bool fits_ = true;
};

ShList* readIndexes(OdbcConnection& connection, DbiCatalogTable& table) {
    const CatalogOwner owner{connection, orEmpty(connection.transaction.tableOwner)};
    const std::string name = table.name;
    const SoleStatement statement{connection};
    statement.require(odbc.statistics(statement, owner.qualifier.text(), owner.qualifier.size(), owner.owner.text(),
                                      owner.owner.size(), sqlText(name), static_cast<SQLSMALLINT>(name.size()),
                                      SQL_INDEX_ALL, SQL_ENSURE));
    Rowset rows{connection, statement, catalogBlock(connection, 10)};
    const auto tableName = rows.bindText(3, DBI_NAME_SIZE), indexOwner = rows.bindText(5, DBI_NAME_SIZE),
               indexName = rows.bindText(6, DBI_NAME_SIZE), columnName = rows.bindText(9, DBI_NAME_SIZE),
               nonUnique = rows.bindShort(4), type = rows.bindShort(7), position = rows.bindShort(8),
               collation = rows.bindText(10, 2);
    IndexList indexes{connection.transaction, table};
    while (rows.nextDespiteWarnings()) {
        // Such a row holds figures on the table itself and belongs to no index.
        if (type.number() == SQL_TABLE_STAT) continue;
        // A change of name starts the next index. This relies on ODBC's order for SQLStatistics,
        // which keeps the rows of an index together.
        if (!indexes.current() || !sameSqlName(indexes.current()->name, indexName.text())) {
            indexes.start(connection, indexName.text(), indexOwner);
            DbiIndex& index = *indexes.current();
            index.unique = nonUnique.number() == 0;
            index.clustered = type.number() == SQL_INDEX_CLUSTERED;
            // The direction of the first column stands for the whole index, and a null collation
            // counts as ascending.
            index.ascending = collation.text() != "D";
        }
        const DbiColumnDesc* column = columnNamed(table.columns, columnName.text());
        const bool sameTable = sameSqlName(tableName.text(), table.name);
        indexes.addColumn(position.number(), column && sameTable ? column->number : 0);
    }
    return indexes.result();
}

// Runs the primary key query and holds its statement. A refusal of the query by the driver is no
// error here but makes the object false, so test it before fetching.
class PrimaryKeyRows {
public:
    PrimaryKeyRows(OdbcConnection& connection, std::string_view table, std::string_view ownerName)
        : statement_{connection} {
        const CatalogOwner owner{connection, ownerName};
        const std::string name{table};
        succeeded_ =
            succeeded(odbc.primaryKeys(statement_, owner.qualifier.text(), owner.qualifier.size(), owner.owner.text(),
                                       owner.owner.size(), sqlText(name), static_cast<SQLSMALLINT>(name.size())));
    }

    explicit operator bool() const { return succeeded_; }
    operator SQLHSTMT() const { return statement_; }

private:
    SoleStatement statement_;
    bool succeeded_ = false;
};

// Key column names one after another, each with its zero; false when the next one does not fit.
class KeyText {
public:
    explicit KeyText(const DbiTransaction& transaction) : transaction_{transaction} {}
    ~KeyText() { freeBlocks(transaction_.heap, text_); }
    KeyText(const KeyText&) = delete;
    KeyText& operator=(const KeyText&) = delete;

    bool append(std::string_view name) {
        // Allocated at the first name, so release() gives null when there were no rows.
        if (!text_) text_ = support::allocateZeroed<char>(transaction_.heap, transaction_.pool, uniqueKeySize);
        // The names ID and LINE take 3 and 5 bytes. At least one byte of the zeroed block stays
        // free after the last name's zero, so the text ends with an empty name.
        if (used_ + name.size() + 1 >= uniqueKeySize) return false;
        name.copy(text_ + used_, name.size());
        used_ += name.size() + 1;
        return true;
    }

    char* release() { return std::exchange(text_, nullptr); }

private:
    const DbiTransaction& transaction_;
    char* text_ = nullptr;
    size_t used_ = 0;
};

// Null when the driver names no unique index.
char* uniqueIndexKey(OdbcConnection& connection, std::string_view table, std::string_view ownerName) {
    const CatalogOwner owner{connection, ownerName};
    const std::string name{table};
    const SoleStatement statement{connection};
    statement.require(odbc.statistics(statement, owner.qualifier.text(), owner.qualifier.size(), owner.owner.text(),
                                      owner.owner.size(), sqlText(name), static_cast<SQLSMALLINT>(name.size()),
                                      SQL_INDEX_UNIQUE, SQL_ENSURE));
    Rowset rows{connection, statement};
    const auto indexName = rows.bindText(6, 130), type = rows.bindShort(7), columnName = rows.bindText(9, 130);
    KeyText key{connection.transaction};
    std::string keyName;
    bool begun = false;
    while (rows.nextDespiteWarnings()) {
        if (!begun && type.number() == SQL_TABLE_STAT) continue;
        // Only the first index is wanted, so a new name or a row of table figures ends the
        // reading.
        if (begun && (type.number() == SQL_TABLE_STAT || !sameSqlName(indexName.text(), keyName))) break;
        if (!begun) keyName = indexName.text();
        begun = true;
        if (!key.append(columnName.text())) return nullptr;
    }
    return key.release();
}

char* primaryKeyText(OdbcConnection& connection, std::string_view table, std::string_view owner) {
    const PrimaryKeyRows keys{connection, table, owner};
    if (!keys) return nullptr;
    Rowset rows{connection, keys};
    const auto columnName = rows.bindText(4, DBI_NAME_SIZE);
    KeyText key{connection.transaction};
    while (rows.nextDespiteWarnings())
        if (!key.append(columnName.text())) return nullptr;
    return key.release();
}

// The key under construction lives with the caller, who can then free it after a failure as well.
// It is set to null when it goes out as the answer.
DbiPrimaryKey* readPrimaryKey(OdbcConnection& connection, DbiPrimaryKey*& key) {
    DbiTransaction& transaction = connection.transaction;
    const std::string_view owner = ownerOrUser(transaction, transaction.tableOwner);
    const std::string table{orEmpty(transaction.argText.text)};
    const PrimaryKeyRows keys{connection, table, owner};
    if (!keys) return nullptr;
    Rowset rows{connection, keys};
    const auto columnName = rows.bindText(4, DBI_NAME_SIZE);
    // The sixth column, the key's name, is not bound for an ODBC 1 driver; the name then comes
    // from the resources, as it does when the driver gives an empty one.
    const std::optional<Rowset::Field> keyName =
        connection.isOdbc1 ? std::nullopt : std::optional{rows.bindText(6, DBI_NAME_SIZE)};
    bool fits = true;
    while (rows.nextDespiteWarnings()) {
        if (!key) {
            key = newRecord<DbiPrimaryKey>(transaction.heap, transaction.pool);
            const std::string_view name = keyName ? keyName->text() : "";
            copyText(key->name, name.empty() ? support::loadString(IDS_ODBC_PRIMARY_KEY_NAME) : std::string{name});
            copyText(key->owner, shownName(connection, owner));
            key->table = transaction.argPointer.as<DbiCatalogTable>();
        }
        const uint32_t position = positionOf(transaction.argPointer2.list, columnName.text());
        // A column that is not in the caller's list is left out and takes no place in the key.
        if (!position) continue;
        // Reached only when one more column comes than the key can hold; a key that fills the
        // array exactly still fits.
        if (key->columnCount == DBI_MAX_KEY_COLUMNS) fits = false;
        if (fits) key->columns[key->columnCount++] = position;
    }
    return fits ? std::exchange(key, nullptr) : nullptr;
}

}  // namespace

ShList* odbcTableIndexes(OdbcConnection& connection) {
    auto* table = connection.transaction.argPointer.as<DbiCatalogTable>();
    return table ? readIndexes(connection, *table) : nullptr;
}

bool odbcTableKeyCheck(OdbcConnection& connection) {
    const DbiTransaction& transaction = connection.transaction;
    const auto* table = transaction.argPointer.as<DbiCatalogTable>();
    if (!table) return false;
    const PrimaryKeyRows keys{connection, table->name, ownerOrUser(transaction, table->owner)};
    // Any outcome but a plain success, such as no row, answers false.
    return keys && odbc.fetch(keys) == SQL_SUCCESS;
}

DbiPrimaryKey* odbcPrimaryKey(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    DbiPrimaryKey* key = nullptr;
    DbiPrimaryKey* answer = nullptr;
    if (!attempt([&] { answer = readPrimaryKey(connection, key); })) {
        // The notice takes its text from the record, so it is sent before the record is cleared.
        sendNotice(transaction, (std::string{transaction.message} + "\r\n" + readingCatalog).c_str());
        clearResult(transaction);
    }
    // Still set after a failure part way or for a key with too many columns; null after success.
    freeBlocks(transaction.heap, key);
    return answer;
}

// Prefers the names of a unique index. The primary key is tried when there is no such index or its
// names do not fit, and null means that neither gave a key. The caller owns the text.
char* odbcUniqueKey(OdbcConnection& connection) {
    const DbiTransaction& transaction = connection.transaction;
    const std::string table{orEmpty(transaction.argText.text)};
    const std::string owner{ownerOrUser(transaction, transaction.tableOwner)};
    if (char* key = uniqueIndexKey(connection, table, owner)) return key;
    return primaryKeyText(connection, table, owner);
}

}  // namespace db
