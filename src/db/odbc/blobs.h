// Reading and writing one blob without disturbing the current statement. A blob is a 32-bit length and its bytes.
#pragma once

#include "db/odbc/connection.h"

namespace db {

// argPointer2: the column; argText: the FROM and WHERE clauses; argNumber2, argNumber3: heap and pool of the answer.
// A missing row gives DbiResultNoMoreRows, and an empty blob no answer.
void odbcReadBlob(OdbcConnection& connection);

// argPointer: the blob; argPointer2: the column; argPointer3: the table; argText holds the WHERE clause.
void odbcWriteBlob(OdbcConnection& connection);

}  // namespace db
