// What a data source can do, from its driver and from the settings file.
#pragma once

#include "db/odbc/connection.h"

namespace db {

void odbcReadDbmsSettings(OdbcConnection& connection);
// Decides the identifier quote. Only at log-in is it a failure that the driver does not tell it.
void settleDelimiting(OdbcConnection& connection, bool atLogIn);

bool cursorsNeedOwnConnection(OdbcConnection& connection);
bool blobsNeedOwnConnection(OdbcConnection& connection);
int32_t blockSetting(OdbcConnection& connection);
int32_t maxCursorNameLength(OdbcConnection& connection);

// Makes the DBMS's user name the record's user id, unless it has one.
void odbcUserName(DbiTransaction& transaction);

}  // namespace db
