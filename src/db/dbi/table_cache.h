// The file that keeps a transaction's last table list for a while, so that the DBMS need not be asked again.
#pragma once

#include <zentable/dbi.h>

namespace db {

enum class TableList : uint8_t { User = DbiDescribeUserTablesCached, System = DbiDescribeSystemTablesCached };

// Null when the file does not hold that list, has expired or is damaged. A list that is read replaces `oldList`.
ShList* DBI_TableCacheRead(DbiTransaction& transaction, TableList kind, ShList* oldList);
// A write that fails switches the cache off.
void DBI_TableCacheWrite(DbiTransaction& transaction, TableList kind, ShList* tables);
void DBI_TableCacheDelete(DbiTransaction& transaction);

}  // namespace db
