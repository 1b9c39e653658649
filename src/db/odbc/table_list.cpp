/*
 * Builds the list of tables a connection offers by running the driver's catalog query and turning
 * the accepted rows into records on the transaction's heap. The search arguments come from the
 * transaction when it carries a name, and otherwise from the criteria stored on the connection. A
 * row has to pass a name check and a type check before its owner is chosen and it is recorded, and
 * system tables are flagged on the way. The remaining functions tell whether a table or column
 * belongs to the qxcat tables, which count as system tables even without a connection.
 */
#include "db/dbi/sql_cursor.h"
#include "db/odbc/catalog.h"
#include "db/odbc/catalog_rows.h"
#include "db/odbc/errors.h"
#include "db/odbc/settings.h"
#include "db/odbc/statement.h"

#include <zentable/dbi_catalog.h>

namespace db {
namespace {

constexpr std::string_view catalogTables[] = {"qxcattbl", "qxcatcol", "qxcatfmt", "qxcatvld", "qxcatedt"};

struct CatalogColumn {
    std::string_view column, table;
};

// Pairs a column with its own table because isCatalogColumn needs both to match: qxc_cnam counts
// in qxcatcol but not in qxcattbl.
constexpr CatalogColumn catalogColumns[] = {
    {"qxt_tnam", "qxcattbl"}, {"qxt_tid", "qxcattbl"},  {"qxt_ownr", "qxcattbl"}, {"qxd_fhgt", "qxcattbl"},
    {"qxd_fwgt", "qxcattbl"}, {"qxd_fitl", "qxcattbl"}, {"qxd_funl", "qxcattbl"}, {"qxd_fchr", "qxcattbl"},
    {"qxd_fptc", "qxcattbl"}, {"qxd_ffce", "qxcattbl"}, {"qxh_fhgt", "qxcattbl"}, {"qxh_fwgt", "qxcattbl"},
    {"qxh_fitl", "qxcattbl"}, {"qxh_funl", "qxcattbl"}, {"qxh_fchr", "qxcattbl"}, {"qxh_fptc", "qxcattbl"},
    {"qxh_ffce", "qxcattbl"}, {"qxl_fhgt", "qxcattbl"}, {"qxl_fwgt", "qxcattbl"}, {"qxl_fitl", "qxcattbl"},
    {"qxl_funl", "qxcattbl"}, {"qxl_fchr", "qxcattbl"}, {"qxl_fptc", "qxcattbl"}, {"qxl_ffce", "qxcattbl"},
    {"qxt_cmnt", "qxcattbl"}, {"qxc_tnam", "qxcatcol"}, {"qxc_tid", "qxcatcol"},  {"qxc_ownr", "qxcatcol"},
    {"qxc_cnam", "qxcatcol"}, {"qxc_cid", "qxcatcol"},  {"qxc_labl", "qxcatcol"}, {"qxc_lpos", "qxcatcol"},
    {"qxc_hdr", "qxcatcol"},  {"qxc_hpos", "qxcatcol"}, {"qxc_jtfy", "qxcatcol"}, {"qxc_mask", "qxcatcol"},
    {"qxc_case", "qxcatcol"}, {"qxc_hght", "qxcatcol"}, {"qxc_wdth", "qxcatcol"}, {"qxc_ptrn", "qxcatcol"},
    {"qxc_bmap", "qxcatcol"}, {"qxc_init", "qxcatcol"}, {"qxc_cmnt", "qxcatcol"}, {"qxc_edit", "qxcatcol"},
    {"qxc_tag", "qxcatcol"},  {"qxf_name", "qxcatfmt"}, {"qxf_frmt", "qxcatfmt"}, {"qxf_type", "qxcatfmt"},
    {"qxf_cntr", "qxcatfmt"}, {"qxv_name", "qxcatvld"}, {"qxv_vald", "qxcatvld"}, {"qxv_type", "qxcatvld"},
    {"qxv_cntr", "qxcatvld"}, {"qxv_msg", "qxcatvld"},  {"qxe_name", "qxcatedt"}, {"qxe_seqn", "qxcatedt"},
    {"qxe_type", "qxcatedt"}, {"qxe_flag", "qxcatedt"}, {"qxe_work", "qxcatedt"}, {"qxe_edit", "qxcatedt"},
    {"qxe_cntr", "qxcatedt"},
};
// Pins the row count, so adding or dropping a row fails to compile until this number is changed
// too.
static_assert(std::size(catalogColumns) == 61);

struct TableListArguments {
    CatalogName qualifier, owner, name, type;
};

// A name in argText takes precedence over the stored criteria. The type argument is then left
// empty, and flagsOfType alone decides which types are listed.
TableListArguments tableListArguments(OdbcConnection& connection) {
    const DbiTransaction& transaction = connection.transaction;
    if (const char* name = transaction.argText.text) {
        const CatalogOwner owner{connection, orEmpty(transaction.tableOwner), CatalogOwner::Patterns};
        return {owner.qualifier, owner.owner, patternFor(connection, name), {}};
    }
    // The members of tableCriteria come in another order than those of TableListArguments, so the
    // bindings must follow the one and the return the other.
    const auto& [name, owner, qualifier, type] = connection.tableCriteria;
    return {{qualifier}, {owner}, {name}, {type}};
}

// Null for a type that the list leaves out.
std::optional<uint32_t> flagsOfType(OdbcConnection& connection, std::string_view type) {
    // Zero is a valid answer here, an ordinary table without flags, so a type to be skipped needs
    // nullopt instead.
    if (sameSqlName(type, "System Table")) return DbiTableSystem;
    if (sameSqlName(type, "System View")) return DbiTableSystem | DbiTableView;
    if (sameSqlName(type, "View")) return DbiTableView;
    // Accepts the driver's own word besides the literal: if its table term is "File", rows of type
    // "File" are ordinary tables too.
    if (sameSqlName(type, "Table") || sameSqlName(type, odbcTableTerm(connection))) return 0;
    for (const std::string_view listed : commaSeparated(connection.tableListType))
        if (sameSqlName(withoutLeadingBlanks(listed), type)) return 0;
    return std::nullopt;
}

// The user ID stands in for an owner that is null or that the connection has no room for. Empty
// text is treated differently in the two branches: an empty owner becomes the user, while an empty
// qualifier is returned as it is.
std::string_view tableOwnerOf(const OdbcConnection& connection, const Rowset::Field& qualifier,
                              const Rowset::Field& owner) {
    const std::string_view user = orEmpty(connection.transaction.userId);
    if (connection.qualifierIsOwner)
        return connection.maxQualifierLength != 0 && !qualifier.isNull() ? catalogText(connection, qualifier) : user;
    if (connection.maxOwnerLength != 0 && !owner.isNull()) {
        const std::string_view text = catalogText(connection, owner);
        return text.empty() ? user : text;
    }
    return user;
}

void readTables(OdbcConnection& connection, ShList* tables) {
    const DbiTransaction& transaction = connection.transaction;
    const TableListArguments arguments = tableListArguments(connection);
    const SoleStatement statement{connection};
    statement.require(odbc.tables(statement, arguments.qualifier.text(), arguments.qualifier.size(),
                                  arguments.owner.text(), arguments.owner.size(), arguments.name.text(),
                                  arguments.name.size(), arguments.type.text(), arguments.type.size()));
    Rowset rows{connection, statement, catalogBlock(connection, 100)};
    const auto qualifier = rows.bindText(1, DBI_NAME_SIZE), owner = rows.bindText(2, DBI_NAME_SIZE),
               name = rows.bindText(3, DBI_NAME_SIZE), type = rows.bindText(4, DBI_NAME_SIZE);
    while (rows.nextDespiteWarnings(readingCatalog)) {
        const std::string_view tableName =
            connection.trimsCatalogTexts && !name.text().empty() ? withoutPadding(name.text()) : name.text();
        // A name such as "a.b" is left out unless the connection is set to list dotted names.
        if (!connection.listsDottedTables && tableName.find('.') != std::string_view::npos) continue;
        const std::optional<uint32_t> flags = flagsOfType(connection, type.text());
        if (!flags) continue;
        const std::string tableOwner = shownName(connection, tableOwnerOf(connection, qualifier, owner));
        auto* table = newRecord<DbiCatalogTable>(transaction.heap, transaction.pool);
        copyText(table->name, shownName(connection, tableName));
        table->owner = newText(transaction, tableOwner);
        table->flags = *flags;
        // A row reported as an ordinary table or view can still be a system one, so name and owner
        // are tested as well. The test takes the name as read, before shownName, but the owner
        // after it.
        if (!(table->flags & DbiTableSystem) && isSystemTable(&connection, tableName, tableOwner))
            table->flags |= DbiTableSystem;
        shlist_insert(tables, table);
    }
}

}  // namespace

// Asks the driver on the first call and keeps at most 31 characters. Empty means not known yet, so
// storing "Table" for a driver without an answer also spares later calls the query.
const std::string& odbcTableTerm(OdbcConnection& connection) {
    if (connection.tableTerm.empty()) {
        connection.tableTerm = textInfo(connection, SQL_TABLE_TERM).substr(0, 31);
        if (connection.tableTerm.empty()) connection.tableTerm = "Table";
    }
    return connection.tableTerm;
}

ShList* odbcTableList(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    ShList* tables = newList(transaction);
    // Null covers both a failed read and an empty result. A list that was partly filled when the
    // error came is deleted whole, so a caller gets a complete list or none.
    if (!attempt([&] { readTables(connection, tables); }) || shlist_get_count(tables) == 0) {
        DBI_DeleteDir(transaction.heap, tables);
        return nullptr;
    }
    return tables;
}

ShList* odbcDatabaseLoad(OdbcConnection& connection) {
    // With argText cleared, tableListArguments falls through to the stored criteria instead of
    // using a name set before.
    connection.transaction.argText = {};
    return odbcTableList(connection);
}

// Only a null owner gives the user ID; an empty string stays an empty owner.
std::string_view ownerOrUser(const DbiTransaction& transaction, const char* owner) {
    return owner ? std::string_view{owner} : orEmpty(transaction.userId);
}

bool isSystemTable(const OdbcConnection* connection, std::string_view name, std::string_view owner) {
    if (std::ranges::any_of(catalogTables, [name](std::string_view table) { return sameSqlName(table, name); }))
        return true;
    // Without a connection there is no systemOwner list, so only the fixed table names count.
    if (!connection) return false;
    return std::ranges::any_of(commaSeparated(connection->systemOwner),
                               [owner](std::string_view listed) { return sameSqlName(listed, owner); });
}

bool isCatalogColumn(std::string_view column, std::string_view table) {
    return std::ranges::any_of(catalogColumns, [&](const CatalogColumn& known) {
        return sameSqlName(known.column, column) && sameSqlName(known.table, table);
    });
}

bool odbcIsSystemTable(DbiTransaction& transaction) {
    return isSystemTable(connectionOf(transaction), orEmpty(transaction.argPointer.text),
                         orEmpty(transaction.tableOwner));
}

// The column name is read from argPointer and its table from argText, whereas odbcIsSystemTable
// reads a table name from argPointer.
bool odbcIsCatalogColumn(DbiTransaction& transaction) {
    return isCatalogColumn(orEmpty(transaction.argPointer.text), orEmpty(transaction.argText.text));
}

}  // namespace db
