// The DBMS's own catalog: its tables with their columns, indexes and keys, and the questions a table painter asks.
#pragma once

#include "db/odbc/connection.h"

namespace db {

// Codes 7 and 8: the tables named by argText, or those of the table criteria. Null when there is none.
ShList* odbcTableList(OdbcConnection& connection);
ShList* odbcDatabaseLoad(OdbcConnection& connection);
ShList* odbcTableColumns(OdbcConnection& connection);
ShList* odbcTableIndexes(OdbcConnection& connection);
bool odbcTableKeyCheck(OdbcConnection& connection);
DbiPrimaryKey* odbcPrimaryKey(OdbcConnection& connection);
char* odbcUniqueKey(OdbcConnection& connection);
// Code 111: whether the table of argPointer has the column named by the descriptor in argText.
bool odbcColumnExists(OdbcConnection& connection);

// Without a connection the owners of system tables are not known.
bool odbcIsSystemTable(DbiTransaction& transaction);
bool odbcIsCatalogColumn(DbiTransaction& transaction);
bool isSystemTable(const OdbcConnection* connection, std::string_view name, std::string_view owner);
bool isCatalogColumn(std::string_view column, std::string_view table);

// SQL_TABLE_TERM, read once.
const std::string& odbcTableTerm(OdbcConnection& connection);

// The answer to a catalog request without a table owner.
std::string_view ownerOrUser(const DbiTransaction& transaction, const char* owner);

}  // namespace db
