/*
 * Describes the columns of a table as a list of DbiColumnDesc records, and checks whether a single
 * column exists. odbcTableColumns first builds the list from the driver's catalog, then lets two
 * optional queries, made from templates, add identity marks and default values. These queries find
 * their column by name, so the list must be complete before they run. A failed catalog read frees
 * the list and refuses the request.
 */
#include "db/dbi/column_list.h"
#include "db/dbi/sql_cursor.h"
#include "db/odbc/catalog.h"
#include "db/odbc/catalog_rows.h"
#include "db/odbc/errors.h"
#include "db/odbc/results.h"
#include "db/odbc/statement.h"
#include "db/odbc/templates.h"

#include <zentable/dbi_catalog.h>

namespace db {
namespace {

// What a request names: a table record, or a table by name alone.
struct TableOfRequest {
    // Null when the request gives the name alone; the system flag and the column count need it.
    DbiCatalogTable* record;
    std::string name;
};

TableOfRequest tableOfRequest(const DbiTransaction& transaction) {
    auto* record = transaction.argPointer.as<DbiCatalogTable>();
    return {record, std::string{record ? record->name : orEmpty(transaction.argText.text)}};
}

DbiColumnDesc* findColumn(ShList* columns, std::string_view name) {
    for (DbiColumnDesc* column : ListItems<DbiColumnDesc>{columns})
        if (sameSqlName(orEmpty(column->name), name)) return column;
    return nullptr;
}

void setType(const OdbcConnection& connection, DbiColumnDesc& column, std::string_view typeName, int32_t sqlType) {
    if (const OdbcTypeInfo* type = typeNamed(connection, typeName)) {
        column.dataType = type->dataType;
        column.typeCode = type->typeCode;
    } else {
        // A type name that typeNamed does not find is treated as character data but keeps the type
        // code the driver gave.
        column.dataType = DBI_TYPECHAR;
        column.typeCode = sqlType;
    }
}

// Runs after setType, whose type code and data type choose the branches here.
void setLength(OdbcConnection& connection, DbiColumnDesc& column, int32_t length, int32_t precision) {
    const OdbcTypeInfo* type = typeWithCode(connection, column.typeCode);
    column.takesLength = type && type->lengthDefault != 0;
    if (column.takesLength) column.length = length;
    if (isRowVersion(connection, orEmpty(column.name))) {
        column.dataType = DBI_TYPETIMESTAMP;
        column.length = rowVersionLength;
    }
    // A long text of unknown length, 0 or less, gets the limit itself. For decimals the precision
    // replaces the length: precision 10 with length 12 gives 10.
    if (column.dataType == DBI_TYPESTRINGLONG)
        column.length = length <= 0 ? longTextLength : std::min(length, longTextLength);
    else if ((column.typeCode == SQL_DECIMAL || column.typeCode == SQL_NUMERIC) && precision != 0)
        column.length = precision;
}

void readColumns(OdbcConnection& connection, const TableOfRequest& table, ShList* columns) {
    const DbiTransaction& transaction = connection.transaction;
    const CatalogOwner owner{connection, orEmpty(transaction.tableOwner), CatalogOwner::OwnerPattern};
    const CatalogName name = patternFor(connection, table.name);
    // Declared before the rowset, so that it is destroyed after it and the bound arrays go while
    // the handle still exists.
    const SoleStatement statement{connection};
    statement.require(odbc.columns(statement, owner.qualifier.text(), owner.qualifier.size(), owner.owner.text(),
                                   owner.owner.size(), name.text(), name.size(), nullptr, 0));
    Rowset rows{connection, statement, catalogBlock(connection, 25)};
    // The numbers are the places of these columns in the result that ODBC defines for SQLColumns.
    const auto columnName = rows.bindText(4, DBI_NAME_SIZE), typeName = rows.bindText(6, DBI_NAME_SIZE),
               sqlType = rows.bindShort(5), scale = rows.bindShort(9), nullable = rows.bindShort(11),
               precision = rows.bindLong(7), length = rows.bindLong(8);

    const bool isSystem = table.record && table.record->flags & DbiTableSystem;
    // In system tables whose name begins with qx each column is tested by itself; in other system
    // tables every column counts as a catalog column, elsewhere none.
    const bool ofCatalog = isSystem && table.name.starts_with("qx");
    // Numbers start at 1 and follow the order of the rows; readIndexes stores them as the key
    // columns of an index.
    for (int32_t number = 1; rows.nextDespiteWarnings(readingCatalog); ++number) {
        auto* column = newRecord<DbiColumnDesc>(transaction.heap, transaction.pool);
        shlist_insert(columns, column);
        column->name = newText(transaction, shownName(connection, columnName.text()));
        column->number = number;
        setType(connection, *column, typeName.text(), sqlType.number());
        setLength(connection, *column, length.number(), precision.number());
        // A null reads as 0, which is SQL_NO_NULLS, so it must be ruled out first. An unknown
        // answer leaves nullMode as newRecord made it.
        if (!nullable.isNull() && (nullable.number() == SQL_NULLABLE || nullable.number() == SQL_NO_NULLS))
            column->nullMode = nullable.number() == SQL_NULLABLE ? DbiNullsAllowed : DbiNullsNotAllowed;
        column->scale = scale.number();
        column->isCatalogColumn = ofCatalog ? isCatalogColumn(columnName.text(), table.name) : isSystem;
    }
}

std::string templateStatement(OdbcConnection& connection, const std::string& text, std::string_view table) {
    const DbiTransaction& transaction = connection.transaction;
    // The owner goes into the template only where the connection has owners or uses the qualifier
    // as one.
    const bool owned = connection.qualifierIsOwner || connection.maxOwnerLength != 0;
    return expandCatalogTemplate(text, table, owned ? orEmpty(transaction.tableOwner) : "");
}

void markIdentities(OdbcConnection& connection, std::string_view table, ShList* columns) {
    const std::string& syntax =
        once(connection.catalogIdentitySyntax, [&] { return odbcGetSyntax(connection, "GetCatalogIdentity").text; });
    const std::string sql = syntax.empty() ? "" : templateStatement(connection, syntax, table);
    if (withoutLeadingBlanks(sql).empty()) return;
    quietly(connection, [&] {
        const SideStatement statement{connection};
        statement.run(sql);
        Rowset rows{connection, statement};
        const Rowset::Field name = rows.bindText(1, 130);
        while (rows.nextDespiteWarnings()) {
            if (name.isNull()) continue;
            const std::string_view text = connection.trimsCharacters ? withoutPadding(name.text()) : name.text();
            if (DbiColumnDesc* column = findColumn(columns, text)) column->isIdentity = 1;
        }
    });
}

// Answers false when a value was cut that the longer limit would hold.
bool readDefaults(OdbcConnection& connection, const std::string& sql, ShList* columns, int32_t limit) {
    constexpr int32_t shortLimit = 1024;
    DbiTransaction& transaction = connection.transaction;
    bool complete = true;
    quietly(connection, [&] {
        const SideStatement statement{connection};
        statement.run(sql);
        const auto widthOf = [&](int column) {
            // One character below the limit leaves room for the closing zero. With limit 1024 a
            // precision of 30 gives 30, while 5000 or an unknown 0 gives 1023.
            const int32_t precision = describeColumn(connection, statement, column).precision;
            return precision > 0 ? std::min(precision, limit - 1) : limit - 1;
        };
        const int32_t nameWidth = widthOf(1), valueWidth = widthOf(2);
        Rowset rows{connection, statement, catalogBlock(connection, 25)};
        const auto name = rows.bindText(1, static_cast<size_t>(nameWidth) + 1),
                   value = rows.bindText(2, static_cast<size_t>(valueWidth) + 1);
        // Plain next() leaves a truncation in the record, where nextDespiteWarnings would clear
        // it.
        while (rows.next()) {
            if (transaction.resultCode == DbiResultWarning) {
                clearResult(transaction);
                // A second pass helps only if the limit set the width: a column described as 40
                // wide would be cut at 40 again. The long pass keeps a cut value.
                if (limit == shortLimit && valueWidth == shortLimit - 1) {
                    complete = false;
                    return;
                }
            }
            if (name.isNull() || value.isNull()) continue;
            if (DbiColumnDesc* column = findColumn(columns, name.text())) {
                // The long pass starts at the first row again and meets defaults stored by the
                // short one.
                freeBlocks(transaction.heap, column->defaultValue);
                column->defaultValue = newText(transaction, value.text());
            }
        }
    });
    return complete;
}

void readDefaultValues(OdbcConnection& connection, std::string_view table, ShList* columns) {
    constexpr int32_t shortLimit = 1024, longLimit = 32767;
    const std::string syntax = odbcGetSyntax(connection, "SelectDefault").text;
    const std::string sql = syntax.empty() ? "" : templateStatement(connection, syntax, table);
    if (withoutLeadingBlanks(sql).empty()) return;
    if (!readDefaults(connection, sql, columns, shortLimit)) readDefaults(connection, sql, columns, longLimit);
}

}  // namespace

ShList* odbcTableColumns(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    const TableOfRequest table = tableOfRequest(transaction);
    ShList* columns = newList(transaction);
    // The list is made outside the attempt, so that the records read before a failure can be freed
    // here.
    if (!attempt([&] { readColumns(connection, table, columns); })) {
        freeCatalogColumns(transaction.heap, columns);
        refuse(transaction, IDS_ODBC_NO_COLUMNS, std::string{table.name}.substr(0, 120).c_str());
    }
    if (connection.hasCatalogIdentityTemplate) markIdentities(connection, table.name, columns);
    if (connection.hasDefaultTemplate) readDefaultValues(connection, table.name, columns);
    if (table.record) table.record->columnCount = shlist_get_count(columns);
    return columns;
}

bool odbcColumnExists(OdbcConnection& connection) {
    const DbiTransaction& transaction = connection.transaction;
    const auto* from = transaction.argPointer.as<DbiFromTable>();
    const auto* column = transaction.argText.as<DbiColumnDesc>();
    if (!from || !column) return false;
    CatalogName qualifier, owner;
    // The owner goes into the qualifier as it stands or into the owner as a pattern. Without
    // either, the search is not limited by owner.
    if (from->owner[0] && connection.qualifierIsOwner)
        qualifier.value = from->owner;
    else if (from->owner[0] && connection.maxOwnerLength != 0)
        owner = patternFor(connection, from->owner);
    const CatalogName table = patternFor(connection, from->name);
    const CatalogName name = patternFor(connection, orEmpty(column->name));
    const SoleStatement statement{connection};
    statement.require(odbc.columns(statement, qualifier.text(), qualifier.size(), owner.text(), owner.size(),
                                   table.text(), table.size(), name.text(), name.size()));
    // The first row is answer enough, so no column is bound.
    return succeeded(odbc.fetch(statement));
}

}  // namespace db
