// The life of a connection record: log-in, a cursor transaction's share in it, and disconnect.
#pragma once

#include "db/odbc/connection.h"

namespace db {

// A log-in that fails leaves a record without a connection.
void odbcLogin(DbiTransaction& transaction);
void odbcDialogLogIn(DbiTransaction& transaction);
void odbcCursorAttach(DbiTransaction& transaction);

void odbcDisconnect(OdbcConnection& connection);
// The same for a record that is about to be freed, whatever the driver says.
void odbcTerminate(OdbcConnection& connection);

// A second, read-only transaction on the same data source. End it with DBI_Disconnect.
DbiTransaction* openSecondConnection(OdbcConnection& connection);

}  // namespace db
