// Values in the DBMS's SQL: date and number literals, default values, and the identity value of a new row.
#pragma once

#include "db/odbc/connection.h"

namespace db {

// Lasts until the next call.
const char* odbcDateLiteral(OdbcConnection& connection);
void odbcNumericFormatText(OdbcConnection& connection);
ShList* odbcDefaultValues(OdbcConnection& connection);
// Whether a value was stored. The driver's failures are not reported.
bool odbcIdentityValue(OdbcConnection& connection);

}  // namespace db
