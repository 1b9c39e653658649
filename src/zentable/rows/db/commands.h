// The commands that go to the database. Each may throw ReportGone.
#pragma once

#include <zentable/connection.h>

#include "zentable/model/forward.h"

namespace zentable {

// The row count, or -1. The arguments may be null.
int32_t ztRetrieveRows(ZtInstance& instance, const ZtRetrieveArgs* arguments, bool yield);

// Fetches what the window needs of a retrieve that was left open; nothing when there is none.
void continueOpenRetrieve(ZtInstance& instance);

// The same, or with `all` every row that remains. True when it has fetched without an error.
bool ztRetrieveAsNeeded(ZtInstance& instance, bool all);

// Closes a retrieve that was left open.
void ztRetrieveClose(ZtInstance& instance);

// The window is being destroyed: closes an open retrieve and the report's own connection.
void releaseDatabase(ZtInstance& instance);

// 0, or -1.
int32_t ztUpdate(ZtInstance& instance, bool skipPendingEdit, bool keepStates);

// 1, or -1. The row counts from 1.
int32_t ztReselectRow(ZtInstance& instance, int32_t row);

// The SELECT as a text of the report's heap; 0, or -1.
int32_t ztGetSqlSelect(ZtInstance& instance, char** text);

// 1, or -1.
int32_t ztSetSqlSelect(ZtInstance& instance, const char* text);

}  // namespace zentable
