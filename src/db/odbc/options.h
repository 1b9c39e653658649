// What a DBPARM text says to the interface: its keywords, and the options that are set before connecting.
#pragma once

#include "db/dbi/dbparm.h"
#include "db/odbc/connection.h"

namespace db {

void odbcApplyDBParm(OdbcConnection& connection, const std::vector<DbParmItem>& items);
// The same for the list in argPointer, on a live connection.
void odbcNewDBParm(OdbcConnection& connection);

// Answers the completion mode for SQLDriverConnect.
SQLUSMALLINT odbcSetConnectOptions(OdbcConnection& connection);

// Whether the driver offers the CursorScroll and CursorLock that were asked for.
bool offersScrollOptions(const OdbcConnection& connection);

// A bit of the record's callerOptions.
constexpr uint32_t callerWantsReadOnly = 0x04;

}  // namespace db
