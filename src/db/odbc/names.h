// Names in the DBMS's SQL: which are plain, and how the others are delimited.
#pragma once

#include "db/odbc/connection.h"

namespace db {

void odbcIdentifierCheck(DbiTransaction& transaction);
// For the name of a result column, which may be qualified and may begin with one of the DBMS's special characters.
bool isPlainColumnName(const OdbcConnection& connection, std::string_view name);

// Each gives the name itself when identifiers are not delimited.
std::string enclosedName(const OdbcConnection& connection, std::string_view name);
// Leaves a name alone that already stands in quotes; the second does so for each part between dots.
std::string enclosedOnce(const OdbcConnection& connection, std::string_view name);
std::string odbcQuoteNameParts(const OdbcConnection& connection, std::string_view name);

void odbcDelimitWord(OdbcConnection& connection);
std::string odbcRemoveDoubleQuotes(std::string_view text);

}  // namespace db
