// The cache of prepared statements that each transaction keeps for its DBMS interface.
#pragma once

#include <zentable/dbi.h>

namespace db {

// Makes the cache when the record has none, and sizes it from the DBPARM.
void DBI_SQLCacheCreate(DbiTransaction& transaction);
void DBI_SQLCacheRelease(DbiTransaction& transaction);

}  // namespace db
