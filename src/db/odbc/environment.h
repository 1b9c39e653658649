// The one ODBC environment of the process, which is made at the first log-in and never freed, and its data sources.
#pragma once

#include "db/odbc/connection.h"

namespace db {

struct OdbcEnvironmentSlot {
    SQLHENV environment = nullptr;
    uint32_t useCount = 0;
};

inline OdbcEnvironmentSlot odbcEnvironmentSlot;

// Counts one more user, whom odbcReleaseEnv takes off again.
SQLHENV odbcAllocEnv(DbiTransaction& transaction);
void odbcReleaseEnv();

void odbcDataSources(DbiTransaction& transaction);
void odbcConfigDataSource(DbiTransaction& transaction);

}  // namespace db
