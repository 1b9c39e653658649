// Preparing and running the current statement, and the transactions around it.
#pragma once

#include "db/odbc/connection.h"

namespace db {

// A statement that comes from the cache, or goes there, is always prepared.
enum class Preparation { Uncached, Cached, CachedOrRunAtOnce };

void odbcPrepare(OdbcConnection& connection, const char* text, Preparation preparation);
void odbcExecute(OdbcConnection& connection, bool mayWait);
void odbcExecDirect(OdbcConnection& connection, const char* text);
void odbcParse(OdbcConnection& connection);
void odbcCancel(OdbcConnection& connection);
intptr_t odbcRowCount(OdbcConnection& connection);
void odbcMoreResults(OdbcConnection& connection);

void odbcStartTran(OdbcConnection& connection);
void odbcTransact(OdbcConnection& connection, SQLUSMALLINT kind);

}  // namespace db
