// The extended-attribute catalog: five tables of the system's own in the user's database, read and written here.
#pragma once

#include "db/odbc/connection.h"

namespace db {

// The tables' names as statements write them: with the catalog owner in front where the DBMS has owners.
std::string catalogOwnerText(const OdbcConnection* connection);
std::string catalogTableName(const OdbcConnection* connection, std::string_view table);
// A text between single quotes, with its own quotes doubled.
std::string sqlString(std::string_view text);
// The statement in the case of the DBMS's names: upper case with identifierCase 1, lower with 2 where asked.
std::string inNameCase(const OdbcConnection* connection, std::string_view sql, bool lowersToo);

// Codes 89, 90 and 215.
ShHash* odbcFormatHash(OdbcConnection& connection);
ShHash* odbcValidHash(OdbcConnection& connection);
ShHash* odbcEditStyleHash(OdbcConnection& connection);

ShList* odbcTableId(OdbcConnection& connection);
void odbcTableExtra(OdbcConnection& connection);
ShList* odbcColumnExtra(OdbcConnection& connection);
void odbcColumnExtraList(OdbcConnection& connection);
const char* odbcCatalogOwner(OdbcConnection& connection);
bool odbcCatalogNameCase(OdbcConnection& connection);

// Statements that write the catalog: codes 45 and 217 lay them out in syntaxList, 218 runs its own.
void odbcCatalogTableSyntax(DbiTransaction& transaction);
void odbcEditUpdate(DbiTransaction& transaction);
void odbcEditStyleDelete(OdbcConnection& connection);

}  // namespace db
