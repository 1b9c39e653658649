// Outer joins: writing them in the DBMS's way, and reading FROM clauses that hold the {oj ...} escape.
#pragma once

#include "db/odbc/connection.h"

namespace db {

constexpr char noOuterJoins = 'N';
constexpr char outerJoinOperator = 'Y';
constexpr char outerJoinEscape = 'A';

char odbcOuterJoinStyle(OdbcConnection& connection);
void odbcOuterJoinText(OdbcConnection& connection);

// Each answers nothing for a text without escapes, and for one that it cannot read.
void odbcScanFromTables(DbiTransaction& transaction);
void odbcScanFromJoins(DbiTransaction& transaction);

}  // namespace db
